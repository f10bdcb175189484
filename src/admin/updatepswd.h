#pragma once

#include "ui/window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace talwen {

// The logged-in user changes their own password (opened from the user name in the main window).
class TFUpdatePswd : public TalwenWindow {
    Q_OBJECT
public:
    explicit TFUpdatePswd(QWidget* parent = nullptr);

    // What the password box holds when the window opens; stored as it is when the user presses
    // "Update" without typing.
    static QString placeholder();

    void FormActivate() override;
    void Button1Click(); // Update
    void CheckBox1Click();

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QCheckBox* CheckBox1;
    QPushButton* Button1;
    QPushButton* Button2;
};

} // namespace talwen
