/*
 * Runs a private MariaDB server for one operating-system user under a base folder and gives the
 * program its connection settings. start installs the data folder when needed, launches mariadbd
 * detached on a loopback port and a unix socket, waits until it answers, and then sets up the
 * program's account. Later runs share state through files in the base folder: port, mariadbd.pid
 * and account, the last holding the password. Administrative statements go through the socket as
 * the operating-system user. resolveConnection calls start and then ensureDatabase before it hands
 * out settings.
 */
#include "localserver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace talwen {

namespace {

constexpr char kAccount[] = "talwen";

// Always returns false, so callers can write "return fail(...)" or chain it after "||".
bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

bool makeFolder(const QString& path, QString* error) {
    return QDir().mkpath(path) || fail(error, QStringLiteral("Direktori server tidak dapat dibuat: ") + path);
}

QString findProgram(const QString& name) {
    // PATH is searched first, then the sbin and libexec folders, which often hold the server
    // programs but are often missing from a normal user's PATH.
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(
            name,
            {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/libexec")});
    return path;
}

bool isRoot() {
    return ::geteuid() == 0;
}

// The server account that the unix socket lets this operating-system user in as.
QString osUserName() {
    // Under root the installer maps the server's socket login to root. Otherwise the name comes
    // from the passwd entry, or from USER when there is none.
    if (isRoot())
        return QStringLiteral("root");
    const passwd* pw = ::getpwuid(::geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : qEnvironmentVariable("USER");
}

bool portIsFree(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // A socket that cannot be created reports the port as taken, and start then picks another.
    if (fd < 0)
        return false;
    // Connections of a server that was killed linger in TIME_WAIT on its port; the server binds
    // past them when it starts again, and so does this check, so a restarted server keeps the port
    // the running programs reconnect to.
    const int reuse = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A successful bind on the loopback address means no one is listening there. The socket is
    // closed right away, so the port is free again for the server.
    const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return free;
}

int pickFreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // Port 0 lets the kernel choose a free port, which getsockname then reports. Any failure
    // returns 0, which start treats as no port.
    addr.sin_port = 0;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

bool processAlive(qint64 pid) {
    // Signal 0 only checks that the process exists. EPERM means it exists but belongs to another
    // user.
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM))
        return false;
    // A killed server that nobody has reaped yet is a zombie: it holds neither port nor files.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // If /proc cannot be read, the process counts as alive.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The state letter follows ") " in /proc stat. The last ')' is used because the command name
    // itself may contain parentheses. In "1234 (mariadbd) Z ...", the letter is "Z", so the
    // process counts as ended.
    const qsizetype end = line.lastIndexOf(')');
    return end < 0 || line.mid(end + 2, 1) != "Z";
}

QString readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

bool writeText(const QString& path, const QString& text, bool privateFile) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The permissions are set before anything is written, so the secret is never readable by
    // others on disk.
    if (privateFile)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return f.write(text.toUtf8()) >= 0;
}

// A backtick inside the name is doubled, so `a`b` cannot end the identifier early.
QString quoteIdentifier(QString name) {
    return QLatin1Char('`') + name.replace(QLatin1Char('`'), QLatin1String("``")) + QLatin1Char('`');
}

QString quoteString(QString text) {
    // Backslashes are escaped first, so the backslashes added for quotes are not escaped a second
    // time.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace

QString LocalServer::defaultBaseDir() {
    // TALWEN_SERVER_DIR overrides the per-user data location.
    const QString explicitDir = qEnvironmentVariable("TALWEN_SERVER_DIR");
    if (!explicitDir.isEmpty())
        return explicitDir;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/talwen/server");
}

LocalServer::LocalServer(QString baseDir)
    : m_baseDir(QDir(baseDir).absolutePath()) {}

// Its own folder for temporary tables: a server that starts removes every temporary-table file it
// finds in its folder, and in a shared /tmp those of another server still in use (a second private
// server, a test server next to the program's) would go with them.
QString LocalServer::tmpDir() const {
    return m_baseDir + QStringLiteral("/tmp");
}

QString LocalServer::dataDir() const {
    return m_baseDir + QStringLiteral("/data");
}

QString LocalServer::logPath() const {
    return m_baseDir + QStringLiteral("/mariadbd.log");
}

QString LocalServer::socketPath() const {
    // Unix socket paths are limited to about a hundred characters; a deep home directory gets a
    // socket in the temporary directory instead, named after the server directory.
    const QString inside = m_baseDir + QStringLiteral("/mysqld.sock");
    // The limit is measured in local 8-bit bytes, the form the path takes in the socket address.
    if (inside.toLocal8Bit().size() < 100)
        return inside;
    // The fallback name uses the effective user id and the first 12 hex digits of the SHA-1 of the
    // base folder, so one folder always gets the same socket path and two folders get different
    // ones.
    const QByteArray tag =
        QCryptographicHash::hash(m_baseDir.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QDir::tempPath() +
           QStringLiteral("/talwen-%1-%2.sock").arg(::geteuid()).arg(QString::fromLatin1(tag));
}

int LocalServer::port() const {
    // A missing or unreadable port file gives 0.
    return readText(m_baseDir + QStringLiteral("/port")).toInt();
}

qint64 LocalServer::runningPid() const {
    const qint64 pid = readText(m_baseDir + QStringLiteral("/mariadbd.pid")).toLongLong();
    if (!processAlive(pid))
        return 0;
    // The number may have been reused by an unrelated process since the server ended.
    const QString command = readText(QStringLiteral("/proc/%1/comm").arg(pid));
    // A name that cannot be read is accepted. Only a readable name that is neither mariadbd nor
    // mysqld rejects the pid.
    if (!command.isEmpty() && !command.contains(QLatin1String("mariadbd")) &&
        !command.contains(QLatin1String("mysqld")))
        return 0;
    return pid;
}

bool LocalServer::isRunning() const {
    // Both a live server process and its socket file are required. A server that is still
    // starting, or whose socket was removed, does not count as running.
    return runningPid() > 0 && QFile::exists(socketPath());
}

bool LocalServer::install(QString* error) const {
    const QString installer = findProgram(QStringLiteral("mariadb-install-db"));
    if (installer.isEmpty())
        return fail(error, QStringLiteral("mariadb-install-db tidak ditemukan. Jalankan scripts/setup.sh."));
    if (!makeFolder(tmpDir(), error))
        return false;
    // Root's socket login is tied to the operating-system user that runs the program, so adminExec
    // can connect without a password. --no-defaults keeps any system option files out.
    QStringList args{QStringLiteral("--no-defaults"),
                     QStringLiteral("--datadir=") + dataDir(),
                     QStringLiteral("--tmpdir=") + tmpDir(),
                     QStringLiteral("--auth-root-authentication-method=socket"),
                     QStringLiteral("--auth-root-socket-user=") + osUserName(),
                     QStringLiteral("--skip-test-db")};
    if (isRoot())
        args << QStringLiteral("--user=root");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(installer, args);
    // The installer gets two minutes. Its merged output becomes the error text.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return fail(error,
                    QStringLiteral("mariadb-install-db gagal:\n") + QString::fromLocal8Bit(p.readAll()));
    return true;
}

bool LocalServer::start(QString* error, bool forTests, bool forBenchmarks) {
    // A benchmark server flushes at every commit as a congregation's server does, but is thrown away
    // afterwards and lets the program's account make scratch databases as a test server does.
    const bool scratch = forTests || forBenchmarks;
    // A scratch server is stopped and its whole folder removed, so every test or benchmark run
    // starts from a freshly installed data folder.
    if (scratch) {
        stop(nullptr);
        QDir(m_baseDir).removeRecursively();
    }
    if (isRunning())
        return ensureAccount(error, scratch);

    if (!makeFolder(m_baseDir, error))
        return false;
    // The base folder is readable only by its owner, because it holds the password file and the
    // socket.
    QFile::setPermissions(m_baseDir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The system tables in data/mysql show that install has already run.
    if (!QFile::exists(dataDir() + QStringLiteral("/mysql")) && !install(error))
        return false;

    const QString server = findProgram(QStringLiteral("mariadbd"));
    if (server.isEmpty())
        return fail(error, QStringLiteral("mariadbd tidak ditemukan. Jalankan scripts/setup.sh."));

    int port = this->port();
    // The stored port is kept while it is free, so running programs reconnect to the same place.
    // Otherwise a new one is chosen and written back.
    if (port <= 0 || !portIsFree(port))
        port = pickFreePort();
    if (port <= 0)
        return fail(error, QStringLiteral("Tidak ada port bebas untuk server lokal."));
    writeText(m_baseDir + QStringLiteral("/port"), QString::number(port), false);

    // A stale socket file from an earlier run is removed, so waitUntilReady does not take it for
    // the new server.
    QFile::remove(socketPath());
    if (!makeFolder(tmpDir(), error))
        return false;
    QStringList args{QStringLiteral("--no-defaults"),
                     QStringLiteral("--datadir=") + dataDir(),
                     QStringLiteral("--tmpdir=") + tmpDir(),
                     QStringLiteral("--port=%1").arg(port),
                     QStringLiteral("--bind-address=127.0.0.1"),
                     QStringLiteral("--socket=") + socketPath(),
                     QStringLiteral("--pid-file=") + m_baseDir + QStringLiteral("/mariadbd.pid"),
                     QStringLiteral("--log-error=") + logPath(),
                     QStringLiteral("--skip-name-resolve"),
                     QStringLiteral("--character-set-server=utf8mb4"),
                     QStringLiteral("--collation-server=utf8mb4_unicode_ci"),
                     QStringLiteral("--max-allowed-packet=64M"),
                     QStringLiteral("--innodb-buffer-pool-size=256M")};
    // Only tests trade durability for speed with these options. Benchmarks keep the normal flush
    // at every commit.
    if (forTests)
        args << QStringLiteral("--innodb-flush-log-at-trx-commit=0")
             << QStringLiteral("--innodb-doublewrite=0") << QStringLiteral("--innodb-file-per-table=0")
             << QStringLiteral("--max-connections=500");
    if (isRoot())
        args << QStringLiteral("--user=root");

    QProcess process;
    process.setProgram(server);
    process.setArguments(args);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    // The server is started detached and with no standard streams, so it outlives the program. Its
    // messages go to logPath.
    if (!process.startDetached(&pid))
        return fail(error, QStringLiteral("mariadbd tidak dapat dijalankan: ") + process.errorString());
    if (!waitUntilReady(pid, error))
        return false;
    return ensureAccount(error, scratch);
}

bool LocalServer::waitUntilReady(qint64 pid, QString* error) const {
    // Tries 600 times, 50 ms apart, which is about 30 seconds. The server counts as ready once a
    // SELECT over the socket succeeds.
    for (int i = 0; i < 600; ++i) {
        // Startup fails early only when the started process is gone and the pid file names no live
        // server either.
        if (!processAlive(pid) && runningPid() == 0)
            return fail(error, QStringLiteral("Server lokal berhenti saat dijalankan. Lihat ") + logPath());
        if (QFile::exists(socketPath()) && adminExec({QStringLiteral("SELECT 1")}, nullptr))
            return true;
        QThread::msleep(50);
    }
    return fail(error, QStringLiteral("Server lokal tidak menjawab. Lihat ") + logPath());
}

bool LocalServer::stop(QString* error) {
    const qint64 pid = runningPid();
    if (pid == 0)
        return true;
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    // After SIGTERM the server gets about 60 seconds (1200 checks 50 ms apart) to end. No running
    // server counts as stopped.
    for (int i = 0; i < 1200; ++i) {
        if (!processAlive(pid))
            return true;
        QThread::msleep(50);
    }
    return fail(error, QStringLiteral("Server lokal tidak berhenti (pid %1).").arg(pid));
}

QString LocalServer::accountPassword() const {
    const QString path = m_baseDir + QStringLiteral("/account");
    QString secret = readText(path);
    // The password is made once: 24 characters taken from the alphabet with the system random
    // generator, and stored for the owner only. Every later call reads it back from the file.
    if (secret.isEmpty()) {
        static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
        for (int i = 0; i < 24; ++i)
            secret += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet - 1))]);
        writeText(path, secret, true);
    }
    return secret;
}

