#include "transaction.h"

#include "dm.h"

#include <QCryptographicHash>
#include <QSqlError>

namespace talwen {

namespace {
constexpr int kKeyLockSeconds = 15;
}

Transaction::Transaction(TDM* dm)
    : m_dm(dm ? dm : DM)
    , m_outermost(m_dm->m_transactionDepth == 0) {
    if (m_outermost) {
        m_dm->requireConnection();
        if (!m_dm->database().transaction())
            m_dm->raise(m_dm->database().lastError(), QStringLiteral("START TRANSACTION"));
    }
    ++m_dm->m_transactionDepth;
}

Transaction::~Transaction() {
    if (m_done)
        return;
    --m_dm->m_transactionDepth;
    if (m_outermost) {
        m_dm->database().rollback();
        finish();
    }
}

void Transaction::commit() {
    if (m_done)
        return;
    m_done = true;
    --m_dm->m_transactionDepth;
    if (!m_outermost)
        return;
    const bool ok = m_dm->database().commit();
    if (!ok) {
        const QSqlError e = m_dm->database().lastError();
        m_dm->database().rollback();
        finish();
        m_dm->raise(e, QStringLiteral("COMMIT"));
    }
    finish();
}

void Transaction::finish() {
    // Key locks live as long as the transaction whose inserts they protect.
    for (const QString& lock : std::as_const(m_dm->m_keyLocks)) {
        try {
            m_dm->scalar(QStringLiteral("SELECT RELEASE_LOCK(:name)"), {{QStringLiteral("name"), lock}});
        } catch (const DbError&) {
            // A lost connection has released its locks already.
        }
    }
    m_dm->m_keyLocks.clear();
}

QString Transaction::nextKey(const KeyRule& rule) {
    // One lock per table and database; the server allows lock names of up to 64 characters.
    QString lock =
        QStringLiteral("talwen.key.") + rule.table + QLatin1Char('@') + m_dm->database().databaseName();
    if (lock.size() > 64)
        lock = QStringLiteral("talwen.key.") +
               QString::fromLatin1(QCryptographicHash::hash(lock.toUtf8(), QCryptographicHash::Md5).toHex());
    if (!m_dm->m_keyLocks.contains(lock)) {
        const QVariant got =
            m_dm->scalar(QStringLiteral("SELECT GET_LOCK(:name, :wait)"),
                         {{QStringLiteral("name"), lock}, {QStringLiteral("wait"), kKeyLockSeconds}});
        if (got.toInt() != 1)
            throw DbError(
                QStringLiteral("Nomor baru belum dapat dibuat karena workstation lain sedang menyimpan. "
                               "Silahkan coba lagi."));
        m_dm->m_keyLocks << lock;
    }
    return keyFor(rule, nextCounter(m_dm, rule));
}

} // namespace talwen
