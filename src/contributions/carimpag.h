#pragma once

#include "ui/window.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace talwen {

class DBGrid;
class DatePicker;
class UpperEdit;

// The search of MPAG payments, one grid line per paying member of a receipt: by receipt number, by
// a range of payment days, or by period and name. A double-click opens the receipt in the payment
// window; "Hapus" takes one member's line off its receipt.
class TFCariMPAG : public TalwenWindow {
    Q_OBJECT
public:
    TFCariMPAG();

    void FormActivate() override;

    QGroupBox* GroupBox1;        // " Filter Pencarian "
    QRadioButton* RadioButton1;  // "No.Kwitansi"
    UpperEdit* Edit1;            // receipt number (part of it)
    QRadioButton* RadioButton2;  // "Tgl.Bayar"
    DatePicker* DateTimePicker1; // from
    DatePicker* DateTimePicker2; // until
    QRadioButton* RadioButton3;  // "Periode/Nama"
    QComboBox* ComboBox1;        // period
    UpperEdit* Edit2;            // name (part of it)
    QPushButton* Button1;        // "Cari"
    QPushButton* Button2;        // "Hapus"
    QPushButton* Button3;        // "Reset"
    QPushButton* Button4;        // "Close"
    DBGrid* DBGrid1;

    void Button1Click();
    void Button2Click();
    void DBGrid1DblClick();

private:
    void choose(QRadioButton* filter);
    void startList();

    QButtonGroup* m_filter;
};

} // namespace talwen
