#pragma once

#include "memberpicker.h"
#include "ui/window.h"

#include <QTimer>

class QLabel;
class QPushButton;

namespace talwen {

class DBGrid;
class UpperEdit;

// The member picker: a small borderless search box that lists members by name as the user types
// and writes the chosen member into the calling window, as the caller's request says.
class TFCariNIJ : public TalwenWindow {
    Q_OBJECT
public:
    explicit TFCariNIJ(QWidget* parent = nullptr);

    // Shows the picker modally for one caller. True when "Pilih" wrote into the caller.
    bool pick(const MemberPick& request);

    void FormActivate() override;
    void done(int result) override;

    // Runs a search the user is still typing for now, instead of after the pause.
    void searchNow();
    // Searches run since the program started (each one is one statement on the server).
    int searchCount() const { return m_searchCount; }
    bool searchPending() const { return m_searchTimer.isActive(); }

    // How long the search waits for the typing to pause.
    static constexpr int kTypingPauseMs = 250;

    QLabel* Label1;
    DBGrid* DBGrid1;
    UpperEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;

    void Button1Click();

private:
    void Edit1Change();
    void search();
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::optional<MemberPick> m_request;
    bool m_chosen = false;
    bool m_searching = false;
    int m_searchCount = 0;
    QTimer m_searchTimer;
};

} // namespace talwen
