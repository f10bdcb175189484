/*
 * Helpers shared by the take-over steps for reading layouts and writing SQL. targetTables() splits
 * our version-one schema statements into a TableWork per table. readTarget() fills its columns and
 * keys from a TEMPORARY copy of our statement, and readOld() then merges the old table's columns
 * into the same list by name. canonical() and copyExpression() build the SQL through which an old
 * value is compared and copied, both guided by each column's target kind. exec() and fail() report
 * errors as the text of the error plus the start of the statement.
 */
#include "takeoverlayout.h"

#include "schema.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>

namespace talwen::TakeOver::detail {

Kind kindOf(const QString& dataType) {
    static const QHash<QString, Kind> kinds{
        {"char", Kind::Text},       {"varchar", Kind::Text},      {"tinytext", Kind::Text},
        {"text", Kind::Text},       {"mediumtext", Kind::Text},   {"longtext", Kind::Text},
        {"enum", Kind::Text},       {"set", Kind::Text},          {"binary", Kind::Blob},
        {"varbinary", Kind::Blob},  {"tinyblob", Kind::Blob},     {"blob", Kind::Blob},
        {"mediumblob", Kind::Blob}, {"longblob", Kind::Blob},     {"tinyint", Kind::Int},
        {"smallint", Kind::Int},    {"mediumint", Kind::Int},     {"int", Kind::Int},
        {"integer", Kind::Int},     {"bigint", Kind::Int},        {"year", Kind::Int},
        {"decimal", Kind::Decimal}, {"numeric", Kind::Decimal},   {"float", Kind::Decimal},
        {"double", Kind::Decimal},  {"real", Kind::Decimal},      {"date", Kind::Date},
        {"time", Kind::Time},       {"datetime", Kind::DateTime}, {"timestamp", Kind::DateTime},
    };
    // Type names outside the table, such as json or bit, fall back to Kind::Other, which is
    // neither checked nor converted.
    return kinds.value(dataType.toLower(), Kind::Other);
}

QString dataTypeOf(const QString& columnType) {
    static const QRegularExpression re(QStringLiteral("^([a-z]+)"));
    // Takes the leading letters only: 'int(11) unsigned' gives 'int' and 'varchar(40)' gives
    // 'varchar'.
    return re.match(columnType.toLower()).captured(1);
}

int widthOf(const QString& columnType) {
    // Only char and varchar carry a width here: 'varchar(40)' gives 40, while 'text' or
    // 'decimal(10,2)' give 0.
    static const QRegularExpression re(QStringLiteral("^(?:var)?char\\((\\d+)\\)"));
    const auto m = re.match(columnType.toLower());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString quoted(const QString& identifier) {
    // Inner backticks are doubled, so a`b becomes `a``b`.
    return QLatin1Char('`') + QString(identifier).replace(QLatin1Char('`'), QLatin1String("``")) +
           QLatin1Char('`');
}

bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

bool exec(QSqlQuery& q, const QString& statement, QString* error) {
    if (q.exec(statement))
        return true;
    // The statement is cut to its first 400 characters so a long statement does not swamp the
    // message.
    return fail(error, q.lastError().text() + QStringLiteral("\n") + statement.left(400));
}

// Our CREATE TABLE statements and the fixed rows, by table, in the order of the schema files.
QList<TableWork> targetTables() {
    static const QRegularExpression create(QStringLiteral("^CREATE TABLE IF NOT EXISTS `?(\\w+)`?\\s*"));
    static const QRegularExpression insert(QStringLiteral("^INSERT IGNORE INTO `?(\\w+)`?"));
    QList<TableWork> tables;
    for (const QString& s : Schema::versionOneStatements()) {
        if (const auto m = create.match(s); m.hasMatch()) {
            TableWork t;
            t.name = m.captured(1);
            // Keeps everything after the table name (the column list and options), so createSql
            // can put any name in front of it.
            t.createStatement = s.mid(m.capturedLength());
            tables << t;
        } else if (const auto i = insert.match(s); i.hasMatch()) {
            // An INSERT is attached only to a table whose CREATE came earlier in the statement
            // list.
            for (TableWork& t : tables) {
                if (t.name == i.captured(1))
                    t.seeds << s;
            }
        }
    }
    return tables;
}

QString createSql(const TableWork& t, const QString& name, bool temporary) {
    return (temporary ? QStringLiteral("CREATE TEMPORARY TABLE ") : QStringLiteral("CREATE TABLE ")) +
           quoted(name) + QLatin1Char(' ') + t.createStatement + kCharset;
}

// Reads our layout of one table from a TEMPORARY table made from our statement.
bool readTarget(QSqlDatabase db, TableWork* t, QString* error) {
    QSqlQuery q(db);
    const QString temp = kTargetPrefix + t->name;
    // Dropping first means a temporary table left on the same connection by an earlier call does
    // not make the CREATE fail.
    if (!exec(q, QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + quoted(temp), error) ||
        !exec(q, createSql(*t, temp, true), error) ||
        !exec(q, QStringLiteral("SHOW FULL COLUMNS FROM ") + quoted(temp), error))
        return false;
    while (q.next()) {
        Column c;
        c.name = q.value(QStringLiteral("Field")).toString();
        c.targetType = q.value(QStringLiteral("Type")).toString().toLower();
        c.targetCollation = q.value(QStringLiteral("Collation")).toString();
        c.target = kindOf(dataTypeOf(c.targetType));
        c.targetNotNull = q.value(QStringLiteral("Null")).toString() == QLatin1String("NO");
        c.autoIncrement =
            q.value(QStringLiteral("Extra")).toString().contains(QLatin1String("auto_increment"));
        t->columns << c;
    }
    if (!exec(q, QStringLiteral("SHOW INDEX FROM ") + quoted(temp), error))
        return false;
    // SHOW INDEX lists a key's columns one after another, so a change of Key_name starts a new
    // key.
    while (q.next()) {
        const QString name = q.value(QStringLiteral("Key_name")).toString();
        if (t->keys.isEmpty() || t->keys.last().name != name)
            t->keys << Key{name, q.value(QStringLiteral("Non_unique")).toInt() == 0, {}};
        t->keys.last().columns << q.value(QStringLiteral("Column_name")).toString();
    }
    return exec(q, QStringLiteral("DROP TEMPORARY TABLE ") + quoted(temp), error);
}

bool readOld(QSqlDatabase db, TableWork* t, QList<Key>* oldKeys, QString* error) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COLUMN_NAME, COLUMN_TYPE, DATA_TYPE, COLLATION_NAME, EXTRA "
                             "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                             "TABLE_NAME = :t ORDER BY ORDINAL_POSITION"));
    q.bindValue(QStringLiteral(":t"), t->name);
    if (!q.exec())
        return fail(error, q.lastError().text());
    while (q.next()) {
        const QString name = q.value(0).toString();
        Column* c = nullptr;
        for (Column& existing : t->columns) {
            // Matched case-insensitively, like columnNamed, so a column that differs only in case
            // is treated as the same column.
            if (existing.name.compare(name, Qt::CaseInsensitive) == 0)
                c = &existing;
        }
        // An old column that our layout lacks is appended to the list, which lets describeChanges
        // report it as kept.
        if (!c) {
            t->columns << Column{};
            c = &t->columns.last();
            c->name = name;
        }
        c->oldType = q.value(1).toString().toLower();
        c->oldDataType = q.value(2).toString().toLower();
        c->old = kindOf(c->oldDataType);
        c->oldCollation = q.value(3).toString();
        if (!c->inTarget()) {
            // Such a column keeps its own kind; its text moves to utf8mb4_unicode_ci like
            // everything else.
            c->target = c->old;
            if (c->old == Kind::Text)
                c->targetCollation = QStringLiteral("utf8mb4_unicode_ci");
        }
        c->oldAutoIncrement = q.value(4).toString().contains(QLatin1String("auto_increment"));
        // Keeps the old width when it is larger: old varchar(60) with target varchar(40) gives
        // keepWidth 60, so no value is cut off.
        if (c->target == Kind::Text && c->old == Kind::Text && widthOf(c->oldType) > widthOf(c->targetType) &&
            widthOf(c->targetType) > 0)
            c->keepWidth = widthOf(c->oldType);
    }
    q.prepare(QStringLiteral("SELECT INDEX_NAME, NON_UNIQUE, COLUMN_NAME FROM information_schema.STATISTICS "
                             "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :t "
                             "ORDER BY INDEX_NAME, SEQ_IN_INDEX"));
    q.bindValue(QStringLiteral(":t"), t->name);
    if (!q.exec())
        return fail(error, q.lastError().text());
    while (q.next()) {
        const QString name = q.value(0).toString();
        // The ORDER BY keeps each index's rows together and in column order, which this grouping
        // depends on.
        if (oldKeys->isEmpty() || oldKeys->last().name != name)
            *oldKeys << Key{name, q.value(1).toInt() == 0, {}};
        oldKeys->last().columns << q.value(2).toString();
    }
    return true;
}

const Column* columnNamed(const TableWork& t, const QString& name) {
    for (const Column& c : t.columns) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

// The value of an old column as it reads once converted, for comparing and grouping.
QString canonical(const Column& c, const QString& expression, bool oldSide) {
    switch (c.target) {
    case Kind::Text:
        // The new side is already utf8mb4 text and is compared as it stands.
        if (!oldSide)
            return expression;
        return c.old == Kind::Text
                   ? QStringLiteral("CONVERT(%1 USING utf8mb4)").arg(expression)
                   : QStringLiteral("CONVERT(CAST(%1 AS CHAR) USING utf8mb4)").arg(expression);
    case Kind::Int:
    case Kind::Decimal:
        // Numbers become DECIMAL(40,10) so that '12', '12.0' and 12 compare equal, and a blank
        // becomes NULL.
        return QStringLiteral("CAST(NULLIF(TRIM(%1),'') AS DECIMAL(40,10))").arg(expression);
    case Kind::Date:
        // Dates are compared as the text of the cast value, so different spellings of the same
        // date read the same.
        return QStringLiteral("CAST(CAST(NULLIF(TRIM(%1),'') AS DATE) AS CHAR)").arg(expression);
    case Kind::Time:
        return QStringLiteral("CAST(CAST(NULLIF(TRIM(%1),'') AS TIME) AS CHAR)").arg(expression);
    case Kind::DateTime:
        return QStringLiteral("CAST(CAST(NULLIF(TRIM(%1),'') AS DATETIME) AS CHAR)").arg(expression);
    case Kind::Blob:
    case Kind::Other:
        break;
    }
    // Blob and Other columns are compared byte for byte, as the expression stands.
    return expression;
}

// What the copy selects from the old column.
QString copyExpression(const Column& c) {
    const QString col = quoted(c.name);
    // Text from text is recoded to utf8mb4; numbers and dates going into text are cast to their
    // text form.
    if (c.target == Kind::Text)
        return c.old == Kind::Text ? QStringLiteral("CONVERT(%1 USING utf8mb4)").arg(col)
                                   : QStringLiteral("CAST(%1 AS CHAR)").arg(col);
    if (c.fromText())
        return QStringLiteral("NULLIF(TRIM(%1),'')").arg(col);
    return col;
}

} // namespace talwen::TakeOver::detail
