#include "data/dberror.h"
#include "data/keys.h"
#include "data/transaction.h"
#include "support/testdb.h"

#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

const QDate kDay(2019, 3, 5);

void insertFamily(TDM* dm, const QString& nik) {
    dm->Q2->setSql({"insert into header_kk(nik,nama_kk)values(:nik,:nm)"});
    dm->Q2->setText("nik", nik);
    dm->Q2->setText("nm", "KELUARGA");
    dm->Q2->exec();
}

void insertMember(TDM* dm, const QString& nik, const QString& nij) {
    dm->Q2->setSql({"insert into detail_kk(nik,nij,nama_gabung)values(:nik,:ni,:ng)"});
    dm->Q2->setText("nik", nik);
    dm->Q2->setText("ni", nij);
    dm->Q2->setText("ng", "ANGGOTA");
    dm->Q2->exec();
}

// A family or a member saved the way the entry windows save them: registration first, both keys
// numbered in the saving transaction.
QString saveFamily(TDM* dm) {
    Transaction tx(dm);
    const QString nik = tx.nextKey(Keys::family());
    dm->Q2->setSql({"insert into registrasi(no_reg,tgl_reg,nik)values(:nr,:tr,:ni)"});
    dm->Q2->setText("nr", tx.nextKey(Keys::registration(kDay)));
    dm->Q2->setDate("tr", kDay);
    dm->Q2->setText("ni", nik);
    dm->Q2->exec();
    insertFamily(dm, nik);
    tx.commit();
    return nik;
}

QString saveMember(TDM* dm, const QString& nik) {
    Transaction tx(dm);
    const QString nij = tx.nextKey(Keys::member(nik));
    dm->Q2->setSql({"insert into registrasi(no_reg,tgl_reg,nik,nij)values(:nr,:tr,:ni,:nj)"});
    dm->Q2->setText("nr", tx.nextKey(Keys::registration(kDay)));
    dm->Q2->setDate("tr", kDay);
    dm->Q2->setText("ni", nik);
    dm->Q2->setText("nj", nij);
    dm->Q2->exec();
    insertMember(dm, nik, nij);
    tx.commit();
    return nij;
}

void killConnectionOf(const TestDatabase& db, TDM* dm) {
    const qint64 id = dm->scalar("SELECT CONNECTION_ID()").toLongLong();
    db.connectAnother()->execDirect(QString("KILL CONNECTION %1").arg(id));
}

// A statement of another part of the program (a dashboard tick) that meets the dead connection
// first and carries on after its error.
void somebodyElseNoticesTheLoss(TDM* dm) {
    try {
        dm->scalar("SELECT COUNT(*) FROM urutan_pelkat");
    } catch (const DbError&) {
    }
}

} // namespace

