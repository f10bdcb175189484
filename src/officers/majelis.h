#pragma once

#include "data/loadedrecord.h"
#include "ui/window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace talwen {

class DatePicker;
class PhotoBox;
class TQuery;
class UpperEdit;

// One term of office of an elder or deacon: the member picked from the register, the office, the
// period and the status. A term gets its number (NIMP) at the first save; once stored as "Selesai"
// it is closed for changes. The window also sets the PIN with which the elder confirms worship
// records.
class TFMajelis : public TalwenWindow {
    Q_OBJECT
public:
    TFMajelis();

    void FormActivate() override;

    // Takes the term of the search window's current row.
    void takeTerm(const TQuery* term);

    QGroupBox* GroupBox1;      // " Identitas "
    QLineEdit* Edit1;          // NIMP
    QLineEdit* Edit2;          // NIJ
    QPushButton* SpeedButton5; // "..." member picker
    UpperEdit* Edit3;          // name
    QLineEdit* Edit4;          // birth date
    QLineEdit* Edit5;          // sex
    QLineEdit* Edit6;          // category ministry
    QLineEdit* Edit7;          // sector
    PhotoBox* Image1;
    QGroupBox* GroupBox2;       // " Jabatan "
    QRadioButton* RadioButton1; // "Penatua (Pnt)"
    QRadioButton* RadioButton2; // "Diaken (Dkn)"
    QLineEdit* Edit8;           // period
    QComboBox* ComboBox1;       // status
    QLabel* Label1;             // "Alasan"
    QLineEdit* Edit9;           // reason the term ended
    QGroupBox* GroupBox3;       // " Periode "
    DatePicker* DateTimePicker1;
    DatePicker* DateTimePicker2;
    QGroupBox* GroupBox4;      // " Akses "
    QLineEdit* Edit10;         // PIN
    QPushButton* Button1;      // "OK"
    QPushButton* SpeedButton1; // "Simpan"
    QPushButton* SpeedButton2; // "Cari"
    QPushButton* SpeedButton3; // "Reset Form"
    QPushButton* SpeedButton4; // "Close"

    void ComboBox1Change();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton5Click();
    void Button1Click();

private:
    void showReason(bool shown);

    // The term taken from the search window.
    LoadedRecord m_loaded{QStringLiteral("majelis"), QStringLiteral("nimp")};
};

} // namespace talwen
