/*
 * Tests the database backup window and the talwen-admin command line against a test server: the
 * window's file chooser, progress display and messages, dumps that fail without touching an
 * earlier file, restores compared table by table, and the rule that the password never reaches a
 * command line. Each test builds its own TestDatabase. Window tests drive TFBackupDB through
 * FormActivate and button clicks, with MsgRecorder catching message boxes and file-dialog hooks
 * answering the chooser. The helpers share DM->Q1, so each call replaces that query's previous
 * result and they must run one after another.
 */
#include "admin/backupdb.h"
#include "data/databasedump.h"
#include "data/dm.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

// Fills a test database with rows of several kinds: text with quotes and non-ASCII letters,
// dates, NULLs and a photo blob.
void fillSample(const TestDatabase& db) {
    // The doubled single quote stores one apostrophe, so the dump has to escape quotes correctly
    // for the round trip to match.
    db.exec("INSERT INTO gereja(nama_gereja,alamat) VALUES ('GEREJA ORNA','Jl. O''Neil 5, Kalindra')");
    // One theme carries double quotes, an en dash and a NULL flag, the other a filled flag, so
    // text, NULL and set values all go through the checksum comparison.
    db.exec(
        "INSERT INTO tema_tahunan(periode,tema,aktif,username) VALUES "
        "('2023-2024','Kasih yang \"Sejati\" – Roma 12',NULL,'admin'),('2024-2025','Setia','Ya','admin')");
    // A name with a non-ASCII letter checks that the character set survives the dump and the
    // restore.
    db.exec(
        "INSERT INTO header_kk(nik,nama_kk,tgl_input_daftar) VALUES ('NK-10000','ÖSTERLING','1899-12-30'),"
        "('NK-10001','BUDI','2024-12-09')");
    // 24 hex digits repeated 2000 times make 48,000 digits, which UNHEX turns into a 24,000-byte
    // blob; foto_nikah stays NULL beside it.
    db.exec("INSERT INTO foto_default(foto,foto_nikah) VALUES "
            "(UNHEX(REPEAT('FFD8FFE000104A4649460001',2000)),NULL)");
    db.exec("INSERT INTO hak_akses(id_kategori,menu) VALUES ('30','Warga Jemaat')");
}

// Returns the database's ordinary tables in alphabetical order, leaving views out, so two
// databases can be compared name by name.
QStringList baseTables(const QString& database) {
    DM->Q1->setSql({"select table_name from information_schema.tables",
                    "where table_schema=:db and table_type='BASE TABLE' order by table_name"});
    DM->Q1->setText("db", database);
    DM->Q1->open();
    QStringList names;
    for (int row = 0; row < DM->Q1->recordCount(); ++row)
        names << DM->Q1->value(row, 0).toString();
    return names;
}

// Row count and content checksum of a table.
QString fingerprint(const QString& database, const QString& table) {
    // CHECKSUM TABLE returns the table name in column 0 and the checksum in column 1, which is why
    // value(0, 1) is read; EXTENDED makes the server read every row.
    DM->Q1->setSql({QString("checksum table `%1`.`%2` extended").arg(database, table)});
    DM->Q1->open();
    const QString sum = DM->Q1->value(0, 1).toString();
    // The result reads "checksum/count", so a difference in either the content or the number of
    // rows changes it.
    return sum + "/" + DM->scalar(QString("SELECT COUNT(*) FROM `%1`.`%2`").arg(database, table)).toString();
}

// Every table of a database with its row count and content checksum.
QStringList fingerprints(const QString& database) {
    QStringList all;
    // Each entry is "table=checksum/count", so comparing two such lists checks table names, their
    // order, contents and sizes at once.
    for (const QString& table : baseTables(database))
        all << table + "=" + fingerprint(database, table);
    return all;
}

// Runs talwen-admin in a folder against a database of the test server; returns its exit code
// and puts what it said into *said.
int admin(const ConnectionSettings& s, const QStringList& args, const QString& folder, QString* said) {
    return runAdmin(TALWEN_ADMIN, s, args, folder, said);
}

} // namespace

