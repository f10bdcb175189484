#include "data/transaction.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/guard.h"
#include "ui/workinglist.h"

#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

const QString kReceipt = QStringLiteral("1000000/MPAG-MRV/2019-2020/05032019");

// The smallest window with a list in a working table: the lines of one stored receipt, edited in
// mpag_detail_temp and stored back by "Simpan" as the list windows do.
class ReceiptLines {
public:
    ReceiptLines()
        : guard("mpag_detail_temp", [this] { load(); }) {
        load();
    }

    void load() {
        TQuery* q = DM->QMPAGTemp;
        q->setSql({"delete from mpag_detail_temp"});
        q->exec();
        q->setSql({"insert into mpag_detail_temp(nij,nominal)", "select nij,nominal from mpag_detail",
                   "where no_kwitansi=:nk"});
        q->setText("nk", kReceipt);
        q->exec();
        guard.loaded();
    }

    void addLine(const QString& nij, qint64 amount) {
        TQuery* q = DM->QMPAGTemp;
        q->setSql({"insert into mpag_detail_temp(nij,nominal)values(:ni,:no)"});
        q->setText("ni", nij);
        q->setMoney("no", amount);
        q->exec();
    }

    // "Simpan"; inBetween runs after the list was checked and before the save begins, cut inside
    // the save after its first statement.
    void save(const std::function<void()>& inBetween = {}, const std::function<void()>& cut = {}) {
        guarded([&] {
            if (!guard.readyToSave())
                return;
            if (inBetween)
                inBetween();
            Transaction tx;
            TQuery* q = DM->Q2;
            q->setSql({"delete from mpag_detail", "where no_kwitansi=:nk"});
            q->setText("nk", kReceipt);
            q->exec();
            if (cut)
                cut();
            q->setSql({"insert into mpag_detail(no_kwitansi,nij,nominal)",
                       "select :nk,nij,nominal from mpag_detail_temp"});
            q->setText("nk", kReceipt);
            q->exec();
            tx.commit();
        });
    }

    WorkingListGuard guard;
};

QStringList storedLines(const TestDatabase& db) {
    QStringList lines;
    TQuery q("QCheck", db.dm());
    q.setSql({"select nij from mpag_detail order by nij"});
    q.open();
    for (int row = 0; row < q.recordCount(); ++row)
        lines << q.value(row, 0).toString();
    return lines;
}

void killConnectionOf(const TestDatabase& db) {
    const qint64 id = db.scalar("SELECT CONNECTION_ID()").toLongLong();
    db.connectAnother()->execDirect(QString("KILL CONNECTION %1").arg(id));
}

} // namespace

class TestWorkingList : public QObject {
    Q_OBJECT
private slots:
    void listSurvivesAReconnect_data() {
        QTest::addColumn<QString>("loss");
        QTest::newRow("connection killed, nobody noticed yet") << "killed";
        QTest::newRow("connection replaced by another statement's reconnect") << "reconnected";
        QTest::newRow("no loss") << "none";
    }
    // A list that went with the connection is never stored over the stored one: the user is told,
    // the list comes back from the stored record, and the next "Simpan" stores what the user sees.
    void listSurvivesAReconnect() {
        QFETCH(QString, loss);
        TestDatabase db;
        db.exec("INSERT INTO mpag_detail(no_kwitansi, nij, nominal) VALUES (?, 'NJ-10000.10000', 50000), "
                "(?, 'NJ-10000.10001', 75000)",
                {kReceipt, kReceipt});
        ReceiptLines window;
        window.addLine("NJ-10000.10002", 25000);
        if (loss != "none")
            killConnectionOf(db);
        if (loss == "reconnected") {
            QVERIFY_THROWS_EXCEPTION(DbError, db.scalar("SELECT 1"));
            QCOMPARE(db.scalar("SELECT 1").toInt(), 1);
        }

        MsgRecorder messages;
        window.save();
        if (loss == "none") {
            QCOMPARE(messages.texts(), QStringList{});
            QCOMPARE(storedLines(db), (QStringList{"NJ-10000.10000", "NJ-10000.10001", "NJ-10000.10002"}));
            return;
        }
        QCOMPARE(messages.texts(), QStringList{WorkingListGuard::lostMessage()});
        QCOMPARE(messages.messages.first().first, Msg::Kind::Warning);
        QCOMPARE(storedLines(db), (QStringList{"NJ-10000.10000", "NJ-10000.10001"}));
        // Reloaded from the stored record on the new connection.
        QCOMPARE(db.count("mpag_detail_temp"), 2);

        messages.clear();
        window.addLine("NJ-10000.10003", 10000);
        window.save();
        QCOMPARE(messages.texts(), QStringList{});
        QCOMPARE(storedLines(db), (QStringList{"NJ-10000.10000", "NJ-10000.10001", "NJ-10000.10003"}));
    }

    // A save cut off by a lost connection keeps the list it began with: it is written back into
    // the new connection's working table, also under a line added before the next "Simpan". A list
    // changed after the save began is not taken for the user's list; it is reloaded as above.
    void listOfACutSaveIsKept_data() {
        QTest::addColumn<bool>("changedAfterTheCheck");
        QTest::addColumn<bool>("addedAfterTheCut");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("stored");
        const QStringList two{"NJ-10000.10000", "NJ-10000.10001"};
        QTest::newRow("save again") << false << false << QStringList{} << two + QStringList{"NJ-10000.10002"};
        QTest::newRow("a line added after the cut")
            << false << true << QStringList{} << two + QStringList{"NJ-10000.10002", "NJ-10000.10003"};
        QTest::newRow("list changed after the check")
            << true << false << QStringList{WorkingListGuard::lostMessage()} << two;
    }
    void listOfACutSaveIsKept() {
        QFETCH(bool, changedAfterTheCheck);
        QFETCH(bool, addedAfterTheCut);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, stored);
        TestDatabase db;
        db.exec("INSERT INTO mpag_detail(no_kwitansi, nij, nominal) VALUES (?, 'NJ-10000.10000', 50000), "
                "(?, 'NJ-10000.10001', 75000)",
                {kReceipt, kReceipt});
        ReceiptLines window;
        window.addLine("NJ-10000.10002", 25000);

        MsgRecorder msgs;
        window.save(
            [&] {
                if (changedAfterTheCheck)
                    window.addLine("NJ-10000.10009", 1000);
            },
            [&] { killConnectionOf(db); });
        QCOMPARE(msgs.texts(), QStringList{TDM::lostInTransactionText()});
        QCOMPARE(storedLines(db), (QStringList{"NJ-10000.10000", "NJ-10000.10001"}));

        msgs.clear();
        if (addedAfterTheCut)
            window.addLine("NJ-10000.10003", 10000);
        window.save();
        QCOMPARE(msgs.texts(), messages);
        QCOMPARE(storedLines(db), stored);
    }
};

QTEST_MAIN(TestWorkingList)
#include "tst_working_list.moc"
