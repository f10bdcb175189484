#pragma once

#include "reports/selectionwindow.h"

namespace talwen {

// "Laporan Kepala Keluarga": every family head, of one sector or of all, through TFQRKK on Q1.
class TFRepKK : public ReportSelectionWindow {
    Q_OBJECT
public:
    TFRepKK();

    QCheckBox* CheckBox1; // "Sektor"
    QComboBox* ComboBox1;

protected:
    void Button1Click() override;
};

} // namespace talwen
