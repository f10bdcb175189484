#include "buttonrow.h"

#include "widgets.h"

#include <QBoxLayout>
#include <QPushButton>

namespace talwen {

QList<QPushButton*> addButtonRow(QBoxLayout* layout, QWidget* parent, const QList<RowButton>& buttons,
                                 int minimumWidth) {
    auto* row = new QHBoxLayout;
    QList<QPushButton*> made;
    for (const RowButton& b : buttons) {
        if (b.name.isEmpty()) {
            row->addStretch(1);
            continue;
        }
        QPushButton* button = makeButton(parent, b.name, b.caption, b.icon, b.caption);
        button->setIconSize(QSize(20, 20));
        button->setMinimumHeight(34);
        if (minimumWidth > 0)
            button->setMinimumWidth(minimumWidth);
        row->addWidget(button);
        if (b.button)
            *b.button = button;
        made << button;
    }
    layout->addLayout(row);
    return made;
}

} // namespace talwen
