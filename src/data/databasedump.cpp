#include "databasedump.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace talwen {

namespace {
// The dump tool ends a complete dump with this comment line.
const QByteArray kCompletedMarker = "-- Dump completed";

QString firstTool(std::initializer_list<const char*> tools) {
    for (const char* tool : tools) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

// The server and account for either tool. Only the option file is read, so the workstation's own
// client settings cannot redirect the tool to another server or account.
QStringList connectionArguments(const ConnectionSettings& settings, const QString& optionFile) {
    QStringList args = {QStringLiteral("--defaults-file=") + optionFile};
    if (!settings.host.isEmpty())
        args << QStringLiteral("--host=") + settings.host;
    args << QStringLiteral("--port=") + QString::number(settings.port)
         << QStringLiteral("--user=") + settings.user << QStringLiteral("--default-character-set=utf8mb4");
    return args;
}

// Writes the option file with the password; QTemporaryFile creates it readable and writable by
// the owner only.
bool writeOptionFile(QTemporaryFile* file, const ConnectionSettings& settings, QString* error) {
    if (file->open() && file->write(DatabaseDump::optionFileText(settings)) >= 0 && file->flush())
        return true;
    *error = file->errorString();
    return false;
}
} // namespace

DatabaseDump::DatabaseDump(QObject* parent)
    : QObject(parent) {}

QString DatabaseDump::findTool() {
    return firstTool({"mariadb-dump", "mysqldump"});
}

QStringList DatabaseDump::arguments(const ConnectionSettings& settings, const QString& optionFile) {
    return connectionArguments(settings, optionFile)
           // A consistent snapshot without locking out the other workstations while it runs.
           << QStringLiteral("--single-transaction") << QStringLiteral("--extended-insert")
           << QStringLiteral("--no-tablespaces")
           // The history's triggers belong to the program, which puts them back on a restored
           // database; in the dump they would name the account that made them, which the server
           // of the restore may not have.
           << QStringLiteral("--skip-triggers")
           // Everything after "--" is the database name, even one that starts with a dash.
           << QStringLiteral("--") << settings.database;
}

QByteArray DatabaseDump::optionFileText(const ConnectionSettings& settings) {
    QString quoted = settings.password;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return "[client]\npassword=\"" + quoted.toUtf8() + "\"\n";
}

bool DatabaseDump::run(const ConnectionSettings& settings, const QString& target) {
    m_error.clear();
    const QString tool = findTool();
    if (tool.isEmpty()) {
        m_error = QStringLiteral("mariadb-dump / mysqldump tidak ditemukan");
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        m_error = out.errorString();
        return false;
    }
    QTemporaryFile options(QDir::tempPath() + QStringLiteral("/talwen-dump-XXXXXX.cnf"));
    if (!writeOptionFile(&options, settings, &m_error)) {
        out.cancelWriting();
        return false;
    }

    QProcess process;
    process.setProgram(tool);
    process.setArguments(arguments(settings, options.fileName()));
    process.setStandardInputFile(QProcess::nullDevice());

    qint64 written = 0;
    bool writeFailed = false;
    QByteArray tail;
    auto drain = [&] {
        const QByteArray chunk = process.readAllStandardOutput();
        if (chunk.isEmpty() || writeFailed)
            return;
        if (out.write(chunk) != chunk.size()) {
            writeFailed = true;
            m_error = out.errorString();
            process.kill();
            return;
        }
        written += chunk.size();
        tail = (tail + chunk).right(256);
        emit progress(written);
    };

    // The tool's complaints are kept for the error text; reading them as they come keeps a long
    // list of warnings from filling the pipe and stalling the tool.
    QByteArray complaints;
    auto readErrors = [&] {
        complaints = (complaints + process.readAllStandardError()).right(4096);
    };

    QEventLoop loop;
    bool ended = false;
    connect(&process, &QProcess::readyReadStandardOutput, &loop, drain);
    connect(&process, &QProcess::readyReadStandardError, &loop, readErrors);
    connect(&process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            ended = true;
            loop.quit();
        }
    });

    m_running = true;
    process.start();
    if (!ended)
        loop.exec();
    m_running = false;
    drain();
    readErrors();

    const bool succeeded = process.error() != QProcess::FailedToStart &&
                           process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!succeeded && m_error.isEmpty())
        m_error = process.error() == QProcess::FailedToStart ? process.errorString()
                                                             : QString::fromLocal8Bit(complaints).trimmed();
    if (!succeeded || writeFailed || !tail.contains(kCompletedMarker)) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("dump tidak lengkap");
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        m_error = out.errorString();
        return false;
    }
    return true;
}

QString DatabaseRestore::findTool() {
    return firstTool({"mariadb", "mysql"});
}

bool DatabaseRestore::isCompleteDump(const QString& file, QString* error) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1 tidak dapat dibaca: %2").arg(file, in.errorString());
        return false;
    }
    const qint64 size = in.size();
    in.seek(qMax<qint64>(0, size - 256));
    if (size == 0 || !in.read(256).contains(kCompletedMarker)) {
        *error = QStringLiteral("%1 bukan backup yang lengkap (baris penutup \"%2\" tidak ada)")
                     .arg(file, QString::fromLatin1(kCompletedMarker));
        return false;
    }
    return true;
}

bool DatabaseRestore::run(const ConnectionSettings& settings, const QString& file) {
    m_error.clear();
    if (!isCompleteDump(file, &m_error))
        return false;
    const QString tool = findTool();
    if (tool.isEmpty()) {
        m_error = QStringLiteral("mariadb / mysql tidak ditemukan");
        return false;
    }
    QTemporaryFile options(QDir::tempPath() + QStringLiteral("/talwen-restore-XXXXXX.cnf"));
    if (!writeOptionFile(&options, settings, &m_error))
        return false;

    QProcess process;
    process.setProgram(tool);
    // Binary mode: blobs in the dump may hold any byte. The database is named as a value of its
    // own option, so a name that starts with a dash is still a name.
    process.setArguments(connectionArguments(settings, options.fileName())
                         << QStringLiteral("--binary-mode") << QStringLiteral("--batch")
                         << QStringLiteral("--database=") + settings.database);
    process.setStandardInputFile(file);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start();
    process.waitForFinished(-1);
    if (process.error() == QProcess::FailedToStart) {
        m_error = process.errorString();
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1 berhenti dengan kode %2").arg(tool).arg(process.exitCode());
        return false;
    }
    return true;
}

} // namespace talwen
