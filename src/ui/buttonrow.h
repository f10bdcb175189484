#pragma once

#include <QList>
#include <QString>
#include <QStyle>

class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace talwen {

class TalwenWindow;

// One button of the row at a window's foot: where the window keeps it, its control name, its
// caption (which is also its hint) and its icon. An entry without a name is a stretch that pushes
// the buttons after it to the right.
struct RowButton {
    QPushButton** button = nullptr;
    QString name;
    QString caption;
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
};

inline RowButton rowStretch() {
    return {};
}

// Adds the row of large picture buttons at a window's foot to its layout, stores each button where
// its entry says and returns them in the order given (stretches left out). minimumWidth > 0 gives every
// button that width at least.
QList<QPushButton*> addButtonRow(QBoxLayout* layout, QWidget* parent, const QList<RowButton>& buttons,
                                 int minimumWidth = -1);

// "Upload" and "Reset" (Button1 and Button2) under a photo frame, side by side.
QHBoxLayout* photoButtons(QWidget* parent, QPushButton** upload, QPushButton** reset);

// The buttons of a search window's filter group: "Cari", "Hapus", "Reset" and "Close" (Button1 to
// 4) in two rows of two, stored where the window keeps them; with `print`, "Print" (Button5) after
// "Hapus" in the first row.
QGridLayout* searchButtons(QWidget* parent, QPushButton** search, QPushButton** remove, QPushButton** reset,
                           QPushButton** close, QPushButton** print = nullptr);

// The foot of an entry window: "Simpan", "Cari", "Reset Form" and "Close" (SpeedButton1 to 4) at
// the right, stored where the window keeps them. "Reset Form" runs the window's activation again
// and "Close" closes it; the window connects "Simpan" and "Cari" to its own handlers. A window
// whose "..." buttons take the first SpeedButton names numbers these four from firstNumber on.
void addEntryButtons(QBoxLayout* layout, TalwenWindow* window, QPushButton** save, QPushButton** search,
                     QPushButton** reset, QPushButton** close, int firstNumber = 1);

} // namespace talwen
