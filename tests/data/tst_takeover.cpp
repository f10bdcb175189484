/*
 * Tests the take-over of a database left by an earlier program: TakeOver::needed detects it,
 * TakeOver::inspect builds a plan of per-table changes and blockers without writing, and
 * TakeOver::run dumps the database to a file, then converts it up to schema version 1, after which
 * Schema::ensure upgrades the rest. Each test builds a fresh OldDatabase from SQL fixtures and
 * compares snapshots of layout, checksums and charset to prove that refusals, dry runs and
 * failures leave it untouched. contentOf reads rows as shown values so data compares across type
 * changes. The login window and the talwen-admin command are also driven against the old database.
 */
#include "app/login.h"
#include "app/menu.h"
#include "data/dm.h"
#include "data/passwords.h"
#include "data/schema.h"
#include "data/takeover.h"
#include "officers/pin.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/registry.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

using namespace talwen;
using namespace talwen::test;

namespace {

// Makes each database name unique within one process, while getpid keeps concurrent test processes
// apart.
int counter = 0;

// A database written by the earlier program, loaded from the fixture files on the test server
// the way that program wrote it: latin1 by default, with the lax server of its time.
class OldDatabase {
public:
    // The database is created with latin1 as its default charset through a separate connection
    // that names no database, since it does not exist yet, and is then opened through
    // TakeOver::open. Fixtures load under a session sql_mode of only ALLOW_INVALID_DATES, so
    // impossible dates and loose values go in as the earlier program wrote them; the strict mode
    // set afterwards is the one the take-over and checks run under. Any failure stops the whole
    // run through qFatal.
    explicit OldDatabase(const QStringList& fixtures) {
        const QString name = QStringLiteral("t_takeover_%1_%2").arg(::getpid()).arg(counter++);
        m_settings = TestDatabase::serverSettings(name);
        m_connection = name;
        {
            QSqlDatabase server = QSqlDatabase::addDatabase("QMYSQL", name + "_server");
            server.setHostName(m_settings.host);
            server.setPort(m_settings.port);
            server.setUserName(m_settings.user);
            server.setPassword(m_settings.password);
            if (!server.open())
                qFatal("cannot reach the test server: %s", qPrintable(server.lastError().text()));
            QSqlQuery q(server);
            if (!q.exec(QString("CREATE DATABASE `%1` CHARACTER SET latin1").arg(name)))
                qFatal("%s", qPrintable(q.lastError().text()));
            server.close();
        }
        // Called after the block ends so no QSqlDatabase handle for that connection is still
        // alive.
        QSqlDatabase::removeDatabase(name + "_server");
        QString error;
        m_db = TakeOver::open(m_settings, m_connection, &error);
        if (!m_db.isOpen())
            qFatal("%s", qPrintable(error));
        exec("SET SESSION sql_mode='ALLOW_INVALID_DATES'");
        for (const QString& fixture : fixtures)
            load(fixture);
        exec("SET SESSION sql_mode='STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION,"
             "NO_AUTO_VALUE_ON_ZERO'");
    }
    // The drop runs through this object's own connection before it closes; m_db is reset to an
    // empty handle first so removeDatabase finds the connection unused.
    ~OldDatabase() {
        exec(QString("DROP DATABASE IF EXISTS `%1`").arg(m_settings.database));
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }

    QSqlDatabase db() const { return m_db; }

    // Takes the database over with its dump in dir; the outcome and the error text, if any.
    bool takeOver(const QTemporaryDir& dir, const QString& dumpName, TakeOver::Result* result,
                  QString* error) const {
        // Only the dump path is set; every other option keeps its default.
        TakeOver::Options options;
        options.dumpFile = dir.filePath(dumpName);
        return TakeOver::run(m_db, m_settings, options, result, error);
    }
    const ConnectionSettings& settings() const { return m_settings; }

