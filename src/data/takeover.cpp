#include "takeover.h"

#include "databasedump.h"
#include "schema.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace talwen::TakeOver {

namespace {

const QString kTargetPrefix = QStringLiteral("talwen_target_");
const QString kNewSuffix = QStringLiteral("__talwen_new");
const QString kOldSuffix = QStringLiteral("__talwen_old");
const QString kCharset = QStringLiteral(" DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci");
const int kExampleRows = 10;

enum class Kind { Text, Blob, Int, Decimal, Date, Time, DateTime, Other };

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
    return kinds.value(dataType.toLower(), Kind::Other);
}

// "varchar(20)" -> "varchar", "int(11) unsigned" -> "int"
QString dataTypeOf(const QString& columnType) {
    static const QRegularExpression re(QStringLiteral("^([a-z]+)"));
    return re.match(columnType.toLower()).captured(1);
}

int widthOf(const QString& columnType) {
    static const QRegularExpression re(QStringLiteral("^(?:var)?char\\((\\d+)\\)"));
    const auto m = re.match(columnType.toLower());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString quoted(const QString& identifier) {
    return QLatin1Char('`') + QString(identifier).replace(QLatin1Char('`'), QLatin1String("``")) +
           QLatin1Char('`');
}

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

struct Inspection {
    Plan plan;
    QList<TableWork> tables;
};

bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

bool exec(QSqlQuery& q, const QString& statement, QString* error) {
    if (q.exec(statement))
        return true;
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
            t.createStatement = s.mid(m.capturedLength());
            tables << t;
        } else if (const auto i = insert.match(s); i.hasMatch()) {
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
            if (existing.name.compare(name, Qt::CaseInsensitive) == 0)
                c = &existing;
        }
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
            c->target = c->old;
            if (c->old == Kind::Text)
                c->targetCollation = QStringLiteral("utf8mb4_unicode_ci");
        }
        c->oldAutoIncrement = q.value(4).toString().contains(QLatin1String("auto_increment"));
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
        if (!oldSide)
            return expression;
        return c.old == Kind::Text
                   ? QStringLiteral("CONVERT(%1 USING utf8mb4)").arg(expression)
                   : QStringLiteral("CONVERT(CAST(%1 AS CHAR) USING utf8mb4)").arg(expression);
    case Kind::Int:
    case Kind::Decimal:
        return QStringLiteral("CAST(NULLIF(TRIM(%1),'') AS DECIMAL(40,10))").arg(expression);
    case Kind::Date:
        return QStringLiteral("CAST(CAST(NULLIF(TRIM(%1),'') AS DATE) AS CHAR)").arg(expression);
    case Kind::Time:
        return QStringLiteral("CAST(CAST(NULLIF(TRIM(%1),'') AS TIME) AS CHAR)").arg(expression);
    case Kind::DateTime:
        return QStringLiteral("CAST(CAST(NULLIF(TRIM(%1),'') AS DATETIME) AS CHAR)").arg(expression);
    case Kind::Blob:
    case Kind::Other:
        break;
    }
    return expression;
}

// What the copy selects from the old column.
QString copyExpression(const Column& c) {
    const QString col = quoted(c.name);
    if (c.target == Kind::Text)
        return c.old == Kind::Text ? QStringLiteral("CONVERT(%1 USING utf8mb4)").arg(col)
                                   : QStringLiteral("CAST(%1 AS CHAR)").arg(col);
    if (c.fromText())
        return QStringLiteral("NULLIF(TRIM(%1),'')").arg(col);
    return col;
}

