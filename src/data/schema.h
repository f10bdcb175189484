#pragma once

#include <QSqlDatabase>
#include <QStringList>

namespace talwen::Schema {

// The server lock under which the schema of a database is created, upgraded or taken over, so
// that only one workstation does it at a time. Waits up to two minutes for it.
class SchemaLock {
public:
    explicit SchemaLock(QSqlDatabase db);
    ~SchemaLock();
    SchemaLock(const SchemaLock&) = delete;
    SchemaLock& operator=(const SchemaLock&) = delete;
    bool held() const { return m_held; }

private:
    QSqlDatabase m_db;
    QString m_name;
    bool m_held = false;
};

// The schema version this program writes and understands.
int latestVersion();

// Creates the schema of an empty database or upgrades an older one, one version at a time, with a
// server lock so that only one workstation upgrades. Refuses a database whose schema is newer
// than this program. Running it on a current database changes nothing.
bool ensure(QSqlDatabase db, QString* error);

// The version stored in the database; 0 for an empty database.
int storedVersion(QSqlDatabase db);

// The version from which the database keeps summaries of the member register (living members per
// category ministry) up to date through triggers on the register.
constexpr int SummaryVersion = 9;

// Puts the summaries' triggers back and counts the summaries afresh from the register; for after a
// take-over or a restore, which replace the register's table and with it its triggers. Does nothing
// on a database older than SummaryVersion, whose upgrade builds them.
bool rebuildSummaries(QSqlDatabase db, QString* error);

// Creates this connection's private working tables (TEMPORARY tables that hide the shared ones).
bool createWorkingTables(QSqlDatabase db, QString* error);

QStringList workingTableNames();

// The statements that create version 1 (every table, the working tables and the fixed rows).
QStringList versionOneStatements();

// False, with the message that names the command to run, for a database that the earlier program
// wrote and that has not been taken over yet (see TakeOver). The program never works on such a
// database: its tables cannot roll back a save and its columns are too narrow.
bool refuseUntakenDatabase(QSqlDatabase db, QString* error);

} // namespace talwen::Schema
