/*
 * Checks that the admin tool's stress checker catches planted faults. Each data row first makes a
 * small stress run with two workers and the keep flag, and reads from that run's output where the
 * database and the result files were kept. It then connects to that database and runs the row's
 * statements in order to plant one fault. Last, it runs the `stress-check` command on the database
 * and result files. With nothing planted the checker must succeed; otherwise it must exit with 1
 * and print exactly one `[FAILED]` line naming the expected check. `KeptRun` owns the kept
 * database and directory and removes both when the row's case ends.
 */
#include "data/dm.h"
#include "support/testdb.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

// The outcome of one run of the admin tool: `exitCode` stays -1 when the process did not finish in
// time, and `lines` holds standard output split at newlines with empty lines dropped.
struct Run {
    int exitCode = -1;
    QStringList lines;
    // `value()` gives an empty string when there are no lines, so callers can test `startsWith` on
    // a run that printed nothing.
    QString last() const { return lines.value(lines.size() - 1); }
};

// Runs the admin executable named by `TALWEN_ADMIN` and waits up to 300000 ms, which is five
// minutes. On a timeout it returns at once with exit code -1 and no lines. Standard error is read
// only to put it into the warning after a non-zero exit.
Run admin(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(TALWEN_ADMIN), args);
    Run run;
    if (!p.waitForFinished(300000))
        return run;
    run.exitCode = p.exitCode();
    run.lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (run.exitCode != 0)
        qWarning().noquote() << run.lines.join(QLatin1Char('\n')) << p.readAllStandardError();
    return run;
}

// A small stress run whose database and result files stay for the checker.
struct KeptRun {
    QString database;
    QString results;
    std::unique_ptr<TDM> dm;

    // Any failure leaves `dm` null, so `ready()` reports false. A run that is not OK returns
    // before parsing, so `database` and `results` stay empty and the destructor has nothing to
    // remove.
    KeptRun() {
        const Run run = admin({"stress", "--workers", "2", "--saves", "18", "--keep"});
        if (run.exitCode != 0 || !run.last().startsWith(QLatin1String("stress: OK")))
            return;
        // When several lines match, the last one wins.
        for (const QString& line : run.lines) {
            const auto m =
                QRegularExpression("^stress: kept database (\\S+) and results (\\S+)$").match(line);
            if (m.hasMatch()) {
                database = m.captured(1);
                results = m.captured(2);
            }
        }
        // If the stress run never printed where it kept its files, there is nothing to connect to.
        if (database.isEmpty())
            return;
        dm = std::make_unique<TDM>();
        // If the connection fails, `dm` is reset but `results` stays set, so the destructor still
        // removes the directory; the database is not dropped because that needs `dm`.
        if (!dm->connectTo(TestDatabase::serverSettings(database)))
            dm.reset();
    }
    // The database is dropped over the object's own connection, and the result directory is
    // removed on its own, even when the drop was not possible.
    ~KeptRun() {
        if (dm)
            dm->execDirect(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
        if (!results.isEmpty())
            QDir(results).removeRecursively();
    }
    bool ready() const { return dm != nullptr; }
    // Needs `ready()` to be true, because it uses `dm` without a check. A failing statement is
    // logged together with the server's error text.
    bool exec(const QString& statement) const {
        QSqlQuery q(dm->database());
        if (q.exec(statement))
            return true;
        qWarning() << statement << q.lastError().text();
        return false;
    }
};

} // namespace

// The checker of the stress run passes a database that holds what the workstations saved, and
// fails, naming the check, once a single fault is planted into it.
class TestStressCheck : public QObject {
    Q_OBJECT

private slots:
    // `plant` is a list of statements run in order, and `failedCheck` is text that the single
    // `[FAILED]` line must contain; an empty `failedCheck` means the check must pass.
    void checkerFindsPlantedFaults_data() {
        QTest::addColumn<QStringList>("plant");
        QTest::addColumn<QString>("failedCheck");
        QTest::newRow("nothing planted") << QStringList{} << QString();
        // Takes the first seven characters of an existing receipt number and adds another suffix,
        // so one counter appears on two receipts. The total of 0 with no lines keeps that
        // receipt's sum consistent.
        QTest::newRow("a receipt counter given twice")
            << QStringList{"INSERT INTO mpag(no_kwitansi,periode,tgl_bayar,total_nominal,username) SELECT "
                           "CONCAT(LEFT(no_kwitansi,7),'/MPAG-MRV/2030-2031/"
                           "01012030'),'2030-2031',tgl_bayar,0,"
                           "'kasir' FROM mpag LIMIT 1"}
            << "no duplicate key in any numbered series";
        QTest::newRow("a receipt line without its receipt")
            << QStringList{"INSERT INTO mpag_detail(no_kwitansi,nij,nominal) VALUES "
                           "('9999999/HILANG','NJ-1',5)"}
            << "every detail row with its master";
        // Moves one line from an attestation made by workstation `stress-w00` into one made by
        // `stress-w01`.
        QTest::newRow("a follower moved into another workstation's attestation")
            << QStringList{"UPDATE attestasi_detail SET no_att=(SELECT no_att FROM attestasi WHERE username="
                           "'stress-w01' LIMIT 1) WHERE no_att=(SELECT no_att FROM attestasi WHERE username="
                           "'stress-w00' LIMIT 1) LIMIT 1"}
            << "every record holds exactly its own workstation's lines";
        QTest::newRow("a total that is not the sum of its lines")
            << QStringList{"UPDATE mpag SET total_nominal=total_nominal+1 LIMIT 1"}
            << "every total equals the sum of its lines";
        // The lines are deleted before their master, so no orphaned detail row is left behind to
        // trip the master check as well.
        QTest::newRow("a lost Sunday record")
            << QStringList{"DELETE FROM ibadah_minggu_detail WHERE kode=(SELECT MIN(kode) FROM "
                           "ibadah_minggu)",
                           "DELETE FROM ibadah_minggu ORDER BY kode LIMIT 1"}
            << "every save present exactly once";
        QTest::newRow("a baptism stored twice")
            << QStringList{"INSERT INTO daftar_baptis(no_reg,nama_baptis,username) SELECT "
                           "'99999/01012030/BPT',nama_baptis,username FROM daftar_baptis LIMIT 1"}
            << "every save present exactly once";
    }
    // Each row builds its own `KeptRun`, so every row starts from a fresh stress run and planted
    // faults never build up across rows.
    void checkerFindsPlantedFaults() {
        QFETCH(QStringList, plant);
        QFETCH(QString, failedCheck);
        KeptRun kept;
        QVERIFY(kept.ready());
        for (const QString& statement : plant)
            QVERIFY(kept.exec(statement));
        const Run check = admin({"stress-check", kept.database, kept.results});
        if (failedCheck.isEmpty()) {
            QCOMPARE(check.exitCode, 0);
            QVERIFY2(check.last().startsWith("stress: OK"), qPrintable(check.last()));
            return;
        }
        QCOMPARE(check.exitCode, 1);
        QVERIFY2(check.last().startsWith("stress: FAILED"), qPrintable(check.last()));
        // `filter` matches the text anywhere in a line, so exactly one line may carry the failure
        // marker.
        const QStringList failed = check.lines.filter("[FAILED]");
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed[0].contains(failedCheck), qPrintable(failed[0]));
    }
};

// A core application only, with no widgets.
QTEST_GUILESS_MAIN(TestStressCheck)
#include "tst_stress_check.moc"
