// The database server dies (SIGKILL) in the middle of saves and is started again, several times,
// while the program keeps running: no record is left half-written, the window tells the user and
// keeps what was typed, the login window's database indicator follows the server, and the same
// window saves again once the server is back.
//
// The test runs its own private server, never the one the other tests share. A trigger on the
// detail table of each save sleeps while the test has it armed; another thread kills the server
// as soon as the save's statement sleeps there, so the kill lands inside the saving transaction.

#include "app/login.h"
#include "contributions/mpag.h"
#include "data/dm.h"
#include "data/localserver.h"
#include "lending/peminjamanbarang.h"
#include "members/detailjemaat.h"
#include "members/penambahanjemaat.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "ui/boxes.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/statuspanels.h"
#include "ui/widgets.h"
#include "ui/workinglist.h"
#include "worship/ibadahminggu.h"
#include "worship/officerduty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <pwd.h>
#include <thread>
#include <unistd.h>

using namespace talwen;
using namespace talwen::test;

namespace {

// Database the windows work in on the private server; the trigger for each detail table is created
// in it.
const QString kDatabase = QStringLiteral("talwen_faults");
// Member numbers of the two members seeded in initTestCase, used as the payers on the receipt and
// as the borrower on the loan form.
const QString kAdi = QStringLiteral("NJ-10000.10000");
const QString kBeta = QStringLiteral("NJ-10001.10000");

// Account name for the admin connection over the socket: root when the effective uid is 0,
// otherwise the passwd entry's name, falling back to $USER when the lookup finds no entry.
QString osUser() {
    if (::geteuid() == 0)
        return QStringLiteral("root");
    const passwd* pw = ::getpwuid(::geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : qEnvironmentVariable("USER");
}

// Statements as the server's owner, through the unix socket, on a connection of the calling thread.
class Admin {
public:
    // Each instance gets a UUID-suffixed connection name, so the killer thread's connection and
    // those opened by arm() and initTestCase never share one; a Qt connection may be used only on
    // the thread that created it. The 2 s connect timeout keeps an attempt against a dead server
    // short. A failed open is not reported here; callers check open().
    explicit Admin(const QString& socket)
        : m_name(QStringLiteral("faults-admin-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
        db.setHostName(QStringLiteral("localhost"));
        db.setUserName(osUser());
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket +
                             QStringLiteral(";MYSQL_OPT_CONNECT_TIMEOUT=2"));
        db.open();
    }
    ~Admin() {
        // Passing false fetches the connection without trying to open it again just to close it.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool open() const { return QSqlDatabase::database(m_name, false).isOpen(); }
    // The first column of the first row; an invalid value when the statement failed.
    QVariant exec(const QString& statement) const {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!q.exec(statement)) {
            qWarning("admin statement failed: %s: %s", qPrintable(statement),
                     qPrintable(q.lastError().text()));
            return {};
        }
        // A statement that succeeds without rows, such as CREATE or INSERT, yields a valid 0, so
        // callers use isValid() to tell success from failure.
        return q.next() ? q.value(0) : QVariant(0);
    }

private:
    QString m_name;
};

// Kills the server with SIGKILL as soon as a statement sleeps in the armed trigger. It runs on a
// thread of its own: the save blocks the window's thread until the server answers.
class KillInsideSave {
public:
    // The polling thread starts as soon as the object is built, so it must be constructed before
    // the save that blocks this thread.
    KillInsideSave(const QString& socket, qint64 pid)
        : m_thread([this, socket, pid] { run(socket, pid); }) {}
    // Joining makes the end of the owner's scope wait until the server was killed or polling gave
    // up.
    ~KillInsideSave() { m_thread.join(); }
    bool killed() const { return m_killed; }

private:
    void run(const QString& socket, qint64 pid) {
        Admin admin(socket);
        if (!admin.open())
            return;
        // Polls every 20 ms for 1500 rounds, about 30 s plus query time, before giving up with
        // killed() still false. A query that fails in the meantime gives an invalid value, read as
        // 0, and polling goes on. The trigger's 60 s sleep outlasts this window.
        for (int i = 0; i < 1500; ++i) {
            if (admin
                    .exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                         "WHERE STATE='User sleep'"))
                    .toInt() > 0) {
                // Counts as killed only when the signal was delivered; the save is then still
                // inside its open transaction.
                m_killed = ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
                return;
            }
            QThread::msleep(20);
        }
    }

