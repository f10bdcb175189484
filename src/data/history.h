#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace talwen {
class TDM;
}

namespace talwen::History {

// The change history is written by triggers on every table that holds the congregation's records.
// A trigger reads the program's user and workstation from the session variables the data module
// sets (UserVariable, WorkstationVariable); a session without them (a maintenance command, a SQL
// client) is recorded under the database account in brackets, e.g. "[root]".
inline const QString UserVariable = QStringLiteral("@talwen_user");
inline const QString WorkstationVariable = QStringLiteral("@talwen_ws");

// The table the triggers write.
inline const QString Table = QStringLiteral("riwayat_perubahan");

// A statement that changes one column of many rows at once (the daily category assignment) records
// its changes itself, in one statement (columnChangeStatement), and runs while a SelfRecorded is
// held: the row triggers stand aside for it, which saves each changed row a trigger run. Nothing
// else may change in such a statement, since the triggers do not look at it.
inline const QString SelfRecordedVariable = QStringLiteral("@talwen_riwayat_sendiri");

// INSERT ... SELECT that writes one history row for every row of `table` matching `where` whose
// `column` differs from `newValue` (an SQL expression, e.g. a bound marker), as the update trigger
// would have. Run it just before the update, with the same markers bound.
QString columnChangeStatement(const QString& table, const QString& column, const QString& newValue,
                              const QString& where);

// Tells the update triggers of this connection to stand aside until it goes out of scope.
class SelfRecorded {
public:
    explicit SelfRecorded(TDM* dm);
    ~SelfRecorded();
    SelfRecorded(const SelfRecorded&) = delete;
    SelfRecorded& operator=(const SelfRecorded&) = delete;

private:
    TDM* m_dm;
};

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
