/*
 * Checks that the per-category summary of living members in ringkasan_pelkat stays equal to a
 * fresh GROUP BY count of the register detail_kk. Each data row seeds the same six members and
 * applies one change: an insert, an update, a delete, the daily category assignment, a take-over
 * from MyISAM or a restore through the admin tool. It then compares both counts to a worked
 * expectation. Two more writes follow, after which the two counts must still agree. A second test
 * drives the dashboard's tick by hand and checks that its pie follows a category change.
 */
#include "app/dashboard.h"
#include "app/pelkat.h"
#include "data/dm.h"
#include "data/schema.h"
#include "data/takeover.h"
#include "support/fixtures.h"
#include "support/testdb.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

using Counts = QMap<QString, int>;

// Sums the second column per upper-cased first column, so rows for 'pa' and 'PA' add into one key.
// A failing statement ends the whole run through qFatal.
Counts countsOf(const TestDatabase& db, const QString& statement) {
    Counts counts;
    QSqlQuery q(db.dm()->database());
    if (!q.exec(statement))
        qFatal("%s", qPrintable(statement));
    while (q.next())
        counts[q.value(0).toString().toUpper()] += q.value(1).toInt();
    return counts;
}

// What the summary holds, and what counting the register gives.
Counts summary(const TestDatabase& db) {
    // Zero counts are dropped because counting the register yields no group for a category without
    // living members. For example, PT is absent from both after the living-state change.
    return countsOf(db, "SELECT pelkat, jumlah FROM ringkasan_pelkat WHERE jumlah <> 0");
}

Counts counted(const TestDatabase& db) {
    return countsOf(db, "SELECT pelkat, COUNT(*) FROM detail_kk WHERE sts_hidup = 'Hidup' AND pelkat IS NOT "
                        "NULL GROUP BY pelkat");
}

// Runs talwen-admin against a database of the test server; its exit code, what it said in *said.
int admin(const ConnectionSettings& s, const QStringList& args, const QString& folder, QString* said) {
    return runAdmin(TALWEN_ADMIN, s, args, folder, said);
}

enum class Change {
    Insert,
    Category,
    LivingState,
    OtherColumn,
    Delete,
    DailyAssignment,
    TakeOver,
    Restore,
};

} // namespace

// Lets Change be used as a column type in QTest::addColumn and read back with QFETCH.
Q_DECLARE_METATYPE(Change)

