/*
 * Tests the data module `TDM` and its query objects against a fresh `TestDatabase` built in each
 * slot, so no rows carry over between slots. The slots cover named parameters and typed field
 * reads (zero date, null date, blob, money, integers) and the contains-search pattern. They also
 * cover cursor movement and refresh, the church header fallback, and transaction rollback with key
 * numbering. The remaining slots check per-connection working tables, reconnecting after a killed
 * connection, text-to-number conversion, the rights of the program's account and the text of a
 * refused login. Statements are set with `setSql`, their parameters are bound by name, and they
 * run with `exec` for writes or `open` for reads.
 */
#include "data/churchheader.h"
#include "data/dberror.h"
#include "data/localserver.h"
#include "data/transaction.h"
#include "data/values.h"
#include "support/fixtures.h"
#include "support/testdb.h"

#include <QImage>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

void insertMember(TDM* dm, const QString& nij, const QString& name) {
    dm->Q2->setSql({"insert into detail_kk(nik,nij,nama_gabung,tgl_baptis,sts_hidup)",
                    "values(:nik,:ni,:ng,:tglb,:sh)"});
    dm->Q2->setText("nik", "NK-10000");
    dm->Q2->setText("ni", nij);
    dm->Q2->setText("ng", name);
    dm->Q2->setDate("tglb", ZeroDate);
    dm->Q2->setText("sh", "Hidup");
    dm->Q2->exec();
}

} // namespace

class TestDataModule : public QObject {
    Q_OBJECT
private slots:
    void zeroDateAndPhotoRoundTrip() {
        TestDatabase db;
        // A real JPEG, so the blob is checked byte for byte and also still decodes to 64×48.
        const QByteArray photo = jpeg(QColor(30, 90, 160), 64, 48);
        TDM* dm = db.dm();
        dm->Q2->setSql(
            {"insert into detail_kk(nik,nij,tgl_baptis,tgl_lahir,foto)", "values(:nik,:ni,:tb,:tl,:fo)"});
        dm->Q2->setText("nik", "NK-10000");
        dm->Q2->setText("ni", "NJ-10000.10000");
        // `ZeroDate` is stored and read back as a date, while an invalid `QDate` is stored as
        // NULL.
        dm->Q2->setDate("tb", ZeroDate);
        dm->Q2->setDate("tl", QDate());
        dm->Q2->setBlob("fo", photo);
        dm->Q2->exec();

        dm->Q1->setSql({"select * from detail_kk", "where nij=:ni"});
        dm->Q1->setText("ni", "NJ-10000.10000");
        dm->Q1->open();
        QCOMPARE(dm->Q1->recordCount(), 1);
        QCOMPARE(dm->Q1->field("tgl_baptis").asDate(), ZeroDate);
        // The zero date is shown as 30/12/1899 in dd/MM/yyyy form rather than as empty.
        QCOMPARE(dm->Q1->field("tgl_baptis").asString(), QString("30/12/1899"));
        QVERIFY(dm->Q1->field("tgl_lahir").isNull());
        QCOMPARE(dm->Q1->field("foto").asBlob(), photo);
        QImage decoded;
        QVERIFY(decoded.loadFromData(dm->Q1->field("foto").asBlob(), "JPG"));
        QCOMPARE(decoded.size(), QSize(64, 48));
    }

    void moneyStaysExact() {
        TestDatabase db;
        TDM* dm = db.dm();
        dm->Q2->setSql({"insert into ibadah_minggu(kode,kantong_rutin,jml_jemaat)values(:ko,:kr,:jj)"});
        dm->Q2->setText("ko", "IM-05032019-10000");
        // Fifteen digits, beyond the 32-bit range; the value must come back unchanged as stored
        // and through `sum()`, and its text has no grouping or decimals.
        dm->Q2->setMoney("kr", 987654321012345LL);
        dm->Q2->setInteger("jj", 250);
        dm->Q2->exec();
        dm->Q1->setSql({"select kantong_rutin, jml_jemaat, sum(kantong_rutin) as total from ibadah_minggu"});
        dm->Q1->open();
        QCOMPARE(dm->Q1->field("kantong_rutin").asMoney(), 987654321012345LL);
        QCOMPARE(dm->Q1->field("total").asMoney(), 987654321012345LL);
        QCOMPARE(dm->Q1->field("kantong_rutin").asString(), QString("987654321012345"));
        QCOMPARE(dm->Q1->field("jml_jemaat").asInteger(), 250);
    }

