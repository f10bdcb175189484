/*
 * Brings a database's schema up to what this program expects and keeps the program's triggers in
 * place. ensure() returns at once when every listed migration is recorded and all expected
 * triggers exist. Otherwise it refuses a database not yet taken over and takes the SchemaLock. It
 * then runs each unrecorded migration's resource files and its follow-up step in list order, and
 * records that version in schema_version. Resource files are cut into statements by
 * statementsOf(), which the trigger restore and the working-table helpers reuse.
 */
#include "schema.h"

#include "history.h"
#include "passwords.h"
#include "takeover.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <functional>

namespace talwen::Schema {

namespace {

// One upgrade step: its version, the resource files run in order, and an optional step run after
// them on the same connection; a false return stops ensure() with that step's error.
struct Migration {
    int version;
    QStringList files;
    std::function<bool(QSqlDatabase, QString*)> after;
};

bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// A line counts as a comment only when its trimmed text starts with "--". The rest is rejoined and
// split at every ';', with blank pieces dropped. An unreadable resource gives an empty list, which
// ensure() reports as a missing schema file.
QStringList statementsOf(const QString& resource) {
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QLatin1String("--")))
            lines << line;
    }
    QStringList statements;
    for (const QString& s : lines.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
        if (!s.trimmed().isEmpty())
            statements << s.trimmed();
    }
    return statements;
}

// Stops at the first failure, reporting the server's message and the first 300 characters of the
// statement; statements already run stay run.
bool runStatements(QSqlDatabase db, const QStringList& statements, QString* error) {
    QSqlQuery q(db);
    for (const QString& s : statements) {
        if (!q.exec(s))
            return fail(error, q.lastError().text() + QStringLiteral("\n") + s.left(300));
    }
    return true;
}

// The first administrator. Its password comes from TALWEN_ADMIN_PASSWORD when set, else "admin",
// which the README asks to change after the first login.
bool createFirstAdministrator(QSqlDatabase db, QString* error) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM `user` WHERE username = 'admin'")) || !q.next())
        return fail(error, q.lastError().text());
    // An existing admin account is left alone, so running this again neither adds a second one nor
    // resets its password.
    if (q.value(0).toInt() > 0)
        return true;
    const QString password = qEnvironmentVariableIsSet("TALWEN_ADMIN_PASSWORD")
                                 ? qEnvironmentVariable("TALWEN_ADMIN_PASSWORD")
                                 : QStringLiteral("admin");
    q.prepare(QStringLiteral("INSERT INTO `user` (nama, username, pswd, id_kategori, active) "
                             "VALUES ('ADMINISTRATOR', 'admin', :ps, '10', 'T')"));
    q.bindValue(QStringLiteral(":ps"), Passwords::hash(password));
    if (!q.exec())
        return fail(error, q.lastError().text());
    return true;
}

