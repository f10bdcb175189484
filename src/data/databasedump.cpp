#include "databasedump.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace talwen {

namespace {
// The dump tool ends a complete dump with this comment line.
const QByteArray kCompletedMarker = "-- Dump completed";
} // namespace

DatabaseDump::DatabaseDump(QObject* parent)
    : QObject(parent) {}

QString DatabaseDump::findTool() {
    for (const char* tool : {"mariadb-dump", "mysqldump"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QStringList DatabaseDump::arguments(const ConnectionSettings& settings, const QString& optionFile) {
    // Only the option file is read, so the workstation's own client settings cannot redirect the
    // dump to another server or account.
    QStringList args = {QStringLiteral("--defaults-file=") + optionFile};
    if (!settings.host.isEmpty())
        args << QStringLiteral("--host=") + settings.host;
    args << QStringLiteral("--port=") + QString::number(settings.port)
         << QStringLiteral("--user=") + settings.user
         // A consistent snapshot without locking out the other workstations while it runs.
         << QStringLiteral("--single-transaction") << QStringLiteral("--extended-insert")
         << QStringLiteral("--no-tablespaces")
         << QStringLiteral("--default-character-set=utf8mb4")
         // Everything after "--" is the database name, even one that starts with a dash.
         << QStringLiteral("--") << settings.database;
    return args;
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
    // QTemporaryFile creates the file readable and writable by the owner only.
    QTemporaryFile options(QDir::tempPath() + QStringLiteral("/talwen-dump-XXXXXX.cnf"));
    if (!options.open() || options.write(optionFileText(settings)) < 0 || !options.flush()) {
        m_error = options.errorString();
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

} // namespace talwen
