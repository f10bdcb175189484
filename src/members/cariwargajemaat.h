#pragma once

#include "memberpicker.h"
#include "ui/window.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace talwen {

class DBGrid;
class StatusPanels;
class UpperEdit;

// The family search: lists the families, filters them by the head's name or by sector, deletes
// a family with its members, and hands the chosen family back to the family window.
class TFCariWargaJemaat : public TalwenWindow {
    Q_OBJECT
public:
    explicit TFCariWargaJemaat(QWidget* parent = nullptr);

    void FormActivate() override;

    // The member picker's request of the "..." button: find a family through one of its members.
    MemberPick memberOfFamily();

    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    UpperEdit* Edit1;
    QPushButton* SpeedButton1;
    QComboBox* ComboBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    DBGrid* DBGrid1;
    QWidget* DBNavigator1;
    StatusPanels* StatusBar1;

    void RadioButton1Click();
    void RadioButton2Click();
    void SpeedButton1Click();
    void Button1Click();
    void Button2Click();
    void DBGrid1DblClick();

private:
    void loadAllFamilies();

    QButtonGroup* m_filter;
};

} // namespace talwen
