#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace talwen::History {

// The change history is written by triggers on every table that holds the congregation's records.
// A trigger reads the program's user and workstation from the session variables the data module
// sets (UserVariable, WorkstationVariable); a session without them (a maintenance command, a SQL
// client) is recorded under the database account in brackets, e.g. "[root]".
inline const QString UserVariable = QStringLiteral("@talwen_user");
inline const QString WorkstationVariable = QStringLiteral("@talwen_ws");

// The table the triggers write.
inline const QString Table = QStringLiteral("riwayat_perubahan");

// The recorded tables, in the order of the schema.
QStringList recordedTables();

// A short name of a recorded table for people ("detail_kk" -> "Jemaat"); the table name itself
// for any other.
QString caption(const QString& table);

// Creates (or replaces) the triggers of every recorded table that exists, from the table's
// current columns. Run after any change of a recorded table's columns.
bool installTriggers(QSqlDatabase db, QString* error);

// True when every recorded table that exists has its three triggers. A database loaded from a
// backup without triggers, or whose tables were swapped, lacks some.
bool triggersComplete(QSqlDatabase db);

} // namespace talwen::History