bool LocalServer::adminExec(const QStringList& statements, QString* error) const {
    // Each call uses its own connection name, so calls never share or replace another caller's
    // connection.
    const QString name = QStringLiteral("talwen-admin-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(QStringLiteral("localhost"));
        db.setUserName(osUserName());
        // The connection logs in over the socket as the operating-system user, with a 2 second
        // connect timeout. The statements run in order, and the first failure stops the rest.
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socketPath() +
                             QStringLiteral(";MYSQL_OPT_CONNECT_TIMEOUT=2"));
        if (!db.open()) {
            ok = fail(error, db.lastError().text());
        } else {
            QSqlQuery q(db);
            for (const QString& s : statements) {
                if (!q.exec(s)) {
                    ok = fail(error, q.lastError().text());
                    break;
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

namespace {
// Both names the program's account logs in under.
QStringList accountNames(const QString& account) {
    QStringList names;
    for (const QString& host : {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")})
        names << quoteString(account) + QLatin1Char('@') + quoteString(host);
    return names;
}

// A database name in a grant: "_" and "%" there are patterns unless escaped.
QString grantTarget(const QString& database) {
    // For example, "t_1" becomes `t\_1`.*, which matches only that database and not "tx1".
    QString escaped = database;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"));
    return quoteIdentifier(escaped) + QStringLiteral(".*");
}
} // namespace

bool LocalServer::ensureAccount(QString* error, bool forTests) const {
    // CREATE USER IF NOT EXISTS leaves an existing password alone, so ALTER USER follows to make
    // the server match the password file.
    const QString password = quoteString(accountPassword());
    QStringList statements;
    for (const QString& user : accountNames(QString::fromLatin1(kAccount))) {
        // The account works on its own databases only (granted as each is created), never on the
        // server's own tables or other databases; a server set up earlier loses its wider rights.
        statements << QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY %2").arg(user, password)
                   << QStringLiteral("ALTER USER %1 IDENTIFIED BY %2").arg(user, password)
                   << QStringLiteral("REVOKE ALL PRIVILEGES ON *.* FROM %1").arg(user);
        // The test server: every test makes its own database named t_...
        if (forTests)
            statements << QStringLiteral("GRANT ALL PRIVILEGES ON `t\\_%`.* TO %1").arg(user);
    }
    // The installer leaves anonymous accounts behind; nobody but the program's account and the
    // owner (through the socket) may log in.
    statements << QStringLiteral("DELETE FROM mysql.global_priv WHERE User = ''")
               << QStringLiteral("FLUSH PRIVILEGES");
    // All statements run on one connection in order. The first failure stops the rest and becomes
    // the error.
    return adminExec(statements, error);
}

bool LocalServer::ensureDatabase(const QString& name, QString* error) const {
    // Each database is created in utf8mb4 and granted to both account names, since the account
    // holds no rights outside its own databases.
    QStringList statements{
        QStringLiteral("CREATE DATABASE IF NOT EXISTS %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci")
            .arg(quoteIdentifier(name))};
    for (const QString& user : accountNames(QString::fromLatin1(kAccount)))
        statements << QStringLiteral("GRANT ALL PRIVILEGES ON %1 TO %2").arg(grantTarget(name), user);
    return adminExec(statements, error);
}

ConnectionSettings LocalServer::settingsFor(const QString& database) const {
    ConnectionSettings s;
    s.host = QStringLiteral("127.0.0.1");
    // The port and password are read from the files of the running server, so start must have run
    // first.
    s.port = port();
    s.user = QString::fromLatin1(kAccount);
    s.password = accountPassword();
    s.database = database;
    return s;
}

} // namespace talwen

namespace talwen {

bool resolveConnection(ConnectionSettings* out, QString* error) {
    const ConnectionSettings configured = ConnectionSettings::load();
    // Settings that do not point to a local server are returned unchanged, and no server is
    // started.
    if (!configured.isLocal()) {
        *out = configured;
        return true;
    }
    LocalServer server;
    // The server is started in normal mode: not flushed to scratch, and kept between runs.
    if (!server.start(error))
        return false;
    if (!server.ensureDatabase(configured.database, error))
        return false;
    *out = server.settingsFor(configured.database);
    return true;
}

} // namespace talwen
