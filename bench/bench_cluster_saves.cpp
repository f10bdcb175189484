// Workstations spread over the nodes of a cluster (or all on one server), saving at the same time
// through the windows' own "Simpan": MPAG receipts with their payers and Sunday records with their
// officers, all numbered by the program. Afterwards the database is checked: every save there once,
// no number twice, every line with its record, every total the sum of its lines.
//
// Usage (the account and password come from the usual TALWEN_DB_* configuration):
//   bench_cluster_saves HOST:PORT[,HOST:PORT...] [workers] [saves per worker]
// A scratch database named after the configured one is made on the first server and dropped at the end.
#include "contributions/mpag.h"
#include "data/dm.h"
#include "data/settings.h"
#include "data/transaction.h"
#include "figure.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/widgets.h"
#include "worship/ibadahminggu.h"
#include "worship/officerduty.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <cstdio>

using namespace talwen;

namespace {

// Seeded payers, and the number of lines each receipt gets; the checks expect exactly receipts ×
// kPayers receipt lines.
constexpr int kPayers = 5;
// Seeded officers, and the number of officer lines each Sunday record gets; the checks expect
// services × kOfficers.
constexpr int kOfficers = 5;

// Payer number for index i, for example i = 0 gives "NJ-10000.10000"; seed() and the workers build
// it the same way, so the typed numbers match seeded rows.
QString payer(int i) {
    return QStringLiteral("NJ-%1.10000").arg(10000 + i);
}

// Officer number for index i, for example i = 2 gives "MJ-20002-1"; seed() links officer i to
// payer i through the same payer number.
QString elder(int i) {
    return QStringLiteral("MJ-%1-1").arg(20000 + i);
}

// Keeps the account and the rest of the loaded configuration and replaces only host, port and
// database; "db1:3306" gives host "db1" and port 3306, and a text without a colon gives port 0.
ConnectionSettings settingsFor(const QString& hostPort, const QString& database) {
    ConnectionSettings s = ConnectionSettings::load();
    s.host = hostPort.section(QLatin1Char(':'), 0, 0);
    s.port = hostPort.section(QLatin1Char(':'), 1, 1).toInt();
    s.database = database;
    return s;
}

// Runs once, in the parent, before any worker starts, so every worker finds the same payers,
// officers and minister.
void seed(TDM& dm) {
    for (int i = 0; i < kPayers; ++i)
        dm.scalar(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_gabung,sex,sekpel,sts_hidup) "
                                 "VALUES (:nk,:nj,:na,'Pria',1,'Hidup')"),
                  {{"nk", QStringLiteral("NK-%1").arg(10000 + i)},
                   {"nj", payer(i)},
                   {"na", QStringLiteral("JEMAAT %1").arg(i)}});
    // Officer i gets payer i's number, so each officer has a matching member row.
    for (int i = 0; i < kOfficers; ++i)
        dm.scalar(QStringLiteral("INSERT INTO majelis(nimp,nij,pnt_dkn,periode,sts_aktif) "
                                 "VALUES (:ni,:nj,'Pnt','2022-2027','Aktif')"),
                  {{"ni", elder(i)}, {"nj", payer(i)}});
    // The minister's name is the one the workers type into the Sunday window.
    dm.scalar(QStringLiteral("INSERT INTO pendeta(nip,nama_pdt,jabatan,sts_aktif) "
                             "VALUES ('NIP-001','PDT. MARKUS','KMJ','Aktif')"));
}

