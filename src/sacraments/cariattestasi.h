#pragma once

#include "ui/window.h"

#include <memory>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace talwen {

class DatePicker;
class DBGrid;
class StatusPanels;
class TFQRAttestasi;
class UpperEdit;

// The list of attestations: filtered by date, status or name; an incoming attestation goes back
// into the entry window for changes, any attestation can be printed or deleted.
class TFCariAttestasi : public TalwenWindow {
    Q_OBJECT
public:
    TFCariAttestasi();
    ~TFCariAttestasi() override;

    void FormActivate() override;

    QGroupBox* GroupBox1;       // " Filter Pencarian "
    QRadioButton* RadioButton1; // "Tanggal"
    DatePicker* DateTimePicker1;
    DatePicker* DateTimePicker2;
    QRadioButton* RadioButton2; // "Attestasi"
    QComboBox* ComboBox1;
    QRadioButton* RadioButton3; // "Nama"
    UpperEdit* Edit1;
    QPushButton* Button1; // "Cari"
    QPushButton* Button2; // "Hapus"
    QPushButton* Button3; // "Reset"
    QPushButton* Button4; // "Close"
    QPushButton* Button5; // "Print"
    DBGrid* DBGrid1;
    StatusPanels* StatusBar1;

    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void Button1Click();
    void Button2Click();
    void Button5Click();
    void DBGrid1DblClick();

    // The printed form of the attestations.
    TFQRAttestasi* report() const { return m_report.get(); }

private:
    // Enables the chosen filter's control and resets the other two.
    void chooseFilter(QRadioButton* chosen, const QString& caption);

    QButtonGroup* m_filter;
    std::unique_ptr<TFQRAttestasi> m_report;
};

} // namespace talwen