// A condition that is true for an old value that does not fit our column, with what is wrong.
QPair<QString, QString> misfit(const Column& c) {
    const QString col = quoted(c.name);
    const QString v = QStringLiteral("TRIM(%1)").arg(col);
    const QString present = QStringLiteral("%1 IS NOT NULL AND %2 <> ''").arg(col, v);
    switch (c.target) {
    case Kind::Int:
        return {
            QStringLiteral("%1 AND NOT (%2 REGEXP '^-?[0-9]{1,10}(\\\\.0+)?$' AND CAST(%2 AS DECIMAL(20,2)) "
                           "BETWEEN -2147483648 AND 2147483647)")
                .arg(present, v),
            QStringLiteral("bukan bilangan bulat")};
    case Kind::Decimal:
        return {QStringLiteral("%1 AND NOT (%2 REGEXP '^-?[0-9]{1,16}(\\\\.[0-9]+)?$' AND "
                               "CAST(%2 AS DECIMAL(40,10)) = ROUND(CAST(%2 AS DECIMAL(40,10)), 2))")
                    .arg(present, v),
                QStringLiteral("bukan jumlah uang (angka dengan paling banyak dua desimal)")};
    case Kind::Date:
        return {QStringLiteral("%1 AND %2 <> '0000-00-00' AND NOT (%2 REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' "
                               "AND CAST(%2 AS DATE) IS NOT NULL)")
                    .arg(present, v),
                QStringLiteral("tanggal tidak mungkin")};
    case Kind::Time:
        return {
            QStringLiteral("%1 AND NOT (%2 REGEXP '^[0-9]{1,2}:[0-5][0-9](:[0-5][0-9])?$')").arg(present, v),
            QStringLiteral("bukan jam")};
    case Kind::DateTime:
        return {QStringLiteral("%1 AND %2 NOT LIKE '0000-00-00%' AND NOT (%2 REGEXP "
                               "'^[0-9]{4}-[0-9]{2}-[0-9]{2}( [0-9]{2}:[0-5][0-9](:[0-5][0-9])?)?$' AND "
                               "CAST(%2 AS DATETIME) IS NOT NULL)")
                    .arg(present, v),
                QStringLiteral("tanggal tidak mungkin")};
    case Kind::Text: {
        const int width = widthOf(c.targetType);
        if (c.keepWidth > 0 || (c.old == Kind::Text && width > 0 && widthOf(c.oldType) > 0))
            return {};
        if (width > 0)
            return {QStringLiteral("CHAR_LENGTH(%1) > %2").arg(canonical(c, col, true)).arg(width),
                    QStringLiteral("lebih panjang dari %1 huruf").arg(width)};
        if (c.targetType == QLatin1String("text"))
            return {QStringLiteral("LENGTH(%1) > 65535").arg(canonical(c, col, true)),
                    QStringLiteral("terlalu panjang untuk kolom teks")};
        return {};
    }
    case Kind::Blob:
    case Kind::Other:
        break;
    }
    return {};
}

// The column that names a row in the listing of blockers: the table's own number where it has one.
const Column* rowLabel(const TableWork& t) {
    for (const Key& k : t.keys) {
        if (!k.unique)
            continue;
        for (const QString& name : k.columns) {
            const Column* c = columnNamed(t, name);
            if (c && c->inOld() && c->target == Kind::Text)
                return c;
        }
    }
    return nullptr;
}

QString textOf(const QVariant& v) {
    return v.isNull() ? QStringLiteral("(kosong)") : QLatin1Char('"') + v.toString() + QLatin1Char('"');
}