// One workstation: `saves` saves, alternating receipts and Sunday records. Prints one line:
// "worker: ok failed retries deadlocks".
int worker(const ConnectionSettings& settings, int saves) {
    // Each worker process opens its own connection, to the node it was given.
    TDM dm;
    QString error;
    if (!dm.connectTo(settings, &error)) {
        std::fprintf(stderr, "worker: %s\n", qPrintable(error));
        return 2;
    }
    // The windows reach the database through the global DM; it is cleared again before this local
    // connection goes out of scope.
    DM = &dm;
    Session::instance()->setUserName(QStringLiteral("cluster"));
    int failed = 0;
    // Every error or warning message the windows raise adds one to failed and is echoed to stderr;
    // the totals printed below depend on this count.
    Msg::setHandler([&](Msg::Kind kind, const QString& text) {
        if (kind == Msg::Kind::Error || kind == Msg::Kind::Warning) {
            ++failed;
            std::fprintf(stderr, "worker message: %s\n", qPrintable(text));
        }
        return true;
    });
    // Both windows are fetched once and reused for every save.
    TFMPAG* mpag = single<TFMPAG>();
    TFIbadahMinggu* sunday = single<TFIbadahMinggu>();
    // Even n saves a receipt and odd n a Sunday record; for 5 saves that is 3 receipts (n = 0, 2,
    // 4) and 2 records, as main expects from (saves + 1) / 2 and saves / 2.
    for (int n = 0; n < saves; ++n) {
        if (n % 2 == 0) {
            mpag->FormActivate();
            // One line per payer, added by Button1, then SpeedButton1 saves the whole receipt.
            for (int i = 0; i < kPayers; ++i) {
                mpag->Edit3->setText(payer(i));
                mpag->Edit4->setText(QStringLiteral("JEMAAT %1").arg(i));
                mpag->Button1->click();
            }
            mpag->SpeedButton1->click();
        } else {
            sunday->FormActivate();
            sunday->DateTimePicker1->setDate(QDate(2026, 3, 1));
            sunday->Edit2->setText(QStringLiteral("Yohanes 3:16"));
            sunday->Edit3->setText(QStringLiteral("Kasih Allah"));
            sunday->Edit4->setText(QStringLiteral("PDT. MARKUS"));
            sunday->Edit10->setText(QStringLiteral("150000"));
            // One officer line per index, chosen in ComboBox3 and added by SpeedButton5, before
            // BtnSimpan saves.
            for (int i = 0; i < kOfficers; ++i) {
                sunday->duty->ComboBox3->setCurrentIndex(i);
                sunday->duty->Edit18->setText(elder(i));
                sunday->duty->SpeedButton5->click();
            }
            sunday->BtnSimpan->click();
        }
    }
    // Retry counts gathered by this process's transactions.
    const RetryCounts counts = retryCounts();
    // The last line of stdout; main splits it on spaces and needs exactly five fields: "worker:",
    // ok, failed, retries, deadlocks.
    std::printf("worker: %d %d %lld %lld\n", saves - failed, failed, counts.retries, counts.deadlocks);
    DM = nullptr;
    return 0;
}

// Runs a single-value statement and reads the value as an integer.
long long count(TDM& dm, const char* statement) {
    return dm.scalar(QString::fromLatin1(statement)).toLongLong();
}

} // namespace

