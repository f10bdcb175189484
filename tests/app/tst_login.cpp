/*
 * These tests drive the login window against a fresh test database in each test. A refused login
 * must write nothing. An accepted one marks the account "Y" while the main window runs, performs
 * the day's category assignment on the first login of the day, and sets the account back to "T"
 * afterwards. MenuVisit takes over modal runs so the main window records what it showed and is
 * rejected at once. freshLogin fixes the adapter probe and shows the window only for activation,
 * so each test types credentials and clicks "OK" itself. Further tests cover plain-text password
 * upgrade, accounts held by a live session and a missing database.
 */
#include "app/login.h"
#include "app/menu.h"
#include "app/termination.h"
#include "data/account.h"
#include "data/dm.h"
#include "data/passwords.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/registry.h"
#include "ui/session.h"

#include <QThread>
#include <QtTest>
#include <atomic>
#include <csignal>

using namespace talwen;
using namespace talwen::test;

namespace {

const QString WrongLogin = QStringLiteral("Maaf...Username atau Password anda salah!");
const QString AlreadyActive = QStringLiteral("User ini sedang aktif!");
const QString NotConnected = QStringLiteral("Network atau Database tidak Connect!");
const QString PelkatInfo = QStringLiteral("Klik OK untuk proses Update PELKAT");

void addUser(const TestDatabase& db, const QString& name, const QString& storedPassword,
             const QString& active) {
    // The insert goes through the program's shared DM query with named parameters, and every user
    // gets category '30'. The db argument is not used.
    DM->Q1->setSql({"INSERT INTO `user` (nama, username, pswd, id_kategori, active)",
                    "VALUES (:nm, :un, :ps, '30', :ac)"});
    DM->Q1->setText("nm", name.toUpper());
    DM->Q1->setText("un", name);
    DM->Q1->setText("ps", storedPassword);
    DM->Q1->setText("ac", active);
    DM->Q1->exec();
    Q_UNUSED(db);
}

QString activeOf(const QString& user) {
    return DM->scalar("SELECT active FROM `user` WHERE username = :un", {{"un", user}}).toString();
}

// Everything a login may write.
QString snapshot(const TestDatabase& db) {
    // One string joins every user's name, password and active flag, the number of
    // check_update_pelkat rows, and every member's category. IFNULL writes '-' for a NULL so such
    // a row does not drop out of GROUP_CONCAT.
    return db
        .scalar("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(username, IFNULL(pswd, '-'), IFNULL(active, '-') "
                "ORDER BY "
                "username) FROM `user`), (SELECT COUNT(*) FROM check_update_pelkat), (SELECT "
                "GROUP_CONCAT(nij, pelkat ORDER BY nij) FROM detail_kk))")
        .toString();
}

// Takes over the modal runs: records what the main window showed, then logs out as its close does.
struct MenuVisit {
    int visits = 0;
    QString label4;
    QString sessionUser;
    QString activeWhileIn;
    // gaugeMaximum stays -1 until the main window has actually been shown.
    int gaugeMaximum = -1;

    MenuVisit() {
        // Windows other than the main window are rejected at once. For the main window the hook
        // records its user label, the session user, that user's stored active flag, and the login
        // window's gauge maximum, all while it is open.
        TalwenWindow::setModalHook([this](TalwenWindow* w) {
            auto* menu = qobject_cast<TFMenu*>(w);
            if (!menu)
                return int(QDialog::Rejected);
            ++visits;
            label4 = menu->Label4->text();
            sessionUser = currentUser();
            activeWhileIn = activeOf(label4);
            gaugeMaximum = single<TFLogin>()->Gauge1->maximum();
            menu->reject();
            return int(QDialog::Rejected);
        });
    }
    // Clearing the hook keeps later code in the same test from running into this visit's
    // recording.
    ~MenuVisit() { TalwenWindow::setModalHook({}); }
};

TFLogin* freshLogin() {
    TFLogin* login = single<TFLogin>();
    login->setConnector({});
    // A fixed adapter address keeps the network panel independent of the machine running the
    // tests.
    login->setAdapterProbe([] { return QStringLiteral("00-1A-2B-3C-4D-5E"); });
    login->showModal(); // the hook returns at once: activation only
    return login;
}

void typeLogin(TFLogin* login, const QString& user, const QString& password) {
    login->Edit1->setText(user);
    login->Edit2->setText(password);
}

} // namespace