bool checkValues(QSqlDatabase db, TableWork& t, TablePlan& tp, Plan* plan, QString* error) {
    // The misfits of every column first, then the empty texts that become no value.
    QStringList sums;
    QStringList emptySums;
    QList<const Column*> checked;
    QList<const Column*> emptied;
    for (const Column& c : t.columns) {
        if (!c.inOld())
            continue;
        if (!misfit(c).first.isEmpty()) {
            sums << QStringLiteral("SUM(%1)").arg(misfit(c).first);
            checked << &c;
        }
        if (c.fromText()) {
            emptySums << QStringLiteral("SUM(%1 IS NOT NULL AND TRIM(%1) = '')").arg(quoted(c.name));
            emptied << &c;
        }
    }
    sums << emptySums;
    if (sums.isEmpty())
        return true;
    QSqlQuery q(db);
    if (!exec(q,
              QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                  quoted(t.name),
              error) ||
        !q.next())
        return false;
    QList<qint64> counts;
    for (int i = 0; i < sums.size(); ++i)
        counts << q.value(i).toLongLong();
    const Column* label = rowLabel(t);
    for (int i = 0; i < checked.size(); ++i) {
        if (counts[i] == 0)
            continue;
        const Column& c = *checked[i];
        Blocker b{t.name, c.name, misfit(c).second + QStringLiteral(" (%1 baris)").arg(counts[i]), {}};
        QSqlQuery rows(db);
        const QString value = QStringLiteral("CONVERT(CAST(%1 AS CHAR) USING utf8mb4)").arg(quoted(c.name));
        const QString labelSql = label ? QStringLiteral("CONVERT(%1 USING utf8mb4)").arg(quoted(label->name))
                                       : QStringLiteral("NULL");
        if (!exec(rows,
                  QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 LIMIT %5")
                      .arg(labelSql, value, quoted(t.name), misfit(c).first)
                      .arg(kExampleRows),
                  error))
            return false;
        while (rows.next()) {
            b.rows << (label
                           ? label->name + QLatin1Char(' ') + rows.value(0).toString() + QStringLiteral(": ")
                           : QString()) +
                          textOf(rows.value(1));
        }
        plan->blockers << b;
    }
    for (int i = 0; i < emptied.size(); ++i) {
        const qint64 n = counts[checked.size() + i];
        if (n == 0)
            continue;
        for (QString& line : tp.changes) {
            if (line.startsWith(QStringLiteral("kolom %1:").arg(emptied[i]->name)))
                line += QStringLiteral(", %1 nilai kosong menjadi NULL").arg(n);
        }
    }
    return true;
}

bool checkKeys(QSqlDatabase db, const TableWork& t, Plan* plan, QString* error) {
    for (const Key& k : t.keys) {
        if (!k.unique)
            continue;
        QStringList groups;
        QStringList present;
        QStringList missing;
        bool complete = true;
        for (const QString& name : k.columns) {
            const Column* c = columnNamed(t, name);
            if (!c || !c->inOld()) {
                complete = false;
                break;
            }
            QString g = canonical(*c, quoted(c->name), true);
            if (c->target == Kind::Text)
                g += QStringLiteral(" COLLATE utf8mb4_unicode_ci");
            groups << g;
            present << QStringLiteral("%1 IS NOT NULL").arg(canonical(*c, quoted(c->name), true));
            missing << QStringLiteral("%1 IS NULL").arg(canonical(*c, quoted(c->name), true));
        }
        if (!complete)
            continue;
        const QString keyName = k.columns.join(QStringLiteral(", "));
        QSqlQuery q(db);
        if (k.name == QLatin1String("PRIMARY")) {
            if (!exec(q,
                      QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                          .arg(quoted(t.name), missing.join(QStringLiteral(" OR "))),
                      error) ||
                !q.next())
                return false;
            if (q.value(0).toLongLong() > 0)
                plan->blockers << Blocker{
                    t.name,
                    keyName,
                    QStringLiteral("nomor kosong (%1 baris)").arg(q.value(0).toLongLong()),
                    {}};
        }
        // A short description of each row of a group: the person's name where the table has one,
        // else the date of the record, else the first other column that holds text.
        auto rank = [](const Column& c) {
            if (c.name == QLatin1String("nama_gabung"))
                return 4;
            if (c.name == QLatin1String("nama_kk") || c.name == QLatin1String("nama"))
                return 3;
            return c.target == Kind::Date ? 2 : c.target == Kind::Text ? 1 : 0;
        };
        QString description = QStringLiteral("''");
        const Column* describing = nullptr;
        for (const Column& c : t.columns) {
            if (!c.inOld() || rank(c) == 0 || k.columns.contains(c.name))
                continue;
            if (!describing || rank(c) > rank(*describing))
                describing = &c;
        }
        if (describing)
            description = QStringLiteral("IFNULL(CONVERT(CAST(%1 AS CHAR) USING utf8mb4), '')")
                              .arg(quoted(describing->name));
        const QString sql =
            QStringLiteral(
                "SELECT CONCAT_WS(' / ', %1), COUNT(*), GROUP_CONCAT(%2 ORDER BY %2 SEPARATOR '; ') FROM %3 "
                "WHERE %4 GROUP BY %5 HAVING COUNT(*) > 1 ORDER BY 1")
                .arg(groups.join(QStringLiteral(", ")), description, quoted(t.name),
                     present.join(QStringLiteral(" AND ")), groups.join(QStringLiteral(", ")));
        if (!exec(q, sql, error))
            return false;
        Blocker b{t.name, keyName, QString(), {}};
        int groupsFound = 0;
        while (q.next()) {
            ++groupsFound;
            if (b.rows.size() >= kExampleRows)
                continue;
            QString line = textOf(q.value(0)) + QStringLiteral(": %1 baris").arg(q.value(1).toLongLong());
            if (description != QLatin1String("''"))
                line += QStringLiteral(" (") + q.value(2).toString() + QLatin1Char(')');
            b.rows << line;
        }
        if (groupsFound > 0) {
            b.problem = QStringLiteral("nomor ganda (%1 nomor)").arg(groupsFound);
            plan->blockers << b;
        }
    }
    return true;
}

