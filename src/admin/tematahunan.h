#pragma once

#include "ui/dbgrid.h"
#include "ui/window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace talwen {

// The annual themes of the congregation, one per period ("2023-2024"); the one marked active is
// shown in the main window's banner.
class TFTemaTahunan : public TalwenWindow {
    Q_OBJECT
public:
    explicit TFTemaTahunan(QWidget* parent = nullptr);

    void FormActivate() override;
    void Button1Click(); // Simpan
    void Button2Click(); // Hapus
    void Button4Click(); // Cari
    void RadioButton1Click();
    void RadioButton2Click();
    void DBGrid1DblClick();

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QCheckBox* CheckBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QRadioButton* RadioButton1;
    QComboBox* ComboBox1;
    QRadioButton* RadioButton2;
    QLineEdit* Edit5;
    QPushButton* Button4;
    DBGrid* DBGrid1;

private:
    void setEnabledWhite(QWidget* box, bool enabled);
    QButtonGroup* m_filter;
};

} // namespace talwen
