#pragma once

#include <QDateEdit>
#include <QPushButton>
#include <QStyle>

namespace talwen {

// A date picker showing the short date format with a calendar drop-down.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);
};

// The picture buttons of the windows: an icon, a caption and the control's name as object name;
// a hint, when given, shows when the mouse rests on the button.
QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& caption,
                        QStyle::StandardPixmap icon = QStyle::SP_CustomBase, const QString& hint = {});

// The hourglass while a long action runs; restored when the scope ends, also on an error.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace talwen