    // Declared before m_thread so it is initialised before the thread that reads it through this
    // starts, since members are built in declaration order.
    std::atomic<bool> m_killed{false};
    std::thread m_thread;
};

// One kind of save: how the window is filled, which detail table the kill lands on, the window's
// values that must survive the failed save, and the save itself.
struct SaveCase {
    // Detail table whose trigger this save hits; killedInsideTheSave also derives the master
    // table's name from it.
    QString detailTable;
    std::function<void()> fill;
    // Snapshot of the window's fields and pending lines, compared before and after the failed
    // save.
    std::function<QStringList()> shown;
    std::function<void()> save;
    QString saved; // the message of a successful save
};

// Runs one tick of the login window's timer so the status bar is current, then reads panel 1, the
// database indicator.
QString panel(TFLogin* login) {
    login->Timer1Timer();
    return login->StatusBar1->panelText(1);
}

// Turns each row into one string of the given columns' values joined by spaces, so pending lines
// compare as a plain list.
QStringList listed(const TQuery* q, const QStringList& columns) {
    QStringList rows;
    for (int r = 0; r < q->recordCount(); ++r) {
        QStringList cells;
        for (const QString& c : columns)
            cells << q->value(r, c).toString();
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

} // namespace

class TestServerFaults : public QObject {
    Q_OBJECT
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/talwen-faults-XXXXXX")};
    // The server, the program's connection and the login window are shared by every test in the
    // class. Each test leaves the server running for the next one.
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<TDM> dm;
    TFLogin* login = nullptr;

    qint64 serverPid() const {
        QFile f(server->baseDir() + QStringLiteral("/mariadbd.pid"));
        // The pid file in the server's base folder; 0 when it cannot be read, which killServer's
        // check rejects.
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
    }

    // ensureDatabase runs after every start, including the restarts that follow a kill.
    void startServer() {
        QString error;
        QVERIFY2(server->start(&error), qPrintable(error));
        QVERIFY2(server->ensureDatabase(kDatabase, &error), qPrintable(error));
    }

    // SIGKILL gives the server no clean shutdown. The wait of up to 10 s lets LocalServer see that
    // the process is gone before the next check.
    void killServer() {
        const qint64 pid = serverPid();
        QVERIFY(pid > 0);
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(!server->isRunning(), 10000);
    }

    // The triggers only ask whether fault.arm has any row, so one INSERT arms every detail table
    // and the DELETE disarms them all. The row survives a kill and a restart, so it must be
    // deleted explicitly, and that needs a running server.
    void arm(bool on) {
        Admin admin(server->socketPath());
        QVERIFY(admin.open());
        QVERIFY(admin
                    .exec(on ? QStringLiteral("INSERT INTO fault.arm VALUES (1)")
                             : QStringLiteral("DELETE FROM fault.arm"))
                    .isValid());
    }

    // Counts through the program's own connection DM, the same one the windows save through.
    qint64 count(const QString& statement) { return DM->scalar(statement).toLongLong(); }

    // The login window's watch, as its timer runs it, until a probe of a lost server has ended.
    QString indicatorAfterCheck() {
        // The lambda exists because QTRY_VERIFY_WITH_TIMEOUT fails with a bare return, which a
        // function returning QString cannot take. The wait of up to 5 s lets the probe finish
        // before the panel is read.
        login->checkDatabase();
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(!login->probingServer(), 5000);
        }();
        return panel(login);
    }

    QHash<QString, SaveCase> cases() {
        // Builds a fresh set of four kinds on each call, keyed by the names
        // killedInsideTheSave_data uses; initTestCase reads it for the detail tables that get a
        // trigger.
        QHash<QString, SaveCase> c;

        c.insert(
            QStringLiteral("MPAG receipt"),
            SaveCase{QStringLiteral("mpag_detail"),
                     [] {
                         TFMPAG* w = single<TFMPAG>();
                         // Adds two receipt lines, 50000 for ADI and 75000 for BETA, each with
                         // Button1 after clearing CheckBox1 when it is checked.
                         // everyStoredRecordIsWhole later checks the stored total against their
                         // sum.
                         w->FormActivate();
                         for (const auto& [nij, name, amount] : {std::tuple{kAdi, "ADI SALAMPESSY", "50000"},
                                                                 {kBeta, "BETA RUMAHORBO", "75000"}}) {
                             w->Edit3->setText(nij);
                             w->Edit4->setText(QString::fromLatin1(name));
                             if (w->CheckBox1->isChecked())
                                 w->CheckBox1->click();
                             w->Edit5->setText(QString::fromLatin1(amount));
                             w->Button1->click();
                         }
                     },
                     [] {
                         TFMPAG* w = single<TFMPAG>();
                         // The header fields, followed by the pending lines held in DM->QMPAGTemp.
                         return QStringList{w->Edit1->text(), w->ComboBox1->currentText(), w->Edit2->text()} +
                                listed(DM->QMPAGTemp, {QStringLiteral("nij"), QStringLiteral("nominal")});
                     },
                     [] { single<TFMPAG>()->SpeedButton1->click(); },
                     QStringLiteral("Data Pembayaran MPAG berhasil di-input")});

        c.insert(QStringLiteral("Sunday record with officers"),
                 SaveCase{QStringLiteral("ibadah_minggu_detail"),
                          [] {
                              TFIbadahMinggu* w = single<TFIbadahMinggu>();
                              w->FormActivate();
                              w->DateTimePicker1->setDate(QDate(2019, 3, 31));
                              w->Edit2->setText(QStringLiteral("Yohanes 3:16"));
                              w->Edit3->setText(QStringLiteral("Kasih Allah"));
                              w->Edit4->setText(QStringLiteral("PDT. MARKUS"));
                              w->Edit10->setText(QStringLiteral("150000"));
                              for (const auto& [position, nimp] :
                                   {std::pair{"P1", "MJ-10000-1"}, {"P2", "MJ-10001-1"}}) {
                                  chooseItem(w->duty->ComboBox3, QString::fromLatin1(position));
                                  w->duty->Edit18->setText(QString::fromLatin1(nimp));
                                  w->duty->SpeedButton5->click();
                              }
                          },
                          [] {
                              TFIbadahMinggu* w = single<TFIbadahMinggu>();
                              return QStringList{w->key(), w->Edit2->text(), w->Edit3->text(),
                                                 w->Edit4->text(), w->Edit10->text()} +
                                     listed(DM->QTemp, {QStringLiteral("petugas"), QStringLiteral("nimp")});
                          },
                          [] { single<TFIbadahMinggu>()->BtnSimpan->click(); },
                          QStringLiteral("Data Ibadah Minggu berhasil di-input")});

        c.insert(
            QStringLiteral("member entry"),
            SaveCase{QStringLiteral("detail_kk"),
                     [] {
                         auto* detail = single<TFDetailJemaat>();
                         // NK-10002 is the family header seeded in initTestCase; showModal returns
                         // at once through the modal hook.
                         detail->showFamily(QStringLiteral("NK-10002"), QStringLiteral("CORNELIS TUHUMURY"),
                                            QStringLiteral("BPK"), QString(), QStringLiteral("05/03/2019"),
                                            QStringLiteral("1"), {});
                         detail->showModal();
                         detail->SpeedButton1->click(); // "Tambah": the entry opens and returns at once here
                         TFPenambahanJemaat* e = single<TFPenambahanJemaat>();
                         e->Edit8->setText(QStringLiteral("MARIA"));
                         e->Edit10->setText(QStringLiteral("TUHUMURY"));
                         e->Edit11->setText(QStringLiteral("AMBON"));
                     },
                     [] {
                         TFPenambahanJemaat* e = single<TFPenambahanJemaat>();
                         return QStringList{e->Edit1->text(), e->Edit4->text(),  e->Edit7->text(),
                                            e->Edit8->text(), e->Edit10->text(), e->Edit11->text()};
                     },
                     [] { single<TFPenambahanJemaat>()->SpeedButton1->click(); },
                     QStringLiteral("Data Warga Jemaat [Detail] berhasil di-input")});

        c.insert(
            QStringLiteral("loan form"),
            SaveCase{QStringLiteral("pinjam_barang_detail"),
                     [] {
                         TFPeminjamanBarang* w = single<TFPeminjamanBarang>();
                         w->FormActivate();
                         // The borrower as the member picker writes it.
                         w->Edit3->setText(kAdi);
                         w->Edit4->setText(QStringLiteral("ADI SALAMPESSY"));
                         w->Edit5->setText(QStringLiteral("1"));
                         w->Edit6->setText(QStringLiteral("Ibadah syukur keluarga"));
                         // Two item lines, 40 chairs and 2 tables, each added with Button1, which
                         // become the two detail rows counted later.
                         for (const auto& [name, qty] : {std::pair{"Kursi Plastik", "40"}, {"Meja", "2"}}) {
                             w->ComboBox2->setCurrentText(QStringLiteral("PINJAM"));
                             w->Edit7->setText(QString::fromLatin1(name));
                             w->Edit8->setText(QString::fromLatin1(qty));
                             w->Edit9->setText(QStringLiteral("Baik"));
                             w->Button1->click();
                         }
                         w->RadioButton2->setChecked(true);
                     },
                     [] {
                         TFPeminjamanBarang* w = single<TFPeminjamanBarang>();
                         return QStringList{w->Edit1->text(), w->Edit3->text(), w->Edit4->text(),
                                            w->Edit6->text()} +
                                listed(DM->QTemp4, {QStringLiteral("nama_barang"), QStringLiteral("qty")});
                     },
                     [] { single<TFPeminjamanBarang>()->SpeedButton2->click(); },
                     QStringLiteral("Data Peminjaman Barang berhasil di-input")});
        return c;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // The server and its database come first, then the program's connection and the global DM
        // that the windows and count() use. The modal hook returning 0 keeps every modal window
        // from blocking the test.
        server = std::make_unique<LocalServer>(dir.path());
        startServer();
        dm = std::make_unique<TDM>();
        QString error;
        QVERIFY2(dm->connectTo(server->settingsFor(kDatabase), &error), qPrintable(error));
        DM = dm.get();
        Session::instance()->setUserName(QStringLiteral("sekretariat"));
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });

        // Seeds the church whose name the login window shows, the family for the member entry, the
        // two members, and the two officers for the Sunday record.
        for (const QString& s : {
                 QStringLiteral(
                     "INSERT INTO gereja(nama_gereja,alamat) VALUES ('GOKR JEMAAT SORAN','Jl. Soran 1')"),
                 QStringLiteral("INSERT INTO header_kk(nik,nama_kk,bpk_ibu_sdr,sekpel) VALUES "
                                "('NK-10002','CORNELIS TUHUMURY','BPK',1)"),
                 QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_gabung,sex,sekpel,sts_hidup) VALUES "
                                "('NK-10000','NJ-10000.10000','ADI SALAMPESSY','Pria',1,'Hidup'),"
                                "('NK-10001','NJ-10001.10000','BETA RUMAHORBO','Wanita',2,'Hidup')"),
                 QStringLiteral(
                     "INSERT INTO majelis(nimp,nij,pnt_dkn,periode,sts_aktif,tgl_mulai,tgl_selesai) "
                     "VALUES ('MJ-10000-1','NJ-10000.10000','Pnt','2017-2022','Aktif','2017-01-01',"
                     "'2022-12-31'),('MJ-10001-1','NJ-10001.10000','Pnt','2017-2022','Aktif',"
                     "'2017-01-01','2022-12-31')"),
             })
            DM->execDirect(s);
        QSqlQuery photo(DM->database());
        photo.prepare(QStringLiteral("INSERT INTO foto_default(foto) VALUES (?)"));
        // The default photo goes in as a bound gray JPEG, since binary data cannot be written
        // inline in the statement.
        photo.addBindValue(jpeg(Qt::gray));
        QVERIFY(photo.exec());

        // The armed trigger: a save's first detail row waits there until the server is killed.
        Admin admin(server->socketPath());
        QVERIFY(admin.open());
        QVERIFY(admin.exec(QStringLiteral("CREATE DATABASE fault")).isValid());
        QVERIFY(admin.exec(QStringLiteral("CREATE TABLE fault.arm (armed INT) ENGINE=InnoDB")).isValid());
        // Creates one trigger per detail table, named fault_<table>, AFTER INSERT FOR EACH ROW, so
        // a save's first detail row makes its statement sleep 60 s while its transaction is still
        // open.
        for (const SaveCase& c : cases())
            QVERIFY(
                admin
                    .exec(QStringLiteral("CREATE TRIGGER `%1`.fault_%2 AFTER INSERT ON `%1`.%2 FOR EACH ROW "
                                         "BEGIN IF EXISTS (SELECT 1 FROM fault.arm) THEN "
                                         "SET @slept = SLEEP(60); END IF; END")
                              .arg(kDatabase, c.detailTable))
                    .isValid());

        login = single<TFLogin>();
        login->setConnector({});
        login->setAdapterProbe([] { return QStringLiteral("00-1A-2B-3C-4D-5E"); });
        // The login window is activated once here and then serves every test as the indicator's
        // source.
        login->showModal(); // activation only: the modal hook returns at once
    }

    void cleanupTestCase() {
        // Teardown runs in reverse order: DM is cleared before the TDM it points at is destroyed,
        // and the server stops last.
        TalwenWindow::setModalHook({});
        if (login)
            login->FormClose();
        DM = nullptr;
        dm.reset();
        if (server)
            server->stop(nullptr);
    }

    // The indicator follows a server that dies while nobody saves, and comes back by itself.
    void indicatorFollowsAnIdleServer() {
        // The server starts up and idle here, so the first check must report it connected.
        QCOMPARE(indicatorAfterCheck(), QStringLiteral("DATABASE : CONNECT"));
        killServer();
        QCOMPARE(indicatorAfterCheck(), QStringLiteral("DATABASE : DISCONNECT"));
        // Still dead: the probe is refused and nothing blocks.
        QCOMPARE(indicatorAfterCheck(), QStringLiteral("DATABASE : DISCONNECT"));
        startServer();
        QCOMPARE(indicatorAfterCheck(), QStringLiteral("DATABASE : CONNECT"));
        // The church name comes from the seeded gereja row, so after the restart the login window
        // has read the database again.
        QCOMPARE(login->StatusBar3->panelText(0), QStringLiteral("GOKR JEMAAT SORAN"));
    }

    void killedInsideTheSave_data() {
        QTest::addColumn<QString>("kind");
        // The first kind comes again at the end: a window that has been through a kill saves a
        // second record after more kills.
        const QStringList kinds{"MPAG receipt", "Sunday record with officers", "member entry", "loan form",
                                "MPAG receipt"};
        for (int i = 0; i < kinds.size(); ++i)
            QTest::addRow("%d: %s", i + 1, qPrintable(kinds.at(i))) << kinds.at(i);
    }
    void killedInsideTheSave() {
        QFETCH(QString, kind);
        const SaveCase c = cases().value(kind);
        // Maps the detail table to its master: mpag_detail gives mpag, ibadah_minggu_detail gives
        // ibadah_minggu, pinjam_barang_detail gives pinjam_barang. The member entry's detail_kk
        // has registrasi as its master.
        const QString master = c.detailTable == QLatin1String("detail_kk")
                                   ? QStringLiteral("registrasi")
                                   : QString(c.detailTable).remove(QStringLiteral("_detail"));
        const qint64 mastersBefore = count(QStringLiteral("SELECT COUNT(*) FROM ") + master);
        {
            MsgRecorder filling; // the windows confirm each added line
            c.fill();
        }
        // Taken with the server up and before arming, so it holds exactly what was typed.
        const QStringList before = c.shown();
        QCOMPARE(panel(login), QStringLiteral("DATABASE : CONNECT"));

        MsgRecorder msgs;
        arm(true);
        {
            // The killer must be running before the save, because the save blocks this thread
            // until the server answers; leaving the block joins the thread.
            KillInsideSave killer(server->socketPath(), serverPid());
            c.save();
            QVERIFY(killer.killed());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!server->isRunning(), 10000);
        // Exactly one message must appear, the error for a connection lost inside a transaction,
        // and no success message.
        QCOMPARE(msgs.texts(), QStringList{TDM::lostInTransactionText()});
        QCOMPARE(msgs.messages.first().first, Msg::Kind::Error);
        // The failed save must not clear the typed fields or the pending lines.
        QCOMPARE(c.shown(), before);
        QCOMPARE(panel(login), QStringLiteral("DATABASE : DISCONNECT"));
        // Both the window's own tick and a full probe must report the server as gone.
        QCOMPARE(indicatorAfterCheck(), QStringLiteral("DATABASE : DISCONNECT"));

        startServer();
        // Disarmed only after the restart, because arm() needs a running server, and before the
        // second save so that save does not sleep.
        arm(false);
        QCOMPARE(indicatorAfterCheck(), QStringLiteral("DATABASE : CONNECT"));
        // Nothing of the killed save is there.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ") + master), mastersBefore);

        msgs.clear();
        // The same window saves again without being refilled, from the values the failed save
        // kept.
        c.save();
        QCOMPARE(msgs.texts(), QStringList{c.saved});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ") + master), mastersBefore + 1);
        if (kind == QLatin1String("member entry"))
            single<TFPenambahanJemaat>()->SpeedButton5->click();
    }

    // Every record is whole: each master with all its lines, totals equal to their lines' sums, no
    // line without its master, no number twice.
    void everyStoredRecordIsWhole() {
        // Runs after all five rows of killedInsideTheSave, since QtTest runs private slots in
        // declaration order. MPAG was saved twice, so there are two receipts, each with its two
        // lines.
        QCOMPARE(count("SELECT COUNT(*) FROM mpag"), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM mpag m WHERE total_nominal <> (SELECT COALESCE(SUM(nominal),0) "
                       "FROM mpag_detail d WHERE d.no_kwitansi=m.no_kwitansi)"),
                 0);
        QCOMPARE(count("SELECT COUNT(*) FROM mpag m WHERE (SELECT COUNT(*) FROM mpag_detail d WHERE "
                       "d.no_kwitansi=m.no_kwitansi) <> 2"),
                 0);
        QCOMPARE(count("SELECT COUNT(*) FROM mpag_detail d WHERE NOT EXISTS (SELECT 1 FROM mpag m WHERE "
                       "m.no_kwitansi=d.no_kwitansi)"),
                 0);

        // One Sunday record, and both officer lines join to it; none are left over.
        QCOMPARE(count("SELECT COUNT(*) FROM ibadah_minggu"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM ibadah_minggu_detail d JOIN ibadah_minggu m ON m.kode=d.kode"),
                 2);
        QCOMPARE(count("SELECT COUNT(*) FROM ibadah_minggu_detail"), 2);

        // Only the member entry writes a registrasi row with a member number, and it belongs to
        // MARIA.
        QCOMPARE(count("SELECT COUNT(*) FROM registrasi WHERE nij IS NOT NULL"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM registrasi r JOIN detail_kk d ON d.nij=r.nij "
                       "WHERE d.nama_gabung LIKE 'MARIA%'"),
                 1);

        // One loan form, with its two item lines all attached.
        QCOMPARE(count("SELECT COUNT(*) FROM pinjam_barang"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM pinjam_barang_detail d JOIN pinjam_barang m "
                       "ON m.no_blanko=d.no_blanko"),
                 2);
        QCOMPARE(count("SELECT COUNT(*) FROM pinjam_barang_detail"), 2);

        // The numbers the killed saves had drawn were given back: each series starts at its first.
        QCOMPARE(count("SELECT COUNT(*) FROM mpag WHERE no_kwitansi LIKE '1000000/%' OR no_kwitansi LIKE "
                       "'1000001/%'"),
                 2);
        QCOMPARE(count("SELECT COUNT(*) FROM ibadah_minggu WHERE kode LIKE 'IM-%-10000'"), 1);
    }
};

QTEST_MAIN(TestServerFaults)
#include "tst_server_faults.moc"
