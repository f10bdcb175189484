/*
 * Writes demo rows in bulk. Each row arrives as a list of ready-made SQL literals built by the lit
 * helpers and is appended to one multi-row INSERT. That INSERT is sent once its text reaches
 * kStatementChars. finish() sends whatever is still pending and returns the total number of rows
 * the server reported as affected across all statements.
 */
#include "bulkinsert.h"

#include "data/dberror.h"
#include "data/dm.h"

#include <QSqlError>
#include <QSqlQuery>

namespace talwen::demo {

namespace {
// The size is checked only after a whole row is appended, so a statement can overrun this by one
// row. The buffer therefore reserves an extra 64 K.
constexpr int kStatementChars = 512 * 1024;
}

namespace lit {

QString text(const QString& value) {
    // The session runs with backslash escapes on (the server's default), so both the quote and
    // the backslash need escaping.
    QString out;
    out.reserve(value.size() + 2);
    out += QLatin1Char('\'');
    // For example, it's\x becomes 'it''s\\x', and a NUL character is written as \0.
    for (const QChar c : value) {
        if (c == QLatin1Char('\''))
            out += QLatin1String("''");
        else if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QChar(0))
            out += QLatin1String("\\0");
        else
            out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

QString date(const QDate& value) {
    // An invalid date or time is written as NULL rather than as a quoted text.
    if (!value.isValid())
        return null();
    return QLatin1Char('\'') + value.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

QString time(const QTime& value) {
    if (!value.isValid())
        return null();
    return QLatin1Char('\'') + value.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('\'');
}

QString number(qint64 value) {
    return QString::number(value);
}

QString blob(const QByteArray& value) {
    // An empty byte array becomes NULL, not an empty hex literal.
    if (value.isEmpty())
        return null();
    return QStringLiteral("0x") + QString::fromLatin1(value.toHex());
}

QString null() {
    return QStringLiteral("NULL");
}

} // namespace lit

// With ignoreExisting the statement is INSERT IGNORE, so rows whose key already exists are skipped
// and are not counted in m_stored.
BulkInsert::BulkInsert(TDM* dm, const QString& table, const QStringList& columns, bool ignoreExisting)
    : m_dm(dm)
    , m_table(table)
    , m_columns(static_cast<int>(columns.size()))
    , m_head(QStringLiteral("INSERT %1INTO %2(%3) VALUES ")
                 .arg(ignoreExisting ? QStringLiteral("IGNORE ") : QString(), table,
                      columns.join(QLatin1Char(',')))) {
    m_values.reserve(kStatementChars + 64 * 1024);
}

void BulkInsert::add(const QStringList& literals) {
    // Every row must have exactly one literal per column named in the constructor; otherwise the
    // row is refused before anything is appended.
    if (literals.size() != m_columns)
        throw DbError(QStringLiteral("Data demo untuk %1: %2 nilai untuk %3 kolom")
                          .arg(m_table)
                          .arg(literals.size())
                          .arg(m_columns));
    if (m_pending > 0)
        m_values += QLatin1Char(',');
    m_values += QLatin1Char('(');
    m_values += literals.join(QLatin1Char(','));
    m_values += QLatin1Char(')');
    ++m_pending;
    if (m_values.size() >= kStatementChars)
        flush();
}

qint64 BulkInsert::finish() {
    flush();
    return m_stored;
}

void BulkInsert::flush() {
    if (m_pending == 0)
        return;
    const QString statement = m_head + m_values;
    // The buffer is cleared before executing. If the statement fails, its rows are dropped and
    // raise() reports only the first 300 characters of the statement.
    m_values.clear();
    m_pending = 0;
    m_dm->requireConnection();
    QSqlQuery q(m_dm->database());
    if (!q.exec(statement))
        m_dm->raise(q.lastError(), statement.left(300));
    m_stored += q.numRowsAffected();
}

} // namespace talwen::demo