// The triggers that keep ringkasan_pelkat, then its count from the register. Comparisons take the
// columns' own case-insensitive collation, as counting the register does; a change of anything but
// a member's category or living state writes nothing to the summary.
bool makeSummaries(QSqlDatabase db, QString* error) {
    // The triggers are dropped first so this can run again on a database that has them, and the
    // recount replaces the summary inside one transaction. <=> compares NULL to NULL as equal.
    // Example: a living member moved from category A to B decrements A and inserts or increments
    // B, while an edit keeping both category and living state passes the test and writes nothing.
    return runStatements(
        db,
        {QStringLiteral("DROP TRIGGER IF EXISTS ringkasan_pelkat_tambah"),
         QStringLiteral("DROP TRIGGER IF EXISTS ringkasan_pelkat_ubah"),
         QStringLiteral("DROP TRIGGER IF EXISTS ringkasan_pelkat_hapus"),
         QStringLiteral(
             "CREATE TRIGGER ringkasan_pelkat_tambah AFTER INSERT ON detail_kk FOR EACH ROW BEGIN\n"
             "IF NEW.sts_hidup = 'Hidup' AND NEW.pelkat IS NOT NULL THEN\n"
             "  INSERT INTO ringkasan_pelkat (pelkat, jumlah) VALUES (NEW.pelkat, 1)\n"
             "  ON DUPLICATE KEY UPDATE jumlah = jumlah + 1;\n"
             "END IF;\n"
             "END"),
         QStringLiteral("CREATE TRIGGER ringkasan_pelkat_ubah AFTER UPDATE ON detail_kk FOR EACH ROW BEGIN\n"
                        "IF NOT (OLD.pelkat <=> NEW.pelkat AND "
                        "(OLD.sts_hidup = 'Hidup') <=> (NEW.sts_hidup = 'Hidup')) THEN\n"
                        "  IF OLD.sts_hidup = 'Hidup' AND OLD.pelkat IS NOT NULL THEN\n"
                        "    UPDATE ringkasan_pelkat SET jumlah = jumlah - 1 WHERE pelkat = OLD.pelkat;\n"
                        "  END IF;\n"
                        "  IF NEW.sts_hidup = 'Hidup' AND NEW.pelkat IS NOT NULL THEN\n"
                        "    INSERT INTO ringkasan_pelkat (pelkat, jumlah) VALUES (NEW.pelkat, 1)\n"
                        "    ON DUPLICATE KEY UPDATE jumlah = jumlah + 1;\n"
                        "  END IF;\n"
                        "END IF;\n"
                        "END"),
         QStringLiteral("CREATE TRIGGER ringkasan_pelkat_hapus AFTER DELETE ON detail_kk FOR EACH ROW BEGIN\n"
                        "IF OLD.sts_hidup = 'Hidup' AND OLD.pelkat IS NOT NULL THEN\n"
                        "  UPDATE ringkasan_pelkat SET jumlah = jumlah - 1 WHERE pelkat = OLD.pelkat;\n"
                        "END IF;\n"
                        "END"),
         QStringLiteral("START TRANSACTION"), QStringLiteral("DELETE FROM ringkasan_pelkat"),
         QStringLiteral(
             "INSERT INTO ringkasan_pelkat (pelkat, jumlah) SELECT pelkat, COUNT(*) FROM detail_kk "
             "WHERE sts_hidup = 'Hidup' AND pelkat IS NOT NULL GROUP BY pelkat"),
         QStringLiteral("COMMIT")},
        error);
}

// ensure() applies these in list order, and latestVersion() is the last entry's number, so a new
// migration belongs at the end with the highest number. Version 1 creates the working tables as
// shared tables; version 6 then gives this connection its TEMPORARY copies.
const QList<Migration>& migrations() {
    static const QList<Migration> list{
        {1,
         {QStringLiteral(":/sql/001_schema.sql"), QStringLiteral(":/sql/working_tables.sql")},
         createFirstAdministrator},
        {2, {QStringLiteral(":/sql/002_key_counters.sql")}, {}},
        {3, {QStringLiteral(":/sql/003_pin_lockout.sql")}, {}},
        {4, {QStringLiteral(":/sql/004_history.sql")}, History::installTriggers},
        {5, {QStringLiteral(":/sql/005_name_search.sql")}, {}},
        {6, {QStringLiteral(":/sql/006_primary_keys.sql")}, createWorkingTables},
        {SummaryVersion, {QStringLiteral(":/sql/009_ringkasan_pelkat.sql")}, makeSummaries},
        // The history's update triggers learn to stand aside for a statement that records itself.
        {10, {}, History::installTriggers},
    };
    return list;
}

} // namespace

// Workstations on the same database share one lock name, a fixed prefix plus at most 40 characters
// of the database name. GET_LOCK waits up to 120 seconds, and only a result of 1 counts as held; a
// timeout or a NULL reads as 0.
SchemaLock::SchemaLock(QSqlDatabase db)
    : m_db(db)
    , m_name(QStringLiteral("talwen.schema@") + db.databaseName().left(40)) {
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT GET_LOCK(:n, 120)"));
    q.bindValue(QStringLiteral(":n"), m_name);
    m_held = q.exec() && q.next() && q.value(0).toInt() == 1;
}

