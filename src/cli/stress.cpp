/*
 * Runs a concurrency stress test of the save code. It creates a scratch database named after this
 * process, seeds it with the rows a save needs and starts N copies of this same executable as
 * "stress-worker" children at once. Each child writes its report to its own file. After all
 * children end, the reports are read and checked against the database, totals are printed, and the
 * database is dropped unless --keep was given. runCheck repeats only the read-and-check step on a
 * database and results directory that such a kept run left behind.
 */
#include "stress.h"

#include "data/dberror.h"
#include "data/dm.h"
#include "data/localserver.h"
#include "stresscheck.h"
#include "stressworker.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

namespace talwen::stress {

namespace {

// Each stream is created once, on the first call, and then shared by every later write.
QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

// Flushing after each line makes progress lines appear at once, even when stdout is a file or
// pipe.
void say(const QString& line) {
    out() << line << "\n";
    out().flush();
}

// With an empty hosts list, the configured server is used for both the scratch database and every
// worker.
struct Options {
    int workers = 8;
    int saves = 1000;
    QList<QPair<QString, int>> hosts;
    bool keep = false;
};

// Accepts both "--name value" and "--name=value". It stops at the first bad option and returns
// false with problem filled in. A repeated --hosts adds to the hosts already collected.
bool readOptions(const QStringList& args, Options* o, QString* problem) {
    for (int i = 0; i < args.size(); ++i) {
        QString name = args[i];
        QString value;
        const bool withValue = name == QLatin1String("--workers") || name == QLatin1String("--saves") ||
                               name == QLatin1String("--hosts");
        // Splits at the first '='; the value keeps any later '=' characters.
        if (name.startsWith(QLatin1String("--")) && name.contains(QLatin1Char('='))) {
            value = name.section(QLatin1Char('='), 1);
            name = name.section(QLatin1Char('='), 0, 0);
        } else if (withValue) {
            // A valued option as the last argument has nothing to consume.
            if (i + 1 >= args.size()) {
                *problem = QStringLiteral("Pilihan %1 membutuhkan sebuah nilai.").arg(name);
                return false;
            }
            value = args[++i];
        }
        bool ok = true;
        // --keep takes no value, so "--keep=1" falls through to the unknown-option branch.
        if (name == QLatin1String("--keep") && value.isEmpty()) {
            o->keep = true;
        } else if (name == QLatin1String("--workers")) {
            o->workers = value.toInt(&ok);
            ok = ok && o->workers >= 1 && o->workers <= 64;
            if (!ok)
                *problem =
                    QStringLiteral("Nilai %1 untuk --workers harus bilangan bulat 1 sampai 64.").arg(value);
        } else if (name == QLatin1String("--saves")) {
            o->saves = value.toInt(&ok);
            ok = ok && o->saves >= 1;
            if (!ok)
                *problem =
                    QStringLiteral("Nilai %1 untuk --saves harus bilangan bulat lebih dari 0.").arg(value);
        } else if (name == QLatin1String("--hosts")) {
            // SkipEmptyParts lets stray commas such as "a:1,,b:2" pass without error.
            for (const QString& entry : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QString host = entry.section(QLatin1Char(':'), 0, -2).trimmed();
                bool portOk = false;
                const int port = entry.section(QLatin1Char(':'), -1).toInt(&portOk);
                if (host.isEmpty() || !portOk || port < 1 || port > 65535) {
                    *problem = QStringLiteral("Alamat server %1 tidak dikenali; tulis HOST:PORT, misalnya "
                                              "127.0.0.1:3306.")
                                   .arg(entry);
                    return false;
                }
                o->hosts << qMakePair(host, port);
            }
            // Catches a value like "," that holds no entry at all.
            if (o->hosts.isEmpty()) {
                *problem = QStringLiteral("Pilihan --hosts membutuhkan paling sedikit satu HOST:PORT.");
                return false;
            }
        } else {
            *problem = QStringLiteral("Pilihan tidak dikenal: %1").arg(args[i]);
            return false;
        }
        // Only the --workers and --saves branches clear ok, and each has already set problem.
        if (!ok)
            return false;
    }
    return true;
}

// Wraps a MySQL identifier in backticks and doubles any embedded backtick, so a`b becomes `a``b`.
QString quoted(const QString& identifier) {
    return QLatin1Char('`') + QString(identifier).replace(QLatin1Char('`'), QLatin1String("``")) +
           QLatin1Char('`');
}

// Creates the scratch database on a server that is used as it is (not the private one).
bool createOnServer(const ConnectionSettings& s, QString* error) {
    // A fixed connection name, removed again before returning.
    const QString connection = QStringLiteral("talwen-stress-create");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connection);
        db.setHostName(s.host);
        db.setPort(s.port);
        db.setUserName(s.user);
        db.setPassword(s.password);
        // No database name is set here, because the database does not exist yet.
        if (!db.open()) {
            *error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            // Fails if a database of that name already exists.
            ok = q.exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci")
                            .arg(quoted(s.database)));
            if (!ok)
                *error = q.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

// Where the scratch database lives: the first of --hosts, else the configured server.
bool scratchSettings(const Options& o, const QString& database, ConnectionSettings* s, QString* error) {
    *s = ConnectionSettings::load();
    if (!o.hosts.isEmpty()) {
        s->host = o.hosts.first().first;
        s->port = o.hosts.first().second;
    }
    s->database = database;
    // A remote server is used as it is. A local setting instead starts the private server, creates
    // the database there and takes that server's connection settings.
    if (!s->isLocal())
        return createOnServer(*s, error);
    LocalServer server;
    if (!server.start(error) || !server.ensureDatabase(database, error))
        return false;
    *s = server.settingsFor(database);
    return true;
}

// Builds a small 40x50 grey JPEG in memory at quality 90, used for both default photo columns.
QByteArray greyPhoto() {
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// Binds the values positionally in list order. A failure throws DbError with the statement
// appended, so the message names the SQL that failed.
void exec(TDM* dm, const QString& statement, const QVariantList& values = {}) {
    QSqlQuery q(dm->database());
    q.prepare(statement);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw DbError(q.lastError().text() + QStringLiteral(" in: ") + statement);
}

// What the windows need before a user can save in them: the church, the default photos, a pastor
// and the elders who serve and pay.
void seed(TDM* dm) {
    const QByteArray photo = greyPhoto();
    exec(dm,
         QStringLiteral("INSERT INTO gereja(nama_gereja,alamat) VALUES ('GOKR JEMAAT STRESS','Jl. Uji 1')"));
    exec(dm, QStringLiteral("INSERT INTO foto_default(foto,foto_nikah) VALUES (?,?)"), {photo, photo});
    exec(dm, QStringLiteral("INSERT INTO pendeta(nip,nama_pdt,jabatan,sts_aktif) VALUES "
                            "('NIP-001','PDT. STRESS','KMJ','Aktif')"));
    for (const SeedElder& e : seedElders()) {
        // The family number takes five characters of the elder's nij starting at index 3, after an
        // "NK-" prefix.
        const QString nik = QStringLiteral("NK-") + e.nij.mid(3, 5);
        exec(dm, QStringLiteral("INSERT INTO header_kk(nik,nama_kk,bpk_ibu_sdr,sekpel) VALUES (?,?,'BPK',1)"),
             {nik, e.name});
        exec(dm,
             QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_dpn,nama_gabung,tgl_lahir,sex,sekpel,pelkat,"
                            "sts_hidup) VALUES (?,?,?,?,?,'Pria',1,'PKB','Hidup')"),
             {nik, e.nij, e.name.section(QLatin1Char(' '), 0, 0), e.name, QDate(1970, 1, 1)});
        // The membership dates span the same years as the '2022-2027' period text.
        exec(dm,
             QStringLiteral("INSERT INTO majelis(nimp,nij,pnt_dkn,periode,sts_aktif,tgl_mulai,tgl_selesai) "
                            "VALUES (?,?,'Pnt','2022-2027','Aktif',?,?)"),
             {e.nimp, e.nij, QDate(2022, 1, 1), QDate(2027, 12, 31)});
    }
}

QString resultFile(const QString& dir, int worker) {
    // Pads the index to two digits, so worker 3 writes "worker-03.txt".
    return QDir(dir).filePath(QStringLiteral("worker-%1.txt").arg(worker, 2, 10, QLatin1Char('0')));
}

// Reads every worker's file of a results directory (worker-NN.txt).
bool readReports(const QString& dir, QList<WorkerReport>* reports, QString* error) {
    // Sorting by name puts the files in worker order. The stderr logs end in .log and do not match
    // the pattern.
    const QStringList files = QDir(dir).entryList({QStringLiteral("worker-*.txt")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        *error = QStringLiteral("Tidak ada file hasil worker di %1.").arg(dir);
        return false;
    }
    for (const QString& f : files) {
        WorkerReport r;
        // The seven characters "worker-" are skipped, so "worker-03.txt" yields index 3. This
        // relies on the two-digit padding, which fits the limit of 64 workers.
        if (!readReport(QDir(dir).filePath(f), f.mid(7, 2).toInt(), &r, error))
            return false;
        *reports << r;
    }
    return true;
}

struct Figures {
    qint64 saves = 0;
    qint64 failed = 0;
    long long retries = 0;
    long long deadlocks = 0;
};

Figures figures(const QList<WorkerReport>& reports) {
    Figures f;
    for (const WorkerReport& r : reports) {
        // Saves are counted as the entries listed in each report; the other figures are summed as
        // reported.
        f.saves += r.saves.size();
        f.failed += r.failed;
        f.retries += r.retries;
        f.deadlocks += r.deadlocks;
    }
    return f;
}

} // namespace

int runStress(const QStringList& args) {
    Options o;
    QString problem;
    if (!readOptions(args, &o, &problem)) {
        err()
            << problem << "\n"
            << "Pemakaian: talwen-admin stress [--workers N] [--saves M] [--hosts HOST:PORT,...] [--keep]\n";
        // Exit code 2 marks a usage error, and 1 marks a failed run.
        return 2;
    }
    // The process id makes the name unique per run and matches the talwen_stress_% pattern the
    // error message asks rights for.
    const QString database = QStringLiteral("talwen_stress_%1").arg(QCoreApplication::applicationPid());
    ConnectionSettings settings;
    QString error;
    if (!scratchSettings(o, database, &settings, &error)) {
        err() << "stress: FAILED database " << database << " tidak dapat dibuat: " << error << "\n"
              << "Akun " << settings.user
              << " membutuhkan hak membuat dan menghapus database bernama talwen_stress_% di server itu.\n";
        return 1;
    }
    TDM dm;
    if (!dm.connectTo(settings, &error)) {
        err() << "stress: FAILED tidak dapat terhubung ke " << settings.host << ":" << settings.port << "/"
              << database << ": " << error << "\n";
        return 1;
    }
    // Leaves the database in place with --keep. A failed drop is only reported and does not change
    // the outcome.
    auto dropScratch = [&] {
        if (o.keep)
            return;
        try {
            dm.execDirect(QStringLiteral("DROP DATABASE IF EXISTS ") + quoted(database));
        } catch (const DbError& e) {
            err() << "Database " << database << " tidak dapat dihapus: " << e.text() << "\n";
        }
    };
    try {
        seed(&dm);
    } catch (const DbError& e) {
        err() << "stress: FAILED data awal tidak dapat ditulis: " << e.text() << "\n";
        dropScratch();
        return 1;
    }

    // QTemporaryDir replaces the trailing XXXXXX with random characters.
    QTemporaryDir results(QDir::temp().filePath(database + QStringLiteral("-XXXXXX")));
    // With --keep, the result files survive for a later stress-check.
    results.setAutoRemove(!o.keep);
    say(QStringLiteral("stress: %1 workstations, %2 saves, database %3 on %4")
            .arg(o.workers)
            .arg(o.saves)
            .arg(database)
            .arg(o.hosts.isEmpty() ? QStringLiteral("%1:%2").arg(settings.host).arg(settings.port)
                                   : QStringLiteral("%1 servers").arg(o.hosts.size())));

    std::vector<std::unique_ptr<QProcess>> workers;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < o.workers; ++i) {
        // Spreads the remainder over the first workers, so 10 saves over 4 workers gives 3, 3, 2
        // and 2.
        const int saves = o.saves / o.workers + (i < o.saves % o.workers ? 1 : 0);
        // Each child inherits the whole environment, with the connection values overridden per
        // worker.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Round robin over the servers of a cluster; the account and database stay the same.
        const QString host = o.hosts.isEmpty() ? settings.host : o.hosts[i % o.hosts.size()].first;
        const int port = o.hosts.isEmpty() ? settings.port : o.hosts[i % o.hosts.size()].second;
        env.insert(QStringLiteral("TALWEN_DB_HOST"), host);
        env.insert(QStringLiteral("TALWEN_DB_PORT"), QString::number(port));
        env.insert(QStringLiteral("TALWEN_DB_USER"), settings.user);
        env.insert(QStringLiteral("TALWEN_DB_PASSWORD"), settings.password);
        env.insert(QStringLiteral("TALWEN_DB_NAME"), database);
        // The offscreen Qt platform lets the child run window code without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        // The child's stdout becomes its report file, and its stderr goes to an unpadded
        // worker-N.log beside it.
        p->setStandardOutputFile(resultFile(results.path(), i));
        p->setStandardErrorFile(QDir(results.path()).filePath(QStringLiteral("worker-%1.log").arg(i)));
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("stress-worker"), QStringLiteral("--index"), QString::number(i),
                  QStringLiteral("--saves"), QString::number(saves)});
        workers.push_back(std::move(p));
    }
    QStringList crashed;
    // Every child was started before this loop, so they run concurrently. Waiting in order with no
    // timeout returns once the last one ends.
    for (std::size_t i = 0; i < workers.size(); ++i) {
        QProcess& p = *workers[i];
        p.waitForFinished(-1);
        // A crash reports Qt's error string, and a nonzero exit reports its code.
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            crashed << QStringLiteral("worker %1 (%2)")
                           .arg(i)
                           .arg(p.exitStatus() == QProcess::NormalExit
                                    ? QStringLiteral("exit %1").arg(p.exitCode())
                                    : p.errorString());
    }
    // The time covers the start of the first child through the end of the last.
    const double seconds = clock.elapsed() / 1000.0;

    QList<WorkerReport> reports;
    QStringList lines;
    // The database checks run only when every report file could be read.
    bool ok = readReports(results.path(), &reports, &error);
    if (!ok)
        lines << QStringLiteral("[FAILED] ") + error;
    else
        ok = checkDatabase(&dm, reports, &lines);
    // An abnormal worker fails the run even when the checks pass.
    for (const QString& c : crashed) {
        ok = false;
        lines << QStringLiteral("[FAILED] %1 ended abnormally; its log: %2").arg(c, results.path());
    }
    for (const QString& line : lines)
        say(QStringLiteral("  ") + line);
    if (o.keep)
        say(QStringLiteral("stress: kept database %1 and results %2").arg(database, results.path()));
    // The drop happens after the report lines so that a kept database is announced first.
    dropScratch();

    // Reports may be empty or partial here if reading failed, and the totals reflect that.
    const Figures f = figures(reports);
    say(QStringLiteral(
            "stress: %1 %2 saves by %3 workstations in %4 s, %5 saves/s, %6 refused, %7 retries, %8 "
            "deadlocks retried")
            .arg(ok ? QStringLiteral("OK") : QStringLiteral("FAILED"))
            .arg(f.saves)
            .arg(o.workers)
            .arg(seconds, 0, 'f', 1)
            .arg(seconds > 0 ? f.saves / seconds : 0.0, 0, 'f', 1)
            .arg(f.failed)
            .arg(f.retries)
            .arg(f.deadlocks));
    return ok ? 0 : 1;
}

