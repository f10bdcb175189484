#pragma once

#include "reports/selectionwindow.h"

namespace talwen {

// "Laporan Warga Jemaat": the living members, or the confirmed ones, grouped by family, optionally of
// one sector and of one category ministry; TFQRWargaJemaat on QReport.
class TFRepWargaJemaat : public ReportSelectionWindow {
    Q_OBJECT
public:
    TFRepWargaJemaat();

    QRadioButton* RadioButton1; // "Semua Warga Jemaat"
    QRadioButton* RadioButton2; // "Semua Warga Sidi Jemaat"
    QCheckBox* CheckBox1;       // "SekPel"
    QComboBox* ComboBox1;
    QCheckBox* CheckBox2; // "PelKat"
    QComboBox* ComboBox2;

protected:
    void Button1Click() override;
};

} // namespace talwen
