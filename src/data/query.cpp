/*
 * Converts single column values into the program's text, number, money and date forms (Field), and
 * runs one SQL statement, built from lines and named parameters, on the TDM connection (TQuery).
 * Lines and parameters are set first; then open, openPaged or exec calls run, which resets all
 * result state, executes, records column names, types and row count, and puts the cursor on row 0.
 * A paged run loads one page; fetchMore adds later pages as separate result sets keyed by their
 * first row, which resultOf uses to find a row. letGoOfStatement copies the loaded rows into
 * memory before dropping the result sets.
 */
#include "query.h"

#include "dberror.h"
#include "dm.h"
#include "values.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace talwen {

// ---------------------------------------------------------------------------------------- Field

namespace {

// "150000.00" -> "150000", "150000.50" -> "150000.5"
QString trimDecimal(QString text) {
    // Only a fraction loses its trailing zeros, so "1500" stays as it is.
    if (!text.contains(QLatin1Char('.')))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

bool Field::isExactDecimal(QMetaType kind) {
    // The driver declares DECIMAL columns as double; with the exact precision policy their values
    // arrive as text.
    return kind.id() == QMetaType::Double;
}

QString Field::asString() const {
    if (m_value.isNull())
        return {};
    switch (m_value.typeId()) {
    case QMetaType::QDate:
        return shortDate(m_value.toDate());
    case QMetaType::QTime:
        return m_value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = m_value.toDateTime();
        // A DATETIME at exactly 00:00 is shown as the short date alone.
        if (dt.time() == QTime(0, 0))
            return shortDate(dt.date());
        return shortDate(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(m_value.toByteArray());
    case QMetaType::QString:
        // Under the high precision policy set in run, exact decimals arrive as text, and only
        // those get their trailing zeros trimmed.
        return m_exactDecimal ? trimDecimal(m_value.toString()) : m_value.toString();
    default:
        return m_value.toString();
    }
}

qint64 Field::asInteger() const {
    if (m_value.isNull())
        return 0;
    // Exact decimals take asMoney's rounding, so "150000.50" gives 150001; other text goes through
    // toInteger.
    if (m_value.typeId() == QMetaType::QString)
        return m_exactDecimal ? asMoney() : toInteger(m_value.toString());
    bool ok = false;
    const qint64 v = m_value.toLongLong(&ok);
    // Any value that QVariant cannot turn into a 64-bit integer throws here instead of returning
    // 0.
    if (!ok)
        throw ConversionError(QStringLiteral("Maaf...'%1' bukan angka bulat").arg(m_value.toString()));
    return v;
}

QString Field::asDecimal() const {
    if (m_value.isNull())
        return QStringLiteral("0");
    return m_value.toString();
}

qint64 Field::asMoney() const {
    if (m_value.isNull())
        return 0;
    const QString s = m_value.toString();
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    // Only the first fraction digit decides. "150000.50" gives 150000, then 150001 because '5'
    // rounds up; "-12.7" gives -12, then -13 because the sign is read from the whole text.
    if (dot < 0)
        return toInteger(s);
    qint64 whole = toInteger(s.left(dot));
    const QString fraction = s.mid(dot + 1);
    // Amounts are whole rupiah; a stored fraction rounds half away from zero.
    if (!fraction.isEmpty() && fraction.at(0) >= QLatin1Char('5'))
        whole += s.startsWith(QLatin1Char('-')) ? -1 : 1;
    return whole;
}

QDate Field::asDate() const {
    if (m_value.isNull())
        return {};
    if (m_value.typeId() == QMetaType::QDateTime)
        return m_value.toDateTime().date();
    if (m_value.typeId() == QMetaType::QString)
        return parseShortDate(m_value.toString());
    return m_value.toDate();
}

QTime Field::asTime() const {
    if (m_value.isNull())
        return {};
    if (m_value.typeId() == QMetaType::QDateTime)
        return m_value.toDateTime().time();
    if (m_value.typeId() == QMetaType::QString)
        return QTime::fromString(m_value.toString(), QStringLiteral("HH:mm:ss"));
    return m_value.toTime();
}

QDateTime Field::asDateTime() const {
    if (m_value.isNull())
        return {};
    // A DATE value becomes that day at 00:00.
    if (m_value.typeId() == QMetaType::QDate)
        return QDateTime(m_value.toDate(), QTime(0, 0));
    return m_value.toDateTime();
}

QByteArray Field::asBlob() const {
    if (m_value.isNull())
        return {};
    return m_value.toByteArray();
}

// --------------------------------------------------------------------------------------- TQuery

TQuery::TQuery(const QString& name, TDM* dm)
    : QObject(dm)
    , m_dm(dm) {
    setObjectName(name);
}

TQuery::~TQuery() = default;

void TQuery::clear() {
    m_lines.clear();
    m_params.clear();
}

void TQuery::add(const QString& line) {
    m_lines << line;
}

void TQuery::setSql(const QStringList& lines) {
    clear();
    m_lines = lines;
}

void TQuery::bind(const QString& param, const QVariant& value) {
    // Names are stored with a leading colon, so "id" and ":id" bind the same parameter.
    m_params.insert(param.startsWith(QLatin1Char(':')) ? param : QLatin1Char(':') + param, value);
}

void TQuery::setText(const QString& param, const QString& value) {
    // An empty text is an empty string, never NULL.
    bind(param, value.isNull() ? QString(QLatin1String("")) : value);
}

void TQuery::setInteger(const QString& param, qint64 value) {
    bind(param, QVariant::fromValue<qlonglong>(value));
}

void TQuery::setDecimal(const QString& param, const QString& value) {
    bind(param, value);
}

void TQuery::setMoney(const QString& param, qint64 rupiah) {
    // The amount goes to the database as whole-number text, e.g. 150000 as "150000", so a DECIMAL
    // column takes it exactly.
    bind(param, QString::number(rupiah));
}

void TQuery::setDate(const QString& param, const QDate& value) {
    // An invalid date is bound as a null value of date type, so the column receives NULL.
    bind(param, value.isValid() ? QVariant(value) : QVariant(QMetaType(QMetaType::QDate)));
}

void TQuery::setTime(const QString& param, const QTime& value) {
    bind(param, value.isValid() ? QVariant(value) : QVariant(QMetaType(QMetaType::QTime)));
}

void TQuery::setDateTime(const QString& param, const QDateTime& value) {
    bind(param, value.isValid() ? QVariant(value) : QVariant(QMetaType(QMetaType::QDateTime)));
}

void TQuery::setBlob(const QString& param, const QByteArray& value) {
    // A null byte array would be bound as NULL, so an empty array is bound instead.
    bind(param, value.isNull() ? QByteArray("") : value);
}

void TQuery::setNull(const QString& param) {
    bind(param, QVariant(QMetaType(QMetaType::QString)));
}

void TQuery::open() {
    run(true);
}

void TQuery::openPaged(int pageRows) {
    // A page holds at least one row, so 0 or a negative size still pages.
    run(true, qMax(1, pageRows));
}

QString TQuery::pageLimit(int offset) const {
    // One row more than a page tells whether another page follows.
    return QStringLiteral("\nlimit %1 offset %2").arg(m_pageRows + 1).arg(offset);
}

void TQuery::fetchMore() {
    if (!m_hasMore || !m_query)
        return;
    m_dm->requireConnection();
    // Each page is a fresh query that re-sends the text and parameters saved by run, starting at
    // the row count loaded so far. Earlier pages stay open, so their rows can still be read.
    auto page = std::make_unique<QSqlQuery>(m_dm->database());
    page->setNumericalPrecisionPolicy(QSql::HighPrecision);
    const QString text = m_pagedSql + pageLimit(m_rowCount);
    bool ok = page->prepare(text);
    if (ok) {
        for (auto it = m_pagedParams.cbegin(); it != m_pagedParams.cend(); ++it)
            page->bindValue(it.key(), it.value());
        ok = page->exec();
    }
    // A failed page leaves the rows already shown as they are, and ends the list there (the view
    // would otherwise ask again at every scroll); opening the statement again starts it afresh.
    if (!ok) {
        m_hasMore = false;
        m_dm->raise(page->lastError(), text);
    }
    // A driver that cannot tell the size gives -1, which counts as no rows. With 50-row pages, 51
    // fetched adds 50 and keeps more coming; 20 fetched adds 20 and ends the list.
    const int fetched = qMax(0, page->size());
    const int added = qMin(fetched, m_pageRows);
    m_hasMore = fetched > m_pageRows;
    if (added == 0)
        return;
    // The range is announced before the page is stored, so listeners see the new rows only after
    // rowsAppended.
    emit rowsAboutToBeAppended(m_rowCount, m_rowCount + added - 1);
    m_pages.push_back({std::move(page), m_rowCount});
    m_rowCount += added;
    // A cursor that had run past the last row is no longer at the end once rows follow it.
    if (m_eof && m_current >= 0)
        m_eof = false;
    emit rowsAppended();
}

void TQuery::fetchAll() {
    // This ends because fetchMore clears m_hasMore on a short page, an empty page or a failed
    // page.
    while (m_hasMore)
        fetchMore();
}

void TQuery::exec() {
    run(false);
}

void TQuery::refresh() {
    const int old = m_current;
    // The old position is kept within the new count: row 80 of a list that now has 30 rows becomes
    // row 29.
    run(true, m_pageRows);
    if (m_rowCount > 0)
        setRecNo(qBound(0, old, m_rowCount - 1));
}

void TQuery::close() {
    // The statement lines and bound parameters are kept, so a later open runs the same statement
    // again.
    emit aboutToChange();
    m_query.reset();
    m_pages.clear();
    m_pageRows = 0;
    m_hasMore = false;
    m_keptRows.clear();
    m_fieldNames.clear();
    m_fieldIndex.clear();
    m_fieldTypes.clear();
    m_rowCount = 0;
    m_current = -1;
    m_eof = m_bof = true;
    m_active = false;
    emit changed();
}

void TQuery::run(bool returnsRows, int pageRows) {
    Q_UNUSED(returnsRows);
    m_dm->checkStatement(sql());
    m_dm->requireConnection();
    m_dm->noteStatement(sql());
    // aboutToChange and changed bracket the reset, so attached views never read rows from the old
    // result halfway through.
    emit aboutToChange();
    m_pages.clear();
    m_pageRows = pageRows;
    m_hasMore = false;
    m_pagedSql.clear();
    m_pagedParams.clear();
    m_fieldNames.clear();
    m_fieldIndex.clear();
    m_fieldTypes.clear();
    m_rowCount = 0;
    m_current = -1;
    m_eof = m_bof = true;
    m_active = false;
    m_rowsAffected = 0;
    m_lastInsertId = {};

    m_keptRows.clear();
    m_query = std::make_unique<QSqlQuery>(m_dm->database());
    m_query->setNumericalPrecisionPolicy(QSql::HighPrecision);
    QString text = sql();
    // Paged statements keep their text and parameters without the limit, for fetchMore to reuse
    // with later offsets.
    if (m_pageRows > 0) {
        m_pagedSql = text;
        m_pagedParams = m_params;
        text += pageLimit(0);
    }

    bool ok;
    if (m_params.isEmpty()) {
        ok = m_query->exec(text);
    } else {
        ok = m_query->prepare(text);
        if (ok) {
            // A name the statement does not use is ignored by the binding.
            for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
                m_query->bindValue(it.key(), it.value());
            ok = m_query->exec();
        }
    }
    if (!ok) {
        // changed is emitted before failing, so listeners see the cleared state rather than
        // waiting for it.
        emit changed();
        fail(text);
    }

    m_rowsAffected = m_query->numRowsAffected();
    m_lastInsertId = m_query->lastInsertId();
    // Only a SELECT loads columns and rows; other statements leave the query inactive with no
    // rows, and report only rows affected and the insert id.
    if (m_query->isSelect()) {
        const QSqlRecord rec = m_query->record();
        for (int i = 0; i < rec.count(); ++i) {
            m_fieldNames << rec.fieldName(i);
            m_fieldTypes << rec.field(i).metaType();
            // The first column of a name wins, as a field looked up by name does.
            if (!m_fieldIndex.contains(rec.fieldName(i).toLower()))
                m_fieldIndex.insert(rec.fieldName(i).toLower(), i);
        }
        m_rowCount = m_query->size();
        // Without a reported size the rows are counted by stepping through them. seekRow(0) below
        // moves the cursor back.
        if (m_rowCount < 0) {
            m_rowCount = 0;
            while (m_query->next())
                ++m_rowCount;
        }
        // The probe row from pageLimit is not shown: with 50-row pages, a size of 51 gives 50 rows
        // and more to come.
        if (m_pageRows > 0 && m_rowCount > m_pageRows) {
            m_rowCount = m_pageRows;
            m_hasMore = true;
        }
        m_active = true;
        if (m_rowCount > 0) {
            m_current = 0;
            m_eof = false;
            seekRow(0);
        }
    }
    emit changed();
    emit currentRowChanged(m_current);
}

void TQuery::fail(const QString& what) {
    // The error is read before m_query is destroyed, because the error lives in that query object.
    const QSqlError e = m_query ? m_query->lastError() : QSqlError();
    m_query.reset();
    m_dm->raise(e, what);
}

void TQuery::first() {
    m_bof = true;
    if (m_rowCount > 0) {
        m_current = 0;
        m_eof = false;
        emit currentRowChanged(m_current);
    }
}

void TQuery::last() {
    m_eof = true;
    if (m_rowCount > 0) {
        m_current = m_rowCount - 1;
        m_bof = false;
        emit currentRowChanged(m_current);
    }
}

void TQuery::next() {
    m_bof = false;
    // Stepping past the last row sets eof and leaves the current row where it was; prior does the
    // same at the first row with bof.
    if (m_current + 1 < m_rowCount) {
        ++m_current;
        emit currentRowChanged(m_current);
    } else {
        m_eof = true;
    }
}

void TQuery::prior() {
    m_eof = false;
    if (m_current > 0) {
        --m_current;
        emit currentRowChanged(m_current);
    } else {
        m_bof = true;
    }
}

void TQuery::setRecNo(int row) {
    // An out-of-range row or the current one emits no signal.
    if (row < 0 || row >= m_rowCount || row == m_current)
        return;
    m_current = row;
    m_eof = false;
    m_bof = row == 0;
    emit currentRowChanged(m_current);
}

QSqlQuery* TQuery::resultOf(int row, int* at) const {
    // Pages are searched from the newest, so the first page that starts at or before the row holds
    // it. With pages starting at 50 and 100, row 120 is at 20 in the second page, and row 30 is at
    // 30 in the first result.
    for (auto page = m_pages.rbegin(); page != m_pages.rend(); ++page) {
        if (row >= page->first) {
            *at = row - page->first;
            return page->result.get();
        }
    }
    *at = row;
    return m_query.get();
}

void TQuery::seekRow(int row) const {
    int at = 0;
    QSqlQuery* result = resultOf(row, &at);
    // The query is moved only when its cursor is on another row.
    if (result && result->at() != at)
        result->seek(at);
}

int TQuery::fieldIndex(const QString& fieldName) const {
    return m_fieldIndex.value(fieldName.toLower(), -1);
}

QVariant TQuery::value(int row, int column) const {
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_fieldNames.size())
        return {};
    // Once the statement has been let go, values come from the copied rows.
    if (!m_query)
        return row < m_keptRows.size() ? m_keptRows.at(row).value(column) : QVariant();
    seekRow(row);
    int at = 0;
    return resultOf(row, &at)->value(column);
}

void TQuery::letGoOfStatement() {
    if (!m_query)
        return;
    if (m_active) {
        // The copy is made through value() while the pages still exist, because value() reads from
        // them.
        m_keptRows.reserve(m_rowCount);
        for (int row = 0; row < m_rowCount; ++row) {
            QVariantList values;
            values.reserve(m_fieldNames.size());
            for (int column = 0; column < m_fieldNames.size(); ++column)
                values << value(row, column);
            m_keptRows << values;
        }
    }
    // Rows not fetched yet are not fetched from the new connection: the list ends here.
    m_pages.clear();
    m_hasMore = false;
    m_query.reset();
}

QVariant TQuery::value(int row, const QString& fieldName) const {
    return value(row, fieldIndex(fieldName));
}

Field TQuery::field(const QString& fieldName) const {
    const int index = fieldIndex(fieldName);
    // An unknown name throws here, while value() with a name returns an invalid QVariant.
    if (index < 0)
        throw DbError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), fieldName));
    return fieldAt(m_current, index);
}

Field TQuery::fieldAt(int row, int column) const {
    const QString name = column >= 0 && column < m_fieldNames.size() ? m_fieldNames.at(column) : QString();
    // The column's metatype goes with the value, so Field can tell exact decimals from other text.
    return Field(name, value(row, column), columnType(column));
}

QMetaType TQuery::columnType(int column) const {
    return column >= 0 && column < m_fieldTypes.size() ? m_fieldTypes.at(column) : QMetaType();
}

} // namespace talwen
