#pragma once

#include "groupdivision.h"
#include "ui/window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace talwen {

class DBGrid;
class DigitEdit;
class PhotoBox;
class UpperEdit;

// The elder groups of the service rota: shows the current division, places one elder term in a
// group by hand, removes one or all placements, and deals all active elders and deacons into a
// chosen number of groups at random.
class TFGroupMajelis : public TalwenWindow {
    Q_OBJECT
public:
    TFGroupMajelis();

    void FormActivate() override;

    // The number of groups of a random division; 0 until it is set in the setup panel. It lasts as
    // long as the program runs.
    int groupCount() const { return m_groupCount; }
    // The order in which the random division deals the terms of an office.
    void setShuffle(Shuffle shuffle) { m_shuffle = std::move(shuffle); }

    QLineEdit* Edit1;          // NIMP
    QPushButton* SpeedButton1; // "..." elder picker
    QLineEdit* Edit7;          // "Pnt" or "Dkn"
    UpperEdit* Edit2;          // name
    QLineEdit* Edit3;          // sector
    QLineEdit* Edit4;          // age
    QLineEdit* Edit5;          // sex
    DigitEdit* Edit6;          // "Group Majelis"
    PhotoBox* Image1;
    QPushButton* Button1;       // "Simpan"
    QPushButton* Button2;       // "Hapus"
    QPushButton* Button3;       // "Clear All"
    QPushButton* Button4;       // "Reset"
    QPushButton* Button5;       // "Print"
    QPushButton* Button6;       // "Close"
    QGroupBox* GroupBox1;       // " Filter "
    QRadioButton* RadioButton1; // "Group"
    QComboBox* ComboBox1;       // the stored group numbers
    QRadioButton* RadioButton2; // "Nama Majelis"
    QLineEdit* Edit8;
    QPushButton* Button7; // "Cari"
    DBGrid* DBGrid1;
    QPushButton* Button8; // "Generate Random Group Majelis"
    QProgressBar* ProgressBar1;
    QGroupBox* Panel1;     // "Setup Group Majelis"
    DigitEdit* Edit9;      // "Jumlah Group Majelis :"
    QPushButton* Button9;  // "OK"
    QPushButton* Button10; // "Cancel"

    void SpeedButton1Click();
    void DBGrid1DblClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();

private:
    void loadGrid(const QString& condition = {}, const QString& param = {}, const QString& value = {});
    void showSetup();
    void showAge(const QDate& born);

    int m_groupCount = 0;
    Shuffle m_shuffle = randomShuffle();
};

} // namespace talwen