    // A failing statement stops the run, printing the error and the first 300 characters of the
    // statement.
    void exec(const QString& statement) const {
        QSqlQuery q(m_db);
        if (!q.exec(statement))
            qFatal("%s\n%s", qPrintable(q.lastError().text()), qPrintable(statement.left(300)));
    }
    // Gives an invalid QVariant when the query fails or returns no row, so callers read an empty
    // string or zero.
    QVariant scalar(const QString& statement) const {
        QSqlQuery q(m_db);
        if (!q.exec(statement) || !q.next())
            return {};
        return q.value(0);
    }
    QStringList tables() const {
        QStringList names;
        QSqlQuery q(m_db);
        q.exec("SHOW TABLES");
        while (q.next())
            names << q.value(0).toString();
        return names;
    }
    // Every table's layout and content checksum: what "unchanged" means.
    QStringList snapshot() const {
        QStringList lines;
        for (const QString& t : tables()) {
            QSqlQuery q(m_db);
            q.exec(QString("SHOW CREATE TABLE `%1`").arg(t));
            q.next();
            // Column 1 is the CREATE statement here and the checksum below; the table name goes
            // before the checksum so a changed line names its table.
            lines << q.value(1).toString();
            q.exec(QString("CHECKSUM TABLE `%1`").arg(t));
            q.next();
            lines << t + ": " + q.value(1).toString();
        }
        // The database's default charset is part of the snapshot, so a change away from latin1
        // counts as a change.
        lines << scalar(
                     "SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = "
                     "DATABASE()")
                     .toString();
        return lines;
    }

private:
    // Drops every line whose trimmed text starts with --, then splits the rest only at a semicolon
    // that ends a line; a semicolon inside a line does not split, and blank pieces are skipped.
    void load(const QString& fixture) {
        QFile f(QStringLiteral(TAKEOVER_FIXTURES "/") + fixture);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("missing fixture %s", qPrintable(fixture));
        QStringList lines;
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
            if (!line.trimmed().startsWith("--"))
                lines << line;
        }
        for (const QString& s : lines.join('\n').split(";\n")) {
            if (!s.trimmed().isEmpty())
                exec(s.trimmed());
        }
    }

    ConnectionSettings m_settings;
    QString m_connection;
    QSqlDatabase m_db;
};

// WithDuplicates adds a third fixture whose rows the take-over must refuse.
const QStringList Plain = {"old_tables.sql", "old_rows.sql"};
const QStringList WithDuplicates = {"old_tables.sql", "old_rows.sql", "old_duplicates.sql"};

// Returns null when the plan has no entry for table; the pointer points into plan.tables and is
// only valid while plan lives.
const TakeOver::TablePlan* planOf(const TakeOver::Plan& plan, const QString& table) {
    for (const TakeOver::TablePlan& t : plan.tables) {
        if (t.table == table)
            return &t;
    }
    return nullptr;
}

// One value as the user sees it, independent of how the column stores it: numbers by their
// amount, empty text in a number column as no value, times as hh:mm:ss, photos by their bytes.
QString shown(const QVariant& value, QMetaType::Type as) {
    if (value.isNull())
        return "∅";
    switch (as) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double: {
        const QString text = value.toString().trimmed();
        return text.isEmpty() ? "∅" : QString::number(text.toDouble(), 'f', 2);
    }
    case QMetaType::QTime: {
        const QString text = value.toString().trimmed();
        QTime t = QTime::fromString(text, "H:mm");
        if (!t.isValid())
            t = QTime::fromString(text, "HH:mm:ss");
        return t.toString("HH:mm:ss");
    }
    case QMetaType::QDate:
        if (value.metaType().id() == QMetaType::QDate)
            return value.toDate().isValid() ? value.toDate().toString(Qt::ISODate) : "0000-00-00";
        return value.toString();
    case QMetaType::QByteArray:
        return value.toByteArray().toHex();
    default:
        return value.toString();
    }
}

