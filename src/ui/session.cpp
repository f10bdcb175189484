#include "session.h"

namespace talwen {

Session* Session::instance() {
    static Session* session = new Session;
    return session;
}

void Session::setUserName(const QString& name) {
    if (m_userName == name)
        return;
    m_userName = name;
    emit userNameChanged(name);
}

} // namespace talwen
