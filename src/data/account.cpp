/*
 * Keeps an account's session lock and its user.active flag in step. claim takes the lock first and
 * then writes "Y"; release writes "T" first and then frees the lock. When the update fails with
 * DbError, both functions release the lock and rethrow.
 */
#include "account.h"

#include "dberror.h"
#include "dm.h"

namespace talwen::Account {

namespace {

// Lower-casing makes "Admin" and "admin" contend for one lock.
QString lockOf(TDM* dm, const QString& userName) {
    // User names compare without regard to letter case.
    return dm->lockName(QStringLiteral("user"), userName.toLower());
}

void setActive(TDM* dm, const QString& userName, const QString& active) {
    dm->scalar(QStringLiteral("update user set active=:ac where username=:un"),
               {{QStringLiteral("ac"), active}, {QStringLiteral("un"), userName}});
}

} // namespace

bool claim(TDM* dm, const QString& userName) {
    const QString lock = lockOf(dm, userName);
    if (!dm->takeSessionLock(lock))
        return false;
    try {
        setActive(dm, userName, QStringLiteral("Y"));
    } catch (const DbError&) {
        // Without this release, a failed update would leave the account locked by this session
        // with no "Y" shown.
        dm->releaseSessionLock(lock);
        throw;
    }
    return true;
}

void release(TDM* dm, const QString& userName) {
    const QString lock = lockOf(dm, userName);
    try {
        setActive(dm, userName, QStringLiteral("T"));
    } catch (const DbError&) {
        // The lock is freed even when the update fails, so the account never stays held by an
        // ended logout.
        dm->releaseSessionLock(lock);
        throw;
    }
    dm->releaseSessionLock(lock);
}

} // namespace talwen::Account