// Only a lock this object obtained is released, and a failing release is ignored.
SchemaLock::~SchemaLock() {
    if (!m_held)
        return;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT RELEASE_LOCK(:n)"));
    q.bindValue(QStringLiteral(":n"), m_name);
    q.exec();
}

int latestVersion() {
    return migrations().last().version;
}

// MAX over an empty table is NULL and reads as 0, and a missing table fails the query and also
// gives 0.
int storedVersion(QSqlDatabase db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) || !q.next())
        return 0;
    return q.value(0).toInt();
}

namespace {

// The migrations a database has had. Each one is looked up by its own number, so a migration
// numbered below one the database already has still runs.
QSet<int> appliedVersions(QSqlDatabase db) {
    QSet<int> versions;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT version FROM schema_version"))) {
        while (q.next())
            versions.insert(q.value(0).toInt());
    }
    return versions;
}

// Every migration applied, and none of a newer program (which ensure() refuses).
bool upToDate(QSqlDatabase db) {
    // Example: a set that also holds 11 fails the final test, so ensure() goes on to its version
    // check and refuses the database.
    const QSet<int> applied = appliedVersions(db);
    for (const Migration& m : migrations()) {
        if (!applied.contains(m.version))
            return false;
    }
    return std::all_of(applied.cbegin(), applied.cend(), [](int v) { return v <= latestVersion(); });
}

} // namespace

namespace {

// Triggers the program keeps on the register besides the history's: the name-search pieces and the
// dashboard's counts. A database loaded from a dump written without triggers has lost them.
int triggersNamed(QSqlDatabase db, const QString& pattern) {
    // A failing query counts as zero triggers, which makes the caller treat them as missing.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.TRIGGERS "
                             "WHERE TRIGGER_SCHEMA = DATABASE() AND TRIGGER_NAME LIKE :p"));
    q.bindValue(QStringLiteral(":p"), pattern);
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

// A migration's triggers count as complete when at least this many trigger names carry its prefix.
constexpr int kNameSearchVersion = 5;
constexpr int kNameSearchTriggers = 4;
constexpr int kSummaryTriggers = 3;

bool ownTriggersComplete(QSqlDatabase db) {
    const QSet<int> applied = appliedVersions(db);
    // In LIKE a bare '_' matches any character, so the underscores are escaped to match the
    // literal prefixes. A migration not yet applied is not checked.
    if (applied.contains(kNameSearchVersion) &&
        triggersNamed(db, QStringLiteral("cari\\_%")) < kNameSearchTriggers)
        return false;
    if (applied.contains(SummaryVersion) &&
        triggersNamed(db, QStringLiteral("ringkasan\\_pelkat\\_%")) < kSummaryTriggers)
        return false;
    return true;
}

// Puts the lost triggers back. The pieces and counts themselves came with the data; the counts are
// taken afresh all the same, as they are cheap.
bool restoreOwnTriggers(QSqlDatabase db, QString* error) {
    const QSet<int> applied = appliedVersions(db);
    // Only the trigger statements of the name-search file are rerun. The head is trimmed, cut and
    // upper-cased, so case and leading space do not matter.
    if (applied.contains(kNameSearchVersion)) {
        QStringList triggers;
        for (const QString& statement : statementsOf(QStringLiteral(":/sql/005_name_search.sql"))) {
            const QString head = statement.trimmed().left(40).toUpper();
            if (head.startsWith(QLatin1String("DROP TRIGGER")) ||
                head.startsWith(QLatin1String("CREATE TRIGGER")))
                triggers << statement;
        }
        if (!runStatements(db, triggers, error))
            return false;
    }
    if (applied.contains(SummaryVersion) && !makeSummaries(db, error))
        return false;
    return true;
}

} // namespace

