#pragma once

#include "ui/window.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace talwen {

class DBGrid;
class DatePicker;
class StatusPanels;

// The item lines of all loan forms, filtered by the form's date, the line's status or the form
// number, and optionally by item name. Deletes a whole form, or opens a form that is not yet
// complete in the entry window.
class TFCariPinjamBarang : public TalwenWindow {
    Q_OBJECT
public:
    TFCariPinjamBarang();

    void FormActivate() override;

    QGroupBox* GroupBox1;       // " Filter Pencarian "
    QRadioButton* RadioButton1; // "Tanggal"
    DatePicker* DateTimePicker1;
    DatePicker* DateTimePicker2;
    QRadioButton* RadioButton2; // "Status Pinjam"
    QComboBox* ComboBox1;
    QRadioButton* RadioButton3; // "No.Blanko"
    QLineEdit* Edit1;
    QCheckBox* CheckBox1; // "Filter Nama Barang"
    QLineEdit* Edit2;
    QPushButton* Button1; // "Cari"
    QPushButton* Button2; // "Hapus"
    QPushButton* Button3; // "Reset"
    QPushButton* Button4; // "Close"
    DBGrid* DBGrid1;
    StatusPanels* StatusBar1;

    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void CheckBox1Click();
    void Button1Click();
    void Button2Click();
    void DBGrid1DblClick();

private:
    // The filters as after a reset: none chosen, every box locked.
    void lockFilters();
    void showFilter(QRadioButton* button);

    QButtonGroup* m_filter;
};

} // namespace talwen
