#pragma once

#include "officerframe.h"

namespace talwen {

// A seat on the executive board, held by one elder term (NIMP) picked from the active terms: the
// board position, the seat's own status, dates and period, and a photo. A seat is changed while
// "Aktif" and closed for changes once stored as "Selesai".
class TFPhmj : public OfficerEntryWindow {
    Q_OBJECT
public:
    TFPhmj();

    // Takes the seat of the search window's current row, with its elder term's data.
    void takeSeat(const TQuery* seat);

    // " Majelis Jemaat ": Edit1 the NIMP, then the elder term's name, office, period and status.
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QPushButton* SpeedButton5; // "..." elder picker
    // The seat's own period.
    QLineEdit* Edit6;

    void SpeedButton1Click() override;
    void SpeedButton2Click() override;
    void SpeedButton5Click();

    static const QStringList Positions;
};

} // namespace talwen
