#pragma once

#include "reports/selectionwindow.h"

namespace talwen {

// "Laporan Jemaat Per Pelkat": the living members of one category ministry, optionally only the
// confirmed ones, of one region and of one sex, listed by sector; TFQRWargaJemaat2 on QReport.
class TFRepJemaatPerPelkat : public ReportSelectionWindow {
    Q_OBJECT
public:
    TFRepJemaatPerPelkat();

    QComboBox* ComboBox1; // "Pelkat"
    QCheckBox* CheckBox1; // "Sidi"
    QCheckBox* CheckBox2; // "Wilayah"
    QComboBox* ComboBox2;
    QCheckBox* CheckBox3; // "Sex"
    QComboBox* ComboBox3;

protected:
    void Button1Click() override;
};

} // namespace talwen
