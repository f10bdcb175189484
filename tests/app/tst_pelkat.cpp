/*
 * Tests how members of detail_kk are given a pelkat category. pelkatFor maps age, marriage text
 * and sex to a category, or to none when the current one should stay. runPelkatAssignment applies
 * it to every member, reports progress through PelkatProgress and returns how many rows changed. A
 * failure part-way, whether from a lock timeout or a lost connection, must leave every row
 * untouched. claimDailyAssignment lets only one workstation claim a given day.
 */
#include "app/pelkat.h"
#include "data/dberror.h"
#include "data/dm.h"
#include "data/transaction.h"
#include "support/testdb.h"

#include <QThread>
#include <QtTest>
#include <atomic>

using namespace talwen;
using namespace talwen::test;

namespace {

// A member whose birth year lies `age` years before the server's current year (null: no birth date).
void addMember(const TestDatabase& db, const QString& nij, const QVariant& age, const QString& nikah,
               const QString& sex, const QString& pelkat, const QString& state = QStringLiteral("Hidup")) {
    // An age of 8 in current year Y gives MAKEDATE(Y-8, 200), day 200 of year Y-8. A null age
    // writes an unquoted NULL.
    const QString birth = age.isNull() ? QStringLiteral("NULL")
                                       : QStringLiteral("MAKEDATE(YEAR(CURDATE())-%1, 200)").arg(age.toInt());
    // Every member shares the family number 'NK-10000'; only nij tells them apart.
    db.exec(QStringLiteral("INSERT INTO detail_kk (nik, nij, tgl_lahir, nikah, sex, pelkat, sts_hidup) "
                           "VALUES ('NK-10000', '%1', %2, '%3', '%4', '%5', '%6')")
                .arg(nij, birth, nikah, sex, pelkat, state));
}

QString pelkatOf(const TestDatabase& db, const QString& nij) {
    return db.scalar(QStringLiteral("SELECT pelkat FROM detail_kk WHERE nij = '%1'").arg(nij)).toString();
}

} // namespace

class TestPelkat : public QObject {
    Q_OBJECT
private slots:
    void rules_data() {
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("nikah");
        QTest::addColumn<QString>("sex");
        // Empty means pelkatFor returns no value and the member's category is left as it is.
        QTest::addColumn<QString>("expected"); // empty: category stays

        QTest::newRow("12 is a child") << 12 << "SUDAH"
                                       << "Pria"
                                       << "PA";
        // Age 0 stands for a missing birth date, and gives PA even with empty nikah and sex.
        QTest::newRow("no age counts as 0") << 0 << ""
                                            << ""
                                            << "PA";
        QTest::newRow("13 is a teenager") << 13 << "BELUM"
                                          << "Wanita"
                                          << "PT";
        QTest::newRow("17 is a teenager") << 17 << "SUDAH"
                                          << "Pria"
                                          << "PT";
        QTest::newRow("18 unmarried") << 18 << "BELUM"
                                      << "Pria"
                                      << "GP";
        QTest::newRow("18 married woman") << 18 << "SUDAH"
                                          << "Wanita"
                                          << "PKP";
        QTest::newRow("35 married man") << 35 << "SUDAH"
                                        << "Pria"
                                        << "PKB";
        QTest::newRow("35 unmarried") << 35 << "BELUM"
                                      << "Wanita"
                                      << "GP";
        // At 30, empty nikah keeps the category, yet at 36 empty nikah is decided by sex alone.
        QTest::newRow("30 with empty nikah keeps") << 30 << ""
                                                   << "Pria"
                                                   << "";
        QTest::newRow("30 married, sex unknown keeps") << 30 << "SUDAH"
                                                       << ""
                                                       << "";
        // Lowercase 'belum' does not match BELUM, so the category stays.
        QTest::newRow("texts compare with case") << 25 << "belum"
                                                 << "Pria"
                                                 << "";
        QTest::newRow("36 unmarried") << 36 << "BELUM"
                                      << "Wanita"
                                      << "GP";
        QTest::newRow("40 unmarried man") << 40 << "BELUM"
                                          << "Pria"
                                          << "GP";
        QTest::newRow("45 unmarried") << 45 << "BELUM"
                                      << "Pria"
                                      << "GP";
        QTest::newRow("45 married woman") << 45 << "SUDAH"
                                          << "Wanita"
                                          << "PKP";
        QTest::newRow("36 with empty nikah by sex") << 36 << ""
                                                    << "Pria"
                                                    << "PKB";
        QTest::newRow("46 unmarried woman") << 46 << "BELUM"
                                            << "Wanita"
                                            << "PKP";
        QTest::newRow("50 unmarried man") << 50 << "BELUM"
                                          << "Pria"
                                          << "PKB";
        QTest::newRow("59 married man") << 59 << "SUDAH"
                                        << "Pria"
                                        << "PKB";
        // Lowercase 'pria' counts as an unknown sex, so the category stays.
        QTest::newRow("59 sex unknown keeps") << 59 << "SUDAH"
                                              << "pria"
                                              << "";
        QTest::newRow("60 is elderly") << 60 << "BELUM"
                                       << "Wanita"
                                       << "PKLU";
        // A birth year after the current one gives age -1, which is treated as a child.
        QTest::newRow("born next year") << -1 << "BELUM"
                                        << "Pria"
                                        << "PA";
    }
    void rules() {
        QFETCH(int, age);
        QFETCH(QString, nikah);
        QFETCH(QString, sex);
        QFETCH(QString, expected);
        const std::optional<QString> got = pelkatFor(age, nikah, sex);
        // Turns an absent result into an empty string so that it matches the empty expected value.
        QCOMPARE(got.value_or(QString()), expected);
    }

