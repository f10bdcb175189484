#pragma once

#include "reports/repmajelis.h"

namespace talwen {

// "Laporan Majelis Per Status Aktif": the active or the ended terms.
class TFRepMajelisPerStatusAktif : public ElderReportWindow {
    Q_OBJECT
public:
    TFRepMajelisPerStatusAktif();

    QComboBox* ComboBox1; // "Status"

protected:
    void Button1Click() override;
};

} // namespace talwen