class TestIntegrity : public QObject {
    Q_OBJECT
private slots:
    // Text is read back exactly as stored; only exact-decimal columns are shown as amounts.
    void textStaysExact_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("phone with a dot and trailing zeros") << "0812.3400";
        QTest::newRow("identity number with one trailing zero") << "3201.10";
        QTest::newRow("looks like an amount") << "12.50";
        QTest::newRow("leading zeros") << "007";
    }
    void textStaysExact() {
        QFETCH(QString, stored);
        TestDatabase db;
        db.exec("INSERT INTO detail_kk(nij, no_hp, no_id_card) VALUES ('NJ-10000.10000', ?, ?)",
                {stored, stored});
        TDM* dm = db.dm();
        dm->Q1->setSql({"select no_hp, no_id_card from detail_kk"});
        dm->Q1->open();
        QCOMPARE(dm->Q1->field("no_hp").asString(), stored);
        QCOMPARE(dm->Q1->fieldAt(0, 1).asString(), stored);
        if (stored.contains('.'))
            QVERIFY_THROWS_EXCEPTION(ConversionError, dm->Q1->field("no_hp").asInteger());
        else
            QCOMPARE(dm->Q1->field("no_hp").asInteger(), stored.toLongLong());
    }

    void decimalColumnsReadAsAmounts() {
        TestDatabase db;
        db.exec("INSERT INTO ibadah_minggu(kode, kantong_rutin, kantong_pembangunan) VALUES ('IM-1', "
                "150000.00, 2.50)");
        TDM* dm = db.dm();
        dm->Q1->setSql({"select kantong_rutin, kantong_pembangunan from ibadah_minggu"});
        dm->Q1->open();
        QCOMPARE(dm->Q1->field("kantong_rutin").asString(), QString("150000"));
        QCOMPARE(dm->Q1->field("kantong_pembangunan").asString(), QString("2.5"));
        QCOMPARE(dm->Q1->field("kantong_pembangunan").asInteger(), 3);
        QCOMPARE(dm->Q1->field("kantong_rutin").asDecimal(), QString("150000.00"));
    }

    // A number once issued is never issued again, also after the record that carried the highest
    // number was deleted.
    void deletedHighestNumbersAreNotReissued() {
        TestDatabase db;
        TDM* dm = db.dm();
        const QString first = saveFamily(dm);
        const QString second = saveFamily(dm);
        QCOMPARE(second, QString("NK-10001"));
        QCOMPARE(saveMember(dm, second), QString("NJ-10001.10000"));
        QCOMPARE(saveMember(dm, second), QString("NJ-10001.10001"));

        // The highest member of the family and then the highest family go, registrations stay.
        db.exec("DELETE FROM detail_kk WHERE nij = 'NJ-10001.10001'");
        QCOMPARE(saveMember(dm, second), QString("NJ-10001.10002"));
        db.exec("DELETE FROM detail_kk WHERE nik = 'NK-10001'");
        db.exec("DELETE FROM header_kk WHERE nik = 'NK-10001'");
        QCOMPARE(saveFamily(dm), QString("NK-10002"));

        // Even when the registrations are gone too, the counter remembers.
        db.exec("DELETE FROM header_kk WHERE nik = 'NK-10002'");
        db.exec("DELETE FROM registrasi");
        QCOMPARE(saveFamily(dm), QString("NK-10003"));
        QCOMPARE(saveMember(dm, first), QString("NJ-10000.10000"));

        // A save that fails gives no number away.
        {
            Transaction tx(dm);
            QCOMPARE(tx.nextKey(Keys::family()), QString("NK-10004"));
        }
        QCOMPARE(saveFamily(dm), QString("NK-10004"));
    }

    void numbersDeletedBeforeTheCounterExistedAreNotReissued() {
        // A database kept its registrations from before the counter: their numbers count as issued.
        TestDatabase db;
        db.exec("INSERT INTO registrasi(no_reg, nik, nij) VALUES ('REG-10000-05032019', 'NK-10007', NULL), "
                "('REG-10001-05032019', 'NK-10000', 'NJ-10000.10004')");
        db.exec("INSERT INTO header_kk(nik) VALUES ('NK-10000')");
        QCOMPARE(saveFamily(db.dm()), QString("NK-10008"));
        QCOMPARE(saveMember(db.dm(), "NK-10000"), QString("NJ-10000.10005"));
    }

    // Statements that would end the open transaction on their own are refused inside one, so a save
    // stays all or nothing; working tables are emptied with DELETE, which keeps it so.
    void implicitCommitIsRefusedInsideATransaction_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("refused");
        QTest::newRow("truncate of a working table") << "TRUNCATE TABLE mpag_detail_temp" << true;
        QTest::newRow("truncate in lower case after a comment")
            << "/* empty */ truncate table mpag_detail_temp" << true;
        QTest::newRow("schema change") << "ALTER TABLE gereja ADD COLUMN x INT" << true;
        QTest::newRow("dropping a table") << "DROP TABLE IF EXISTS nothing_here" << true;
        QTest::newRow("commit by hand") << "COMMIT" << true;
        QTest::newRow("autocommit switched on") << "SET autocommit=1" << true;
        QTest::newRow("emptying with delete") << "DELETE FROM mpag_detail_temp" << false;
        QTest::newRow("temporary table") << "CREATE TEMPORARY TABLE IF NOT EXISTS t_x (a INT)" << false;
        QTest::newRow("dropping a temporary table") << "DROP TEMPORARY TABLE IF EXISTS t_x" << false;
    }
    void implicitCommitIsRefusedInsideATransaction() {
        QFETCH(QString, statement);
        QFETCH(bool, refused);
        TestDatabase db;
        TDM* dm = db.dm();
        db.exec("INSERT INTO mpag_detail_temp(nij, nominal) VALUES ('NJ-10000.10000', 5000)");
        bool failed = false;
        try {
            Transaction tx(dm);
            insertFamily(dm, "NK-10000");
            dm->Q3->setSql({statement});
            dm->Q3->exec();
            insertFamily(dm, "NK-10000"); // a duplicate: the save fails here
            tx.commit();
        } catch (const DbError& e) {
            failed = true;
            if (refused)
                QVERIFY2(e.text().contains("transaksi"), qPrintable(e.text()));
            else
                QCOMPARE(e.code(), 1062);
        }
        QVERIFY(failed);
        QCOMPARE(db.count("header_kk"), 0);
        QCOMPARE(db.count("mpag_detail_temp"), 1);
        // Outside a transaction such statements run as before.
        dm->execDirect("TRUNCATE TABLE mpag_detail_temp");
        QCOMPARE(db.count("mpag_detail_temp"), 0);
    }

    // A connection lost in the middle of a save fails the save, even when another statement met
    // the loss first; the next statement reconnects, and transactions work as before afterwards.
    void lostConnectionFailsTheRunningSave_data() {
        QTest::addColumn<bool>("noticedElsewhere");
        QTest::newRow("the save meets the loss") << false;
        QTest::newRow("another statement met the loss first") << true;
    }
    void lostConnectionFailsTheRunningSave() {
        QFETCH(bool, noticedElsewhere);
        TestDatabase db;
        TDM* dm = db.dm();
        const quint64 generation = dm->connectionGeneration();
        QString error;
        try {
            Transaction tx(dm);
            const QString nik = tx.nextKey(Keys::family());
            insertFamily(dm, nik);
            killConnectionOf(db, dm);
            if (noticedElsewhere) {
                somebodyElseNoticesTheLoss(dm);
                QVERIFY(!dm->connected());
            }
            insertMember(dm, nik, "NJ-10000.10000");
            tx.commit();
        } catch (const DbError& e) {
            error = e.text();
        }
        QCOMPARE(error, TDM::lostInTransactionText());
        QVERIFY(!dm->inTransaction());
        QCOMPARE(db.count("detail_kk"), 0); // reconnects here
        QCOMPARE(db.count("header_kk"), 0);
        QVERIFY(dm->connectionGeneration() > generation);

        // Transactions are real again: a save that leaves without commit leaves nothing.
        {
            Transaction tx(dm);
            QCOMPARE(tx.nextKey(Keys::family()), QString("NK-10000"));
            insertFamily(dm, "NK-10000");
        }
        QCOMPARE(db.count("header_kk"), 0);
        // And the key lock was released: another workstation numbers without waiting.
        auto other = db.connectAnother();
        Transaction tx(other.get());
        QCOMPARE(tx.nextKey(Keys::family()), QString("NK-10000"));
    }

    void nestedSaveCannotCommitAfterTheLoss() {
        TestDatabase db;
        TDM* dm = db.dm();
        bool outerFailed = false;
        try {
            Transaction outer(dm);
            insertFamily(dm, "NK-10000");
            killConnectionOf(db, dm);
            somebodyElseNoticesTheLoss(dm);
            QVERIFY_THROWS_EXCEPTION(DbError, Transaction inner(dm));
            outer.commit();
        } catch (const DbError& e) {
            outerFailed = true;
            QCOMPARE(e.text(), TDM::lostInTransactionText());
        }
        QVERIFY(outerFailed);
        QCOMPARE(db.count("header_kk"), 0);
    }

    void checkConnectionNoticesAKilledConnection() {
        TestDatabase db;
        TDM* dm = db.dm();
        const quint64 generation = dm->connectionGeneration();
        killConnectionOf(db, dm);
        QVERIFY(dm->connected()); // looks open until used
        QVERIFY(dm->checkConnection());
        QCOMPARE(dm->connectionGeneration(), generation + 1);
        QVERIFY(dm->checkConnection());
        QCOMPARE(dm->connectionGeneration(), generation + 1);
    }
};

QTEST_GUILESS_MAIN(TestIntegrity)
#include "tst_integrity.moc"