// All rows of a table, each as one line of shown values in the column order of columns.
QStringList rowsOf(QSqlDatabase db, const QString& table, const QStringList& columns,
                   const QList<QMetaType::Type>& kinds) {
    QStringList rows;
    QSqlQuery q(db);
    // Numbers come back in the driver's text form rather than through double, so decimals are
    // compared as stored.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(QString("SELECT * FROM `%1`").arg(table)))
        qFatal("%s", qPrintable(q.lastError().text()));
    while (q.next()) {
        QStringList values;
        // Values are fetched by column name, so the same names read the old and the converted
        // table even if the column order changed.
        for (int i = 0; i < columns.size(); ++i)
            values << shown(q.value(columns[i]), kinds[i]);
        rows << values.join(" | ");
    }
    // Sorting lets two reads compare without an ORDER BY and regardless of row order.
    rows.sort();
    return rows;
}

struct Content {
    // rows holds, per table, the sorted lines that rowsOf returns.
    QMap<QString, QStringList> columns; // per table, the old table's columns
    QMap<QString, QStringList> rows;
};

// With typesFrom, the column names are the ones recorded in an earlier Content, so after the
// take-over only the old columns are read and added columns are left out. Kinds come from
// information_schema of typesDb when it is valid, else of db. A column missing from that layout
// falls back to text.
Content contentOf(QSqlDatabase db, const QStringList& tables, const Content* typesFrom = nullptr,
                  QSqlDatabase typesDb = {}) {
    Content c;
    for (const QString& t : tables) {
        QSqlQuery q(db);
        q.exec(QString("SELECT * FROM `%1` LIMIT 0").arg(t));
        QStringList names;
        for (int i = 0; i < q.record().count(); ++i)
            names << q.record().fieldName(i);
        if (typesFrom)
            names = typesFrom->columns.value(t);
        // Kinds come from the current layout, so both sides are read the same way.
        QSqlQuery typed(typesDb.isValid() ? typesDb : db);
        typed.prepare("SELECT COLUMN_NAME, DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                      "DATABASE() AND TABLE_NAME = ?");
        typed.addBindValue(t);
        typed.exec();
        QMap<QString, QMetaType::Type> kindOf;
        while (typed.next()) {
            const QString type = typed.value(1).toString();
            // int and decimal both map to Double so 7 and 7.00 show alike; any type ending in blob
            // maps to bytes, everything else to text.
            kindOf[typed.value(0).toString()] = type == "int" || type == "decimal" ? QMetaType::Double
                                                : type == "date"                   ? QMetaType::QDate
                                                : type == "time"                   ? QMetaType::QTime
                                                : type.endsWith("blob")            ? QMetaType::QByteArray
                                                                                   : QMetaType::QString;
        }
        QList<QMetaType::Type> kinds;
        for (const QString& n : names)
            kinds << kindOf.value(n, QMetaType::QString);
        c.columns[t] = names;
        c.rows[t] = rowsOf(db, t, names, kinds);
    }
    return c;
}

} // namespace

