/*
 * Tests how record keys are numbered. For each key family, Transaction::nextKey must carry on from
 * the highest stored counter, in the rule's format. counterInKey must read any stored text the way
 * an equivalent SQL expression on the server does. Connections saving at the same time must never
 * get the same key, and retrySave must run a save again after a duplicate-key failure. ruleFor
 * turns the family name used in the data rows into a KeyRule, and kSaveDay fixes the date part so
 * the expected keys stay constant. Each test opens its own TestDatabase.
 */
#include "data/dberror.h"
#include "data/keys.h"
#include "data/transaction.h"
#include "support/testdb.h"

#include <QSet>
#include <QThread>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

// Every rule that carries a date is given this day. It appears as 05032019 in the expected keys
// below, e.g. REG-10000-05032019.
const QDate kSaveDay(2019, 3, 5);

// Member numbering is fixed to family NK-10000 and mpag to period 2019-2020, so the data rows must
// be written for those. A name that matches no branch stops the whole test run through qFatal
// rather than failing a single row.
KeyRule ruleFor(const QString& family) {
    if (family == "family")
        return Keys::family();
    if (family == "member")
        return Keys::member("NK-10000");
    if (family == "registration")
        return Keys::registration(kSaveDay);
    if (family == "baptism")
        return Keys::baptism(kSaveDay);
    if (family == "catechism")
        return Keys::catechism(kSaveDay);
    if (family == "marriage")
        return Keys::marriage(kSaveDay);
    if (family == "attestation")
        return Keys::attestation(kSaveDay);
    if (family == "elder man")
        return Keys::elderTerm("Pria");
    if (family == "elder woman")
        return Keys::elderTerm("Wanita");
    // mid(8) drops the eight characters of "worship ", so "worship IM-" passes "IM-" as the
    // worship prefix.
    if (family.startsWith("worship "))
        return Keys::worship(family.mid(8), kSaveDay);
    if (family == "mpag")
        return Keys::mpagReceipt("2019-2020", kSaveDay);
    if (family == "loan")
        return Keys::loanForm(kSaveDay);
    qFatal("unknown key family");
}

} // namespace

