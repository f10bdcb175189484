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
        : guard([this] { load(); }) {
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

    // "Simpan"
    void save() {
        guarded([this] {
            if (!guard.readyToSave())
                return;
            Transaction tx;
            TQuery* q = DM->Q2;
            q->setSql({"delete from mpag_detail", "where no_kwitansi=:nk"});
            q->setText("nk", kReceipt);
            q->exec();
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
};

QTEST_MAIN(TestWorkingList)
#include "tst_working_list.moc"
