#pragma once

#include "ui/window.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace talwen {

// Prints the division of the elder groups: all groups, or the one chosen.
class TFPrintGroupMajelis : public TalwenWindow {
    Q_OBJECT
public:
    TFPrintGroupMajelis();

    void FormActivate() override;

    QGroupBox* GroupBox1;       // " Print Group "
    QRadioButton* RadioButton1; // "Semua Group"
    QRadioButton* RadioButton2; // "Per Group"
    QComboBox* ComboBox1;
    QPushButton* Button1; // "Preview"
    QPushButton* Button2; // "Close"

    void Button1Click();

private:
    QButtonGroup* m_choice;
};

} // namespace talwen
