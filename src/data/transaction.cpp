#include "transaction.h"

#include "dm.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <algorithm>
#include <atomic>
#include <utility>

namespace talwen {

namespace {
constexpr int kKeyLockSeconds = 15;
std::atomic<long long> g_retries{0};
std::atomic<long long> g_deadlocks{0};
} // namespace

bool canRetry(int code) {
    return code == 1062 || code == 1213 || code == 1205;
}

void noteRetry(int code) {
    ++g_retries;
    if (code == 1213) {
        ++g_deadlocks;
        // Two saves that collided on two cluster nodes would otherwise try again in step and
        // collide again: a short pause of random length lets one of them go first.
        QThread::msleep(QRandomGenerator::global()->bounded(1u, 25u));
    }
}

RetryCounts retryCounts() {
    return {g_retries.load(), g_deadlocks.load()};
}

Transaction::Transaction(TDM* dm)
    : m_dm(dm ? dm : DM)
    , m_outermost(m_dm->m_transactionDepth == 0) {
    if (m_outermost) {
        m_dm->requireConnection();
        if (!m_dm->database().transaction())
            m_dm->raise(m_dm->database().lastError(), QStringLiteral("START TRANSACTION"));
        m_dm->m_writesAtTransactionStart = m_dm->m_writesOutside;
    } else if (m_dm->m_transactionBroken) {
        throw DbError(TDM::lostInTransactionText(), 2013);
    }
    ++m_dm->m_transactionDepth;
}

Transaction::~Transaction() {
    if (m_done)
        return;
    --m_dm->m_transactionDepth;
    if (m_outermost) {
        if (m_dm->connected())
            m_dm->database().rollback();
        finish();
    }
}

void Transaction::commit() {
    if (m_done)
        return;
    m_done = true;
    --m_dm->m_transactionDepth;
    if (m_dm->m_transactionBroken) {
        // The server rolled back what it had when the connection went; nothing of this save stays.
        if (m_outermost)
            finish();
        throw DbError(TDM::lostInTransactionText(), 2013);
    }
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
    m_dm->m_transactionBroken = false;
    // Key locks live as long as the transaction whose inserts they protect; a lost connection has
    // released them already.
    const QStringList locks = std::exchange(m_dm->m_keyLocks, {});
    if (!m_dm->connected())
        return;
    for (const QString& lock : locks) {
        try {
            m_dm->scalar(QStringLiteral("SELECT RELEASE_LOCK(:name)"), {{QStringLiteral("name"), lock}});
        } catch (const DbError&) {
            // Gone with the connection.
        }
    }
}

void Transaction::lockTable(const QString& table) {
    // One lock per table and database; the server allows lock names of up to 64 characters.
    QString lock = QStringLiteral("talwen.key.") + table + QLatin1Char('@') + m_dm->database().databaseName();
    if (lock.size() > 64)
        lock = QStringLiteral("talwen.key.") +
               QString::fromLatin1(QCryptographicHash::hash(lock.toUtf8(), QCryptographicHash::Md5).toHex());
    if (m_dm->m_keyLocks.contains(lock))
        return;
    const QVariant got =
        m_dm->scalar(QStringLiteral("SELECT GET_LOCK(:name, :wait)"),
                     {{QStringLiteral("name"), lock}, {QStringLiteral("wait"), kKeyLockSeconds}});
    if (got.toInt() != 1)
        throw DbError(
            QStringLiteral("Nomor baru belum dapat dibuat karena workstation lain sedang menyimpan. "
                           "Silahkan coba lagi."));
    m_dm->m_keyLocks << lock;
}

QString Transaction::nextKey(const KeyRule& rule) {
    lockTable(rule.table);
    // The counter remembers the highest number ever issued in the series, so a deleted record's
    // number is not issued again. It changes inside this transaction: a save that fails gives
    // nothing away.
    const QString series = rule.table + QLatin1Char('.') + rule.column + QLatin1Char(':') + rule.prefix +
                           QLatin1Char(':') + rule.groupValue;
    const QVariantMap bySeries{{QStringLiteral("se"), series}};
    qint64 next = nextCounter(m_dm, rule);
    const QVariant issued = m_dm->scalar(
        QStringLiteral("SELECT last_value FROM key_counter WHERE series=:se FOR UPDATE"), bySeries);
    if (!issued.isNull())
        next = std::max(next, issued.toLongLong() + 1);
    m_dm->scalar(QStringLiteral("INSERT INTO key_counter(series,last_value)VALUES(:se,:va) "
                                "ON DUPLICATE KEY UPDATE last_value=:va"),
                 {{QStringLiteral("se"), series}, {QStringLiteral("va"), next}});
    return keyFor(rule, next);
}

} // namespace talwen
