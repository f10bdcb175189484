/*
 * Helpers for building form grids. They make a control's font bold, lock a box so it only shows
 * values, place caption-colon-control rows in columns 0 to 2, and pack a box with its "..." button
 * and trailing widgets into one row widget.
 */
#include "formrows.h"

#include "ui/boxes.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace talwen {

void makeBold(QWidget* w) {
    QFont bold = w->font();
    bold.setBold(true);
    w->setFont(bold);
}

QLineEdit* lockedBox(QLineEdit* box, const QString& name, int width) {
    box->setObjectName(name);
    setBoxEditable(box, false);
    // With click focus only, Tab skips the box while a click can still select its text.
    box->setFocusPolicy(Qt::ClickFocus);
    // A width of 0 or less leaves the box's width to the layout.
    if (width > 0)
        box->setFixedWidth(width);
    return box;
}

void addRow(QGridLayout* grid, int row, const QString& caption, QWidget* control, QWidget* parent) {
    grid->addWidget(new QLabel(caption, parent), row, 0);
    grid->addWidget(new QLabel(QStringLiteral(":"), parent), row, 1);
    grid->addWidget(control, row, 2);
}

QWidget* pickRow(QWidget* parent, QLineEdit* box, QPushButton** button, const QString& buttonName,
                 const QString& hint, const QList<QWidget*>& after) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    // The box and the trailing widgets are reparented into the row, so the returned widget can be
    // handed to addRow as one control.
    box->setParent(row);
    *button = makeButton(row, buttonName, QStringLiteral("..."), QStyle::SP_CustomBase, hint);
    (*button)->setFixedWidth(30);
    line->addWidget(box);
    line->addWidget(*button);
    for (QWidget* w : after) {
        w->setParent(row);
        line->addWidget(w);
    }
    // The stretch keeps the box, the button and the trailing widgets packed to the left.
    line->addStretch(1);
    return row;
}

} // namespace talwen
