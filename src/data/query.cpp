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
        if (dt.time() == QTime(0, 0))
            return shortDate(dt.date());
        return shortDate(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(m_value.toByteArray());
    case QMetaType::QString:
        return m_exactDecimal ? trimDecimal(m_value.toString()) : m_value.toString();
    default:
        return m_value.toString();
    }
}

qint64 Field::asInteger() const {
    if (m_value.isNull())
        return 0;
    if (m_value.typeId() == QMetaType::QString)
        return m_exactDecimal ? asMoney() : toInteger(m_value.toString());
    bool ok = false;
    const qint64 v = m_value.toLongLong(&ok);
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
    bind(param, QString::number(rupiah));
}

void TQuery::setDate(const QString& param, const QDate& value) {
    bind(param, value.isValid() ? QVariant(value) : QVariant(QMetaType(QMetaType::QDate)));
}

void TQuery::setTime(const QString& param, const QTime& value) {
    bind(param, value.isValid() ? QVariant(value) : QVariant(QMetaType(QMetaType::QTime)));
}

void TQuery::setDateTime(const QString& param, const QDateTime& value) {
    bind(param, value.isValid() ? QVariant(value) : QVariant(QMetaType(QMetaType::QDateTime)));
}

void TQuery::setBlob(const QString& param, const QByteArray& value) {
    bind(param, value.isNull() ? QByteArray("") : value);
}

void TQuery::setNull(const QString& param) {
    bind(param, QVariant(QMetaType(QMetaType::QString)));
}

void TQuery::open() {
    run(true);
}

void TQuery::exec() {
    run(false);
}

void TQuery::refresh() {
    const int old = m_current;
    run(true);
    if (m_rowCount > 0)
        setRecNo(qBound(0, old, m_rowCount - 1));
}

void TQuery::close() {
    emit aboutToChange();
    m_query.reset();
    m_fieldNames.clear();
    m_fieldIndex.clear();
    m_fieldTypes.clear();
    m_rowCount = 0;
    m_current = -1;
    m_eof = m_bof = true;
    m_active = false;
    emit changed();
}

void TQuery::run(bool returnsRows) {
    Q_UNUSED(returnsRows);
    m_dm->checkStatement(sql());
    m_dm->requireConnection();
    emit aboutToChange();
    m_fieldNames.clear();
    m_fieldIndex.clear();
    m_fieldTypes.clear();
    m_rowCount = 0;
    m_current = -1;
    m_eof = m_bof = true;
    m_active = false;
    m_rowsAffected = 0;
    m_lastInsertId = {};

    m_query = std::make_unique<QSqlQuery>(m_dm->database());
    m_query->setNumericalPrecisionPolicy(QSql::HighPrecision);
    const QString text = sql();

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
        emit changed();
        fail(text);
    }

    m_rowsAffected = m_query->numRowsAffected();
    m_lastInsertId = m_query->lastInsertId();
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
        if (m_rowCount < 0) {
            m_rowCount = 0;
            while (m_query->next())
                ++m_rowCount;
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
    if (row < 0 || row >= m_rowCount || row == m_current)
        return;
    m_current = row;
    m_eof = false;
    m_bof = row == 0;
    emit currentRowChanged(m_current);
}

void TQuery::seekRow(int row) const {
    if (m_query && m_query->at() != row)
        m_query->seek(row);
}

int TQuery::fieldIndex(const QString& fieldName) const {
    return m_fieldIndex.value(fieldName.toLower(), -1);
}

QVariant TQuery::value(int row, int column) const {
    if (!m_query || row < 0 || row >= m_rowCount || column < 0 || column >= m_fieldNames.size())
        return {};
    seekRow(row);
    return m_query->value(column);
}

QVariant TQuery::value(int row, const QString& fieldName) const {
    return value(row, fieldIndex(fieldName));
}

Field TQuery::field(const QString& fieldName) const {
    const int index = fieldIndex(fieldName);
    if (index < 0)
        throw DbError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), fieldName));
    return fieldAt(m_current, index);
}

Field TQuery::fieldAt(int row, int column) const {
    const QString name = column >= 0 && column < m_fieldNames.size() ? m_fieldNames.at(column) : QString();
    return Field(name, value(row, column), columnType(column));
}

QMetaType TQuery::columnType(int column) const {
    return column >= 0 && column < m_fieldTypes.size() ? m_fieldTypes.at(column) : QMetaType();
}

} // namespace talwen
