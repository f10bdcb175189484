#pragma once

#include "reports/selectionwindow.h"

class QComboBox;
class QRadioButton;

namespace talwen {

class DatePicker;

// "Laporan Pembayaran MPAG": the payments of one period, or of a range of payment days.
class TFRepMPAG : public ReportSelectionWindow {
    Q_OBJECT
public:
    TFRepMPAG();

    void FormActivate() override;

    QRadioButton* RadioButton1;  // "Periode"
    QComboBox* ComboBox1;        // the periods
    QRadioButton* RadioButton2;  // "Tgl.Bayar"
    DatePicker* DateTimePicker1; // from
    DatePicker* DateTimePicker2; // until

protected:
    void Button1Click() override;

private:
    void choose();
};

} // namespace talwen