class TestLogin : public QObject {
    Q_OBJECT
private slots:
    void init() {
        TalwenWindow::setModalHook([](TalwenWindow*) { return int(QDialog::Rejected); });
    }
    void cleanup() { TalwenWindow::setModalHook({}); }

    void refusedLoginWritesNothing_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << "budi"
                                        << "salah" << WrongLogin;
        QTest::newRow("unknown user") << "tidakada"
                                      << "rahasia" << WrongLogin;
        QTest::newRow("password in other case") << "budi"
                                                << "RAHASIA" << WrongLogin;
        QTest::newRow("old plain-text row, wrong password") << "lama"
                                                            << "salah" << WrongLogin;
        QTest::newRow("no password stored") << "kosong"
                                            << "" << WrongLogin;
    }
    // All five cases end in the same refusal: a wrong password, an unknown user, the right
    // password in another case, a wrong password on a plain-text row, and an empty password
    // against a NULL one.
    void refusedLoginWritesNothing() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        TestDatabase db;
        addUser(db, "budi", Passwords::hash("rahasia"), "T");
        addUser(db, "lama", "rahasia", "T");
        db.exec("INSERT INTO `user` (username, pswd, active) VALUES ('kosong', NULL, NULL)");
        db.exec(
            "INSERT INTO detail_kk (nij, tgl_lahir, pelkat) VALUES ('NJ-10000.10000', '1950-01-01', 'PA')");
        const QString before = snapshot(db);

        TFLogin* login = freshLogin();
        MenuVisit visit;
        MsgRecorder messages;
        typeLogin(login, user, password);
        QTest::keyClick(login->Edit2, Qt::Key_Return); // Enter in the password box is "OK"

        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.messages.first().first, Msg::Kind::Error);
        QCOMPARE(visit.visits, 0);
        // Both fields are emptied after a refusal, so nothing typed survives into the next
        // attempt.
        QVERIFY(login->Edit1->text().isEmpty());
        QVERIFY(login->Edit2->text().isEmpty());
        // An unchanged snapshot shows no password was upgraded, no account was marked and no
        // category assignment ran.
        QCOMPARE(snapshot(db), before);
    }

    void loginRunsTheDayOnceAndLogsOut() {
        TestDatabase db;
        addUser(db, "budi", Passwords::hash("rahasia"), "T");
        db.exec("INSERT INTO gereja (nama_gereja, alamat) VALUES ('GEREJA ORNA', 'Jl. Damai 1')");
        // The member born 70 years ago (married man, PKB) becomes PKLU, and the one born 5 years
        // ago (GP) becomes PA. Together they give the gauge its maximum of 2.
        db.exec("INSERT INTO detail_kk (nij, tgl_lahir, nikah, sex, pelkat) VALUES "
                "('NJ-10000.10000', MAKEDATE(YEAR(CURDATE())-70, 1), 'SUDAH', 'Pria', 'PKB'), "
                "('NJ-10000.10001', MAKEDATE(YEAR(CURDATE())-5, 1), 'BELUM', 'Wanita', 'GP')");

        TFLogin* login = freshLogin();
        QCOMPARE(login->StatusBar3->panelText(0), QString("GEREJA ORNA"));
        MenuVisit visit;
        MsgRecorder messages;
        typeLogin(login, "budi", "rahasia");
        login->SpeedButton1->click();

        QCOMPARE(messages.texts(), QStringList{PelkatInfo});
        QCOMPARE(visit.visits, 1);
        QCOMPARE(visit.label4, QString("budi"));
        QCOMPARE(visit.sessionUser, QString("budi"));
        // The account reads "Y" while the main window is open and "T" once it closes.
        QCOMPARE(visit.activeWhileIn, QString("Y"));
        QCOMPARE(visit.gaugeMaximum, 2); // the bar counted every member
        QCOMPARE(activeOf("budi"), QString("T"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM check_update_pelkat WHERE tgl = CURDATE()").toInt(), 1);
        QCOMPARE(db.scalar("SELECT GROUP_CONCAT(pelkat ORDER BY nij) FROM detail_kk").toString(),
                 QString("PKLU,PA"));
        QVERIFY(login->Gauge1->isHidden());
        // After the assignment the gauge is hidden and the window shrinks back to its normal
        // height.
        QCOMPARE(login->height(), TFLogin::NormalHeight);
        QVERIFY(login->Edit1->text().isEmpty());
        QVERIFY(login->Edit2->text().isEmpty());

        // The same day again: straight to the main window; a category set by hand stays.
        db.exec("UPDATE detail_kk SET pelkat = 'GP' WHERE nij = 'NJ-10000.10001'");
        messages.clear();
        typeLogin(login, "budi", "rahasia");
        login->SpeedButton1->click();
        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(visit.visits, 2);
        QCOMPARE(db.scalar("SELECT pelkat FROM detail_kk WHERE nij = 'NJ-10000.10001'").toString(),
                 QString("GP"));
    }

    void plainTextPasswordIsReplacedByItsHash() {
        TestDatabase db;
        addUser(db, "lama", "rahasia", QString());
        TFLogin* login = freshLogin();
        MenuVisit visit;
        MsgRecorder messages;
        typeLogin(login, "lama", "rahasia");
        login->SpeedButton1Click();
        QCOMPARE(visit.visits, 1);

        // The stored value must be a hash without the password text, and the second login must
        // pass by checking that hash.
        const QString stored = db.scalar("SELECT pswd FROM `user` WHERE username = 'lama'").toString();
        QVERIFY(Passwords::isHash(stored));
        QVERIFY(!stored.contains("rahasia"));
        // The next login checks the hash.
        typeLogin(login, "lama", "rahasia");
        login->SpeedButton1Click();
        QCOMPARE(visit.visits, 2);
        QVERIFY(!messages.contains(WrongLogin));
    }

    void failedAssignmentStillLogsIn() {
        TestDatabase db;
        addUser(db, "budi", Passwords::hash("rahasia"), "T");
        db.exec("INSERT INTO detail_kk (nij, tgl_lahir, nikah, sex, pelkat) VALUES "
                "('NJ-10000.10000', MAKEDATE(YEAR(CURDATE())-70, 1), 'SUDAH', 'Pria', 'PKB')");
        auto other = db.connectAnother();
        other->execDirect("START TRANSACTION");
        // The other connection holds row locks on detail_kk in an open transaction. With a
        // one-second lock wait, the assignment's update fails quickly instead of hanging the test.
        other->execDirect("SELECT * FROM detail_kk FOR UPDATE");
        db.exec("SET SESSION innodb_lock_wait_timeout = 1");

        TFLogin* login = freshLogin();
        MenuVisit visit;
        MsgRecorder messages;
        typeLogin(login, "budi", "rahasia");
        login->SpeedButton1Click();
        other->execDirect("ROLLBACK");

        // The login still reaches the main window after the failure message, and the day is
        // recorded in check_update_pelkat anyway.
        QCOMPARE(messages.texts(), QStringList({PelkatInfo, "Query Automation Gagal!"}));
        QCOMPARE(visit.visits, 1);
        QVERIFY(login->Gauge1->isHidden());
        QCOMPARE(login->height(), TFLogin::NormalHeight);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM check_update_pelkat").toInt(), 1);
    }

    // A login that breaks after the account was marked leaves it free again.
    void brokenLoginReleasesTheAccount() {
        TestDatabase db;
        addUser(db, "budi", Passwords::hash("rahasia"), "T");
        // Without check_update_pelkat the login fails after the account was marked. The user sees
        // the connection message and the account reads "T" again.
        db.exec("DROP TABLE check_update_pelkat");
        TFLogin* login = freshLogin();
        MenuVisit visit;
        MsgRecorder messages;
        typeLogin(login, "budi", "rahasia");
        login->SpeedButton1Click();
        QCOMPARE(messages.texts(), QStringList{NotConnected});
        QCOMPARE(visit.visits, 0);
        QCOMPARE(activeOf("budi"), QString("T"));
    }

    // "One workstation per account" belongs to the live session: while another session holds the
    // account it is refused; once that session is gone (its program crashed, its "Y" is still
    // stored) the account logs in again.
    void accountIsHeldByTheLiveSessionOnly() {
        TestDatabase db;
        addUser(db, "budi", Passwords::hash("rahasia"), "T");
        auto elsewhere = db.connectAnother();
        // A claim from another connection marks the account "Y", and the login window refuses it
        // with AlreadyActive.
        QVERIFY(Account::claim(elsewhere.get(), "budi"));
        QCOMPARE(activeOf("budi"), QString("Y"));

        TFLogin* login = freshLogin();
        {
            MenuVisit visit;
            MsgRecorder messages;
            typeLogin(login, "budi", "rahasia");
            login->SpeedButton1Click();
            QCOMPARE(messages.texts(), QStringList{AlreadyActive});
            QCOMPARE(visit.visits, 0);
        }

        // The other workstation dies without logging out.
        const qint64 id = elsewhere->scalar("SELECT CONNECTION_ID()").toLongLong();
        // Killing that connection leaves "Y" stored, yet the next login succeeds. This shows the
        // hold is checked against the live session, not the stored flag alone.
        db.exec(QString("KILL CONNECTION %1").arg(id));
        QCOMPARE(activeOf("budi"), QString("Y"));
        MenuVisit visit;
        MsgRecorder messages;
        typeLogin(login, "budi", "rahasia");
        login->SpeedButton1Click();
        QCOMPARE(messages.texts(), QStringList{PelkatInfo}); // the day's first login
        QCOMPARE(visit.visits, 1);
        QCOMPARE(visit.activeWhileIn, QString("Y"));
        QCOMPARE(activeOf("budi"), QString("T"));
        // Logged out: the account is free for any workstation.
        auto next = db.connectAnother();
        QVERIFY(Account::claim(next.get(), "budi"));
    }

    // Two workstations log in to the same account at the same moment: exactly one gets in.
    void simultaneousLoginsOfOneAccount() {
        TestDatabase db;
        addUser(db, "budi", Passwords::hash("rahasia"), "T");
        // ready makes each thread wait until both have connected, so the two claims run together.
        // finished keeps each connection open until both have tried, so the winner still holds the
        // account while the loser claims.
        std::atomic<int> ready{0};
        std::atomic<int> admitted{0};
        std::atomic<int> finished{0};
        QList<QThread*> workstations;
        for (int i = 0; i < 2; ++i) {
            workstations << QThread::create([&] {
                TDM dm;
                QString error;
                if (!dm.connectTo(db.settings(), &error))
                    return;
                ++ready;
                while (ready < 2)
                    QThread::yieldCurrentThread();
                if (Account::claim(&dm, "budi"))
                    ++admitted;
                // Both sessions stay alive until both have tried.
                ++finished;
                while (finished < 2)
                    QThread::yieldCurrentThread();
            });
        }
        for (QThread* t : workstations)
            t->start();
        for (QThread* t : workstations) {
            QVERIFY(t->wait(30000));
            delete t;
        }
        // A ready count of 2 confirms both threads connected, so the single admission really comes
        // from two competing claims.
        QCOMPARE(ready.load(), 2);
        QCOMPARE(admitted.load(), 1);
    }

    // The desktop session ending the program logs the user out like the main window's close.
    void terminationLogsOut() {
        TestDatabase db;
        addUser(db, "budi", Passwords::hash("rahasia"), "T");
        // The termination handler ends the main window's session, and it is removed again once the
        // login returns.
        onTermination([] { single<TFMenu>()->endSession(); });
        TFLogin* login = freshLogin();
        QString activeWhileIn;
        bool loggedOut = false;
        TalwenWindow::setModalHook([&](TalwenWindow* w) {
            auto* menu = qobject_cast<TFMenu*>(w);
            if (!menu)
                return int(QDialog::Rejected);
            activeWhileIn = activeOf("budi");
            ::raise(SIGTERM);
            // The signal is handled through the event loop, so events are processed for up to 10
            // seconds until the main window reports it is logged out.
            QDeadlineTimer deadline(10000);
            while (menu->loggedIn() && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            loggedOut = !menu->loggedIn();
            return int(QDialog::Rejected);
        });
        MsgRecorder messages;
        typeLogin(login, "budi", "rahasia");
        login->SpeedButton1Click();
        onTermination({});
        QCOMPARE(activeWhileIn, QString("Y"));
        QVERIFY(loggedOut);
        QCOMPARE(activeOf("budi"), QString("T"));
        auto next = db.connectAnother();
        QVERIFY(Account::claim(next.get(), "budi"));
    }

    void statusBar_data() {
        QTest::addColumn<QString>("adapter");
        QTest::addColumn<QString>("network");
        QTest::newRow("adapter answers") << "00-1A-2B-3C-4D-5E"
                                         << "NETWORK : CONNECT";
        QTest::newRow("no adapter") << ""
                                    << "NETWORK : DISCONNECT";
    }
    void statusBar() {
        QFETCH(QString, adapter);
        QFETCH(QString, network);
        TestDatabase db;
        TFLogin* login = freshLogin();
        // The timer runs every 10 ms. Calling its handler directly after swapping the probe shows
        // CONNECT when the probe returns an address and DISCONNECT when it returns an empty
        // string.
        QVERIFY(login->Timer1->isActive());
        QCOMPARE(login->Timer1->interval(), 10);
        login->setAdapterProbe([adapter] { return adapter; });
        login->Timer1Timer();
        QCOMPARE(login->StatusBar1->panelText(0), network);
        QCOMPARE(login->StatusBar1->panelText(1), QString("DATABASE : CONNECT"));
        // A fresh test database has no church row, so the church panel stays empty.
        QVERIFY(login->StatusBar3->panelText(0).isEmpty()); // no church yet
    }

    void adapterAddressFormat() {
        // On a machine without an adapter the address may be empty. Otherwise it must be six
        // upper-case hex pairs joined by dashes.
        const QString address = adapterAddress();
        if (!address.isEmpty())
            QVERIFY(QRegularExpression("^([0-9A-F]{2}-){5}[0-9A-F]{2}$").match(address).hasMatch());
        QVERIFY(address != "00-00-00-00-00-00");
    }

    // Without a database the window opens quietly and "OK" says what is wrong.
    void unreachableDatabase() {
        // The dashboard of the earlier logins keeps ticking (it is not stopped at logout); here only
        // the login window is under test.
        for (QTimer* t : single<TFMenu>()->Dashboard->findChildren<QTimer*>())
            t->stop();
        TDM offline;
        // The shared DM is swapped for an unconnected TDM whose connector always fails with "no
        // server", and the previous DM is put back at the end.
        TDM* previous = DM;
        DM = &offline;
        TFLogin* login = single<TFLogin>();
        login->setConnector([](ConnectionSettings*, QString* error) {
            *error = "no server";
            return false;
        });
        MsgRecorder messages;
        login->showModal();
        login->waitForConnection();
        login->Timer1Timer();
        QCOMPARE(login->StatusBar1->panelText(1), QString("DATABASE : DISCONNECT"));
        // Opening without a database shows no message; only the status panel reports the
        // disconnection.
        QCOMPARE(messages.texts(), QStringList{});

        MenuVisit visit;
        typeLogin(login, "admin", "admin");
        login->SpeedButton1Click();
        // "OK" then reports the missing connection and never reaches the main window.
        QCOMPARE(messages.texts(), QStringList{NotConnected});
        QCOMPARE(visit.visits, 0);
        login->setConnector({});
        DM = previous;
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
