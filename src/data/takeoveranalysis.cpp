/*
 * Builds the dry-run plan for a take-over. analyse() walks the tables in the order of
 * targetTables(): it reads our layout through readTarget, reads the old layout through readOld,
 * counts the rows and lets describeChanges list the differences. Only tables that then still need
 * a copy go through checkValues and checkKeys, which run aggregate queries on the old data and add
 * blockers with a few example rows each. Each TableWork keeps planIndex pointing at its TablePlan.
 * The public functions below decide whether a take-over is needed and render the plan as the
 * listing the user reads.
 */
#include "takeoverlayout.h"

#include "schema.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>

// The analysis of a database before a take-over: what every table needs, and what blocks it.
namespace talwen::TakeOver {

namespace detail {

namespace {

// A condition that is true for an old value that does not fit our column, with what is wrong.
QPair<QString, QString> misfit(const Column& c) {
    // Every condition tests the trimmed value, so ' 12 ' is judged as '12'; NULL and blank values
    // are never misfits here, since they become NULL in the copy.
    const QString col = quoted(c.name);
    const QString v = QStringLiteral("TRIM(%1)").arg(col);
    const QString present = QStringLiteral("%1 IS NOT NULL AND %2 <> ''").arg(col, v);
    switch (c.target) {
    case Kind::Int:
        // The doubled backslashes reach MySQL as \\. inside the string literal, so the regex sees
        // a literal dot. '12.00' passes; '12.5' fails. '2147483648' matches the ten-digit pattern
        // but fails the range check.
        return {
            QStringLiteral("%1 AND NOT (%2 REGEXP '^-?[0-9]{1,10}(\\\\.0+)?$' AND CAST(%2 AS DECIMAL(20,2)) "
                           "BETWEEN -2147483648 AND 2147483647)")
                .arg(present, v),
            QStringLiteral("bukan bilangan bulat")};
    case Kind::Decimal:
        // The value must equal itself rounded to two places: '1.230' passes, but '1.234' is a
        // misfit.
        return {QStringLiteral("%1 AND NOT (%2 REGEXP '^-?[0-9]{1,16}(\\\\.[0-9]+)?$' AND "
                               "CAST(%2 AS DECIMAL(40,10)) = ROUND(CAST(%2 AS DECIMAL(40,10)), 2))")
                    .arg(present, v),
                QStringLiteral("bukan jumlah uang (angka dengan paling banyak dua desimal)")};
    case Kind::Date:
        // '0000-00-00' is left out on purpose, so the old zero date never blocks the take-over.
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
        // No check when the old width is kept, or when both sides are char/varchar with a width.
        // Only values whose old column has no width, such as old text or a number, are measured.
        // Example: old text into varchar(40) checks CHAR_LENGTH > 40.
        if (c.keepWidth > 0 || (c.old == Kind::Text && width > 0 && widthOf(c.oldType) > 0))
            return {};
        if (width > 0)
            return {QStringLiteral("CHAR_LENGTH(%1) > %2").arg(canonical(c, col, true)).arg(width),
                    QStringLiteral("lebih panjang dari %1 huruf").arg(width)};
        // For a target of plain text the limit is in bytes (LENGTH), not characters, measured
        // after conversion to utf8mb4.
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
    // Keys are scanned in the order the index listing gave them; the first text column of any
    // unique key that also exists in the old table wins.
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

// Sends a single query for the whole table. Its SUM columns are the misfit counts in the order of
// checked, followed by the empty-text counts in the order of emptied; the index arithmetic further
// down depends on that order.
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
            // misfit() rebuilds its strings on every call, so the condition here and the one in
            // the example query below are the same text.
            sums << QStringLiteral("SUM(%1)").arg(misfit(c).first);
            checked << &c;
        }
        if (c.fromText()) {
            // Counts values that are present but blank after trimming; copyExpression turns
            // exactly these into NULL.
            emptySums << QStringLiteral("SUM(%1 IS NOT NULL AND TRIM(%1) = '')").arg(quoted(c.name));
            emptied << &c;
        }
    }
    sums << emptySums;
    // A table with no column to check costs no query.
    if (sums.isEmpty())
        return true;
    QSqlQuery q(db);
    // An aggregate without GROUP BY always returns one row, so a failing next() means the query
    // itself went wrong.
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
        // One blocker per misfitting column, whatever the count; only up to kExampleRows of its
        // rows are fetched as examples.
        Blocker b{t.name, c.name, misfit(c).second + QStringLiteral(" (%1 baris)").arg(counts[i]), {}};
        QSqlQuery rows(db);
        // Values are converted to utf8mb4 so latin1 text reaches the listing readable.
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
            // With a label each example reads like: nomor 0012: "abc". Without a label it is only
            // the quoted value.
            b.rows << (label
                           ? label->name + QLatin1Char(' ') + rows.value(0).toString() + QStringLiteral(": ")
                           : QString()) +
                          textOf(rows.value(1));
        }
        plan->blockers << b;
    }
    for (int i = 0; i < emptied.size(); ++i) {
        // The empty counts follow all misfit counts, hence the offset. Example: two checked
        // columns and one emptied column put that emptied count at index 2.
        const qint64 n = counts[checked.size() + i];
        if (n == 0)
            continue;
        // Extends the column's existing line from describeChanges. If the column has no such line,
        // because its type does not change, the count is not shown.
        for (QString& line : tp.changes) {
            if (line.startsWith(QStringLiteral("kolom %1:").arg(emptied[i]->name)))
                line += QStringLiteral(", %1 nilai kosong menjadi NULL").arg(n);
        }
    }
    return true;
}