class TestTakeOver : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Every modal window is answered with Rejected, so no test waits on a dialog; cleanup
        // removes the hook.
        TalwenWindow::setModalHook([](TalwenWindow*) { return int(QDialog::Rejected); });
    }
    void cleanup() { TalwenWindow::setModalHook({}); }

    // Each row names one table and its exact change list in order; the last row expects a table
    // the old database lacks to appear with a single entry.
    void dryRunListsTheChangesAndChangesNothing_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("families") << "header_kk"
                                  << QStringList{
                                         "MyISAM -> InnoDB",
                                         "teks latin1 -> utf8mb4",
                                         "kolom nik: varchar(12) -> varchar(20)",
                                         "kolom nama_kk: varchar(40) -> varchar(100)",
                                         "kolom alamat: varchar(100) -> varchar(255)",
                                         "kolom sekpel: varchar(2) -> int(11), 1 nilai kosong menjadi NULL",
                                         "kolom foto: blob -> longblob",
                                         "kolom username: varchar(30) -> varchar(50)",
                                         "kunci utama (nik)",
                                         "indeks ix_header_kk_nama (nama_kk)",
                                         "indeks ix_header_kk_sekpel (sekpel)"};
        QTest::newRow("users") << "user"
                               << QStringList{"MyISAM -> InnoDB",
                                              "teks latin1 -> utf8mb4",
                                              "kolom nama: varchar(40) -> varchar(100)",
                                              "kolom username: varchar(30) -> varchar(50)",
                                              "kolom pswd: varchar(8) -> varchar(255)",
                                              "kunci utama (username)",
                                              "indeks ix_user_kategori (id_kategori)"};
        QTest::newRow("text dates") << "registrasi"
                                    << QStringList{"MyISAM -> InnoDB",
                                                   "teks latin1 -> utf8mb4",
                                                   "kolom no_reg: varchar(20) -> varchar(30)",
                                                   "kolom tgl_reg: varchar(10) -> date",
                                                   "kolom nik: varchar(12) -> varchar(20)",
                                                   "kolom nij: varchar(15) -> varchar(20)",
                                                   "kunci utama (no_reg)",
                                                   "indeks ix_registrasi_nij (nij)",
                                                   "indeks ix_registrasi_nik (nik)"};
        QTest::newRow("missing table") << "majelis_group_temp2" << QStringList{"tabel baru (kosong)"};
    }
    // inspect must find no blockers in the plain fixtures, plan the database charset change, and
    // leave the snapshot as it was. The extra checks cover a text column turning into a number, an
    // added decimal column and a key column gaining auto_increment.
    void dryRunListsTheChangesAndChangesNothing() {
        QFETCH(QString, table);
        QFETCH(QStringList, changes);
        OldDatabase old(Plain);
        QVERIFY(TakeOver::needed(old.db()));
        const QStringList before = old.snapshot();
        TakeOver::Plan plan;
        QString error;
        QVERIFY2(TakeOver::inspect(old.db(), &plan, &error), qPrintable(error));
        QVERIFY2(plan.blockers.isEmpty(), qPrintable(plan.text()));
        QVERIFY(plan.changeDatabaseCharset);
        const TakeOver::TablePlan* t = planOf(plan, table);
        QVERIFY(t);
        QCOMPARE(t->changes, changes);
        // Only new and added columns: numbers that were text, the amount that was a whole number.
        QVERIFY(
            planOf(plan, "ibadah_minggu")
                ->changes.contains("kolom jml_jemaat: varchar(5) -> int(11), 1 nilai kosong menjadi NULL"));
        QVERIFY(planOf(plan, "ibadah_minggu")->changes.contains("kolom baru kantong_lainlain decimal(18,2)"));
        QVERIFY(planOf(plan, "detail_kk")->changes.contains("kolom id: int(11) -> int(11) auto_increment"));
        QVERIFY(plan.text().contains("Penghalang: tidak ada."));
        QCOMPARE(old.snapshot(), before);
    }

    // connectTo must refuse with exactly TakeOver::refusalText, which names the check command, and
    // must write nothing.
    void programRefusesTheOldDatabaseAtConnect() {
        OldDatabase old(Plain);
        const QStringList before = old.snapshot();
        TDM dm;
        QString error;
        QVERIFY(!dm.connectTo(old.settings(), &error));
        QCOMPARE(error, TakeOver::refusalText());
        QVERIFY(error.contains("\"talwen-admin init-db --check\""));
        QCOMPARE(old.snapshot(), before);

        // The login window says so and stays where it is.
        TDM* previous = DM;
        DM = &dm;
        TFLogin* login = single<TFLogin>();
        // The connector hands the login window the old database's settings instead of loading
        // them.
        login->setConnector([settings = old.settings()](ConnectionSettings* out, QString*) {
            *out = settings;
            return true;
        });
        MsgRecorder messages;
        int menuShown = 0;
        TalwenWindow::setModalHook([&](TalwenWindow* w) {
            menuShown += qobject_cast<TFMenu*>(w) ? 1 : 0;
            return int(QDialog::Rejected);
        });
        login->showModal();
        login->waitForConnection();
        // The refusal must be the one message recorded once the connection attempt is over.
        QCOMPARE(messages.texts(), QStringList{TakeOver::refusalText()});
        login->Edit1->setText("admin");
        login->Edit2->setText("rahasia");
        // Logging in must then open no menu window, as counted by the hook, and dm must stay
        // unconnected.
        login->SpeedButton1Click();
        QCOMPARE(menuShown, 0);
        QVERIFY(!dm.connected());
        // The connector and the global DM are put back so later tests do not reach this database.
        login->setConnector({});
        DM = previous;
        QCOMPARE(old.snapshot(), before);
    }

    // Every old table is read before and after the take-over with kinds from a current schema in a
    // separate TestDatabase, so values compare across type changes. The dump must exist at the
    // requested path and hold the data and engine of the database before the change. The result
    // must be all InnoDB with utf8mb4_unicode_ci at version 1, reach latestVersion through
    // Schema::ensure, and then hold the same tables as the current schema.
    void takeOverKeepsEveryValueAndOldSecretsWork() {
        OldDatabase old(Plain);
        const QStringList oldTables = old.tables();
        // Read before with the types the converted tables will have: build those types from a
        // current schema next to it.
        TestDatabase current;
        const Content before = contentOf(old.db(), oldTables, nullptr, current.dm()->database());

        QTemporaryDir dir;
        TakeOver::Result result;
        QString error;
        QVERIFY2(old.takeOver(dir, "before.sql", &result, &error), qPrintable(error));
        QCOMPARE(result.dumpFile, dir.filePath("before.sql"));
        QFile dump(result.dumpFile);
        QVERIFY(dump.open(QIODevice::ReadOnly));
        const QByteArray dumped = dump.readAll();
        QVERIFY(dumped.contains("INSERT INTO `detail_kk`"));
        QVERIFY(dumped.contains("ENGINE=MyISAM")); // the dump is of the database before the change
        QVERIFY(dumped.contains("JOS\xC3\x89  M\xC3\x9CLLER"));

        // Every table of the old database has the same rows and values.
        const Content after = contentOf(old.db(), oldTables, &before, current.dm()->database());
        for (const QString& t : oldTables)
            QCOMPARE(after.rows.value(t), before.rows.value(t));
        QCOMPARE(old.scalar("SELECT nama_gabung FROM detail_kk WHERE id = 1").toString(),
                 QString("JOSÉ  MÜLLER"));
        QCOMPARE(old.scalar("SELECT alamat FROM gereja").toString(),
                 QString("Jl. Bogor/Sumba No. 5, Kalindra"));
        QCOMPARE(old.scalar("SELECT sekpel FROM detail_kk WHERE id = 3").toInt(), 7);

        // The current layout: InnoDB, utf8mb4, keys, every table, the version.
        QCOMPARE(
            old.scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                       "(ENGINE <> 'InnoDB' OR TABLE_COLLATION <> 'utf8mb4_unicode_ci')")
                .toInt(),
            0);
        // The take-over ends at the first version; the usual upgrade then brings the rest.
        QCOMPARE(Schema::storedVersion(old.db()), 1);
        QString upgradeError;
        QVERIFY2(Schema::ensure(old.db(), &upgradeError), qPrintable(upgradeError));
        QCOMPARE(Schema::storedVersion(old.db()), Schema::latestVersion());
        QStringList expected = current.dm()->database().tables();
        QStringList actual = old.tables();
        expected.sort();
        actual.sort();
        QCOMPARE(actual, expected);
        QVERIFY(!TakeOver::needed(old.db()));
        QSqlQuery dup(old.db());
        QVERIFY(!dup.exec("INSERT INTO header_kk (nik) VALUES ('NK-10001')")); // the key holds now
        // The fixed rows of a table that was already there are the congregation's own.
        QCOMPARE(old.scalar("SELECT COUNT(*) FROM hak_akses").toInt(), 7);
        QCOMPARE(old.scalar("SELECT COUNT(*) FROM majelis_group_temp2").toInt(), 0);

        // The program works on it, and the old secrets still open it, once, then hashed.
        TDM dm;
        QVERIFY2(dm.connectTo(old.settings(), &error), qPrintable(error));
        TDM* previous = DM;
        DM = &dm;
        TFLogin* login = single<TFLogin>();
        login->setConnector({});
        login->showModal();
        int menuShown = 0;
        TalwenWindow::setModalHook([&](TalwenWindow* w) {
            menuShown += qobject_cast<TFMenu*>(w) ? 1 : 0;
            return int(QDialog::Rejected);
        });
        MsgRecorder messages;
        // A password stored the old way must log in and reach the menu, and is then stored as a
        // hash.
        login->Edit1->setText("jose");
        login->Edit2->setText("pässwd");
        login->SpeedButton1Click();
        QCOMPARE(menuShown, 1);
        QVERIFY(Passwords::isHash(old.scalar("SELECT pswd FROM `user` WHERE username = 'jose'").toString()));

        QVERIFY(ElderPin::verify("MJ-10001-1", "pin1234"));
        QVERIFY(
            Passwords::isHash(old.scalar("SELECT pswd FROM majelis WHERE nimp = 'MJ-10001-1'").toString()));
        // The PIN is checked again after its hash is stored, so it must work in both forms, and a
        // wrong PIN must still fail.
        QVERIFY(ElderPin::verify("MJ-10001-1", "pin1234"));
        QVERIFY(!ElderPin::verify("MJ-10001-1", "12345"));
        DM = previous;
    }

    // With the duplicate fixtures, run must refuse and report every blocker in this order with its
    // table, column, problem and offending rows, write no dump and change nothing, so needed stays
    // true.
    void duplicatesAreRefusedAndNothingChanges() {
        OldDatabase old(WithDuplicates);
        const QStringList before = old.snapshot();
        QTemporaryDir dir;
        TakeOver::Result result;
        QString error;
        QVERIFY(!old.takeOver(dir, "before.sql", &result, &error));
        QVERIFY(error.contains("penghalang"));

        QStringList found;
        for (const TakeOver::Blocker& b : result.plan.blockers)
            found << b.table + "." + b.column + ": " + b.problem + " " + b.rows.join(" ; ");
        const QStringList expected = {
            "check_update_pelkat.tgl: tanggal tidak mungkin (1 baris) \"2021-02-31\"",
            "header_kk.nik: nomor ganda (1 nomor) \"NK-10003\": 2 baris (KELUARGA 3; KELUARGA GANDA)",
            "detail_kk.nij: nomor ganda (1 nomor) \"NJ-10005.10000\": 2 baris (ANGGOTA GANDA; ANGGOTA5  "
            "SIMANJUNTAK)",
            "registrasi.tgl_reg: tanggal tidak mungkin (1 baris) no_reg REG-10001-01032015: \"2019-02-30\"",
            "registrasi.no_reg: nomor ganda (1 nomor) \"REG-10001-01032015\": 2 baris (2015-03-01; "
            "2019-02-30)",
            "ibadah_minggu.jml_jemaat: bukan bilangan bulat (1 baris) kode IM-19022023-10007: \"abc\"",
            "ibadah_minggu.kode: nomor ganda (1 nomor) \"IM-29012023-10004\": 2 baris (2023-01-29; "
            "2023-01-29)",
            "mpag.no_kwitansi: nomor ganda (1 nomor) \"1000001/MPAG-MRV/2024/01-02-2024\": 2 baris "
            "(2024-02-02; "
            "2024-03-01)",
        };
        QCOMPARE(found, expected);
        QCOMPARE(old.snapshot(), before);
        QVERIFY(!QFile::exists(dir.filePath("before.sql")));
        QVERIFY(TakeOver::needed(old.db()));
    }

    // Plain fixtures expect exit code 0 from both commands; the duplicates expect 3 from both,
    // each with a fragment the output must contain.
    void commandLine_data() {
        QTest::addColumn<QStringList>("fixtures");
        QTest::addColumn<int>("checkCode");
        QTest::addColumn<QString>("checkSays");
        QTest::addColumn<int>("takeOverCode");
        QTest::addColumn<QString>("takeOverSays");
        QTest::newRow("plain") << Plain << 0 << "Penghalang: tidak ada." << 0 << "Salinan sebelum diubah: ";
        QTest::newRow("duplicates") << WithDuplicates << 3 << "nomor ganda" << 3 << "tidak ada yang diubah";
    }
    void commandLine() {
        QFETCH(QStringList, fixtures);
        QFETCH(int, checkCode);
        QFETCH(QString, checkSays);
        QFETCH(int, takeOverCode);
        QFETCH(QString, takeOverSays);
        OldDatabase old(fixtures);
        const QStringList before = old.snapshot();
        QTemporaryDir dir;
        const QString dumpFile = dir.filePath("before.sql");
        // Runs the binary given by TALWEN_ADMIN with the old database's settings and collects what
        // it printed in said.
        auto admin = [&](const QStringList& args, QString* said) {
            return runAdmin(TALWEN_ADMIN, old.settings(), args, {}, said);
        };
        QString said;
        // What the command said goes with every failure: an unexpected exit code tells little alone.
        const auto expect = [&](int code, int wanted) {
            return code == wanted
                       ? QString()
                       : QStringLiteral("exit code %1, expected %2:\n%3").arg(code).arg(wanted).arg(said);
        };
        QString failure = expect(admin({"init-db", "--check"}, &said), checkCode);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(said.contains(checkSays), qPrintable(said));
        QCOMPARE(old.snapshot(), before);

        failure = expect(admin({"init-db", "--dump", dumpFile}, &said), takeOverCode);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(said.contains(takeOverSays), qPrintable(said));
        // The dump exists only after a successful take-over, and only then does needed turn false.
        QCOMPARE(QFile::exists(dumpFile), takeOverCode == 0);
        QCOMPARE(TakeOver::needed(old.db()), takeOverCode != 0);
        if (takeOverCode == 0) {
            QVERIFY(said.contains("Salinan sebelum diubah: " + dumpFile));
            // A second check after success must report that nothing is left to take over.
            failure = expect(admin({"init-db", "--check"}, &said), 0);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QVERIFY2(said.contains("tidak ada yang perlu diambil alih"), qPrintable(said));
        } else {
            QCOMPARE(old.snapshot(), before);
        }
    }

    // A dump path in a folder that does not exist makes the dump fail; run must stop before any
    // change and say so in its error.
    void failedDumpChangesNothing() {
        OldDatabase old(Plain);
        const QStringList before = old.snapshot();
        QTemporaryDir dir;
        TakeOver::Result result;
        QString error;
        QVERIFY(!old.takeOver(dir, "no-such-folder/before.sql", &result, &error));
        QVERIFY2(error.contains("Salinan database tidak dapat ditulis") &&
                     error.contains("Tidak ada yang diubah"),
                 qPrintable(error));
        QCOMPARE(old.snapshot(), before);
    }

    // A second run on a converted database must find nothing to do, write no second dump and leave
    // the snapshot equal to the one after the first run.
    void secondTakeOverChangesNothing() {
        OldDatabase old(Plain);
        QTemporaryDir dir;
        TakeOver::Result result;
        QString error;
        QVERIFY2(old.takeOver(dir, "first.sql", &result, &error), qPrintable(error));
        const QStringList after = old.snapshot();

        TakeOver::Result again;
        QVERIFY2(old.takeOver(dir, "second.sql", &again, &error), qPrintable(error));
        QVERIFY2(!again.plan.anythingToDo(), qPrintable(again.plan.text()));
        QVERIFY(again.plan.text().contains("tidak ada yang perlu diambil alih"));
        QVERIFY(!QFile::exists(dir.filePath("second.sql")));
        QCOMPARE(old.snapshot(), after);
    }
};

QTEST_MAIN(TestTakeOver)
#include "tst_takeover.moc"
