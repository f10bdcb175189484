#pragma once

#include "settings.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

// Taking over a database that the earlier program wrote: the same tables, but often MyISAM (no
// transactions), latin1 text, narrow columns, no keys, plain-text secrets and duplicate numbers.
// The take-over first inspects the database without changing it and lists what it will do and
// what stops it. Only without blockers does it dump the database, copy every table into the
// current layout, compare the copy with the original column by column, and then swap the copies
// in and record the schema version. Any failure puts the original tables back.
namespace talwen::TakeOver {

// The command that takes a database over, as the user types it.
QString command();
// What the program says when it meets a database that has not been taken over.
QString refusalText();

// True for a database that holds the system's tables without being in the current layout: no
// schema version of ours, or tables that are not InnoDB with utf8mb4 text.
bool needed(QSqlDatabase db);

// Something that must be mended in the old database before it can be taken over.
struct Blocker {
    QString table;
    QString column;   // the key columns for a duplicate number
    QString problem;  // what is wrong, in the system's words
    QStringList rows; // the rows concerned (values and the row's number where there is one)
};

struct TablePlan {
    QString table;
    bool create = false; // missing: created empty
    qint64 rows = 0;
    QString fromEngine;
    QString fromCharset;
    QStringList changes; // engine, text, columns and keys, one line each
    bool needsCopy() const { return !create && !changes.isEmpty(); }
};

struct Plan {
    QString database;
    int storedVersion = 0;
    QList<TablePlan> tables;
    QStringList otherTables; // tables that are not the system's; left as they are
    QList<Blocker> blockers;
    bool changeDatabaseCharset = false;

    bool anythingToDo() const;
    // The listing of the dry run.
    QString text() const;
};

// Reads the database and fills the plan; changes nothing (the target layout is read from
// TEMPORARY tables that vanish with the connection). False only when the database cannot be read.
bool inspect(QSqlDatabase db, Plan* plan, QString* error);

struct Options {
    QString dumpFile; // where the full dump goes before anything is changed
    std::function<void(const QString&)> progress;
};

struct Result {
    Plan plan;
    QString dumpFile;
    QStringList verified; // one line per copied table: rows and columns compared equal
};

// The take-over. Refuses, changing nothing, when the plan has blockers or the dump fails.
bool run(QSqlDatabase db, const ConnectionSettings& settings, const Options& options, Result* result,
         QString* error);

// Opens a plain connection for the take-over (the data module refuses such a database).
QSqlDatabase open(const ConnectionSettings& settings, const QString& connectionName, QString* error);

} // namespace talwen::TakeOver