    void runWritesEveryMemberInOrder() {
        TestDatabase db;
        // Expected outcomes: 10000 changes from GP to PA, 10001 from PKLU to PA as age 0, 10002
        // keeps PKB, 10003 changes from GP to PKB, 10004 from PKP to PKLU, and 10005 from pt to
        // PT. That makes five changes out of six.
        addMember(db, "NJ-10000.10000", 8, "BELUM", "Pria", "GP");
        addMember(db, "NJ-10000.10001", QVariant(), "", "Wanita", "PKLU"); // no birth date
        addMember(db, "NJ-10000.10002", 30, "", "Pria", "PKB");            // rules keep it
        addMember(db, "NJ-10000.10003", 50, "BELUM", "Pria", "GP");
        // A deceased member is still counted and reassigned.
        addMember(db, "NJ-10000.10004", 70, "SUDAH", "Wanita", "PKP", "Meninggal"); // every state counts
        addMember(db, "NJ-10000.10005", 15, "BELUM", "Pria", "pt");                 // written in capitals

        int started = 0;
        QList<int> positions;
        PelkatProgress progress;
        progress.started = [&](int count) {
            started = count;
        };
        progress.advanced = [&](int position) {
            positions << position;
        };
        QCOMPARE(runPelkatAssignment(progress), 5);

        // started receives every member, six, not just the five that change; advanced then reports
        // positions 1 through 6 in order.
        QCOMPARE(started, 6);
        QCOMPARE(positions, QList<int>({1, 2, 3, 4, 5, 6}));
        QCOMPARE(pelkatOf(db, "NJ-10000.10000"), QString("PA"));
        QCOMPARE(pelkatOf(db, "NJ-10000.10001"), QString("PA"));
        QCOMPARE(pelkatOf(db, "NJ-10000.10002"), QString("PKB"));
        QCOMPARE(pelkatOf(db, "NJ-10000.10003"), QString("PKB"));
        QCOMPARE(pelkatOf(db, "NJ-10000.10004"), QString("PKLU"));
        // BINARY makes the comparison case-sensitive, so a stored 'pt' would not match 'PT'.
        QCOMPARE(db.scalar("SELECT BINARY pelkat FROM detail_kk WHERE nij = 'NJ-10000.10005'").toString(),
                 QString("PT"));

        // A second run finds nothing to change.
        QCOMPARE(runPelkatAssignment(progress), 0);
    }

    void emptyRegisterShowsNoProgress() {
        TestDatabase db;
        bool started = false;
        PelkatProgress progress;
        progress.started = [&](int) {
            started = true;
        };
        QCOMPARE(runPelkatAssignment(progress), 0);
        // With no members, started is never called.
        QVERIFY(!started);
    }