int main(int argc, char** argv) {
    // Lets the windows be created and clicked without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Worker mode: this same executable started again with --worker HOST:PORT DATABASE SAVES; a
    // missing count reads as 0 saves.
    if (args.size() >= 4 && args[1] == QLatin1String("--worker"))
        return worker(settingsFor(args[2], args[3]), args.value(4).toInt());
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: bench_cluster_saves HOST:PORT[,HOST:PORT...] [workers] [saves per worker]\n");
        return 2;
    }
    // Empty entries are dropped, so "a,,b" gives two hosts.
    const QStringList hosts = args[1].split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Defaults: 6 workers and 50 saves each.
    const int workers = args.size() > 2 ? args[2].toInt() : 6;
    const int saves = args.size() > 3 ? args[3].toInt() : 50;
    // The process id in the name keeps runs on the same server apart.
    const QString database = ConnectionSettings::load().database +
                             QStringLiteral("_cluster_%1").arg(QCoreApplication::applicationPid());

    TDM dm;
    QString error;
    if (!dm.connectTo(settingsFor(hosts.first(), database), &error)) {
        std::fprintf(stderr, "cannot prepare %s: %s\n", qPrintable(database), qPrintable(error));
        return 2;
    }
    DM = &dm;
    seed(dm);

    QList<QProcess*> processes;
    QElapsedTimer clock;
    clock.start();
    // Workers are spread round-robin over the hosts: with 6 workers and 2 hosts, each host gets 3.
    for (int w = 0; w < workers; ++w) {
        auto* p = new QProcess(&app);
        // Worker stderr shows in this console; stdout is kept for parsing.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(app.applicationFilePath(),
                 {QStringLiteral("--worker"), hosts[w % hosts.size()], database, QString::number(saves)});
        processes << p;
    }
    long long ok = 0, failed = 0, retries = 0, deadlocks = 0;
    bool allRan = true;
    // All workers were started before this loop, so they run at the same time; this only waits for
    // each in turn, with no time limit.
    for (QProcess* p : processes) {
        p->waitForFinished(-1);
        // Only the last line of output counts, so earlier lines do not break the parsing.
        const QString line = QString::fromLocal8Bit(p->readAllStandardOutput()).trimmed().section('\n', -1);
        const QStringList f = line.split(QLatin1Char(' '));
        // A worker that exited with an error or printed a malformed line adds nothing to the
        // totals and fails the run.
        if (p->exitCode() != 0 || f.size() != 5) {
            allRan = false;
            continue;
        }
        ok += f[1].toLongLong();
        failed += f[2].toLongLong();
        retries += f[3].toLongLong();
        deadlocks += f[4].toLongLong();
    }
    // The time covers every worker from the first start to the last finish.
    const double seconds = clock.nsecsElapsed() / 1e9;

    // The checks, on the first server (every node holds the same data).
    const long long receipts = count(dm, "SELECT COUNT(*) FROM mpag");
    const long long services = count(dm, "SELECT COUNT(*) FROM ibadah_minggu");
    // Saves per worker split into receipts and Sunday records as in worker(), times the number of
    // workers.
    const long long expectedReceipts = workers * ((saves + 1) / 2);
    const long long expectedServices = workers * (saves / 2);
    QStringList problems;
    if (!allRan)
        problems << QStringLiteral("a worker did not finish");
    if (failed > 0)
        problems << QStringLiteral("%1 saves failed").arg(failed);
    if (receipts != expectedReceipts)
        problems << QStringLiteral("receipts %1 of %2").arg(receipts).arg(expectedReceipts);
    if (services != expectedServices)
        problems << QStringLiteral("services %1 of %2").arg(services).arg(expectedServices);
    if (count(dm, "SELECT COUNT(*) FROM mpag_detail") != receipts * kPayers)
        problems << QStringLiteral("receipt lines missing or doubled");
    if (count(dm, "SELECT COUNT(*) FROM ibadah_minggu_detail") != services * kOfficers)
        problems << QStringLiteral("officer lines missing or doubled");
    // Lines whose record does not exist, for both kinds of save.
    if (count(dm, "SELECT COUNT(*) FROM mpag_detail d LEFT JOIN mpag m ON m.no_kwitansi=d.no_kwitansi "
                  "WHERE m.no_kwitansi IS NULL") +
            count(dm,
                  "SELECT COUNT(*) FROM ibadah_minggu_detail d LEFT JOIN ibadah_minggu m ON m.kode=d.kode "
                  "WHERE m.kode IS NULL") !=
        0)
        problems << QStringLiteral("lines without their record");
    // A receipt with no lines gives a NULL sum and is not counted here; the line-count check above
    // catches that case.
    if (count(dm,
              "SELECT COUNT(*) FROM mpag m WHERE total_nominal <> (SELECT SUM(nominal) FROM mpag_detail d "
              "WHERE d.no_kwitansi=m.no_kwitansi)") != 0)
        problems << QStringLiteral("receipt totals that are not the sum of their lines");
    // Every receipt holds each payer once: no two saves were mixed into one number.
    if (count(dm, "SELECT COUNT(*) FROM (SELECT no_kwitansi FROM mpag_detail GROUP BY no_kwitansi, nij "
                  "HAVING COUNT(*) > 1) x") +
            count(dm, "SELECT COUNT(*) FROM (SELECT kode FROM ibadah_minggu_detail GROUP BY kode, petugas "
                      "HAVING COUNT(*) > 1) x") !=
        0)
        problems << QStringLiteral("lines of two saves under one number");

    // The scratch database is dropped once every check has run.
    dm.execDirect(QStringLiteral("DROP DATABASE `%1`").arg(database));
    DM = nullptr;
    // The save rate is the workers' ok saves divided by the elapsed seconds.
    std::printf(
        "cluster saves: %d workers over %lld servers, %lld saves in %.1f s = %.1f saves/s, %lld retries "
        "(%lld after a deadlock or certification failure)\n",
        workers, static_cast<long long>(hosts.size()), ok, seconds, ok / seconds, retries, deadlocks);
    // Exit codes: 0 when every check passed, 1 on problems, 2 when setup failed.
    if (problems.isEmpty()) {
        std::printf("cluster saves: OK\n");
        return 0;
    }
    std::printf("cluster saves: FAILED: %s\n", qPrintable(problems.join(QStringLiteral("; "))));
    return 1;
}
