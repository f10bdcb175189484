#pragma once

#include "app/dashboard.h"
#include "ui/statuspanels.h"
#include "ui/window.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>

namespace talwen {

// The main window, shown from login to logout: the menus and image buttons that open every other
// window, the banner with the annual theme and the user name, the dashboard and the church name.
// What a user may open is decided by the user's category and the access rights in hak_akses,
// read afresh at every check.
class TFMenu : public TalwenWindow {
    Q_OBJECT
public:
    explicit TFMenu(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose();
    // Logs out when a user is logged in (the program is being ended from outside).
    void endSession();
    bool loggedIn() const { return m_loggedIn; }

    // True when the current user's category holds the right; otherwise shows the refusal.
    bool aksesCheck(const QString& right);
    // The check without the message (both statements run afresh every time).
    bool hasRight(const QString& right);
    // True when a default photo exists; otherwise shows what to do first.
    bool fotoDefaultCheck();

    // Opens a window by its class name after the checks of its entry: the entry's own right (if
    // any), then the default photo (if needed).
    void openWindow(const QString& windowClass, const QString& right = {}, bool needsPhoto = false);

    void Label4Click();
    void Timer4Timer();

    // A menu entry by its captions from the menu bar down ("File", "Majelis", "Group Majelis").
    QAction* action(const QStringList& path) const;
    QMenu* menu(const QStringList& path) const;

    QMenuBar* MainMenu1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label10;
    QList<QToolButton*> SpeedButtons; // SpeedButton1 to SpeedButton11
    TDashboard* Dashboard;
    StatusPanels* StatusBar1;
    QTimer* Timer4;

    static QString notAvailableText();

signals:
    void loggedOut();

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_loggedIn = false;
    void buildMenus();
    void buildButtons(QWidget* bar);
    void showChurch();
    void showTheme();
    void guardMenu(QMenu* menu, const QString& right);
    QAction* entry(QMenu* menu, const QString& caption, const QString& windowClass, const QString& right = {},
                   bool needsPhoto = false);
    QAction* disabledEntry(QMenu* menu, const QString& caption);
    void setBlinkColours(bool navyPhase);

    bool m_navyPhase = false;
    bool m_refusing = false;
};

} // namespace talwen
