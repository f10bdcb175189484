#pragma once

#include "takeover.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// What the analysis and the copy of a take-over share: the two layouts of a table (this
// program's, read from its own CREATE statement, and the old database's), and how an old value
// reads once converted.
namespace talwen::TakeOver::detail {

inline const QString kTargetPrefix = QStringLiteral("talwen_target_");
inline const QString kNewSuffix = QStringLiteral("__talwen_new");
inline const QString kOldSuffix = QStringLiteral("__talwen_old");
inline const QString kCharset = QStringLiteral(" DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci");
inline constexpr int kExampleRows = 10;

enum class Kind { Text, Blob, Int, Decimal, Date, Time, DateTime, Other };

Kind kindOf(const QString& dataType);
// "varchar(20)" -> "varchar", "int(11) unsigned" -> "int"
QString dataTypeOf(const QString& columnType);
int widthOf(const QString& columnType);
QString quoted(const QString& identifier);

struct Column {
    QString name;
    // The layout of this program.
    QString targetType;
    QString targetCollation;
    Kind target = Kind::Other;
    bool targetNotNull = false;
    bool autoIncrement = false;
    // The old table's column (empty type when it has none).
    QString oldType;
    QString oldCollation;
    QString oldDataType;
    Kind old = Kind::Other;
    bool oldAutoIncrement = false;
    // A text column of the old table that is wider than ours keeps its width.
    int keepWidth = 0;

    bool inOld() const { return !oldType.isEmpty(); }
    // False for a column that only the old table has; it is kept as it is.
    bool inTarget() const { return !targetType.isEmpty(); }
    // A value kept as text in the old table that becomes a number, date or time.
    bool fromText() const { return old == Kind::Text && target != Kind::Text && target != Kind::Blob; }
};

struct Key {
    QString name;
    bool unique = false;
    QStringList columns;
    QString describe() const {
        const QString cols = QLatin1Char('(') + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
        if (name == QLatin1String("PRIMARY"))
            return QStringLiteral("kunci utama ") + cols;
        return (unique ? QStringLiteral("kunci unik ") : QStringLiteral("indeks ")) + name +
               QLatin1Char(' ') + cols;
    }
};

struct TableWork {
    QString name;
    QString createStatement; // CREATE TABLE ... of this program, without the name
    QStringList seeds;       // fixed rows, written only into a table the take-over creates
    QList<Column> columns;   // ours in our order, then the old table's own columns
    QList<Key> keys;
    bool exists = false;
    int planIndex = -1;
};

struct Analysis {
    Plan plan;
    QList<TableWork> tables;
};

bool fail(QString* error, const QString& text);
bool exec(QSqlQuery& q, const QString& statement, QString* error);

// Our CREATE TABLE statements and the fixed rows, by table, in the order of the schema files.
QList<TableWork> targetTables();
QString createSql(const TableWork& t, const QString& name, bool temporary);
// Reads our layout of one table from a TEMPORARY table made from our statement.
bool readTarget(QSqlDatabase db, TableWork* t, QString* error);
bool readOld(QSqlDatabase db, TableWork* t, QList<Key>* oldKeys, QString* error);
const Column* columnNamed(const TableWork& t, const QString& name);
// The value of an old column as it reads once converted, for comparing and grouping.
QString canonical(const Column& c, const QString& expression, bool oldSide);
// What the copy selects from the old column.
QString copyExpression(const Column& c);

// Reads both layouts of every table and plans the take-over; changes nothing.
bool analyse(QSqlDatabase db, Analysis* out, QString* error);

} // namespace talwen::TakeOver::detail
