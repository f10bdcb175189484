#include "formrows.h"

#include "ui/boxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace talwen {

QLineEdit* lockedBox(QLineEdit* box, const QString& name, int width) {
    box->setObjectName(name);
    setBoxEditable(box, false);
    box->setFocusPolicy(Qt::ClickFocus);
    if (width > 0)
        box->setFixedWidth(width);
    return box;
}

void addRow(QGridLayout* grid, int row, const QString& caption, QWidget* control, QWidget* parent) {
    grid->addWidget(new QLabel(caption, parent), row, 0);
    grid->addWidget(new QLabel(QStringLiteral(":"), parent), row, 1);
    grid->addWidget(control, row, 2);
}

} // namespace talwen
