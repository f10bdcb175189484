#pragma once

#include "reports/selectionwindow.h"

namespace talwen {

// "Laporan Jemaat Per Sektor": the living members of one sector, optionally only the confirmed ones,
// of one category ministry and of one sex; TFQRWargaJemaat2 on QReport.
class TFRepJemaatPerSektor : public ReportSelectionWindow {
    Q_OBJECT
public:
    TFRepJemaatPerSektor();

    QComboBox* ComboBox1; // "Sektor"
    QCheckBox* CheckBox1; // "Sidi"
    QCheckBox* CheckBox2; // "PelKat"
    QComboBox* ComboBox2;
    QCheckBox* CheckBox3; // "Sex"
    QComboBox* ComboBox3;

protected:
    void Button1Click() override;
};

} // namespace talwen
