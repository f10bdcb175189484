#pragma once

#include "dbgrid.h"
#include "guard.h"

#include <QPushButton>
#include <QString>

class QBoxLayout;
class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QRadioButton;
class QVBoxLayout;

namespace talwen {

class DatePicker;
class StatusPanels;

// What a search window is built of around its own filters: the " Filter Pencarian " box
// (GroupBox1) whose grid holds the filters, each behind a radio button of one exclusive choice; the
// buttons beside them; the result grid on Q3 (DBGrid1) and the status line at the foot.
class SearchParts {
public:
    // Puts the filter box at the top of `layout`, or into `boxPlace` where the window gives one.
    SearchParts(QWidget* window, QVBoxLayout* layout, QBoxLayout* boxPlace = nullptr);

    // A filter's radio button in the first column of `row`.
    QRadioButton* radio(const QString& name, const QString& caption, int row);
    // Two date pickers (DateTimePicker1 and 2) joined by `joint`, in the second column of `row`.
    void dateSpan(int row, DatePicker** from, DatePicker** to, const QString& joint = QStringLiteral("To"));
    // "Cari", "Hapus", "Reset", "Close" and, where asked, "Print" in `column`, as tall as the
    // filters' rows; what lies right of them takes the spare width.
    void buttons(int column, QPushButton** search, QPushButton** remove, QPushButton** reset,
                 QPushButton** close, QPushButton** print = nullptr);
    // The result grid on Q3 under the filters; its last column takes the rest of the width.
    DBGrid* resultGrid(const QList<GridColumn>& columns);
    // The one-panel status line at the window's foot.
    StatusPanels* statusLine();

    QGroupBox* box;
    QGridLayout* grid;
    QButtonGroup* choice; // the filters' radio buttons

private:
    QWidget* m_window;
    QVBoxLayout* m_layout;
};

// The usual wiring of a search window's buttons and grid: "Cari" and "Hapus" to their handlers,
// "Reset" to the window's activation, "Close" closes it, a double click opens the record.
template <class Window> void connectSearchButtons(Window* w) {
    onGuarded(w->Button1, &QPushButton::clicked, w, [w] { w->Button1Click(); });
    onGuarded(w->Button2, &QPushButton::clicked, w, [w] { w->Button2Click(); });
    onGuarded(w->Button3, &QPushButton::clicked, w, [w] { w->FormActivate(); });
    QObject::connect(w->Button4, &QPushButton::clicked, w, [w] { w->reject(); });
    onGuarded(w->DBGrid1, &DBGrid::recordDoubleClicked, w, [w] { w->DBGrid1DblClick(); });
}

} // namespace talwen
