/*
 * Small shared widget helpers: a date picker that starts at today, a button factory, and a wait
 * cursor tied to a scope.
 */
#include "widgets.h"

#include <QApplication>

namespace talwen {

DatePicker::DatePicker(QWidget* parent)
    : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(QDate(1899, 12, 30));
    setDate(QDate::currentDate());
}

QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& caption,
                        QStyle::StandardPixmap icon, const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // SP_CustomBase is the default and means no icon.
    if (icon != QStyle::SP_CustomBase)
        button->setIcon(button->style()->standardIcon(icon));
    if (!hint.isEmpty())
        button->setToolTip(hint);
    // With these settings, Enter does not press a focused button, and a mouse click does not move
    // the focus to it.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace talwen
