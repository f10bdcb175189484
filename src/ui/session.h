#pragma once

#include <QObject>
#include <QString>

namespace talwen {

// What every window needs to know about the running session: the current user name (the name
// typed at the successful login, shown in the main window's Label4), and notices that the
// church record or the active annual theme changed, which the main window follows.
class Session : public QObject {
    Q_OBJECT
public:
    static Session* instance();

    QString userName() const { return m_userName; }
    void setUserName(const QString& name);

signals:
    void userNameChanged(const QString& name);
    void churchChanged();
    void themeChanged();

private:
    Session() = default;
    QString m_userName;
};

// True when the current user's category holds the right (a menu name of hak_akses, e.g. "Tools").
// Throws DbError when the rights cannot be read.
bool currentUserHasRight(const QString& right);
// The answer to a user without the right.
inline const QString NoRightText = QStringLiteral("Maaf...Anda tidak bisa akses menu ini");

// The current user name, stamped into the username column of every save.
inline QString currentUser() {
    return Session::instance()->userName();
}

} // namespace talwen