class TestAdminBackup : public QObject {
    Q_OBJECT
private slots:
    void proposedFileName() {
        // The name is "BackupTalwen" followed by day, month and two-digit year, each zero-padded
        // to two digits, as the one-digit month in the second case shows.
        QCOMPARE(TFBackupDB::proposedFileName(QDate(2024, 12, 9)), QString("BackupTalwen091224"));
        QCOMPARE(TFBackupDB::proposedFileName(QDate(2031, 1, 28)), QString("BackupTalwen280131"));
    }

    void backupRestoresIntoAnEmptyDatabase() {
        TestDatabase db;
        fillSample(db);
        QTemporaryDir dir;
        MsgRecorder messages;
        TFBackupDB w;
        w.show();
        w.FormActivate();
        // After activation the empty box holds the text "Lokasi Backup"; later checks use it to
        // see that no target is set.
        QCOMPARE(w.Edit1->text(), QString("Lokasi Backup"));

        // The chooser proposes today's name; a name typed without extension gets ".sql".
        QString proposed;
        // The hook records the name the chooser proposes and answers with a path that has no
        // extension.
        FileDialogs::setHook([&](FileDialogs::Kind, const QString& name) {
            proposed = name;
            return dir.filePath("cadangan");
        });
        w.SpeedButton1->click();
        // Cleared at once, because the lambda captures local variables by reference and must not
        // answer any later dialog.
        FileDialogs::setHook({});
        QCOMPARE(QFileInfo(proposed).fileName(), TFBackupDB::proposedFileName(QDate::currentDate()));
        const QString target = dir.filePath("cadangan.sql");
        QCOMPARE(w.Edit1->text(), target);

        // While the dump runs the window shows its progress and takes no second start.
        bool sawProgress = false;
        // The progress signal fires while the dump runs, so the lambda samples the window mid-run:
        // bar visible and start button disabled.
        connect(w.findChild<DatabaseDump*>(), &DatabaseDump::progress, this,
                [&] { sawProgress = !w.ProgressBar1->isHidden() && !w.SpeedButton6->isEnabled(); });
        const QByteArray searchPath = qgetenv("PATH");
        w.SpeedButton6->click();
        QCOMPARE(messages.texts(), QStringList{"Database Berhasil di backup"});
        QCOMPARE(qgetenv("PATH"), searchPath); // the program's own search path is left alone
        QVERIFY(sawProgress);
        QVERIFY(w.ProgressBar1->isHidden());
        QVERIFY(w.SpeedButton6->isEnabled());
        // After a successful backup the box goes back to its placeholder text.
        QCOMPARE(w.Edit1->text(), QString("Lokasi Backup"));
        const QByteArray dump = fileBytes(target);
        QVERIFY(dump.contains("CREATE TABLE `gereja`"));
        QVERIFY(!dump.contains("CREATE DATABASE")); // restorable under any name

        // The copy is created empty with utf8mb4, so the non-ASCII and dash characters can be
        // stored the way the source holds them.
        const QString copy = db.settings().database + "_r";
        db.exec(QString("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(copy));
        ConnectionSettings into = db.settings();
        into.database = copy;
        DatabaseRestore load;
        const bool restored = load.run(into, target);
        const QString error = load.errorText();
        // Every result is collected before the copy is dropped, because a failing QVERIFY returns
        // from the test and would otherwise leave the copy behind.
        const QStringList original = baseTables(db.settings().database);
        const QStringList copied = baseTables(copy);
        QStringList differing;
        for (const QString& table : original)
            if (fingerprint(db.settings().database, table) != fingerprint(copy, table))
                differing << table;
        db.exec(QString("DROP DATABASE `%1`").arg(copy));
        QVERIFY2(restored, qPrintable(error));
        QVERIFY(original.contains("foto_default"));
        QCOMPARE(copied, original);
        QCOMPARE(differing, QStringList());
    }

    void failedBackupsReportFailure_data() {
        QTest::addColumn<QString>("target");
        // "%1" is replaced with the temporary folder below; the row without it is used as written.
        QTest::newRow("directory missing") << "%1/hilang/backup.sql";
        // A path under /proc, where no ordinary file can be created.
        QTest::newRow("not writable") << "/proc/talwen-backup.sql";
        // The target name belongs to a folder created in every run of this test.
        QTest::newRow("a directory of that name") << "%1/folder.sql";
    }
    void failedBackupsReportFailure() {
        QFETCH(QString, target);
        TestDatabase db;
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder.sql"));
        target = target.contains("%1") ? target.arg(dir.path()) : target;
        MsgRecorder messages;
        TFBackupDB w;
        w.FormActivate();
        FileDialogAnswer answer(target);
        w.SpeedButton1->click();
        QCOMPARE(w.Edit1->text(), target);
        w.SpeedButton6->click();
        // The reason stands under the message.
        QCOMPARE(messages.texts().size(), 1);
        const QString said = messages.texts().first();
        // The heading with its two line breaks is 23 characters, so a length above 25 requires at
        // least three characters of reason after it.
        QVERIFY2(said.startsWith("Backup Database Gagal\n\n") && said.size() > 25, qPrintable(said));
        // No file is left at the target; in the folder case the name still refers to the folder.
        QVERIFY(!QFileInfo(target).isFile());
        QVERIFY(w.SpeedButton6->isEnabled());
    }

    void failedDumpKeepsTheEarlierFile() {
        TestDatabase db;
        QTemporaryDir dir;
        const QString target = dir.filePath("backup.sql");
        QFile earlier(target);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("-- the backup of last week\n");
        earlier.close();

        // A server that does not answer.
        ConnectionSettings down = db.settings();
        down.port = 1;
        DatabaseDump dump;
        // The dump fails and reports a reason, and the earlier file keeps its exact bytes.
        QVERIFY(!dump.run(down, target));
        QVERIFY(!dump.errorText().isEmpty());
        QCOMPARE(fileBytes(target), QByteArray("-- the backup of last week\n"));

        // A database the account cannot read.
        ConnectionSettings missing = db.settings();
        missing.database = "no_such_database_here";
        QVERIFY(!dump.run(missing, target));
        QCOMPARE(fileBytes(target), QByteArray("-- the backup of last week\n"));

        // The same file is replaced by a good dump.
        QVERIFY2(dump.run(db.settings(), target), qPrintable(dump.errorText()));
        // "-- Dump completed" is the trailer of a finished dump; the broken file in
        // commandLineFailures imitates it.
        QVERIFY(fileBytes(target).contains("-- Dump completed"));
    }

    void missingToolReportsFailure() {
        TestDatabase db;
        QTemporaryDir dir;
        QTemporaryDir emptyPath;
        const QByteArray path = qgetenv("PATH");
        // PATH points at an empty folder so neither dump tool can be found; it is restored before
        // any check, since a failing check returns early.
        qputenv("PATH", emptyPath.path().toLocal8Bit());
        MsgRecorder messages;
        TFBackupDB w;
        w.FormActivate();
        FileDialogAnswer answer(dir.filePath("backup.sql"));
        w.SpeedButton1->click();
        w.SpeedButton6->click();
        qputenv("PATH", path);
        QCOMPARE(messages.texts(),
                 QStringList{"Backup Database Gagal\n\nmariadb-dump / mysqldump tidak ditemukan"});
        // A backup whose tool was missing leaves no file behind.
        QVERIFY(!QFileInfo::exists(dir.filePath("backup.sql")));
    }

    // The command line's backup and restore on a demo congregation: the copy matches table by
    // table, a database with data is replaced only when asked, and then only after a dump of it.
    void commandLineRoundTrip() {
        TestDatabase db;
        QTemporaryDir dir;
        QString said;
        // Fills the database with generated data for 25 families over one year, so the round trip
        // covers more than 40 tables.
        QCOMPARE(admin(db.settings(), {"demo-data", "--families", "25", "--years", "1"}, dir.path(), &said),
                 0);
        const QString file = dir.filePath("cadangan.sql");
        QElapsedTimer clock;
        clock.start();
        // The relative file name is resolved against the working folder, as the reported full path
        // shows.
        QCOMPARE(admin(db.settings(), {"backup", "cadangan.sql"}, dir.path(), &said), 0);
        QVERIFY2(said.contains("tersimpan di " + file), qPrintable(said));
        // restart returns the time of the backup and starts timing the restore.
        const qint64 backupMs = clock.restart();

        ConnectionSettings copy = db.settings();
        copy.database += "_r";
        // The test does not create the _r database before this restore; the command succeeding
        // shows the restore works on it anyway.
        const int restored = admin(copy, {"restore", file}, dir.path(), &said);
        const qint64 restoreMs = clock.elapsed();
        qInfo("round trip of %lld KB: backup %lld ms, restore %lld ms", QFileInfo(file).size() / 1024,
              backupMs, restoreMs);
        const QStringList original = fingerprints(db.settings().database);
        const QStringList first = fingerprints(copy.database);

        // Again over the copy, which now holds data: refused, nothing changed.
        db.exec(QString("INSERT INTO `%1`.gereja(nama_gereja) VALUES ('SESUDAH BACKUP')").arg(copy.database));
        const QStringList changed = fingerprints(copy.database);
        // Exit code 3 marks the refusal; afterRefusal must equal changed, proving nothing was
        // written.
        const int refused = admin(copy, {"restore", file}, dir.path(), &said);
        const QString refusal = said;
        const QStringList afterRefusal = fingerprints(copy.database);

        // With --force: the copy is dumped first, a table the backup lacks goes, the rest matches.
        db.exec(QString("CREATE TABLE `%1`.catatan_lain (x INT)").arg(copy.database));
        const int forced = admin(copy, {"restore", file, "--force"}, dir.path(), &said);
        const QString forcedSaid = said;
        const QStringList second = fingerprints(copy.database);
        // Dropped before the checks, for the same reason as in the window test.
        db.exec(QString("DROP DATABASE `%1`").arg(copy.database));

        QCOMPARE(restored, 0);
        QVERIFY(original.size() > 40);
        QVERIFY(db.count("detail_kk") > 25);
        QCOMPARE(first, original);
        QCOMPARE(refused, 3);
        QVERIFY2(refusal.contains("sudah berisi data") && refusal.contains("--force"), qPrintable(refusal));
        QCOMPARE(afterRefusal, changed);
        QCOMPARE(forced, 0);
        QCOMPARE(second, original);
        // Exactly one safety dump of the copy is written before the forced restore, its path is
        // reported, and it holds both the extra row and the extra table.
        const QStringList safety = QDir(dir.path()).entryList({"talwen-sebelum-restore-*.sql"});
        QCOMPARE(safety.size(), 1);
        QVERIFY(forcedSaid.contains(dir.filePath(safety.first())));
        const QByteArray kept = fileBytes(dir.filePath(safety.first()));
        QVERIFY(kept.contains("SESUDAH BACKUP") && kept.contains("CREATE TABLE `catatan_lain`"));
    }

    // Failures name their reason; a file that is not a complete dump changes nothing.
    void commandLineFailures_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("unchanged");
        QTest::newRow("backup into a folder that is gone")
            << QStringList{"backup", "hilang/cadangan.sql"} << "Backup Database Gagal: " << true;
        // Even with --force, an unreadable file fails before the database is touched.
        QTest::newRow("restore of a missing file")
            << QStringList{"restore", "tidak-ada.sql", "--force"} << "tidak dapat dibaca" << true;
        // Half of a good dump lacks the completion trailer and is rejected without changes.
        QTest::newRow("restore of a cut-off dump")
            << QStringList{"restore", "terpotong.sql", "--force"} << "bukan backup yang lengkap" << true;
        // This file has the trailer but invalid SQL, so it passes the completeness check and fails
        // at the server after loading starts; the database therefore changes and the safety dump
        // is checked instead.
        QTest::newRow("restore of a statement the server refuses")
            << QStringList{"restore", "rusak.sql", "--force"} << "SQL syntax" << false;
    }
    void commandLineFailures() {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        QFETCH(bool, unchanged);
        TestDatabase db;
        fillSample(db);
        QTemporaryDir dir;
        QString said;
        QCOMPARE(admin(db.settings(), {"backup", "baik.sql"}, dir.path(), &said), 0);
        const QByteArray good = fileBytes(dir.filePath("baik.sql"));
        QFile cut(dir.filePath("terpotong.sql"));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // The first half of the good dump's bytes.
        cut.write(good.left(good.size() / 2));
        cut.close();
        QFile bad(dir.filePath("rusak.sql"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("CREATE TABLE rusak (;\n-- Dump completed on 2026-01-01\n");
        bad.close();
        const QStringList before = fingerprints(db.settings().database);

        // Every failure ends with exit code 1.
        QCOMPARE(admin(db.settings(), args, dir.path(), &said), 1);
        QVERIFY2(said.contains(reason), qPrintable(said));
        // The output never contains the account's password.
        QVERIFY2(!said.contains(db.settings().password), qPrintable(said));
        if (unchanged) {
            QCOMPARE(fingerprints(db.settings().database), before);
        } else {
            // What was replaced is in the dump taken before the load.
            const QStringList safety = QDir(dir.path()).entryList({"talwen-sebelum-restore-*.sql"});
            QCOMPARE(safety.size(), 1);
            QVERIFY(fileBytes(dir.filePath(safety.first())).contains("GEREJA ORNA"));
        }
    }

    void noTargetChosen_data() {
        QTest::addColumn<bool>("focusTheBox");
        // The box still shows "Lokasi Backup" when the start button is clicked.
        QTest::newRow("placeholder shown") << false;
        QTest::newRow("box emptied by the focus") << true;
    }
    void noTargetChosen() {
        QFETCH(bool, focusTheBox);
        TestDatabase db;
        MsgRecorder messages;
        TFBackupDB w;
        w.show();
        w.FormActivate();
        if (focusTheBox) {
            // The window is made active so setFocus really gives focus; QTRY_VERIFY then waits for
            // the event loop to deliver the focus-in that empties the box.
            QApplication::setActiveWindow(&w);
            w.Edit1->setFocus();
            QTRY_VERIFY(w.Edit1->text().isEmpty());
        }
        w.SpeedButton6->click();
        QCOMPARE(messages.texts(), QStringList{"Direktori Lokasi Backup tidak ditemukan"});
        // Either way the box ends up showing the placeholder again.
        QCOMPARE(w.Edit1->text(), QString("Lokasi Backup"));
    }

    void passwordStaysOffTheCommandLine() {
        ConnectionSettings s;
        s.host = "127.0.0.1";
        s.port = 3307;
        s.user = "talwen";
        // The password holds quotes, a backslash, a space, a hash and a semicolon, all of which an
        // option file needs to escape.
        s.password = "p\"a\\s s#w'o;rd";
        s.database = "-talwen";
        const QStringList args = DatabaseDump::arguments(s, "/tmp/x.cnf");
        // --defaults-file has to come first, as the MySQL client tools read it only in that
        // position; the password is passed in that file instead of the arguments.
        QVERIFY(args.first().startsWith("--defaults-file="));
        for (const QString& a : args)
            QVERIFY2(!a.contains("s#w"), qPrintable(a));
        // "--" ends the options, so a database name starting with "-" is not read as an option.
        QCOMPARE(args.mid(args.size() - 2), QStringList({"--", "-talwen"}));

        // The tool's own option reader gives the password back unchanged.
        QTemporaryDir dir;
        QFile file(dir.filePath("opt.cnf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(DatabaseDump::optionFileText(s));
        file.close();
        QProcess reader;
        // my_print_defaults prints the [client] group as command-line options, showing how the
        // tool reads back the escaped password.
        reader.start("my_print_defaults", {"--defaults-file=" + file.fileName(), "client"});
        QVERIFY(reader.waitForFinished());
        QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(), "--password=" + s.password);
    }
};

QTEST_MAIN(TestAdminBackup)
#include "tst_admin_backup.moc"
