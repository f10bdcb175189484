/*
 * Rebuilds each old table under a temporary name, proves the copy equal to the original, and swaps
 * all tables in at once. run() holds the SchemaLock throughout. It analyses the database and
 * refuses any blockers, then writes a full dump before touching anything. Each table needing a
 * copy is filled and checked by checksums. Until the single RENAME, any failure goes through
 * abandon, which drops the new tables and leaves the old ones untouched. After the swap the old
 * tables are dropped and the summaries recounted.
 */
#include "takeoverlayout.h"

#include "databasedump.h"
#include "schema.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlError>

// The take-over itself: the dump, the copy of every table, the comparison with the original and
// the swap.
namespace talwen::TakeOver {

using namespace detail;

namespace {

// Per column a sum of hashes of the converted values, and the number of rows.
QStringList checksums(QSqlDatabase db, const TableWork& t, const QString& table, bool oldSide,
                      QString* error) {
    // Entry 0 is the row count, then one sum per old column, in the order of t.columns. CONCAT
    // with a NULL is NULL, so NULL hashes as 'n' while an empty string hashes as 'v'. The first 15
    // hex digits of the MD5 become an unsigned integer. A sum does not depend on row order, so
    // copies with rows in another order still match. An empty list means the query failed.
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
    // A table left from an earlier failed run is dropped first.
    const QString target = t.name + kNewSuffix;
    QSqlQuery q(db);
    if (!exec(q, QStringLiteral("DROP TABLE IF EXISTS ") + quoted(target), error) ||
        !exec(q, createSql(t, target, false), error))
        return false;
    QStringList alter;
    QString previous;
    // A column with keepWidth gets that width and its nullability. A column the target lacks is
    // added with its old type as nullable, so every old column has a place to copy into.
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
    // Only columns of the old table are copied, each through copyExpression, matched to the target
    // by name.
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

// Errors are ignored, since this only cleans up after a failure that is already being reported.
void dropNewTables(QSqlDatabase db, const QList<TableWork>& tables) {
    QSqlQuery q(db);
    for (const TableWork& t : tables)
        q.exec(QStringLiteral("DROP TABLE IF EXISTS ") + quoted(t.name + kNewSuffix));
    q.exec(QStringLiteral("DROP TABLE IF EXISTS ") + quoted(QStringLiteral("schema_version") + kNewSuffix));
}

} // namespace

bool inspect(QSqlDatabase db, Plan* plan, QString* error) {
    Analysis analysis;
    if (!analyse(db, &analysis, error))
        return false;
    *plan = analysis.plan;
    return true;
}

// On a failed open the error is set and the closed connection is still returned, so callers must
// check isOpen().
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
    // Holding the lock keeps ensure() on other workstations from upgrading mid-copy.
    Schema::SchemaLock lock(db);
    if (!lock.held())
        return fail(error,
                    QStringLiteral("Workstation lain sedang menyiapkan database; coba lagi sebentar lagi."));

    Analysis analysis;
    if (!analyse(db, &analysis, error))
        return false;
    result->plan = analysis.plan;
    const Plan& plan = analysis.plan;
    if (!plan.blockers.isEmpty())
        return fail(error,
                    QStringLiteral("Pengambilalihan ditolak: ada %1 penghalang. Tidak ada yang diubah.")
                        .arg(plan.blockers.size()));
    // Nothing to do returns success before any dump is written.
    if (!plan.anythingToDo())
        return true;

    say(QStringLiteral("Menulis salinan lengkap database ke %1 ...").arg(options.dumpFile));
    DatabaseDump dump;
    // An empty dump path also refuses, so no table is changed without a full dump on disk.
    if (options.dumpFile.isEmpty() || !dump.run(settings, options.dumpFile))
        return fail(error,
                    QStringLiteral("Salinan database tidak dapat ditulis ke %1 (%2). Tidak ada yang diubah.")
                        .arg(options.dumpFile, dump.errorText()));
    result->dumpFile = options.dumpFile;
    say(QStringLiteral("Salinan lengkap tersimpan di %1").arg(options.dumpFile));

    QList<TableWork> swapped;
    QStringList renames;
    QSqlQuery q(db);
    // Drops every new-suffixed table, including freshly created ones, and reports that the old
    // tables are intact.
    auto abandon = [&](const QString& why) {
        dropNewTables(db, analysis.tables);
        return fail(error, why + QStringLiteral("\nTidak ada yang diubah; tabel lama tetap seperti semula."));
    };
    for (const TableWork& t : analysis.tables) {
        const TablePlan& tp = plan.tables[t.planIndex];
        if (tp.create) {
            const QString target = t.name + kNewSuffix;
            if (!exec(q, QStringLiteral("DROP TABLE IF EXISTS ") + quoted(target), error) ||
                !exec(q, createSql(t, target, false), error))
                return abandon(*error);
            // Seed rows target the bare table name, so the regex points each INSERT IGNORE at the
            // new-suffixed table.
            for (QString seed : t.seeds) {
                static const QRegularExpression into(QStringLiteral("^INSERT IGNORE INTO `?\\w+`?"));
                seed.replace(into, QStringLiteral("INSERT IGNORE INTO ") + quoted(target));
                if (!exec(q, seed, error))
                    return abandon(*error);
            }
            // The table did not exist before, so the new one only needs to take its name.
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
            // Both lists skip the same columns in the same order, so index i, starting after the
            // count, names the differing column.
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
        // Within one RENAME TABLE these run left to right: the original moves aside to the old
        // suffix before the copy takes its name.
        renames << QStringLiteral("%1 TO %2, %3 TO %1")
                       .arg(quoted(t.name), quoted(t.name + kOldSuffix), quoted(t.name + kNewSuffix));
        swapped << t;
    }

    // An existing schema_version gets its row directly. Otherwise a new-suffixed table is created
    // and joins the same rename, so it appears only with the others.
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
    // INSERT IGNORE keeps an existing version 1 row as it is.
    if (!exec(q,
              QStringLiteral("INSERT IGNORE INTO %1 (version, applied) VALUES (1, CURDATE())")
                  .arg(quoted(versionTarget)),
              error))
        return abandon(*error);

    // One statement puts every new table in place, so the database is either all old or all new.
    if (!exec(q, QStringLiteral("RENAME TABLE ") + renames.join(QStringLiteral(", ")), error))
        return abandon(QStringLiteral("Tabel tidak dapat ditukar: %1").arg(*error));
    // Past the swap abandon no longer applies, so later failures report that the take-over itself
    // is done.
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