void describeChanges(const TableWork& t, const QList<Key>& oldKeys, const QString& engine, TablePlan* tp) {
    if (engine.compare(QLatin1String("InnoDB"), Qt::CaseInsensitive) != 0)
        tp->changes << QStringLiteral("%1 -> InnoDB").arg(engine);
    QSet<QString> oldCharsets;
    for (const Column& c : t.columns) {
        if (c.inOld() && !c.oldCollation.isEmpty() && c.oldCollation != c.targetCollation)
            oldCharsets << c.oldCollation.section(QLatin1Char('_'), 0, 0);
    }
    if (!oldCharsets.isEmpty()) {
        QStringList names = oldCharsets.values();
        names.sort();
        tp->changes << QStringLiteral("teks %1 -> utf8mb4").arg(names.join(QStringLiteral(", ")));
    }
    for (const Column& c : t.columns) {
        if (!c.inTarget())
            continue;
        if (!c.inOld()) {
            tp->changes << QStringLiteral("kolom baru %1 %2").arg(c.name, c.targetType);
            continue;
        }
        QString from = c.oldType;
        QString to = c.keepWidth > 0 ? QStringLiteral("%1(%2)").arg(dataTypeOf(c.targetType)).arg(c.keepWidth)
                                     : c.targetType;
        if (c.autoIncrement)
            to += QStringLiteral(" auto_increment");
        if (c.oldAutoIncrement)
            from += QStringLiteral(" auto_increment");
        if (from != to)
            tp->changes << QStringLiteral("kolom %1: %2 -> %3").arg(c.name, from, to);
    }
    for (const Column& c : t.columns) {
        if (!c.inTarget())
            tp->changes << QStringLiteral("kolom lama %1 %2 tetap ada").arg(c.name, c.oldType);
    }
    for (const Key& k : t.keys) {
        bool has = false;
        for (const Key& o : oldKeys) {
            if (o.unique == k.unique && o.columns == k.columns)
                has = true;
        }
        if (!has)
            tp->changes << k.describe();
    }
    // Only the "kolom lama" lines alone do not need a copy.
    bool onlyKept = true;
    for (const QString& line : tp->changes) {
        if (!line.startsWith(QLatin1String("kolom lama ")))
            onlyKept = false;
    }
    if (onlyKept)
        tp->changes.clear();
}