int runCheck(const QStringList& args) {
    // Expects exactly the database name and the results directory.
    if (args.size() != 2) {
        err() << "Pemakaian: talwen-admin stress-check DATABASE DIREKTORI_HASIL\n";
        return 2;
    }
    ConnectionSettings settings = ConnectionSettings::load();
    QString error;
    // A local setting needs the private server running. The named database is then set on
    // whichever settings apply; nothing is created or dropped here.
    if (settings.isLocal()) {
        LocalServer server;
        if (!server.start(&error)) {
            err() << error << "\n";
            return 1;
        }
        settings = server.settingsFor(args[0]);
    }
    settings.database = args[0];
    TDM dm;
    if (!dm.connectTo(settings, &error)) {
        err() << "stress: FAILED tidak dapat terhubung ke " << args[0] << ": " << error << "\n";
        return 1;
    }
    QList<WorkerReport> reports;
    QStringList lines;
    bool ok = readReports(args[1], &reports, &error);
    if (!ok)
        lines << QStringLiteral("[FAILED] ") + error;
    else
        ok = checkDatabase(&dm, reports, &lines);
    for (const QString& line : lines)
        say(QStringLiteral("  ") + line);
    const Figures f = figures(reports);
    say(QStringLiteral("stress: %1 check of %2 saves, %3 refused, %4 retries, %5 deadlocks retried")
            .arg(ok ? QStringLiteral("OK") : QStringLiteral("FAILED"))
            .arg(f.saves)
            .arg(f.failed)
            .arg(f.retries)
            .arg(f.deadlocks));
    return ok ? 0 : 1;
}

} // namespace talwen::stress
