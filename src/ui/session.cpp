/*
 * Keeps one session object with the logged-in user's name and checks that user's menu rights on
 * the shared access query in two steps: first the user's category from user, then a hak_akses row
 * for that category and menu.
 */
#include "session.h"

#include "data/dm.h"
#include "data/query.h"

namespace talwen {

Session* Session::instance() {
    static Session* session = new Session;
    return session;
}

void Session::setUserName(const QString& name) {
    // Every change made from now on is recorded under this name.
    TDM::setProgramUser(name);
    // The program user is set even when the name is unchanged; only a real change emits
    // userNameChanged.
    if (m_userName == name)
        return;
    m_userName = name;
    emit userNameChanged(name);
}

bool currentUserHasRight(const QString& right) {
    TQuery* q = DM->QAkses;
    q->setSql({QStringLiteral("select id_kategori from user"), QStringLiteral("where username=:un")});
    q->setText(QStringLiteral("un"), Session::instance()->userName());
    q->open();
    const QString kategori = q->isEmpty() ? QString() : q->field(QStringLiteral("id_kategori")).asString();
    q->setSql(
        {QStringLiteral("select * from hak_akses"), QStringLiteral("where id_kategori=:ik and menu=:me")});
    q->setText(QStringLiteral("ik"), kategori);
    q->setText(QStringLiteral("me"), right);
    q->open();
    return !q->isEmpty();
}

} // namespace talwen