bool analyse(QSqlDatabase db, Inspection* out, QString* error) {
    Plan& plan = out->plan;
    plan.database = db.databaseName();
    plan.storedVersion = Schema::storedVersion(db);
    QSqlQuery q(db);
    if (!exec(q,
              QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA "
                             "WHERE SCHEMA_NAME = DATABASE()"),
              error))
        return false;
    plan.changeDatabaseCharset = q.next() && q.value(0).toString() != QLatin1String("utf8mb4");

    struct Existing {
        QString engine;
        qint64 rows;
    };
    QHash<QString, Existing> existing;
    if (!exec(q,
              QStringLiteral(
                  "SELECT TABLE_NAME, ENGINE FROM information_schema.TABLES "
                  "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"),
              error))
        return false;
    QStringList names;
    while (q.next()) {
        existing.insert(q.value(0).toString(), {q.value(1).toString(), 0});
        names << q.value(0).toString();
    }

    out->tables = targetTables();
    QSet<QString> ours{QStringLiteral("schema_version")};
    for (TableWork& t : out->tables) {
        ours << t.name;
        if (!readTarget(db, &t, error))
            return false;
        TablePlan tp;
        tp.table = t.name;
        t.exists = existing.contains(t.name);
        if (!t.exists) {
            tp.create = true;
            tp.changes << QStringLiteral("tabel baru (kosong)");
        } else {
            QList<Key> oldKeys;
            if (!readOld(db, &t, &oldKeys, error))
                return false;
            QSqlQuery count(db);
            if (!exec(count, QStringLiteral("SELECT COUNT(*) FROM ") + quoted(t.name), error) ||
                !count.next())
                return false;
            tp.rows = count.value(0).toLongLong();
            tp.fromEngine = existing.value(t.name).engine;
            describeChanges(t, oldKeys, tp.fromEngine, &tp);
            if (tp.needsCopy() && (!checkValues(db, t, tp, &plan, error) || !checkKeys(db, t, &plan, error)))
                return false;
        }
        t.planIndex = plan.tables.size();
        plan.tables << tp;
    }
    for (const QString& name : names) {
        if (!ours.contains(name))
            plan.otherTables << name;
    }
    return true;
}

// Per column a sum of hashes of the converted values, and the number of rows.
QStringList checksums(QSqlDatabase db, const TableWork& t, const QString& table, bool oldSide,
                      QString* error) {
    QStringList parts{QStringLiteral("COUNT(*)")};
    for (const Column& c : t.columns) {
        if (!c.inOld())
            continue;
        const QString value = canonical(c, quoted(c.name), oldSide);
        parts << QStringLiteral(
                     "SUM(CAST(CONV(LEFT(MD5(IFNULL(CONCAT('v', %1), 'n')), 15), 16, 10) AS UNSIGNED))")
                     .arg(value);
    }
    QSqlQuery q(db);
    if (!exec(q,
              QStringLiteral("SELECT ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                  quoted(table),
              error) ||
        !q.next())
        return {};
    QStringList values;
    for (int i = 0; i < parts.size(); ++i)
        values << q.value(i).toString();
    return values;
}

// Builds the new table of one old table and copies the rows into it.
bool copyTable(QSqlDatabase db, const TableWork& t, QString* error) {
    const QString target = t.name + kNewSuffix;
    QSqlQuery q(db);
    if (!exec(q, QStringLiteral("DROP TABLE IF EXISTS ") + quoted(target), error) ||
        !exec(q, createSql(t, target, false), error))
        return false;
    QStringList alter;
    QString previous;
    for (const Column& c : t.columns) {
        if (c.keepWidth > 0)
            alter << QStringLiteral("MODIFY %1 %2(%3) %4")
                         .arg(quoted(c.name), dataTypeOf(c.targetType))
                         .arg(c.keepWidth)
                         .arg(c.targetNotNull ? QStringLiteral("NOT NULL") : QStringLiteral("NULL"));
        if (!c.inTarget())
            alter << QStringLiteral("ADD COLUMN %1 %2 NULL").arg(quoted(c.name), c.oldType);
    }
    if (!alter.isEmpty() && !exec(q,
                                  QStringLiteral("ALTER TABLE ") + quoted(target) + QLatin1Char(' ') +
                                      alter.join(QStringLiteral(", ")),
                                  error))
        return false;
    QStringList into;
    QStringList from;
    for (const Column& c : t.columns) {
        if (!c.inOld())
            continue;
        into << quoted(c.name);
        from << copyExpression(c);
    }
    return exec(q,
                QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                    .arg(quoted(target), into.join(QStringLiteral(", ")), from.join(QStringLiteral(", ")),
                         quoted(t.name)),
                error);
}

void dropNewTables(QSqlDatabase db, const QList<TableWork>& tables) {
    QSqlQuery q(db);
    for (const TableWork& t : tables)
        q.exec(QStringLiteral("DROP TABLE IF EXISTS ") + quoted(t.name + kNewSuffix));
    q.exec(QStringLiteral("DROP TABLE IF EXISTS ") + quoted(QStringLiteral("schema_version") + kNewSuffix));
}

} // namespace