class TestKeys : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a family, the statements that seed stored keys, and the key nextKey must
    // return; an empty expected key means nextKey must throw. Texts that are not keys, such as
    // [Auto], are skipped. Members count only within their own family: NK-10000 holding .10000 and
    // .10001 gets .10002, while NK-10001's .10007 is ignored. The counter ignores the date and
    // period parts, so REG-10041-30122018 is followed by REG-10042-05032019.
    void nextKey_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("existing"); // statements run before numbering
        QTest::addColumn<QString>("expected");

        QTest::newRow("family, empty") << "family" << QStringList{} << "NK-10000";
        QTest::newRow("family, continues")
            << "family"
            << QStringList{"INSERT INTO header_kk(nik) VALUES ('NK-10000'),('NK-10001'),('[Auto]')"}
            << "NK-10002";
        QTest::newRow("member, first of the family")
            << "member" << QStringList{"INSERT INTO detail_kk(nik,nij) VALUES ('NK-10001','NJ-10001.10004')"}
            << "NJ-10000.10000";
        QTest::newRow("member, counts within the family")
            << "member"
            << QStringList{"INSERT INTO detail_kk(nik,nij) VALUES ('NK-10000','NJ-10000.10000'),"
                           "('NK-10000','NJ-10000.10001'),('NK-10001','NJ-10001.10007')"}
            << "NJ-10000.10002";
        QTest::newRow("registration, empty") << "registration" << QStringList{} << "REG-10000-05032019";
        QTest::newRow("registration, continues")
            << "registration" << QStringList{"INSERT INTO registrasi(no_reg) VALUES ('REG-10041-30122018')"}
            << "REG-10042-05032019";
        QTest::newRow("baptism, empty") << "baptism" << QStringList{} << "10000/05032019/BPT";
        QTest::newRow("baptism, any day")
            << "baptism" << QStringList{"INSERT INTO daftar_baptis(no_reg) VALUES ('10041/30122019/BPT')"}
            << "10042/05032019/BPT";
        QTest::newRow("catechism, empty") << "catechism" << QStringList{} << "10000/05032019/KTS";
        QTest::newRow("marriage, continues")
            << "marriage" << QStringList{"INSERT INTO daftar_nikah(no_reg) VALUES ('10000/01012019/NKH')"}
            << "10001/05032019/NKH";
        QTest::newRow("attestation, empty") << "attestation" << QStringList{} << "100000/05032019/ATT";
        QTest::newRow("attestation, continues")
            << "attestation" << QStringList{"INSERT INTO attestasi(no_att) VALUES ('100007/01012019/ATT')"}
            << "100008/05032019/ATT";
        QTest::newRow("elder, empty") << "elder man" << QStringList{} << "MJ-10000-1";
        // Both elder terms draw on one counter, so after MJ-10000-1 a woman elder gets 10001; the
        // term decides the trailing digit, 1 or 2.
        QTest::newRow("elder, shared counter")
            << "elder woman" << QStringList{"INSERT INTO majelis(nimp) VALUES ('MJ-10000-1'),('[Auto]')"}
            << "MJ-10001-2";
        // Each worship prefix starts at 10000 on its own, with the save day placed before the
        // counter.
        for (const QString prefix : {"IM-", "IS-", "IP-", "IY-", "IG-"})
            QTest::addRow("worship %s empty", qPrintable(prefix))
                << "worship " + prefix << QStringList{} << prefix + "05032019-10000";
        // The date comes first in a worship key, so the text-order last key is not the newest.
        QTest::newRow("worship, highest counter wins")
            << "worship IM-"
            << QStringList{"INSERT INTO ibadah_minggu(kode) VALUES "
                           "('IM-31122018-10003'),('IM-01032019-10007')"}
            << "IM-05032019-10008";
        QTest::newRow("mpag, empty") << "mpag" << QStringList{} << "1000000/MPAG-MRV/2019-2020/05032019";
        QTest::newRow("mpag, counter spans periods")
            << "mpag"
            << QStringList{"INSERT INTO mpag(no_kwitansi) VALUES ('1000004/MPAG-MRV/2018-2019/01012019')"}
            << "1000005/MPAG-MRV/2019-2020/05032019";
        QTest::newRow("loan, empty") << "loan" << QStringList{} << "10000/05032019/PBA";
        QTest::newRow("loan, continues")
            << "loan" << QStringList{"INSERT INTO pinjam_barang(no_blanko) VALUES ('10003/25022019/PBA')"}
            << "10004/05032019/PBA";
        // Past 99999 the key would carry six digits, be read back as 10000 and repeat numbers.
        QTest::newRow("family, counter exhausted")
            << "family" << QStringList{"INSERT INTO header_kk(nik) VALUES ('NK-99999')"} << "";
    }
    // The seeding statements run before the Transaction opens, so nextKey sees their rows as
    // stored keys.
    void nextKey() {
        QFETCH(QString, family);
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        TestDatabase db;
        for (const QString& s : existing)
            db.exec(s);
        Transaction tx(db.dm());
        if (expected.isEmpty())
            QVERIFY_THROWS_EXCEPTION(DbError, tx.nextKey(ruleFor(family)));
        else
            QCOMPARE(tx.nextKey(ruleFor(family)), expected);
    }

    // The program's reading of a stored key agrees with the server's, for every family and for
    // keys that take no part.
    void counterInKeyReadsLikeTheServer() {
        TestDatabase db;
        const QStringList families = {"family",      "member",      "registration", "baptism", "attestation",
                                      "elder woman", "worship IG-", "mpag",         "loan"};
        for (const QString& family : families) {
            const KeyRule rule = ruleFor(family);
            // rule.start + 42 keeps the counter inside the rule's width, so format and
            // counterInKey must round-trip it exactly; for a rule starting at 10000 that gives
            // 10042.
            const QString key = rule.format(rule.start + 42);
            QCOMPARE(counterInKey(rule, key), rule.start + 42);
            // Each text is tried in turn: the exact key, the key lowercased, the [Auto]
            // placeholder, the key cut just after the counter begins, the key with one character
            // at counterPos replaced by x, and an empty text. The server expression returns the
            // counter only when the text starts with the prefix and the counter window is exactly
            // counterLength digits; otherwise it returns -1. counterInKey must return the same
            // number in every case.
            for (const QString& stored :
                 {key, key.toLower(), QString("[Auto]"), key.left(rule.counterPos + 1),
                  QString(key).replace(rule.counterPos, 1, "x"), QString()}) {
                const QVariant server = db.dm()->scalar(
                    "SELECT CAST(IF(k LIKE p AND SUBSTRING(k, pos, len) REGEXP d, SUBSTRING(k, pos, len), "
                    "-1) "
                    "AS SIGNED) FROM (SELECT :stored AS k, :prefix AS p, :position AS pos, :length AS len, "
                    ":digits AS d) x",
                    {{"stored", stored},
                     {"prefix", rule.prefix + "%"},
                     {"position", rule.counterPos},
                     {"length", rule.counterLength},
                     {"digits", QString("^[0-9]{%1}$").arg(rule.counterLength)}});
                QVERIFY2(counterInKey(rule, stored) == server.toLongLong(),
                         qPrintable(family + ": " + stored + " -> " + server.toString()));
            }
        }
    }

    // Several workstations numbering families at the same moment: every save must get its own
    // number. Without the shared key lock they read the same highest key and collide.
    void concurrentSavesGetDistinctKeys() {
        TestDatabase db;
        // Four connections making fifteen saves each give 60 keys; on an empty table these must
        // run from NK-10000 to NK-10059.
        constexpr int kWorkstations = 4;
        constexpr int kSavesEach = 15;
        QList<QThread*> threads;
        QStringList keys;
        QStringList failures;
        QMutex mutex;
        for (int w = 0; w < kWorkstations; ++w) {
            // The lambda captures db, keys, failures and mutex by reference, which works because
            // every thread is waited for before these go out of scope. Each thread connects its
            // own TDM, as a separate workstation would.
            threads << QThread::create([&] {
                TDM dm;
                QString error;
                if (!dm.connectTo(db.settings(), &error)) {
                    QMutexLocker lock(&mutex);
                    failures << error;
                    return;
                }
                for (int i = 0; i < kSavesEach; ++i) {
                    try {
                        Transaction tx(&dm);
                        const QString key = tx.nextKey(Keys::family());
                        QThread::msleep(3); // the user's save takes a moment after numbering
                        dm.Q2->setSql({"insert into header_kk(nik,nama_kk)values(:ni,:nk)"});
                        dm.Q2->setText("ni", key);
                        dm.Q2->setText("nk", "KELUARGA");
                        dm.Q2->exec();
                        tx.commit();
                        // keys and failures are shared by all threads, so each append is made
                        // under the mutex.
                        QMutexLocker lock(&mutex);
                        keys << key;
                    } catch (const DbError& e) {
                        QMutexLocker lock(&mutex);
                        failures << e.text();
                    }
                }
            });
        }
        for (QThread* t : threads)
            t->start();
        for (QThread* t : threads) {
            t->wait();
            delete t;
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        QCOMPARE(keys.size(), kWorkstations * kSavesEach);
        // Building a set drops duplicates, so equal sizes mean no two saves got the same key.
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
        // With 60 distinct keys, a highest key of 10000 + 60 - 1 also shows the numbering left no
        // gaps.
        QCOMPARE(db.scalar("SELECT MAX(nik) FROM header_kk").toString(),
                 QString("NK-%1").arg(10000 + kWorkstations * kSavesEach - 1));
    }

    void duplicateKeyIsRetried() {
        TestDatabase db;
        // An older workstation that takes no key lock wrote the number this save computed.
        db.connectAnother()->execDirect("INSERT INTO header_kk(nik) VALUES ('NK-10000')");
        int attempts = 0;
        // retrySave runs the whole lambda again when it fails. The first attempt reuses NK-10000
        // on purpose, so its insert collides with the row written above; the second attempt asks
        // nextKey, which then gives NK-10001.
        retrySave([&] {
            ++attempts;
            Transaction tx(db.dm());
            const QString key = attempts == 1 ? QString("NK-10000") : tx.nextKey(Keys::family());
            db.dm()->Q2->setSql({"insert into header_kk(nik)values(:ni)"});
            db.dm()->Q2->setText("ni", key);
            db.dm()->Q2->exec();
            tx.commit();
        });
        // Two attempts and two rows: the other connection's row plus exactly one saved by the
        // retry.
        QCOMPARE(attempts, 2);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM header_kk").toInt(), 2);
    }
};

// Runs the tests under a QCoreApplication, since none of them opens a window.
QTEST_GUILESS_MAIN(TestKeys)
#include "tst_keys.moc"
