// Saves the server refuses: a deadlock (or a cluster's certification failure) is retried as a
// whole; a write to a read-only server gives the system's own message and writes nothing.
#include "admin/gereja.h"
#include "data/dberror.h"
#include "data/localserver.h"
#include "data/servertexts.h"
#include "data/transaction.h"
#include "support/recorders.h"
#include "support/testdb.h"

#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <QtTest>
#include <unistd.h>

using namespace talwen;
using namespace talwen::test;

namespace {

// A second workstation in a thread of its own: it locks row B after many writes of its own (so the
// server picks the save as the lighter transaction to roll back), then, when told, waits for row A.
class Rival : public QThread {
public:
    explicit Rival(ConnectionSettings settings)
        : m_settings(std::move(settings)) {}

    QSemaphore holdsB, takeA;
    QString error;

protected:
    void run() override {
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", name);
            db.setHostName(m_settings.host);
            db.setPort(m_settings.port);
            db.setUserName(m_settings.user);
            db.setPassword(m_settings.password);
            db.setDatabaseName(m_settings.database);
            QSqlQuery q(db);
            auto run = [&](const QString& s) {
                if (error.isEmpty() && !q.exec(s))
                    error = s + ": " + q.lastError().text();
            };
            if (!db.open())
                error = db.lastError().text();
            run("START TRANSACTION");
            for (int i = 0; i < 50; ++i)
                run(QString("INSERT INTO tema_tahunan (periode, tema) VALUES ('R%1', 'rival')").arg(i));
            run("UPDATE tema_tahunan SET tema = 'rival' WHERE periode = 'B'");
            holdsB.release();
            takeA.acquire();
            run("UPDATE tema_tahunan SET tema = 'rival' WHERE periode = 'A'");
            run("COMMIT");
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

private:
    ConnectionSettings m_settings;
};

// Runs a statement as the server's administrator through its socket.
bool adminExec(const LocalServer& server, const QString& statement, QString* error) {
    const QString name = QUuid::createUuid().toString();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", name);
        db.setHostName("localhost");
        db.setUserName(::geteuid() == 0 ? QString("root") : qEnvironmentVariable("USER"));
        db.setConnectOptions("UNIX_SOCKET=" + server.socketPath());
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(statement);
            if (!ok)
                *error = q.lastError().text();
            db.close();
        } else {
            *error = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

class TestRefusals : public QObject {
    Q_OBJECT
private slots:
    void deadlockedSaveIsRunAgainAsAWhole() {
        TestDatabase db;
        db.exec("INSERT INTO tema_tahunan (periode, tema) VALUES ('A', 'awal'), ('B', 'awal')");
        Rival rival(db.settings());
        rival.start();
        QVERIFY(rival.holdsB.tryAcquire(1, 10000));

        const RetryCounts before = retryCounts();
        int attempts = 0;
        retrySave([&] {
            ++attempts;
            Transaction tx;
            TQuery* q = DM->Q1;
            q->setSql({"insert into mpag(no_kwitansi,periode,tgl_bayar,total_nominal,username)",
                       "values('0000001/MPAG-MRV/X','2026-2027',curdate(),5000,'uji')"});
            q->exec();
            q->setSql(
                {"insert into mpag_detail(no_kwitansi,nij,nominal)values('0000001/MPAG-MRV/X','NJ-1',5000)"});
            q->exec();
            q->setSql({"update tema_tahunan set tema='simpan' where periode='A'"});
            q->exec();
            if (attempts == 1) {
                // The rival now waits for A, which this save holds, while holding B.
                rival.takeA.release();
                QThread::msleep(300);
            }
            q->setSql({"update tema_tahunan set tema='simpan' where periode='B'"});
            q->exec();
            tx.commit();
        });
        QVERIFY(rival.wait(10000));
        QVERIFY2(rival.error.isEmpty(), qPrintable(rival.error));

        QCOMPARE(attempts, 2);
        QCOMPARE(retryCounts().deadlocks, before.deadlocks + 1);
        QCOMPARE(retryCounts().retries, before.retries + 1);
        // The save is there once, and the rival's work too.
        QCOMPARE(db.count("mpag"), 1);
        QCOMPARE(db.count("mpag_detail"), 1);
        QCOMPARE(db.scalar("SELECT tema FROM tema_tahunan WHERE periode = 'B'").toString(),
                 QString("simpan"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tema_tahunan WHERE tema = 'rival'").toInt(), 50);
    }

    // Two servers on one machine (the test server next to a private one, a second private server):
    // one that starts clears the temporary-table files of its own folder only, never the other's,
    // whose statements would then fail ("Error on delete of '/tmp/#sql-temptable-…'").
    void startingServerLeavesAnotherServersTemporaryTablesAlone() {
        TestDatabase db;
        db.exec("CREATE TEMPORARY TABLE sementara (x INT) ENGINE=Aria");
        db.exec("INSERT INTO sementara VALUES (1), (2)");
        QTemporaryDir dir("/tmp/talwen-second-XXXXXX");
        QVERIFY(dir.isValid());
        LocalServer second(dir.path());
        QString error;
        QVERIFY2(second.start(&error, true), qPrintable(error));
        second.stop(nullptr);
        try {
            QCOMPARE(db.scalar("SELECT COUNT(*) FROM sementara").toInt(), 2);
            db.exec("DROP TEMPORARY TABLE sementara");
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.text()));
        }
    }

    // The program's account on a server that only serves reads, as a replica does: a save gives
    // the system's message, writes nothing, and reading still works.
    void writeToReadOnlyServerIsRefusedClearly() {
        QTemporaryDir dir("/tmp/talwen-ro-XXXXXX");
        QVERIFY(dir.isValid());
        LocalServer server(dir.path());
        QString error;
        QVERIFY2(server.start(&error, true), qPrintable(error));
        auto stop = qScopeGuard([&] { server.stop(nullptr); });

        TDM dm;
        QVERIFY2(dm.connectTo(server.settingsFor("t_readonly"), &error), qPrintable(error));
        DM = &dm;
        auto forget = qScopeGuard([] { DM = nullptr; });
        dm.execDirect("INSERT INTO gereja (nama_gereja, alamat) VALUES ('GEREJA LAMA', 'Jl. Lama 1')");
        QVERIFY2(adminExec(server, "SET GLOBAL read_only = 1", &error), qPrintable(error));

        MsgRecorder messages;
        TFGereja w;
        w.FormActivate();
        QCOMPARE(w.Edit1->text(), QString("GEREJA LAMA"));
        w.Edit1->setText("GEREJA BARU");
        w.Button1->click();
        QCOMPARE(messages.last(), readOnlyText());
        QCOMPARE(messages.messages.last().first, Msg::Kind::Error);
        QCOMPARE(w.Edit1->text(), QString("GEREJA BARU")); // the window keeps what was typed
        QCOMPARE(dm.scalar("SELECT nama_gereja FROM gereja").toString(), QString("GEREJA LAMA"));

        // A save of several statements: refused as a whole, with the same message.
        try {
            retrySave([&] {
                Transaction tx;
                dm.scalar(
                    "INSERT INTO mpag (no_kwitansi, periode) VALUES ('0000001/MPAG-MRV/X', '2026-2027')");
                tx.commit();
            });
            QFAIL("a read-only server took a write");
        } catch (const DbError& e) {
            QCOMPARE(e.text(), readOnlyText());
        }
        QVERIFY2(adminExec(server, "SET GLOBAL read_only = 0", &error), qPrintable(error));
        QCOMPARE(dm.scalar("SELECT COUNT(*) FROM mpag").toInt(), 0);
    }
};

QTEST_MAIN(TestRefusals)
#include "tst_refusals.moc"