QString command() {
    return QStringLiteral("talwen-admin init-db");
}

QString refusalText() {
    return QStringLiteral("Database ini ditulis oleh program sebelumnya dan belum diambil alih; program ini "
                          "tidak bekerja di atasnya. Minta administrator menjalankan \"%1 --check\" untuk "
                          "melihat apa yang akan diubah, lalu \"%1\" untuk mengambil alih database.")
        .arg(command());
}

bool needed(QSqlDatabase db) {
    QStringList names;
    for (const TableWork& t : targetTables())
        names << QLatin1Char('\'') + t.name + QLatin1Char('\'');
    QSqlQuery q(db);
    const QString ours =
        QStringLiteral(
            "FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN (%1)")
            .arg(names.join(QLatin1Char(',')));
    if (!q.exec(QStringLiteral(
                    "SELECT COUNT(*), SUM(ENGINE <> 'InnoDB' OR TABLE_COLLATION NOT LIKE 'utf8mb4%') ") +
                ours) ||
        !q.next())
        return false;
    const int tables = q.value(0).toInt();
    const int oldShape = q.value(1).toInt();
    if (tables == 0)
        return false;
    return oldShape > 0 || Schema::storedVersion(db) == 0;
}

bool Plan::anythingToDo() const {
    if (changeDatabaseCharset || storedVersion == 0)
        return true;
    for (const TablePlan& t : tables) {
        if (!t.changes.isEmpty())
            return true;
    }
    return false;
}