    // A run that fails half-way leaves every member as it was, also those of batches already sent.
    void failedRunChangesNothing() {
        TestDatabase db;
        // Members 10001 through 14500 are all married 70-year-old men on PKB, so each one would
        // change in a successful run.
        db.exec("INSERT INTO detail_kk (nik, nij, tgl_lahir, nikah, sex, pelkat, sts_hidup) "
                "SELECT 'NK-10000', CONCAT('NJ-10000.', 10000 + seq), MAKEDATE(YEAR(CURDATE())-70, 1), "
                "'SUDAH', 'Pria', 'PKB', 'Hidup' FROM seq_1_to_4500");
        // Another workstation holds the last member.
        auto other = db.connectAnother();
        // The other connection holds a row lock on the last member until rollback, so updating
        // that row must wait.
        other->execDirect("START TRANSACTION");
        other->execDirect("SELECT * FROM detail_kk WHERE nij = 'NJ-10000.14500' FOR UPDATE");
        // A one-second lock wait lets the run fail quickly with a DbError instead of hanging.
        db.exec("SET SESSION innodb_lock_wait_timeout = 1");

        QVERIFY_THROWS_EXCEPTION(DbError, runPelkatAssignment());
        other->execDirect("ROLLBACK");
        // All 4500 still on PKB shows that rows written before the failure were undone too.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM detail_kk WHERE pelkat = 'PKB'").toInt(), 4500);
    }

    // The connection dies in the middle of the run, and something else that runs while the window
    // keeps painting meets the loss first and carries on. The run fails as a whole: no member
    // changes, and transactions are real again afterwards.
    void connectionLostDuringTheRunChangesNothing() {
        TestDatabase db;
        db.exec("INSERT INTO detail_kk (nik, nij, tgl_lahir, nikah, sex, pelkat, sts_hidup) "
                "SELECT 'NK-10000', CONCAT('NJ-10000.', 10000 + seq), MAKEDATE(YEAR(CURDATE())-70, 1), "
                "'SUDAH', 'Pria', 'PKB', 'Hidup' FROM seq_1_to_4500");
        TDM* dm = db.dm();
        PelkatProgress progress;
        progress.advanced = [&](int position) {
            if (position != 3000)
                return;
            // At position 3000, the run's own connection is killed from a second connection.
            const qint64 id = dm->scalar("SELECT CONNECTION_ID()").toLongLong();
            db.connectAnother()->execDirect(QString("KILL CONNECTION %1").arg(id));
            try {
                // This query meets the lost connection first and its error is swallowed; the run
                // must still fail afterwards.
                dm->scalar("SELECT COUNT(*) FROM urutan_pelkat");
            } catch (const DbError&) {
            }
        };
        QString error;
        try {
            runPelkatAssignment(progress);
        } catch (const DbError& e) {
            error = e.text();
        }
        // The run reports loss inside a transaction with TDM's own text, and is no longer in a
        // transaction.
        QCOMPARE(error, TDM::lostInTransactionText());
        QVERIFY(!dm->inTransaction());
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM detail_kk WHERE pelkat = 'PKB'").toInt(), 4500);

        {
            // The block ends without a commit, and the unchanged count afterwards shows that the
            // update was undone with the transaction.
            Transaction tx(dm);
            db.exec("UPDATE detail_kk SET pelkat = 'PA'");
        }
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM detail_kk WHERE pelkat = 'PKB'").toInt(), 4500);
    }

    // Two workstations log in first thing on the same day at the same moment: one marker row, and
    // exactly one of them runs the assignment.
    void twoFirstLoginsOfADayRunOneAssignment() {
        TestDatabase db;
        const QDate today = QDate::currentDate();
        // ready works as a barrier so both threads call claimDailyAssignment at about the same
        // moment; claimed counts the winners.
        std::atomic<int> ready{0};
        std::atomic<int> claimed{0};
        QList<QThread*> workstations;
        for (int i = 0; i < 2; ++i) {
            workstations << QThread::create([&] {
                // Each thread opens its own TDM connection, as a separate workstation would.
                TDM dm;
                QString error;
                if (!dm.connectTo(db.settings(), &error))
                    return;
                ++ready;
                while (ready < 2)
                    QThread::yieldCurrentThread();
                if (claimDailyAssignment(today, &dm))
                    ++claimed;
            });
        }
        for (QThread* t : workstations)
            t->start();
        for (QThread* t : workstations) {
            // Waits up to 30 seconds for each thread, then deletes it.
            QVERIFY(t->wait(30000));
            delete t;
        }
        QCOMPARE(ready.load(), 2);
        QCOMPARE(claimed.load(), 1);
        QCOMPARE(db.count("check_update_pelkat"), 1);
        // A third claim for the same day, on the default connection, also fails once the marker
        // row exists.
        QVERIFY(!claimDailyAssignment(today));
    }
};

QTEST_MAIN(TestPelkat)
#include "tst_pelkat.moc"
