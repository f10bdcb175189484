#pragma once

#include <QSqlDatabase>
#include <QStringList>

namespace talwen::Schema {

// The schema version this program writes and understands.
int latestVersion();

// Creates the schema of an empty database or upgrades an older one, one version at a time, with a
// server lock so that only one workstation upgrades. Refuses a database whose schema is newer
// than this program. Running it on a current database changes nothing.
bool ensure(QSqlDatabase db, QString* error);

// The version stored in the database; 0 for an empty database.
int storedVersion(QSqlDatabase db);

// Creates this connection's private working tables (TEMPORARY tables that hide the shared ones).
bool createWorkingTables(QSqlDatabase db, QString* error);

QStringList workingTableNames();

} // namespace talwen::Schema