    void containsSearch_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("matches");
        // Empty text matches all three rows; "ANTO" matches the first and second names because
        // "SANTOSO" contains it too; lower case matches the same two.
        QTest::newRow("empty text matches every row") << "" << 3;
        QTest::newRow("part of a name") << "ANTO" << 2;
        QTest::newRow("letter case does not matter") << "anto" << 2;
        QTest::newRow("no match") << "ZZZ" << 0;
    }
    void containsSearch() {
        QFETCH(QString, typed);
        QFETCH(int, matches);
        TestDatabase db;
        insertMember(db.dm(), "NJ-10000.10000", "ANTON  SIMANJUNTAK");
        insertMember(db.dm(), "NJ-10000.10001", "MARIA  SANTOSO");
        insertMember(db.dm(), "NJ-10000.10002", "YOHANES  LIM");
        TQuery* q = db.dm()->Q3;
        q->setSql({"select * from detail_kk", "where nama_gabung like :ng"});
        // `containsPattern` turns typed text into the LIKE pattern for a match anywhere in the
        // name.
        q->setText("ng", containsPattern(typed));
        q->open();
        QCOMPARE(q->recordCount(), matches);
    }

    void cursorMovesOverTheWholeResult() {
        TestDatabase db;
        for (int i = 0; i < 5; ++i)
            insertMember(db.dm(), QString("NJ-10000.1000%1").arg(i), QString("ANGGOTA %1").arg(i));
        TQuery* q = db.dm()->Q4;
        q->setSql({"select nij from detail_kk", "order by nij"});
        q->open();
        QCOMPARE(q->recordCount(), 5);
        QStringList walked;
        // Walks from the first row until `eof()`, so all five rows are visited exactly once.
        for (q->first(); !q->eof(); q->next())
            walked << q->field("nij").asString();
        QCOMPARE(walked.size(), 5);
        QCOMPARE(walked.first(), QString("NJ-10000.10000"));
        q->last();
        QCOMPARE(q->field("nij").asString(), QString("NJ-10000.10004"));

        // A refresh after a delete keeps the cursor near its row.
        q->setRecNo(4);
        db.exec("DELETE FROM detail_kk WHERE nij = 'NJ-10000.10002'");
        q->refresh();
        QCOMPARE(q->recordCount(), 4);
        QCOMPARE(q->recNo(), 3);

        // An unknown column throws `DbError`, while a known column on an empty result reads as
        // null instead.
        QVERIFY_THROWS_EXCEPTION(DbError, q->field("no_such_column"));
        q->setSql({"select nij from detail_kk where nij = 'none'"});
        q->open();
        QVERIFY(q->isEmpty());
        QVERIFY(q->eof());
        QVERIFY(q->field("nij").isNull());
    }

    void churchHeader() {
        TestDatabase db;
        // With no `gereja` row, placeholder texts come back instead of empty strings.
        ChurchHeader empty = readChurchHeader();
        QCOMPARE(empty.name, QString("Nama Gereja belum dimasukkan"));
        QCOMPARE(empty.address, QString("Alamat Gereja belum dimasukkan"));

        db.exec("INSERT INTO gereja(nama_gereja, alamat) VALUES ('GPIB MARVOSTA', 'Jl. Kenari 7')");
        ChurchHeader filled = readChurchHeader();
        QCOMPARE(filled.name, QString("GPIB MARVOSTA"));
        QCOMPARE(filled.address, QString("Jl. Kenari 7"));
    }

    void failedSaveHalfWayLeavesNothing() {
        TestDatabase db;
        insertMember(db.dm(), "NJ-10000.10000", "ADA");
        TDM* dm = db.dm();
        bool thrown = false;
        try {
            // The transaction is never committed when the duplicate insert throws, so leaving the
            // block rolls back the registration row as well.
            Transaction tx(dm);
            dm->Q2->setSql({"insert into registrasi(no_reg,nik,nij)values(:nr,:ni,:nj)"});
            dm->Q2->setText("nr", tx.nextKey(Keys::registration(QDate(2019, 3, 5))));
            dm->Q2->setText("ni", "NK-10000");
            dm->Q2->setText("nj", "NJ-10000.10000");
            dm->Q2->exec();
            insertMember(dm, "NJ-10000.10000", "DUPLIKAT"); // refused: the number exists
            tx.commit();
        } catch (const DbError& e) {
            thrown = true;
            // 1062 is MySQL's duplicate-key error.
            QCOMPARE(e.code(), 1062);
        }
        QVERIFY(thrown);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM registrasi").toInt(), 0);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM detail_kk").toInt(), 1);
        // The key lock went with the transaction: another workstation numbers at once.
        auto other = db.connectAnother();
        Transaction tx(other.get());
        // The other connection gets the same first number without waiting, so the rolled-back save
        // consumed no number and left no lock.
        QCOMPARE(tx.nextKey(Keys::registration(QDate(2019, 3, 5))), QString("REG-10000-05032019"));
    }

    void workingTablesArePrivateToEachConnection() {
        TestDatabase db;
        auto other = db.connectAnother();
        db.exec("INSERT INTO mpag_detail_temp(nij, nominal) VALUES ('NJ-10000.10000', 50000)");
        db.exec("INSERT INTO ibadah_minggu_detail_temp(petugas, nimp, urut) VALUES ('P1', 'MJ-10000-1', 1)");
        // Each connection has its own working tables: rows inserted through `db` are invisible to
        // `other`, and `other`'s insert and truncate leave `db`'s rows alone.
        QCOMPARE(other->scalar("SELECT COUNT(*) FROM mpag_detail_temp").toInt(), 0);
        QCOMPARE(other->scalar("SELECT COUNT(*) FROM ibadah_minggu_detail_temp").toInt(), 0);

        other->execDirect("INSERT INTO mpag_detail_temp(nij, nominal) VALUES ('NJ-10000.10001', 75000)");
        other->execDirect("truncate table ibadah_minggu_detail_temp");
        QCOMPARE(db.scalar("SELECT nij FROM mpag_detail_temp").toString(), QString("NJ-10000.10000"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM ibadah_minggu_detail_temp").toInt(), 1);

        // Nothing reaches the shared table that a connection without its own lists would see.
        TDM plain;
        QString error;
        QVERIFY(plain.connectTo(db.settings(), &error));
        // Dropping a temporary table by this name succeeds, so `connectTo` gave `plain` its own
        // working table too. Once it is dropped, the name refers to the shared table, which must
        // be empty.
        plain.execDirect("DROP TEMPORARY TABLE mpag_detail_temp");
        QCOMPARE(plain.scalar("SELECT COUNT(*) FROM mpag_detail_temp").toInt(), 0);
    }

    void lostConnectionComesBack() {
        TestDatabase db;
        TDM* dm = db.dm();
        db.exec("INSERT INTO mpag_detail_temp(nij, nominal) VALUES ('X', 1), ('Y', 2)");
        // A list on screen, read before the loss, stays readable after the reconnect.
        dm->Q3->setSql({"select nij from mpag_detail_temp where nominal>=:n order by nij"});
        dm->Q3->setInteger("n", 1);
        dm->Q3->open();
        const int id = dm->scalar("SELECT CONNECTION_ID()").toInt();
        db.connectAnother()->execDirect(QString("KILL %1").arg(id));

        dm->Q1->setSql({"select count(*) as n from header_kk"});
        // The first statement after the kill throws and marks the module disconnected; the next
        // `open` reconnects and runs.
        QVERIFY_THROWS_EXCEPTION(DbError, dm->Q1->open());
        QVERIFY(!dm->connected());
        dm->Q1->open();
        QVERIFY(dm->connected());
        QCOMPARE(dm->Q1->field("n").asInteger(), 0);
        // The new session has fresh, empty working lists of its own.
        QCOMPARE(dm->scalar("SELECT COUNT(*) FROM mpag_detail_temp").toInt(), 0);
        QCOMPARE(dm->Q3->recordCount(), 2);
        // `value(row, column)` reads the rows held in `Q3` by 0-based index, with no cursor move.
        QCOMPARE(dm->Q3->value(1, "nij").toString(), QString("Y"));
        QCOMPARE(dm->Q3->value(0, "nij").toString(), QString("X"));
    }

    void conversions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("digits") << "150000" << true;
        // Only plain digits convert: empty text, inner or leading spaces and letters all throw
        // `ConversionError` from both functions.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("inner space") << "150 000" << false;
        QTest::newRow("leading space") << " 150000" << false;
        QTest::newRow("letters") << "12a" << false;
    }
    void conversions() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        if (valid) {
            QCOMPARE(toMoney(text), text.toLongLong());
            QCOMPARE(toInteger(text), text.toLongLong());
        } else {
            QVERIFY_THROWS_EXCEPTION(ConversionError, toMoney(text));
            QVERIFY_THROWS_EXCEPTION(ConversionError, toInteger(text));
        }
    }

    // The program's account works on its own databases only: not on the server's tables, not on
    // another database, not on the server's settings. A database name's "_" is no pattern.
    void accountHasRightsOnItsOwnDatabasesOnly() {
        TestDatabase db;
        QString error;
        // The process id keeps the name unique per run.
        const QString own = "zz_grant_" + QString::number(QCoreApplication::applicationPid());
        QVERIFY2(LocalServer().ensureDatabase(own, &error), qPrintable(error));
        db.exec(QString("CREATE TABLE `%1`.probe (x INT)").arg(own));
        // The database name with "_" replaced by "x" is among the refused statements: if the
        // account's rights read "_" as a single-character wildcard, that name would match and the
        // CREATE would succeed.
        const QStringList refused = {
            QString("CREATE DATABASE `%1`").arg(QString(own).replace("_", "x")),
            "SELECT COUNT(*) FROM mysql.global_priv",
            "SET GLOBAL max_connections = 600",
            "CREATE USER 'talwen_probe'@'localhost'",
        };
        QStringList allowed;
        // Each statement that runs without `DbError` is collected, so a failure names every
        // statement that was allowed.
        for (const QString& statement : refused) {
            try {
                db.exec(statement);
                allowed << statement;
            } catch (const DbError&) {
            }
        }
        // The cleanup runs before the comparison, because a failing `QCOMPARE` returns from the
        // slot.
        db.exec(QString("DROP DATABASE `%1`").arg(own));
        QCOMPARE(allowed, QStringList());
    }

    // A refused login names the account, never the password it tried.
    void refusedLoginKeepsThePasswordOutOfTheMessage() {
        TestDatabase db;
        ConnectionSettings wrong = db.settings();
        // A distinctive password, so any trace of it, whole or only its digits, can be found in
        // the error text.
        wrong.password = "Rahasia-PIN-12345";
        TDM other;
        QString error;
        QVERIFY(!other.connectTo(wrong, &error));
        QVERIFY2(error.contains("denied") && !error.contains("Rahasia") && !error.contains("12345"),
                 qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_dm.moc"