// Skips any unique key that has a column missing from the old table, since the old data cannot be
// grouped by it.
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
            // Values are grouped as they will read after conversion, so '12' and '12.00' in a
            // number key count as the same number.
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
        // Only the primary key forbids NULL; a row with any key column empty once converted (a
        // blank string counts too) blocks on its own.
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
            // Key columns are never used to describe a row, since they are already shown as the
            // group's value. Rank 0 covers columns that are neither text nor date.
            if (!c.inOld() || rank(c) == 0 || k.columns.contains(c.name))
                continue;
            if (!describing || rank(c) > rank(*describing))
                describing = &c;
        }
        // Without a describing column the description stays the literal '', which is what the
        // listing step below tests for.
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
        // Every group is counted for the total in the problem text, but only the first
        // kExampleRows are listed.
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

// Produces one readable line per difference. An empty list afterwards means the table can stay as
// it is.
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
        // With a kept width the comparison uses the old width. Example: old varchar(60) against a
        // target of varchar(40) compares varchar(60) with varchar(60), and no line is written.
        QString to = c.keepWidth > 0 ? QStringLiteral("%1(%2)").arg(dataTypeOf(c.targetType)).arg(c.keepWidth)
                                     : c.targetType;
        if (c.autoIncrement)
            to += QStringLiteral(" auto_increment");
        if (c.oldAutoIncrement)
            from += QStringLiteral(" auto_increment");
        // Both sides carry auto_increment, so a change in that attribute alone also produces a
        // line.
        if (from != to)
            tp->changes << QStringLiteral("kolom %1: %2 -> %3").arg(c.name, from, to);
    }
    for (const Column& c : t.columns) {
        if (!c.inTarget())
            tp->changes << QStringLiteral("kolom lama %1 %2 tetap ada").arg(c.name, c.oldType);
    }
    for (const Key& k : t.keys) {
        bool has = false;
        // A key counts as present when an old key has the same uniqueness and the same columns in
        // the same order; names are ignored.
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
    // Leaving the list empty makes needsCopy() false, so extra old columns alone never trigger a
    // copy or the value checks.
    if (onlyKept)
        tp->changes.clear();
}

} // namespace

bool analyse(QSqlDatabase db, Analysis* out, QString* error) {
    Plan& plan = out->plan;
    plan.database = db.databaseName();
    plan.storedVersion = Schema::storedVersion(db);
    QSqlQuery q(db);
    if (!exec(q,
              QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA "
                             "WHERE SCHEMA_NAME = DATABASE()"),
              error))
        return false;
    // No row for the current database leaves the flag false.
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
        // The row count is filled in later, per table of ours, with COUNT(*).
        existing.insert(q.value(0).toString(), {q.value(1).toString(), 0});
        names << q.value(0).toString();
    }

    out->tables = targetTables();
    // schema_version is ours without being in the target list, so it is never reported as another
    // table.
    QSet<QString> ours{QStringLiteral("schema_version")};
    for (TableWork& t : out->tables) {
        ours << t.name;
        // Reading the target layout uses TEMPORARY tables, so even this step leaves the database
        // unchanged.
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
            // A copy needs both checks; a missing table or one already in our layout gets no value
            // or key checks.
            if (tp.needsCopy() && (!checkValues(db, t, tp, &plan, error) || !checkKeys(db, t, &plan, error)))
                return false;
        }
        // Records where this table's entry sits in plan.tables before it is appended.
        t.planIndex = plan.tables.size();
        plan.tables << tp;
    }
    for (const QString& name : names) {
        if (!ours.contains(name))
            plan.otherTables << name;
    }
    return true;
}

} // namespace detail

using namespace detail;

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
    // SUM counts tables that are not InnoDB or whose collation is not utf8mb4.
    if (!q.exec(QStringLiteral(
                    "SELECT COUNT(*), SUM(ENGINE <> 'InnoDB' OR TABLE_COLLATION NOT LIKE 'utf8mb4%') ") +
                ours) ||
        !q.next())
        return false;
    const int tables = q.value(0).toInt();
    const int oldShape = q.value(1).toInt();
    // A database without any of our tables is not the system's, so no take-over is needed.
    if (tables == 0)
        return false;
    return oldShape > 0 || Schema::storedVersion(db) == 0;
}

bool Plan::anythingToDo() const {
    // A missing schema version alone is enough, since the take-over must at least record it.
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
        // Tables without changes, including those already in our layout, are left out of the
        // listing.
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
            // Each blocker gives table.column, then its example rows indented beneath it.
            lines << QStringLiteral("  %1.%2: %3").arg(b.table, b.column, b.problem);
            for (const QString& r : b.rows)
                lines << QStringLiteral("      ") + r;
        }
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace talwen::TakeOver
