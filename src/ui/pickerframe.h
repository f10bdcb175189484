#pragma once

#include "dbgrid.h"
#include "pick.h"
#include "window.h"

#include <QTimer>

class QLabel;
class QPushButton;

namespace talwen {

class UpperEdit;

// The frame of the pickers: a small borderless window with a navy header, a list on Q4 that
// follows the search box as the user types, and "Pilih" / "Close". A picker says what it lists
// and what "Pilih" does with the chosen row; the frame runs the searches (after a pause in the
// typing, one at a time) and the keyboard: Down goes from the search box into the list, Enter in
// the list is "Pilih", and so is a double-click.
class PickerFrame : public TalwenWindow {
    Q_OBJECT
public:
    void FormActivate() override;
    void done(int result) override;

    // Runs a search the user is still typing for now, instead of after the pause.
    void searchNow();
    // Searches run since the program started (each one is one statement on the server).
    int searchCount() const { return m_searchCount; }
    bool searchPending() const { return m_searchTimer.isActive(); }

    // How long the search waits for the typing to pause.
    static constexpr int kTypingPauseMs = 250;

    QLabel* Label1; // the header
    DBGrid* DBGrid1;
    UpperEdit* Edit1;
    QPushButton* Button1; // "Pilih"
    QPushButton* Button2; // "Close"

    void Button1Click();

protected:
    // Where the picker opens: over the window that called it, or in the middle of the screen.
    enum class Placement { OverCaller, ScreenCentre };

    PickerFrame(const QString& className, const QString& caption, const QString& header,
                const QList<GridColumn>& columns, Placement placement, QWidget* parent = nullptr);

    // Shows the picker modally for the request the picker holds. True when "Pilih" wrote into the
    // caller; false after "Close".
    bool runPick();

    // The text written into the search box on opening; it is searched like typed text.
    virtual QString openingPrompt() const = 0;
    // Writes the list's statement into q and binds its parameters; the name pattern is the
    // search box as a "contains" pattern.
    virtual void prepareSearch(TQuery* q, const QString& namePattern) = 0;
    // Rows the list reads at a time, the rest as the grid is scrolled to them; 0: all at once. A
    // paged statement fixes the order of its rows.
    virtual int searchPageRows() const { return 0; }
    // "Pilih" on the list as it stands. True when the values were written and the picker closes;
    // false keeps it open.
    virtual bool choose(TQuery* list) = 0;

private:
    void search();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Placement m_placement;
    bool m_picking = false;
    bool m_chosen = false;
    bool m_searching = false;
    // The user chose a row of the list as it stands (a click, the arrow keys) since the last search.
    bool m_rowPicked = false;
    int m_searchCount = 0;
    QTimer m_searchTimer;
};

} // namespace talwen