QString Plan::text() const {
    QStringList lines;
    if (!anythingToDo()) {
        lines << QStringLiteral(
                     "Database \"%1\" sudah memakai susunan program ini (versi skema %2); tidak ada "
                     "yang perlu diambil alih.")
                     .arg(database)
                     .arg(storedVersion);
        return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    lines << (storedVersion == 0
                  ? QStringLiteral("Database \"%1\" ditulis oleh program sebelumnya (belum ada versi skema).")
                        .arg(database)
                  : QStringLiteral("Database \"%1\" (versi skema %2) masih berisi tabel dengan susunan lama.")
                        .arg(database)
                        .arg(storedVersion));
    lines << QStringLiteral("Yang akan dilakukan pengambilalihan:");
    if (changeDatabaseCharset)
        lines << QStringLiteral("  database: teks bawaan -> utf8mb4");
    for (const TablePlan& t : tables) {
        if (t.changes.isEmpty())
            continue;
        if (t.create) {
            lines << QStringLiteral("  %1: tabel baru (kosong)").arg(t.table);
            continue;
        }
        lines << QStringLiteral("  %1 (%2 baris):").arg(t.table).arg(t.rows);
        for (const QString& c : t.changes)
            lines << QStringLiteral("    - ") + c;
    }
    if (storedVersion == 0)
        lines << QStringLiteral("  lalu: versi skema 1 dicatat");
    if (!otherTables.isEmpty())
        lines << QStringLiteral("Tabel lain (dibiarkan apa adanya): ") +
                     otherTables.join(QStringLiteral(", "));
    if (blockers.isEmpty()) {
        lines << QStringLiteral("Penghalang: tidak ada.");
    } else {
        lines << QStringLiteral("Penghalang (%1) - perbaiki dulu di database lama; pengambilalihan tidak "
                                "mengubah apa pun selama masih ada penghalang:")
                     .arg(blockers.size());
        for (const Blocker& b : blockers) {
            lines << QStringLiteral("  %1.%2: %3").arg(b.table, b.column, b.problem);
            for (const QString& r : b.rows)
                lines << QStringLiteral("      ") + r;
        }
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool inspect(QSqlDatabase db, Plan* plan, QString* error) {
    Inspection inspection;
    if (!analyse(db, &inspection, error))
        return false;
    *plan = inspection.plan;
    return true;
}

QSqlDatabase open(const ConnectionSettings& settings, const QString& connectionName, QString* error) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    db.setHostName(settings.host);
    db.setPort(settings.port);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    db.setDatabaseName(settings.database);
    if (!db.open()) {
        fail(error, db.lastError().text());
        return db;
    }
    QSqlQuery q(db);
    // Strict like the program's session, so a value that does not fit stops the copy instead of
    // being cut; zero dates stay allowed because the old rows carry them, and a stored row number
    // 0 stays 0 instead of drawing a new number.
    if (!exec(q, QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci"), error) ||
        !exec(q,
              QStringLiteral("SET SESSION sql_mode='STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,"
                             "NO_ENGINE_SUBSTITUTION,NO_AUTO_VALUE_ON_ZERO'"),
              error))
        db.close();
    return db;
}

bool run(QSqlDatabase db, const ConnectionSettings& settings, const Options& options, Result* result,
         QString* error) {
    auto say = [&](const QString& line) {
        if (options.progress)
            options.progress(line);
    };
    Schema::SchemaLock lock(db);
    if (!lock.held())
        return fail(error,
                    QStringLiteral("Workstation lain sedang menyiapkan database; coba lagi sebentar lagi."));

    Inspection inspection;
    if (!analyse(db, &inspection, error))
        return false;
    result->plan = inspection.plan;
    const Plan& plan = inspection.plan;
    if (!plan.blockers.isEmpty())
        return fail(error,
                    QStringLiteral("Pengambilalihan ditolak: ada %1 penghalang. Tidak ada yang diubah.")
                        .arg(plan.blockers.size()));
    if (!plan.anythingToDo())
        return true;

    say(QStringLiteral("Menulis salinan lengkap database ke %1 ...").arg(options.dumpFile));
    DatabaseDump dump;
    if (options.dumpFile.isEmpty() || !dump.run(settings, options.dumpFile))
        return fail(error,
                    QStringLiteral("Salinan database tidak dapat ditulis ke %1 (%2). Tidak ada yang diubah.")
                        .arg(options.dumpFile, dump.errorText()));
    result->dumpFile = options.dumpFile;
    say(QStringLiteral("Salinan lengkap tersimpan di %1").arg(options.dumpFile));

    QList<TableWork> swapped;
    QStringList renames;
    QSqlQuery q(db);
    auto abandon = [&](const QString& why) {
        dropNewTables(db, inspection.tables);
        return fail(error, why + QStringLiteral("\nTidak ada yang diubah; tabel lama tetap seperti semula."));
    };
    for (const TableWork& t : inspection.tables) {
        const TablePlan& tp = plan.tables[t.planIndex];
        if (tp.create) {
            const QString target = t.name + kNewSuffix;
            if (!exec(q, QStringLiteral("DROP TABLE IF EXISTS ") + quoted(target), error) ||
                !exec(q, createSql(t, target, false), error))
                return abandon(*error);
            for (QString seed : t.seeds) {
                static const QRegularExpression into(QStringLiteral("^INSERT IGNORE INTO `?\\w+`?"));
                seed.replace(into, QStringLiteral("INSERT IGNORE INTO ") + quoted(target));
                if (!exec(q, seed, error))
                    return abandon(*error);
            }
            renames << QStringLiteral("%1 TO %2").arg(quoted(target), quoted(t.name));
            continue;
        }
        if (!tp.needsCopy())
            continue;
        QElapsedTimer clock;
        clock.start();
        if (!copyTable(db, t, error))
            return abandon(QStringLiteral("Tabel %1 tidak dapat disalin: %2").arg(t.name, *error));
        const QStringList before = checksums(db, t, t.name, true, error);
        const QStringList after = checksums(db, t, t.name + kNewSuffix, false, error);
        if (before.isEmpty() || after.isEmpty())
            return abandon(*error);
        if (before != after) {
            QStringList differing;
            int i = 1;
            if (before[0] != after[0])
                differing << QStringLiteral("jumlah baris %1 / %2").arg(before[0], after[0]);
            for (const Column& c : t.columns) {
                if (!c.inOld())
                    continue;
                if (before[i] != after[i])
                    differing << c.name;
                ++i;
            }
            return abandon(QStringLiteral("Salinan tabel %1 tidak sama dengan aslinya: %2")
                               .arg(t.name, differing.join(QStringLiteral(", "))));
        }
        result->verified << QStringLiteral("%1: %2 baris, %3 kolom sama (%4 ms)")
                                .arg(t.name, before[0])
                                .arg(before.size() - 1)
                                .arg(clock.elapsed());
        say(QStringLiteral("  ") + result->verified.last());
        renames << QStringLiteral("%1 TO %2, %3 TO %1")
                       .arg(quoted(t.name), quoted(t.name + kOldSuffix), quoted(t.name + kNewSuffix));
        swapped << t;
    }

    const bool versionTable =
        q.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                              "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'schema_version'")) &&
        q.next() && q.value(0).toInt() > 0;
    const QString versionTarget =
        versionTable ? QStringLiteral("schema_version") : QStringLiteral("schema_version") + kNewSuffix;
    if (!versionTable) {
        if (!exec(q,
                  QStringLiteral("CREATE TABLE %1 (version INT NOT NULL PRIMARY KEY, applied DATE NOT NULL) "
                                 "ENGINE=InnoDB")
                          .arg(quoted(versionTarget)) +
                      kCharset,
                  error))
            return abandon(*error);
        renames << QStringLiteral("%1 TO schema_version").arg(quoted(versionTarget));
    }
    if (!exec(q,
              QStringLiteral("INSERT IGNORE INTO %1 (version, applied) VALUES (1, CURDATE())")
                  .arg(quoted(versionTarget)),
              error))
        return abandon(*error);

    // One statement puts every new table in place, so the database is either all old or all new.
    if (!exec(q, QStringLiteral("RENAME TABLE ") + renames.join(QStringLiteral(", ")), error))
        return abandon(QStringLiteral("Tabel tidak dapat ditukar: %1").arg(*error));
    if (plan.changeDatabaseCharset &&
        !exec(q, QStringLiteral("ALTER DATABASE CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"), error))
        return fail(error, QStringLiteral("Tabel sudah diambil alih, tetapi teks bawaan database tidak dapat "
                                          "diubah: %1")
                               .arg(*error));
    for (const TableWork& t : swapped) {
        if (!exec(q, QStringLiteral("DROP TABLE ") + quoted(t.name + kOldSuffix), error))
            return fail(error,
                        QStringLiteral("Tabel sudah diambil alih; tabel lama %1 tidak dapat dihapus: %2")
                            .arg(t.name + kOldSuffix, *error));
    }
    // The copies of the register came without the triggers that keep its summaries.
    if (!Schema::rebuildSummaries(db, error))
        return fail(error, QStringLiteral("Tabel sudah diambil alih, tetapi ringkasan jemaat tidak dapat "
                                          "dihitung ulang: %1")
                               .arg(*error));
    say(QStringLiteral("Versi skema 1 dicatat."));
    return true;
}

} // namespace talwen::TakeOver
