/*
 * Implements the data module: one named connection with its pool of named queries and grid data
 * sources, plus the rules that keep statements, transactions and reconnects consistent. connectTo
 * opens the connection, creating a missing database, and prepareSession sets up each new session.
 * Later statements pass through checkStatement and requireConnection, and a lost connection is
 * reopened by ensureConnected unless a transaction is open. raise turns a failed statement into a
 * DbError with a message for the user, marking the connection lost first on connection errors.
 * m_generation counts connections, and m_lostSave notes which save died with one.
 */
#include "dm.h"

#include "dberror.h"
#include "history.h"
#include "schema.h"
#include "servertexts.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QUuid>

namespace talwen {

// Stays null until the program entry or a test sets it; setProgramUser checks for null before
// touching it.
TDM* DM = nullptr;

// The UUID suffix gives each instance its own entry in Qt's global connection registry, so two
// data modules never share one connection.
TDM::TDM(QObject* parent)
    : QObject(parent)
    , m_connectionName(QStringLiteral("ZConnection1-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    setObjectName(QStringLiteral("DM"));
    auto make = [this](const char* name) {
        return new TQuery(QString::fromLatin1(name), this);
    };
    Q1 = make("Q1");
    Q2 = make("Q2");
    Q3 = make("Q3");
    Q4 = make("Q4");
    Q5 = make("Q5");
    Q6 = make("Q6");
    Q7 = make("Q7");
    Q8 = make("Q8");
    Q9 = make("Q9");
    QAkses = make("QAkses");
    QUser = make("QUser");
    QTimer2 = make("QTimer2");
    QTimer3 = make("QTimer3");
    QTimer5 = make("QTimer5");
    QTimer6 = make("QTimer6");
    QTimer7 = make("QTimer7");
    QTimer8 = make("QTimer8");
    QTemp = make("QTemp");
    QTemp2 = make("QTemp2");
    QTemp3 = make("QTemp3");
    QTemp4 = make("QTemp4");
    QMPAGTemp = make("QMPAGTemp");
    QReport = make("QReport");
    QRepIM = make("QRepIM");
    QRepIS = make("QRepIS");
    QRepIP = make("QRepIP");
    QRepIY = make("QRepIY");
    QRepIG = make("QRepIG");
    QRandomMajelis = make("QRandomMajelis");
    QDelete = make("QDelete");

    // Seventeen of the queries get a data source for grids; the others have none.
    auto source = [this](const char* name, TQuery* q) {
        return new TDataSource(QString::fromLatin1(name), q, this);
    };
    DS_Q3 = source("DS_Q3", Q3);
    DS_Q4 = source("DS_Q4", Q4);
    DS_Q5 = source("DS_Q5", Q5);
    DS_Q8 = source("DS_Q8", Q8);
    DS_QUser = source("DS_QUser", QUser);
    DS_QTemp = source("DS_QTemp", QTemp);
    DS_QTemp2 = source("DS_QTemp2", QTemp2);
    DS_QTemp3 = source("DS_QTemp3", QTemp3);
    DS_QTemp4 = source("DS_QTemp4", QTemp4);
    DS_QMPAGTemp = source("DS_QMPAGTemp", QMPAGTemp);
    DS_QReport = source("DS_QReport", QReport);
    DS_QRepIM = source("DS_QRepIM", QRepIM);
    DS_QRepIS = source("DS_QRepIS", QRepIS);
    DS_QRepIP = source("DS_QRepIP", QRepIP);
    DS_QRepIY = source("DS_QRepIY", QRepIY);
    DS_QRepIG = source("DS_QRepIG", QRepIG);
    DS_QRandomMajelis = source("DS_QRandomMajelis", QRandomMajelis);
}

TDM::~TDM() {
    // Queries hold statements on the connection; drop them before the connection goes.
    for (TQuery* q : findChildren<TQuery*>())
        q->close();
    disconnect();
    // removeDatabase expects no query to still use the connection, which is why the queries are
    // closed and the connection is dropped first.
    QSqlDatabase::removeDatabase(m_connectionName);
}

// open=false looks the connection up without trying to open it. Before connectTo has registered
// the name, the handle is invalid.
QSqlDatabase TDM::database() const {
    return QSqlDatabase::database(m_connectionName, false);
}

// Only direct children are searched; an unknown name gives null.
TQuery* TDM::query(const QString& name) const {
    return findChild<TQuery*>(name, Qt::FindDirectChildrenOnly);
}

bool TDM::connectTo(const ConnectionSettings& settings, QString* error) {
    // Any open transaction on the old connection counts as broken from here on.
    disconnect();
    m_settings = settings;
    // The connection is registered once per instance; later calls reuse it and overwrite its
    // settings.
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                          ? QSqlDatabase::database(m_connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connectionName);
    db.setHostName(settings.host);
    db.setPort(settings.port);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    // A five-second connect timeout keeps an unreachable server from hanging the caller.
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"));

    // A database that does not exist yet is created, so a new server needs no manual step.
    db.setDatabaseName(settings.database);
    if (!db.open()) {
        // Only error 1049 leads on to creating the database. Any other failure, such as a wrong
        // password or an unreachable host, is returned as it is.
        if (db.lastError().nativeErrorCode() != QLatin1String("1049")) {
            if (error)
                *error = db.lastError().text();
            return false;
        }
        // Opens without a default database so that CREATE DATABASE can run.
        db.setDatabaseName(QString());
        if (!db.open()) {
            if (error)
                *error = db.lastError().text();
            return false;
        }
        QSqlQuery create(db);
        const QString name = settings.database;
        // Backticks in the name are doubled, so a`b becomes `a``b` and stays one identifier.
        if (!create.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1` CHARACTER SET utf8mb4 COLLATE "
                                        "utf8mb4_unicode_ci")
                             .arg(QString(name).replace(QLatin1Char('`'), QLatin1String("``"))))) {
            if (error)
                *error = create.lastError().text();
            db.close();
            return false;
        }
        db.close();
        // Reopens on the new database so the session below works inside it.
        db.setDatabaseName(name);
        if (!db.open()) {
            if (error)
                *error = db.lastError().text();
            return false;
        }
    }
    // The connection counts as usable only after both steps succeed; on failure it is closed, so
    // connected() reports false.
    if (!prepareSession(error)) {
        db.close();
        return false;
    }
    if (!Schema::ensure(db, error)) {
        db.close();
        return false;
    }
    m_lost = false;
    // The new generation tells windows that working tables from any earlier connection are gone.
    ++m_generation;
    return true;
}

// Runs for every new connection, from connectTo and ensureConnected, because session settings,
// variables and working tables die with a connection. It stops at the first failing statement.
bool TDM::prepareSession(QString* error) {
    QSqlDatabase db = database();
    QSqlQuery q(db);
    const QStringList statements = {
        QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci"),
        // Strict: a value that does not fit is refused instead of being silently cut or zeroed.
        QStringLiteral("SET SESSION sql_mode='STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,"
                       "NO_ENGINE_SUBSTITUTION'"),
        // A saving transaction reads the newest committed keys once it holds the key lock.
        QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"),
    };
    for (const QString& s : statements) {
        if (!q.exec(s)) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
    }
    // On a node of a Galera cluster, a read waits until the node has applied what the other nodes
    // committed before it: a save run again after a certification failure then numbers from the
    // counter the winning save left, instead of colliding again. Other servers know no such
    // setting, and need none.
    if (q.exec(QStringLiteral("SELECT @@wsrep_on")) && q.next() && q.value(0).toInt() == 1)
        q.exec(QStringLiteral("SET SESSION wsrep_sync_wait=1"));
    // The history triggers read user and workstation from session variables, so these must be set
    // before the first write.
    if (!applyProgramUser(error))
        return false;
    // Also on a reconnect: a database the earlier program wrote is never worked on.
    if (!Schema::refuseUntakenDatabase(db, error))
        return false;
    // Working tables come last; after each reconnect they are created anew and empty.
    return Schema::createWorkingTables(db, error);
}

namespace {
// One function-local static shared by all instances; it outlives every connection, so each new
// session can apply it again.
QString& programUserName() {
    static QString name;
    return name;
}
} // namespace

void TDM::setProgramUser(const QString& name) {
    programUserName() = name;
    // Only DM is updated at once, and an error here is dropped. Other sessions pick the name up
    // when prepareSession runs.
    if (DM && DM->connected())
        DM->applyProgramUser(nullptr);
}

QString TDM::programUser() {
    return programUserName();
}

QString TDM::workstationName() {
    // Cut to 100 characters, the same limit applyProgramUser puts on the user name.
    return QSysInfo::machineHostName().left(100);
}

bool TDM::applyProgramUser(QString* error) {
    QSqlQuery q(database());
    q.prepare(
        QStringLiteral("SET %1 = :us, %2 = :ws").arg(History::UserVariable, History::WorkstationVariable));
    const QString user = programUser();
    // An empty user is bound as a typed null, so the history's COALESCE falls back to the server
    // account in brackets. For example, account admin@localhost is recorded as [admin].
    q.bindValue(QStringLiteral(":us"),
                user.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : user.left(100));
    q.bindValue(QStringLiteral(":ws"), workstationName());
    if (q.exec())
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

void TDM::closeConnection() {
    // A statement read after its connection was closed crashes the client library; what the
    // queries show stays readable from their own copies.
    for (TQuery* q : findChildren<TQuery*>())
        q->letGoOfStatement();
    QSqlDatabase db = database();
    // Invalid when connectTo never registered the connection; there is then nothing to close.
    if (db.isValid())
        db.close();
}

void TDM::disconnect() {
    QSqlDatabase db = database();
    if (db.isValid() && db.isOpen())
        closeConnection();
    // The Transaction objects own the depth; a transaction that outlives its connection has failed.
    if (m_transactionDepth > 0)
        noteBrokenTransaction();
    // Key locks belong to the running transaction and die with the connection on the server, so
    // the list is just emptied.
    m_keyLocks.clear();
}

void TDM::noteBrokenTransaction() {
    // Only the first break records the lost save. Later calls during the same failed transaction
    // keep the generation and the write count from the moment it broke.
    if (!m_transactionBroken)
        m_lostSave = {m_generation, m_writesAtTransactionStart};
    m_transactionBroken = true;
}

void TDM::noteStatement(const QString& statement) {
    // Writes inside a transaction are not counted.
    if (m_transactionDepth > 0)
        return;
    static const QRegularExpression write(QStringLiteral("^\\s*(insert|update|delete|replace)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (write.match(statement).hasMatch())
        ++m_writesOutside;
}

bool TDM::connected() const {
    // m_lost is tested because a connection the server killed still reports open until it is used.
    return !m_lost && database().isOpen();
}

void TDM::connectionLost() {
    // Reopening is left to the next statement; here only an open transaction is marked broken.
    m_lost = true;
    if (m_transactionDepth > 0)
        noteBrokenTransaction();
}

bool TDM::ensureConnected() {
    // Once a transaction broke, nothing reconnects until that flag is cleared, so the rest of a
    // failed save can never run on a fresh connection.
    if (m_transactionBroken)
        return false;
    if (!m_lost && database().isOpen())
        return true;
    if (m_transactionDepth > 0) {
        noteBrokenTransaction();
        return false;
    }
    QSqlDatabase db = database();
    if (!db.isValid())
        return false;
    // Queries first drop statements tied to the dead connection; the reopen then uses the settings
    // kept in the handle.
    closeConnection();
    if (!db.open())
        return false;
    // A session that cannot be prepared must not be used by the next statement either.
    if (!prepareSession(nullptr)) {
        db.close();
        return false;
    }
    m_lost = false;
    m_keyLocks.clear();
    ++m_generation;
    // Locks of the session died with the old connection.
    for (const QString& name : std::as_const(m_sessionLocks)) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT GET_LOCK(:name, 0)"));
        q.bindValue(QStringLiteral(":name"), name);
        if (!q.exec() || !q.next() || q.value(0).toInt() != 1)
            qWarning("TALWEN: session lock %s was taken by another session", qPrintable(name));
    }
    // Emitted after the locks are retaken, so listeners see a fully prepared session.
    emit reconnected();
    return true;
}

bool TDM::ping() {
    if (m_lost || !database().isOpen())
        return false;
    QSqlQuery q(database());
    // DO 0 is a statement that does nothing, used only to see whether the server answers.
    if (!q.exec(QStringLiteral("DO 0"))) {
        const int code = q.lastError().nativeErrorCode().toInt();
        // Only 2006, 2013 or a closed handle mark the connection lost; any other error still means
        // the server answered.
        if (code == 2006 || code == 2013 || !database().isOpen()) {
            connectionLost();
            return false;
        }
    }
    return true;
}

bool TDM::checkConnection() {
    if (!m_lost && database().isOpen()) {
        QSqlQuery q(database());
        if (!q.exec(QStringLiteral("DO 0"))) {
            const int code = q.lastError().nativeErrorCode().toInt();
            // Connection errors are noted here, and ensureConnected below then reopens the
            // connection.
            if (code == 2006 || code == 2013 || !database().isOpen())
                connectionLost();
            else if (m_transactionDepth > 0)
                // The server has ended the running transaction (a deadlock, or a cluster node that
                // gave way to another node's commit): the save must stop here, not go on with its
                // statements outside the transaction.
                raise(q.lastError(), QStringLiteral("DO 0"));
        }
    }
    // Also reached after a lost connection was noted above, so it reopens unless a transaction is
    // open.
    return ensureConnected();
}

QString TDM::tooLongText(const QString& serverText) {
    // Takes the first quoted name after "column". For example, "Data too long for column 'alamat'
    // at row 1" yields alamat; without a match the name stays empty.
    static const QRegularExpression column(QStringLiteral("column '([^']+)'"));
    const QString name = column.match(serverText).captured(1);
    return QStringLiteral(
               "Isian '%1' terlalu panjang untuk disimpan. Silahkan singkatkan isian tersebut lalu "
               "simpan kembali.")
        .arg(name);
}

// Used by raise for writes refused by a read-only server.
QString readOnlyText() {
    return QStringLiteral("Data tidak dapat disimpan: server database yang dipakai workstation ini hanya "
                          "dapat dibaca (read-only). Tidak ada data yang tersimpan. Arahkan workstation ini "
                          "ke server database utama, lalu simpan kembali.");
}

// Used by raise when the server reports that its node is not ready.
QString notInClusterText() {
    return QStringLiteral("Server database yang dipakai workstation ini sedang terpisah dari cluster dan "
                          "belum siap dipakai. Tidak ada data yang tersimpan; silahkan coba lagi sebentar "
                          "lagi atau arahkan workstation ini ke server lain dalam cluster.");
}

QString TDM::lostInTransactionText() {
    return QStringLiteral("Koneksi ke database terputus sebelum penyimpanan selesai. Tidak ada data yang "
                          "tersimpan; silahkan coba lagi.");
}

bool TDM::commitsImplicitly(const QString& statement) {
    // Leading comments and blanks do not count; the first words decide.
    static const QRegularExpression lead(QStringLiteral("^(\\s+|/\\*.*?\\*/|(--|#)[^\\n]*\\n?)*"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QString text = statement.mid(lead.match(statement).capturedLength()).toUpper();
    // Temporary tables are checked first, because CREATE and DROP would otherwise match the
    // committing list.
    static const QRegularExpression temporary(QStringLiteral("^(CREATE|DROP)\\s+TEMPORARY\\s+TABLE\\b"));
    if (temporary.match(text).hasMatch())
        return false;
    // Only first words count, and \b stops partial words: CREATEX does not match. SET AUTOCOMMIT
    // matches with or without SESSION or @@ prefixes.
    static const QRegularExpression committing(
        QStringLiteral("^(ALTER|CREATE|DROP|RENAME|TRUNCATE|LOCK|UNLOCK|GRANT|REVOKE|ANALYZE|OPTIMIZE|"
                       "REPAIR|FLUSH|BEGIN|START|COMMIT|ROLLBACK|INSTALL|UNINSTALL|CACHE|RESET)\\b|"
                       "^SET\\s+(SESSION\\s+|@@SESSION\\.|@@)?AUTOCOMMIT\\b|^LOAD\\s+(INDEX|DATA\\s+"
                       "FROM\\s+MASTER)\\b"));
    return committing.match(text).hasMatch();
}

void TDM::checkStatement(const QString& statement) const {
    // Runs before requireConnection in execDirect and scalar, so such a statement is refused
    // without touching the connection. The message shows its first 80 characters with whitespace
    // collapsed.
    if (m_transactionDepth > 0 && commitsImplicitly(statement))
        throw DbError(QStringLiteral("Perintah ini mengakhiri transaksi yang sedang berjalan dan tidak boleh "
                                     "dijalankan di tengah penyimpanan: %1")
                          .arg(statement.simplified().left(80)));
}

QString TDM::lockName(const QString& purpose, const QString& subject) const {
    // For example, purpose login, subject admin and database talwen give
    // talwen.login.admin@talwen.
    QString name = QStringLiteral("talwen.") + purpose + QLatin1Char('.') + subject + QLatin1Char('@') +
                   database().databaseName();
    // Past 64 characters the subject and database are replaced by a 32-digit MD5 hex digest.
    // left(64) cuts further only when the purpose is longer than 24 characters.
    if (name.size() > 64)
        name = QStringLiteral("talwen.") + purpose + QLatin1Char('.') +
               QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5).toHex());
    return name.left(64);
}

bool TDM::takeSessionLock(const QString& name) {
    // A name already held returns true without asking the server.
    if (m_sessionLocks.contains(name))
        return true;
    // Timeout 0 makes GET_LOCK answer at once. Any result but 1, including null, means another
    // session holds the lock.
    if (scalar(QStringLiteral("SELECT GET_LOCK(:name, 0)"), {{QStringLiteral("name"), name}}).toInt() != 1)
        return false;
    m_sessionLocks << name;
    return true;
}

void TDM::releaseSessionLock(const QString& name) {
    // Names not held are ignored.
    if (!m_sessionLocks.removeAll(name))
        return;
    // On a lost connection the server has already released the lock, so only the list entry goes.
    if (connected())
        scalar(QStringLiteral("SELECT RELEASE_LOCK(:name)"), {{QStringLiteral("name"), name}});
}

void TDM::execDirect(const QString& statement) {
    checkStatement(statement);
    requireConnection();
    QSqlQuery q(database());
    if (!q.exec(statement))
        raise(q.lastError(), statement);
}

QVariant TDM::scalar(const QString& statement, const QVariantMap& params) {
    checkStatement(statement);
    requireConnection();
    QSqlQuery q(database());
    // High precision keeps numeric results from being rounded through double.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok = q.prepare(statement);
    if (ok) {
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        ok = q.exec();
    }
    if (!ok)
        raise(q.lastError(), statement);
    // A statement that returns no row gives a null value.
    return q.next() ? q.value(0) : QVariant();
}

void TDM::raise(const QSqlError& e, const QString& statement) {
    const int code = e.nativeErrorCode().toInt();
    // Marking the connection lost first lets connectionLost flag an open transaction, so the
    // lost-save message below wins over the server's text.
    if (code == 2006 || code == 2013 || !database().isOpen())
        connectionLost();
    if (m_transactionBroken)
        throw DbError(lostInTransactionText(), code ? code : 2013);
    QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    // For example, code 1406 with "Data too long for column 'alamat' at row 1" becomes the message
    // naming alamat.
    if (code == 1406)
        text = tooLongText(text);
    // 1290 also names other server options (secure-file-priv ...); only read-only is meant here.
    else if (code == 1836 || (code == 1290 && text.contains(QLatin1String("read-only"), Qt::CaseInsensitive)))
        text = readOnlyText();
    else if (code == 1047)
        text = notInClusterText();
    // What is left of a collision once the save has been tried again and again.
    else if (code == 1213 || code == 1205)
        text = QStringLiteral("Data belum dapat disimpan karena workstation lain sedang menyimpan data yang "
                              "sama. Tidak ada data yang tersimpan; silahkan simpan kembali.");
    // An empty server text falls back to the first 200 characters of the statement.
    if (text.trimmed().isEmpty())
        text = QStringLiteral("Perintah database gagal: %1").arg(statement.left(200));
    throw DbError(text, code);
}

void TDM::requireConnection() {
    // 2013 and 2006 are the codes DbError::code() reports for a connection that has gone.
    if (m_transactionBroken)
        throw DbError(lostInTransactionText(), 2013);
    if (!ensureConnected())
        throw DbError(QStringLiteral("Network atau Database tidak Connect!"), 2006);
}

} // namespace talwen
