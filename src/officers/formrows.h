#pragma once

#include <QList>
#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace talwen {

// A box of a window's form that takes at most maxLength characters (its column's width); a width
// > 0 fixes its width.
template <class Box> Box* box(QWidget* parent, const QString& name, int maxLength, int width = -1) {
    auto* b = new Box(parent);
    b->setObjectName(name);
    b->setMaxLength(maxLength);
    if (width > 0)
        b->setFixedWidth(width);
    return b;
}

// The control's own font in bold.
void makeBold(QWidget* w);

// A box that only shows a value: read-only and grey, reached by a click but not by Tab; a width
// > 0 fixes its width.
QLineEdit* lockedBox(QLineEdit* box, const QString& name, int width = -1);

// One "caption : control" row of a window's form grid.
void addRow(QGridLayout* grid, int row, const QString& caption, QWidget* control, QWidget* parent);

// A box with the "..." button that picks its value beside it, and the widgets given after them,
// as one row for addRow(). The button gets its control name and the hint shown on it.
QWidget* pickRow(QWidget* parent, QLineEdit* box, QPushButton** button, const QString& buttonName,
                 const QString& hint, const QList<QWidget*>& after = {});

} // namespace talwen
