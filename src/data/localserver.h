#pragma once

#include "settings.h"

#include <QString>

namespace talwen {

// The private MariaDB server of one user: data under the user's data directory, listening on the
// loopback address and a unix socket only. The program starts it (or reuses the one running) when
// no shared server is configured; `talwen-admin server start|stop|status` controls it by hand.
//
// On first use it creates the data directory, an account for the program with a random password
// kept in a file only the user can read, and the database.
class LocalServer {
public:
    // TALWEN_SERVER_DIR, or talwen/server in the user's data directory.
    static QString defaultBaseDir();

    explicit LocalServer(QString baseDir = defaultBaseDir());

    QString baseDir() const { return m_baseDir; }
    QString dataDir() const;
    QString tmpDir() const;
    QString socketPath() const;
    QString logPath() const;
    int port() const; // the port of the running (or last started) server, 0 if never started

    bool isRunning() const;
    // Starts the server unless it is running, then makes sure the program's account exists.
    // forTests: a throwaway server that trades durability for speed; any earlier one in the same
    // directory is removed first. forBenchmarks: also thrown away, but as durable as a congregation's
    // server. Both let the program's account make its own scratch databases (t_...).
    bool start(QString* error, bool forTests = false, bool forBenchmarks = false);
    bool stop(QString* error);

    // How the program connects to this server.
    ConnectionSettings settingsFor(const QString& database) const;

    // Creates the database (utf8mb4, case-insensitive) when it is missing, and gives the program's
    // account its rights on it.
    bool ensureDatabase(const QString& name, QString* error) const;

private:
    qint64 runningPid() const;
    bool install(QString* error) const;
    bool waitUntilReady(qint64 pid, QString* error) const;
    bool ensureAccount(QString* error, bool forTests) const;
    QString accountPassword() const;
    bool adminExec(const QStringList& statements, QString* error) const;

    QString m_baseDir;
};

} // namespace talwen

namespace talwen {

// The settings the program connects with: the configured shared server, or, in the default local
// mode, the private server (started here when it is not running) with the configured database name.
bool resolveConnection(ConnectionSettings* out, QString* error);

} // namespace talwen
