/*
 * Builds the standard button sets of windows. addButtonRow lays out a horizontal row from
 * RowButton entries, turning nameless entries into stretches and writing each new button back
 * through its pointer. addEntryButtons uses it for an entry window's foot and wires "Reset Form"
 * and "Close" itself. photoButtons and searchButtons make fixed sets named Button1 to Button5 and
 * hand them out through out-parameters, returning a layout the caller places.
 */
#include "buttonrow.h"

#include "guard.h"
#include "widgets.h"
#include "window.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPushButton>

namespace talwen {

QList<QPushButton*> addButtonRow(QBoxLayout* layout, QWidget* parent, const QList<RowButton>& buttons,
                                 int minimumWidth) {
    auto* row = new QHBoxLayout;
    QList<QPushButton*> made;
    for (const RowButton& b : buttons) {
        if (b.name.isEmpty()) {
            // A leading stretch pushes all buttons to the right, as the rowStretch() that
            // addEntryButtons puts first does.
            row->addStretch(1);
            continue;
        }
        // The caption is passed twice, serving as both the text and the hint.
        QPushButton* button = makeButton(parent, b.name, b.caption, b.icon, b.caption);
        button->setIconSize(QSize(20, 20));
        button->setMinimumHeight(34);
        // The default of -1 leaves the width to the button's own size.
        if (minimumWidth > 0)
            button->setMinimumWidth(minimumWidth);
        row->addWidget(button);
        // An entry without a pointer still makes a button; it only appears in the returned list.
        if (b.button)
            *b.button = button;
        made << button;
    }
    layout->addLayout(row);
    return made;
}

QHBoxLayout* photoButtons(QWidget* parent, QPushButton** upload, QPushButton** reset) {
    auto* row = new QHBoxLayout;
    *upload = makeButton(parent, QStringLiteral("Button1"), QStringLiteral("Upload"));
    *reset = makeButton(parent, QStringLiteral("Button2"), QStringLiteral("Reset"));
    row->addWidget(*upload);
    row->addWidget(*reset);
    return row;
}

QGridLayout* searchButtons(QWidget* parent, QPushButton** search, QPushButton** remove, QPushButton** reset,
                           QPushButton** close, QPushButton** print) {
    *search = makeButton(parent, QStringLiteral("Button1"), QStringLiteral("Cari"),
                         QStyle::SP_FileDialogContentsView);
    *remove = makeButton(parent, QStringLiteral("Button2"), QStringLiteral("Hapus"), QStyle::SP_TrashIcon);
    *reset = makeButton(parent, QStringLiteral("Button3"), QStringLiteral("Reset"), QStyle::SP_BrowserReload);
    *close =
        makeButton(parent, QStringLiteral("Button4"), QStringLiteral("Close"), QStyle::SP_DialogCloseButton);
    auto* buttons = new QGridLayout;
    buttons->addWidget(*search, 0, 0);
    buttons->addWidget(*remove, 0, 1);
    buttons->addWidget(*reset, 1, 0);
    buttons->addWidget(*close, 1, 1);
    // Without print the grid is two rows of two; with it, "Print" takes column 2 of the first row
    // and the cell below it stays empty.
    if (print) {
        *print = makeButton(parent, QStringLiteral("Button5"), QStringLiteral("Print"), QStyle::SP_FileIcon);
        buttons->addWidget(*print, 0, 2);
    }
    return buttons;
}

void addEntryButtons(QBoxLayout* layout, TalwenWindow* window, QPushButton** save, QPushButton** search,
                     QPushButton** reset, QPushButton** close, int firstNumber) {
    // The names count from firstNumber: firstNumber 3 gives SpeedButton3 to SpeedButton6.
    const auto name = [firstNumber](int offset) {
        return QStringLiteral("SpeedButton") + QString::number(firstNumber + offset);
    };
    addButtonRow(layout, window,
                 {rowStretch(),
                  {save, name(0), QStringLiteral("Simpan"), QStyle::SP_DialogSaveButton},
                  {search, name(1), QStringLiteral("Cari"), QStyle::SP_FileDialogContentsView},
                  {reset, name(2), QStringLiteral("Reset Form"), QStyle::SP_BrowserReload},
                  {close, name(3), QStringLiteral("Close"), QStyle::SP_DialogCloseButton}},
                 110);
    // "Reset Form" runs FormActivate again, while "Simpan" and "Cari" are left unconnected here
    // for the window to wire to its own handlers.
    onGuarded(*reset, &QPushButton::clicked, window, [window] { window->FormActivate(); });
    QObject::connect(*close, &QPushButton::clicked, window, [window] { window->reject(); });
}

} // namespace talwen