class TestRingkasan : public QObject {
    Q_OBJECT
private slots:
    // The living members per category that the dashboard's pie reads stay equal to counting the
    // register, whatever changes it; after a take-over and a restore as well, and the register's
    // writes keep it so afterwards.
    void summaryEqualsCountingTheRegister_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Counts>("expected");
        // The register below: PA 2 (one written in small letters), PT 1, PKLU 1 living.
        QTest::newRow("members added")
            << Change::Insert << Counts{{"PA", 3}, {"PT", 1}, {"PKLU", 1}, {"GP", 1}};
        // NJ-1 moves from PA to PKLU and counts there. NJ-3 moves to PA but is dead, so it changes
        // nothing.
        QTest::newRow("category changed") << Change::Category << Counts{{"PA", 1}, {"PT", 1}, {"PKLU", 2}};
        QTest::newRow("died, lives again, died with another category")
            << Change::LivingState << Counts{{"PA", 1}, {"PKLU", 1}};
        // Only NJ-5's spelling changes, from 'pa' to 'PA', so the seed's counts stay.
        QTest::newRow("other column") << Change::OtherColumn << Counts{{"PA", 2}, {"PT", 1}, {"PKLU", 1}};
        // NJ-1 and NJ-2 were the living PA and PT members. NJ-3 was already dead, so PKLU keeps
        // NJ-4.
        QTest::newRow("members deleted") << Change::Delete << Counts{{"PA", 1}, {"PKLU", 1}};
        // NJ-1, a married man of 50, goes to PKB; NJ-6 without a birth date and category to PA.
        QTest::newRow("daily category assignment")
            << Change::DailyAssignment << Counts{{"PA", 2}, {"PT", 1}, {"PKB", 1}, {"PKLU", 1}};
        QTest::newRow("take-over of a register in the old table kind")
            << Change::TakeOver << Counts{{"PA", 2}, {"PT", 1}, {"PKLU", 1}};
        QTest::newRow("restore of a backup") << Change::Restore << Counts{{"PA", 2}, {"PT", 1}, {"PKLU", 1}};
    }

    void summaryEqualsCountingTheRegister() {
        QFETCH(Change, change);
        QFETCH(Counts, expected);
        TestDatabase db;
        // NJ-5's category and state are in small letters yet count as a living PA in every
        // expectation. NJ-6 has no category, so it counts only after the daily assignment.
        db.exec(
            "INSERT INTO detail_kk (nik, nij, tgl_lahir, nikah, sex, pelkat, sts_hidup) VALUES "
            "('NK-1', 'NJ-1', MAKEDATE(YEAR(CURDATE())-50, 100), 'SUDAH', 'Pria', 'PA', 'Hidup'), "
            "('NK-1', 'NJ-2', MAKEDATE(YEAR(CURDATE())-15, 100), 'BELUM', 'Wanita', 'PT', 'Hidup'), "
            "('NK-1', 'NJ-3', MAKEDATE(YEAR(CURDATE())-90, 100), 'SUDAH', 'Wanita', 'PKLU', 'Meninggal'), "
            "('NK-1', 'NJ-4', MAKEDATE(YEAR(CURDATE())-80, 100), 'SUDAH', 'Pria', 'PKLU', 'Hidup'), "
            "('NK-1', 'NJ-5', MAKEDATE(YEAR(CURDATE())-8, 100), 'BELUM', 'Pria', 'pa', 'hidup'), "
            "('NK-1', 'NJ-6', NULL, 'BELUM', 'Pria', NULL, 'Hidup')");
        QTemporaryDir dir;
        QString said;
        switch (change) {
        case Change::Insert:
            db.exec("INSERT INTO detail_kk (nij, pelkat, sts_hidup) VALUES ('NJ-7', 'PA', 'Hidup'), "
                    "('NJ-8', 'GP', 'Hidup'), ('NJ-9', 'GP', 'Attestasi')");
            break;
        case Change::Category:
            db.exec("UPDATE detail_kk SET pelkat = 'PKLU' WHERE nij = 'NJ-1'");
            db.exec("UPDATE detail_kk SET pelkat = 'PA' WHERE nij = 'NJ-3'");
            break;
        case Change::LivingState:
            db.exec("UPDATE detail_kk SET sts_hidup = 'Meninggal' WHERE nij IN ('NJ-2', 'NJ-4')");
            db.exec("UPDATE detail_kk SET sts_hidup = 'Hidup' WHERE nij = 'NJ-3'");
            db.exec("UPDATE detail_kk SET sts_hidup = 'Meninggal', pelkat = 'PKB' WHERE nij = 'NJ-1'");
            break;
        case Change::OtherColumn:
            db.exec("UPDATE detail_kk SET nama_gabung = 'NAMA BARU', pelkat = 'PA' WHERE nij IN ('NJ-1', "
                    "'NJ-5')");
            break;
        case Change::Delete:
            db.exec("DELETE FROM detail_kk WHERE nij IN ('NJ-1', 'NJ-2', 'NJ-3')");
            break;
        case Change::DailyAssignment:
            runPelkatAssignment();
            break;
        case Change::TakeOver: {
            // Puts the register back into the old table kind so that TakeOver::needed has work to
            // report. The take-over must then leave nothing further to do.
            db.exec("ALTER TABLE detail_kk ENGINE=MyISAM");
            QVERIFY(TakeOver::needed(db.dm()->database()));
            TakeOver::Options options;
            options.dumpFile = dir.filePath("sebelum.sql");
            TakeOver::Result result;
            QString error;
            QVERIFY2(TakeOver::run(db.dm()->database(), db.settings(), options, &result, &error),
                     qPrintable(error));
            QVERIFY(!TakeOver::needed(db.dm()->database()));
            break;
        }
        case Change::Restore: {
            // A backup whose summary disagrees with its register is counted afresh on restore.
            db.exec("UPDATE ringkasan_pelkat SET jumlah = 99");
            QCOMPARE(admin(db.settings(), {"backup", "cadangan.sql"}, dir.path(), &said), 0);
            db.exec("DELETE FROM detail_kk");
            QCOMPARE(
                admin(db.settings(), {"restore", dir.filePath("cadangan.sql"), "--force"}, dir.path(), &said),
                0);
            break;
        }
        }
        // Both the stored summary and the live count must equal the worked numbers, not merely
        // each other.
        QCOMPARE(summary(db), expected);
        QCOMPARE(counted(db), expected);

        // The register's writes go on keeping the summary.
        db.exec("INSERT INTO detail_kk (nij, pelkat, sts_hidup) VALUES ('NJ-20', 'PT', 'Hidup')");
        // NJ-4 is already dead or deleted in some cases, so only agreement is checked here, not
        // fixed numbers.
        db.exec("UPDATE detail_kk SET sts_hidup = 'Meninggal' WHERE nij = 'NJ-4'");
        QCOMPARE(summary(db), counted(db));
    }

    // The pie follows a change of a member's category at its next tick.
    void pieFollowsTheSummary() {
        TestDatabase db;
        db.exec("INSERT INTO detail_kk (nij, pelkat, sts_hidup) VALUES ('NJ-1', 'PA', 'Hidup'), "
                "('NJ-2', 'PA', 'Hidup'), ('NJ-3', 'PT', 'Meninggal')");
        TDashboard dashboard;
        // The dead PT member gives no slice, so PA's two living members are the whole pie.
        dashboard.Timer2Timer();
        QCOMPARE(dashboard.pieSlices(), (TDashboard::Points{{"100% PA", 2}}));
        db.exec("UPDATE detail_kk SET pelkat = 'PKLU' WHERE nij = 'NJ-2'");
        // The lambda reruns the tick on each try, for up to 5000 ms, until PA and PKLU each hold 1
        // of 2 living members, hence 50%.
        QTRY_COMPARE_WITH_TIMEOUT(
            [&] {
                dashboard.Timer2Timer();
                return dashboard.pieSlices();
            }(),
            (TDashboard::Points{{"50% PA", 1}, {"50% PKLU", 1}}), 5000);
    }
};

QTEST_MAIN(TestRingkasan)
#include "tst_ringkasan.moc"
