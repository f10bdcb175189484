/*
 * Creates a uniquely named database on the local test server for each TestDatabase, connects a TDM
 * to it and makes that the global DM, then drops the database on destruction. Statements for test
 * setup run through that connection, and bound values go through prepared QSqlQuery objects.
 */
#include "testdb.h"

#include "recorders.h"

#include "data/dberror.h"
#include "data/localserver.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <stdexcept>
#include <unistd.h>

namespace talwen::test {

namespace {
std::atomic<int> counter{0};
}

ConnectionSettings TestDatabase::serverSettings(const QString& database) {
    LocalServer server; // TALWEN_SERVER_DIR points at the run's test server
    if (!server.isRunning())
        throw std::runtime_error("the test server is not running (run the tests through ctest)");
    return server.settingsFor(database);
}

TestDatabase::TestDatabase() {
    // The name joins the executable's base name (cut to 24 characters), the process id and a
    // per-process counter, e.g. t_tst_ui_base_4242_0, so parallel test programs and several
    // objects in one process get distinct databases.
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).baseName().left(24);
    const QString name = QStringLiteral("t_%1_%2_%3").arg(exe).arg(::getpid()).arg(counter++);
    m_settings = serverSettings(name);
    m_dm = std::make_unique<TDM>();
    QString error;
    if (!m_dm->connectTo(m_settings, &error))
        throw std::runtime_error(("cannot open test database: " + error).toStdString());
    DM = m_dm.get();
    // Installed after the connection succeeds, so a message box raised by data code stops the test
    // instead of waiting for a click.
    refuseUnrecordedMessages();
}

TestDatabase::~TestDatabase() {
    // DM is reset only while it is still this object's module; another TestDatabase may have
    // replaced it.
    if (DM == m_dm.get())
        DM = nullptr;
    try {
        // Runs through this object's own connection, so it must come before m_dm.reset().
        m_dm->execDirect(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_settings.database));
    } catch (const DbError&) {
        // The server may already be gone at the end of a failed run.
    }
    m_dm.reset();
}

std::unique_ptr<TDM> TestDatabase::connectAnother() const {
    auto other = std::make_unique<TDM>();
    QString error;
    if (!other->connectTo(m_settings, &error))
        throw std::runtime_error(("cannot open second connection: " + error).toStdString());
    return other;
}

void TestDatabase::exec(const QString& statement) const {
    m_dm->execDirect(statement);
}

void TestDatabase::exec(const QString& statement, const QVariantList& values) const {
    QSqlQuery q(m_dm->database());
    q.prepare(statement);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw DbError(q.lastError().text() + QStringLiteral(" in test data: ") + statement);
}

QVariant TestDatabase::scalar(const QString& statement) const {
    return m_dm->scalar(statement);
}

QSqlRecord TestDatabase::row(const QString& statement, const QVariantList& values) const {
    QSqlQuery q(m_dm->database());
    q.prepare(statement);
    for (const QVariant& v : values)
        q.addBindValue(v);
    // A failed statement and an empty result both give an empty record; unlike exec, nothing is
    // thrown here.
    if (!q.exec() || !q.next())
        return {};
    return q.record();
}

int TestDatabase::count(const QString& table) const {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

} // namespace talwen::test
