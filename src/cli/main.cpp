// talwen-admin: the private server, the schema and other chores from the command line.

#include "data/databasedump.h"
#include "data/dberror.h"
#include "data/dm.h"
#include "data/localserver.h"
#include "data/schema.h"
#include "data/takeover.h"
#include "demo/demodata.h"
#include "stress.h"
#include "stressworker.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>

using namespace talwen;

namespace {

// One stream over standard output for the process, made on first use; progress lines are flushed
// at once where they must show while work goes on.
QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

// Prints every command and where the connection settings come from, then returns 2, the exit code
// that callers pass on for a wrong command line.
int usage() {
    err() << "Usage:\n"
             "  talwen-admin --version                    show the program version\n"
             "  talwen-admin server start [--for-tests | --for-benchmarks]\n"
             "                                           start (or reuse) the private local server\n"
             "  talwen-admin server stop                  stop the private local server\n"
             "  talwen-admin server status                tell whether it runs, and where\n"
             "  talwen-admin init-db [--dump FILE]        create or upgrade the schema on the configured "
             "server;\n"
             "                                            a database of the earlier program is taken over "
             "(after a\n"
             "                                            full dump into FILE, by default in the current "
             "directory)\n"
             "  talwen-admin init-db --check              list what init-db would do, changing nothing\n"
             "  talwen-admin demo-data [--families N] [--years Y] [--seed S] [--force]\n"
             "                                            fill the configured database with a demo "
             "congregation\n"
             "                                            (N families, default 300; Y years of records, "
             "default 2)\n"
             "  talwen-admin backup FILE                  write a complete dump of the configured database "
             "into FILE\n"
             "  talwen-admin restore FILE [--force]       load a backup into the configured database; a "
             "database\n"
             "                                            that holds data is replaced only with --force, "
             "after a\n"
             "                                            dump of it into the current directory\n"
             "  talwen-admin stress [--workers N] [--saves M] [--hosts HOST:PORT,...] [--keep]\n"
             "                                            N workstations (default 8) save M records in all "
             "(default\n"
             "                                            1000) at once through the windows into a scratch "
             "database,\n"
             "                                            then check that nothing was lost or mixed up; the "
             "scratch\n"
             "                                            database is dropped afterwards unless --keep\n"
             "\n"
             "The configured server: TALWEN_DB_HOST, TALWEN_DB_PORT, TALWEN_DB_USER, TALWEN_DB_PASSWORD,\n"
             "TALWEN_DB_NAME, or the file "
          << ConnectionSettings::configFilePath()
          << ";\n"
             "without a host, the private local server in "
          << LocalServer::defaultBaseDir() << ".\n";
    err().flush();
    return 2;
}

// Refuses an option the command does not know, with the usage.
int unknownOption(const QString& option) {
    err() << "Pilihan tidak dikenal: " << option << "\n\n";
    return usage();
}

// Starts, stops or reports the private local server. Exit codes: 0 on success, 1 when start or
// stop fails, 3 when status finds it stopped, and the usage code for a missing or unknown
// subcommand.
int server(const QStringList& args) {
    LocalServer server;
    const QString command = args.value(0);
    const QStringList allowed =
        command == QLatin1String("start")
            ? QStringList{QStringLiteral("--for-tests"), QStringLiteral("--for-benchmarks")}
            : QStringList{};
    // Options are checked before anything is done, and only start accepts any, so stop or status
    // with an option does nothing but show the usage.
    for (const QString& option : args.mid(1)) {
        if (!allowed.contains(option))
            return unknownOption(option);
    }
    QString error;
    if (command == QLatin1String("start")) {
        // Each flag is passed on as a boolean; giving both is not refused here.
        if (!server.start(&error, args.contains(QLatin1String("--for-tests")),
                          args.contains(QLatin1String("--for-benchmarks")))) {
            err() << error << "\n";
            return 1;
        }
        out() << "running on 127.0.0.1:" << server.port() << " and " << server.socketPath() << "\n";
        return 0;
    }
    if (command == QLatin1String("stop")) {
        if (!server.stop(&error)) {
            err() << error << "\n";
            return 1;
        }
        out() << "stopped\n";
        return 0;
    }
    if (command == QLatin1String("status")) {
        if (server.isRunning()) {
            out() << "running on 127.0.0.1:" << server.port() << " and " << server.socketPath() << "\n"
                  << "data: " << server.dataDir() << "\n";
            return 0;
        }
        out() << "stopped (data: " << server.dataDir() << ")\n";
        // Code 3 keeps a stopped server apart from the 1 of a failed start or stop.
        return 3;
    }
    return usage();
}

// Connects the data module with the configured settings; false after saying why it could not.
bool connectDm(TDM& dm, ConnectionSettings* settings) {
    QString error;
    // The settings are filled first. A failure there is printed with its own message; a failed
    // connection is printed with the host, port and database it tried.
    if (!resolveConnection(settings, &error)) {
        err() << error << "\n";
        return false;
    }
    if (!dm.connectTo(*settings, &error)) {
        err() << "Tidak dapat terhubung ke " << settings->host << ":" << settings->port << "/"
              << settings->database << ": " << error << "\n";
        return false;
    }
    return true;
}

// A database of the earlier program: lists the take-over, and with doIt (and no blockers) runs
// it. Returns -1 when the database needs no take-over, else the exit code.
int takeOver(const ConnectionSettings& settings, bool doIt, QString dumpFile) {
    // The take-over works through its own named connection. The inner block ends the QSqlDatabase
    // copy before removeDatabase, which Qt would otherwise warn about as a connection still in
    // use.
    const QString connection = QStringLiteral("talwen-admin-takeover");
    // Stays -1 when the database needs no take-over and doIt is set, or when the take-over
    // succeeds, so that initDb goes on to the steps after it.
    int code = -1;
    {
        QString error;
        QSqlDatabase db = TakeOver::open(settings, connection, &error);
        if (!db.isOpen()) {
            err() << "Tidak dapat terhubung ke " << settings.host << ":" << settings.port << "/"
                  << settings.database << ": " << error << "\n";
            code = 1;
        } else if (TakeOver::needed(db)) {
            TakeOver::Plan plan;
            if (!TakeOver::inspect(db, &plan, &error)) {
                err() << error << "\n";
                code = 1;
            } else if (!doIt || !plan.blockers.isEmpty()) {
                out() << plan.text();
                if (!plan.blockers.isEmpty())
                    err() << "Pengambilalihan tidak dapat dijalankan selama masih ada penghalang; tidak ada "
                             "yang diubah.\n";
                else
                    out() << "Tidak ada yang diubah. Jalankan \"" << TakeOver::command()
                          << "\" untuk mengambil alih.\n";
                code = plan.blockers.isEmpty() ? 0 : 3;
            } else {
                out() << plan.text();
                out().flush();
                // Without --dump the copy goes to the current directory, named after the database
                // and a yyyyMMdd-HHmmss stamp of the local time.
                if (dumpFile.isEmpty())
                    dumpFile = QDir::current().absoluteFilePath(
                        QStringLiteral("talwen-sebelum-ambil-alih-%1-%2.sql")
                            .arg(settings.database,
                                 QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss")));
                TakeOver::Options options;
                options.dumpFile = dumpFile;
                // Each progress line is flushed at once, so every step of a long take-over shows
                // while it runs.
                options.progress = [](const QString& line) {
                    out() << line << "\n";
                    out().flush();
                };
                TakeOver::Result result;
                if (!TakeOver::run(db, settings, options, &result, &error)) {
                    err() << error << "\n";
                    code = 1;
                } else {
                    out() << "Database diambil alih; setiap tabel sudah dibandingkan dengan aslinya. Salinan "
                             "sebelum diubah: "
                          << result.dumpFile << "\n"
                          << "Mulai sekarang setiap workstation harus memakai program ini.\n";
                }
            }
        } else if (!doIt) {
            // A database that needs no take-over: a stored version above 0 means this program's
            // schema is present, and 0 means no tables yet.
            const int version = Schema::storedVersion(db);
            if (version > 0)
                out() << "Database \"" << settings.database << "\" memakai skema versi " << version
                      << "; tidak ada yang perlu diambil alih.\n";
            else
                out() << "Database \"" << settings.database << "\" belum berisi tabel; "
                      << TakeOver::command() << " akan membuat skema versi " << Schema::latestVersion()
                      << ".\n";
            code = 0;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return code;
}

// Accepts --check and --dump FILE (also written as --dump=FILE); any other argument is refused. A
// --dump with nothing after it is refused as well, since it falls to the unknown-option branch.
int initDb(const QStringList& args) {
    bool check = false;
    QString dumpFile;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--check")) {
            check = true;
        } else if (args[i] == QLatin1String("--dump") && i + 1 < args.size()) {
            // The dump path is made absolute against the current directory here, before any other
            // step.
            dumpFile = QFileInfo(args[++i]).absoluteFilePath();
        } else if (args[i].startsWith(QLatin1String("--dump="))) {
            dumpFile = QFileInfo(args[i].section(QLatin1Char('='), 1)).absoluteFilePath();
        } else {
            return unknownOption(args[i]);
        }
    }
    ConnectionSettings settings;
    {
        QString error;
        if (!resolveConnection(&settings, &error)) {
            err() << error << "\n";
            return 1;
        }
    }
    // With --check takeOver only lists its plan, and its code is returned as it stands. Without
    // --check, a code of 1 or 3 ends the command, and -1 lets it connect the data module below.
    const int code = takeOver(settings, !check, dumpFile);
    // After a take-over the schema is at version 1; the usual upgrade below does the rest.
    if (code >= 0 && (check || code != 0))
        return code;
    TDM dm;
    if (!connectDm(dm, &settings))
        return 1;
    // Counts the tables other than schema_version for the closing summary line.
    QSqlQuery q(dm.database());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE() "
                          "AND table_name <> 'schema_version'"));
    q.next();
    out() << "schema version " << Schema::storedVersion(dm.database()) << " with " << q.value(0).toInt()
          << " tables on " << settings.host << ":" << settings.port << "/" << settings.database << "\n";
    return 0;
}

// Reads the options of demo-data; false with a message for an unknown option or a value that
// is not a whole number.
bool demoOptions(const QStringList& args, demo::Options* options, QString* problem) {
    for (int i = 0; i < args.size(); ++i) {
        QString name = args[i];
        QString value;
        const bool withValue = name == QLatin1String("--families") || name == QLatin1String("--years") ||
                               name == QLatin1String("--seed");
        // A name=value argument is split at its first '='. A value given to --force this way makes
        // it fall to the unknown-option branch.
        if (name.contains(QLatin1Char('='))) {
            value = name.section(QLatin1Char('='), 1);
            name = name.section(QLatin1Char('='), 0, 0);
        } else if (withValue) {
            // A valued option given as the last argument is refused rather than read as zero.
            if (i + 1 >= args.size()) {
                *problem = QStringLiteral("Pilihan %1 membutuhkan sebuah angka.").arg(name);
                return false;
            }
            value = args[++i];
        }
        if (name == QLatin1String("--force") && value.isEmpty()) {
            options->force = true;
            continue;
        }
        // toInt and toULongLong leave ok false for text that is not a whole number, including an
        // empty value such as --families=.
        bool ok = false;
        if (name == QLatin1String("--families"))
            options->families = value.toInt(&ok);
        else if (name == QLatin1String("--years"))
            options->years = value.toInt(&ok);
        else if (name == QLatin1String("--seed"))
            options->seed = value.toULongLong(&ok);
        else {
            *problem = QStringLiteral("Pilihan tidak dikenal: %1").arg(args[i]);
            return false;
        }
        if (!ok) {
            *problem = QStringLiteral("Nilai %1 untuk %2 bukan bilangan bulat.").arg(value, name);
            return false;
        }
    }
    *problem = demo::validate(*options);
    return problem->isEmpty();
}

// Reads the options, connects, and lets demo::Generator fill the database, printing each progress
// line as it comes and then the rows written per table and the demo logins.
int demoData(const QStringList& args) {
    demo::Options options;
    QString problem;
    if (!demoOptions(args, &options, &problem)) {
        err() << problem << "\n\n";
        return usage();
    }
    ConnectionSettings settings;
    // The settings start empty; connectDm resolves them before connecting.
    TDM dm;
    if (!connectDm(dm, &settings))
        return 1;
    QString error;
    demo::Generator generator(&dm);
    generator.setProgress([](const QString& line) {
        out() << line << "\n";
        out().flush();
    });
    demo::Result result;
    if (!generator.run(options, &result, &error)) {
        err() << error << "\n";
        return 1;
    }
    out() << "Data demo tersimpan di " << settings.host << ":" << settings.port << "/" << settings.database
          << ":\n";
    for (const auto& [table, rows] : result.rows)
        out() << "  " << table << ": " << rows << "\n";
    out() << "Login: admin (atau kakantor, sekretariat, bendahara, kmj, pj, phmj, majelis, bppj dengan "
             "password "
             "\"demo\"); PIN setiap majelis: 12345\n";
    return 0;
}

// Takes the file argument of backup/restore and the allowed flags; false after the usage.
bool fileCommand(const QStringList& args, const QStringList& flags, QString* file, QStringList* given,
                 int* code) {
    // An argument starting with -- must be one of flags and is collected into given. The first
    // other argument is the file, made absolute, and a second one is refused. code receives the
    // usage's exit code whenever false is returned.
    for (const QString& arg : args) {
        if (arg.startsWith(QLatin1String("--"))) {
            if (!flags.contains(arg)) {
                *code = unknownOption(arg);
                return false;
            }
            *given << arg;
        } else if (file->isEmpty()) {
            *file = QFileInfo(arg).absoluteFilePath();
        } else {
            *code = unknownOption(arg);
            return false;
        }
    }
    // A command without a file shows the usage after saying what is missing.
    if (file->isEmpty()) {
        err() << "Sebutkan nama file backup.\n\n";
        *code = usage();
        return false;
    }
    return true;
}

// Rounds up to whole kilobytes: 0 bytes gives 0 KB, 1 and 1024 give 1 KB, 1025 gives 2 KB.
QString kilobytes(qint64 bytes) {
    return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
}

// Takes no flags, so any -- argument is refused. It resolves the settings without connecting the
// data module, leaves the dump to DatabaseDump, and reports the file size and the elapsed seconds
// to one decimal.
int backup(const QStringList& args) {
    QString file;
    QStringList flags;
    int code = 0;
    if (!fileCommand(args, {}, &file, &flags, &code))
        return code;
    ConnectionSettings settings;
    QString error;
    if (!resolveConnection(&settings, &error)) {
        err() << error << "\n";
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    DatabaseDump dump;
    if (!dump.run(settings, file)) {
        err() << "Backup Database Gagal: " << dump.errorText() << "\n";
        return 1;
    }
    // The size is read from the finished file after the dump.
    out() << "Database \"" << settings.database << "\" tersimpan di " << file << " ("
          << kilobytes(QFileInfo(file).size()) << ", " << QString::number(clock.elapsed() / 1000.0, 'f', 1)
          << " s)\n";
    return 0;
}

// Tables whose rows the schema itself writes; a database with only these holds no data yet.
bool schemaOwnRows(const QString& table) {
    static const QStringList fixed = {QStringLiteral("schema_version"), QStringLiteral("kategori_user"),
                                      QStringLiteral("urutan_pelkat"), QStringLiteral("hak_akses"),
                                      QStringLiteral("cari_angka")};
    return fixed.contains(table);
}

// The tables of the connected database (views too); with rows, those that hold data, as
// "table: n baris".
QStringList databaseTables(TDM& dm, QStringList* held) {
    // Lists every table and view of the database, all of which a restore drops. Rows are counted
    // only in base tables the schema does not fill itself, so views and schema rows never make a
    // database count as holding data.
    QSqlQuery q(dm.database());
    q.exec(QStringLiteral("SELECT table_name, table_type FROM information_schema.tables WHERE table_schema = "
                          "DATABASE() ORDER BY table_name"));
    QStringList tables;
    QStringList base;
    while (q.next()) {
        tables << q.value(0).toString();
        if (q.value(1).toString() == QLatin1String("BASE TABLE") && !schemaOwnRows(q.value(0).toString()))
            base << q.value(0).toString();
    }
    for (const QString& table : base) {
        // The first administrator comes with every new database.
        const QString where =
            table == QLatin1String("user") ? QStringLiteral(" WHERE username <> 'admin'") : QString();
        // The table name goes inside backticks, with any backtick in it doubled.
        const qint64 n =
            dm.scalar(
                  QStringLiteral("SELECT COUNT(*) FROM `%1`%2").arg(QString(table).replace('`', "``"), where))
                .toLongLong();
        if (n > 0)
            *held << QStringLiteral("%1: %2 baris").arg(table).arg(n);
    }
    return tables;
}

// Steps in order: check that the file is a complete dump, connect, look for data, refuse without
// --force, dump what would be replaced, drop every table and view, load the file, rebuild the
// summaries. Exit codes: 1 for any failure, 3 for data present without --force, 0 on success.
int restore(const QStringList& args) {
    QString file;
    QStringList flags;
    int code = 0;
    if (!fileCommand(args, {QStringLiteral("--force")}, &file, &flags, &code))
        return code;
    const bool force = flags.contains(QLatin1String("--force"));
    QString error;
    // A cut-off or unreadable file is refused before anything is looked at on the server.
    if (!DatabaseRestore::isCompleteDump(file, &error)) {
        err() << "Restore Database Gagal: " << error << "\n";
        return 1;
    }
    ConnectionSettings settings;
    TDM dm;
    if (!connectDm(dm, &settings))
        return 1;
    QStringList held;
    QStringList tables;
    try {
        // Reading the names or the counts can throw DbError, which is reported as a failed restore
        // before anything has changed.
        tables = databaseTables(dm, &held);
    } catch (const DbError& e) {
        err() << "Restore Database Gagal: " << e.text() << "\n";
        return 1;
    }
    // The message names at most three tables: with five holding data, it shows the first three and
    // then " dan 2 tabel lain".
    if (!held.isEmpty() && !force) {
        err() << "Database \"" << settings.database << "\" sudah berisi data ("
              << held.mid(0, 3).join(QStringLiteral(", "))
              << (held.size() > 3 ? QStringLiteral(" dan %1 tabel lain").arg(held.size() - 3) : QString())
              << "). Tidak ada yang diubah; pakai --force untuk menggantinya dengan isi backup.\n";
        return 3;
    }
    QElapsedTimer clock;
    clock.start();
    // Only a database that holds data gets a copy first; an empty or schema-only one is dropped
    // without one.
    if (!held.isEmpty()) {
        // What is replaced is kept first, so a wrong file or a failed load loses nothing.
        const QString safety = QDir::current().absoluteFilePath(
            QStringLiteral("talwen-sebelum-restore-%1-%2.sql")
                .arg(settings.database, QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss")));
        // A failed copy stops the restore before any table is dropped.
        DatabaseDump dump;
        if (!dump.run(settings, safety)) {
            err() << "Restore Database Gagal: salinan database sebelum restore tidak dapat dibuat ("
                  << dump.errorText() << "); tidak ada yang diubah.\n";
            return 1;
        }
        out() << "Isi database sebelum restore tersimpan di " << safety << "\n";
        out().flush();
    }
    // The backup's own tables replace these, and a table the backup does not have must not stay
    // behind from the database it replaces.
    if (!tables.isEmpty()) {
        // Every name is quoted in backticks with inner backticks doubled, so the names can be
        // joined into one statement.
        QStringList quoted;
        for (const QString& t : tables)
            quoted << QLatin1Char('`') + QString(t).replace('`', "``") + QLatin1Char('`');
        try {
            // Foreign key checks are switched off on this connection so that references between
            // the tables do not refuse the drop.
            dm.execDirect(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
            dm.execDirect(QStringLiteral("DROP VIEW IF EXISTS ") + quoted.join(QLatin1Char(',')));
            dm.execDirect(QStringLiteral("DROP TABLE IF EXISTS ") + quoted.join(QLatin1Char(',')));
        } catch (const DbError& e) {
            err() << "Restore Database Gagal: " << e.text() << "\n";
            return 1;
        }
    }
    DatabaseRestore load;
    if (!load.run(settings, file)) {
        err() << "Restore Database Gagal: " << load.errorText() << "\n";
        return 1;
    }
    // Triggers come back from the backup under the account that wrote it, which this server may not
    // know; they are made again under ours, and the summaries counted from the rows just loaded.
    if (!Schema::rebuildSummaries(dm.database(), &error)) {
        err() << "Restore Database Gagal: ringkasan jemaat tidak dapat dihitung ulang: " << error << "\n";
        return 1;
    }
    // This count covers every table and view left after the load.
    QSqlQuery q(dm.database());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE()"));
    q.next();
    out() << "Backup " << file << " dimuat ke " << settings.host << ":" << settings.port << "/"
          << settings.database << ": " << q.value(0).toInt() << " tabel, skema versi "
          << Schema::storedVersion(dm.database()) << " (" << QString::number(clock.elapsed() / 1000.0, 'f', 1)
          << " s)\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A stress workstation drives the real windows, headless.
    if (argc > 1 && qstrcmp(argv[1], "stress-worker") == 0) {
        // The offscreen platform lets QApplication build the windows without a display; it must be
        // set before QApplication is constructed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        // The worker gets the arguments after "stress-worker".
        return stress::runWorker(app.arguments().mid(2));
    }
    // The other commands open no windows, so a QCoreApplication is enough.
    QCoreApplication app(argc, argv);
    // What this tool writes (demo data, a take-over) shows under its own name in the change history.
    TDM::setProgramUser(QStringLiteral("talwen-admin"));
    // The program name is dropped: args[0] is the command, and each handler gets the arguments
    // after it.
    QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);
    if (command == QLatin1String("--version")) {
        out() << "talwen-admin " << TALWEN_VERSION << "\n";
        out().flush();
        return 0;
    }
    if (command == QLatin1String("server"))
        return server(args.mid(1));
    if (command == QLatin1String("init-db"))
        return initDb(args.mid(1));
    if (command == QLatin1String("demo-data"))
        return demoData(args.mid(1));
    if (command == QLatin1String("backup"))
        return backup(args.mid(1));
    if (command == QLatin1String("restore"))
        return restore(args.mid(1));
    if (command == QLatin1String("stress"))
        return stress::runStress(args.mid(1));
    if (command == QLatin1String("stress-check"))
        return stress::runCheck(args.mid(1));
    // No command, or an unknown one, shows the usage and returns its exit code 2.
    return usage();
}
