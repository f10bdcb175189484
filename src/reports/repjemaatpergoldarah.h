#pragma once

#include "reports/selectionwindow.h"

namespace talwen {

// "Laporan Jemaat Per Gol.Darah": the living members of one blood group, optionally only the
// confirmed ones; TFQRWargaJemaat2 on QReport.
class TFRepJemaatPerGolDarah : public ReportSelectionWindow {
    Q_OBJECT
public:
    TFRepJemaatPerGolDarah();

    QComboBox* ComboBox1; // "Gol.Darah"
    QCheckBox* CheckBox1; // "Sidi"

protected:
    void Button1Click() override;
};

} // namespace talwen
