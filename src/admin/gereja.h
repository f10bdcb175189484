#pragma once

#include "ui/edits.h"
#include "ui/window.h"

#include <QLineEdit>
#include <QPushButton>

namespace talwen {

// Church setup: the congregation's name and address, shown in the main window and on every
// printout. The table holds one row.
class TFGereja : public TalwenWindow {
    Q_OBJECT
public:
    explicit TFGereja(QWidget* parent = nullptr);

    void FormActivate() override;
    void Button1Click(); // Setup

    UpperEdit* Edit1;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;
};

} // namespace talwen