bool ensure(QSqlDatabase db, QString* error) {
    // A database loaded from a backup comes without the history's triggers; they are put back
    // before anyone writes.
    if (upToDate(db) && History::triggersComplete(db) && ownTriggersComplete(db))
        return true;
    // The take-over check comes before the lock and before any write.
    if (!refuseUntakenDatabase(db, error))
        return false;
    // The lock is released when it leaves scope, on every return below.
    SchemaLock lock(db);
    if (!lock.held())
        return fail(error,
                    QStringLiteral("Workstation lain sedang menyiapkan database; coba lagi sebentar lagi."));

    // Created here so that storedVersion() and the recording below have a table on an empty
    // database.
    if (!runStatements(
            db,
            {QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version ("
                            "version INT NOT NULL PRIMARY KEY, applied DATE NOT NULL) ENGINE=InnoDB")},
            error))
        return false;

    const int version = storedVersion(db);
    if (version > latestVersion())
        return fail(error,
                    QStringLiteral("Database ini memakai versi skema %1, lebih baru dari program ini (%2). "
                                   "Pasang versi TALWEN yang lebih baru.")
                        .arg(version)
                        .arg(latestVersion()));
    // Each migration is recorded only after its files and step succeed. A failed one is run again
    // from its first statement on the next call.
    const QSet<int> applied = appliedVersions(db);
    for (const Migration& m : migrations()) {
        if (applied.contains(m.version))
            continue;
        for (const QString& file : m.files) {
            const QStringList statements = statementsOf(file);
            if (statements.isEmpty())
                return fail(error, QStringLiteral("Skema tidak ditemukan: %1").arg(file));
            if (!runStatements(db, statements, error))
                return false;
        }
        if (m.after && !m.after(db, error))
            return false;
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO schema_version (version, applied) VALUES (:v, CURDATE())"));
        q.bindValue(QStringLiteral(":v"), m.version);
        if (!q.exec())
            return fail(error, q.lastError().text());
    }
    // Rechecked after the loop, because a current database restored without triggers reaches this
    // point with nothing migrated.
    if (!History::triggersComplete(db) && !History::installTriggers(db, error))
        return false;
    return ownTriggersComplete(db) || restoreOwnTriggers(db, error);
}

QStringList versionOneStatements() {
    QStringList statements;
    for (const QString& file : migrations().first().files)
        statements << statementsOf(file);
    return statements;
}

bool refuseUntakenDatabase(QSqlDatabase db, QString* error) {
    if (!TakeOver::needed(db))
        return true;
    return fail(error, TakeOver::refusalText());
}

// Takes the word after CREATE TABLE IF NOT EXISTS in each statement; a statement without that
// phrase adds no name.
QStringList workingTableNames() {
    QStringList names;
    static const QRegularExpression re(QStringLiteral("CREATE TABLE IF NOT EXISTS (\\w+)"));
    for (const QString& s : statementsOf(QStringLiteral(":/sql/working_tables.sql"))) {
        const auto m = re.match(s);
        if (m.hasMatch())
            names << m.captured(1);
    }
    return names;
}

// Judged by the highest stored version; an older database gets its triggers and counts when its
// upgrade runs makeSummaries.
bool rebuildSummaries(QSqlDatabase db, QString* error) {
    if (storedVersion(db) < SummaryVersion)
        return true;
    return makeSummaries(db, error);
}

// Rewritten to TEMPORARY, the tables live only in this connection's session and hide the shared
// ones of the same name. They are gone when the session ends, so each new connection must create
// them again.
bool createWorkingTables(QSqlDatabase db, QString* error) {
    QStringList statements;
    for (QString s : statementsOf(QStringLiteral(":/sql/working_tables.sql"))) {
        s.replace(QLatin1String("CREATE TABLE IF NOT EXISTS"),
                  QLatin1String("CREATE TEMPORARY TABLE IF NOT EXISTS"));
        statements << s;
    }
    return runStatements(db, statements, error);
}

} // namespace talwen::Schema
