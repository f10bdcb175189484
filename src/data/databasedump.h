#pragma once

#include "data/settings.h"

#include <QObject>
#include <QStringList>

namespace talwen {

// Writes an SQL dump of a database into a file with the server's dump tool (mariadb-dump, else
// mysqldump, from the search path). The tool is started directly with an argument list; the
// password goes through an option file that only the user can read, never on the command line.
//
// The target file is replaced only by a complete dump: the tool must exit with success and its
// output must end with the dump's closing line. Otherwise an earlier file of that name stays as
// it was.
class DatabaseDump : public QObject {
    Q_OBJECT
public:
    explicit DatabaseDump(QObject* parent = nullptr);

    // The dump tool found on the search path, or an empty text.
    static QString findTool();
    // The tool's arguments after the option file that carries the password.
    static QStringList arguments(const ConnectionSettings& settings, const QString& optionFile);
    // The option file's text: the password, quoted for the tool's option reader.
    static QByteArray optionFileText(const ConnectionSettings& settings);

    // Runs the dump and returns when it has ended; events are processed meanwhile, so the
    // calling window stays responsive. True when the target holds the complete dump.
    bool run(const ConnectionSettings& settings, const QString& target);

    bool isRunning() const { return m_running; }
    // Why the last run failed (for the log of the caller; the user sees the system's message).
    QString errorText() const { return m_error; }

signals:
    // Bytes of the dump written so far.
    void progress(qint64 bytes);

private:
    bool m_running = false;
    QString m_error;
};

// Loads a dump written by DatabaseDump into a database with the server's command-line client
// (mariadb, else mysql, from the search path), with the password handed over the same way.
// A file that does not end with the dump's closing line is refused before the server is touched,
// so a cut-off copy never replaces anything.
class DatabaseRestore {
public:
    // The client found on the search path, or an empty text.
    static QString findTool();
    // True when the file can be read and ends like a complete dump; otherwise why not.
    static bool isCompleteDump(const QString& file, QString* error);

    // Loads the file into the settings' database and returns when the client has ended. True
    // when every statement of the file ran.
    bool run(const ConnectionSettings& settings, const QString& file);
    QString errorText() const { return m_error; }

private:
    QString m_error;
};

} // namespace talwen
