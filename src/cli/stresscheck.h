#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace talwen {

class TDM;

namespace stress {

// One kind of record the workstations save: its table, how a save is found again (by the tag it
// carries in a text column, or by its key), and the detail rows that belong to it, each read as
// one line of text that the worker writes down the same way.
struct RecordKind {
    QString name;
    QString table;
    QString keyColumn;
    QString tagColumn; // empty: found by its key
    QString detailTable;
    QString detailKey;  // the detail column that names the master's key
    QString detailLine; // SQL expression: one detail row as text
};

const QList<RecordKind>& recordKinds();
const RecordKind* recordKind(const QString& name);

// The user name each workstation works under; every row it writes carries it.
QString workerUser(int worker);

// What a worker saved: the record's tag, its key, the total it showed and its detail lines.
struct SavedRecord {
    int worker = 0;
    QString kind;
    QString tag;
    QString key;
    qint64 total = 0;
    QStringList lines;
};

// One worker's result file, line by line: every save, every refused save, and at the end the
// counts of the save code's retries.
struct WorkerReport {
    int worker = 0;
    bool finished = false;
    int failed = 0;
    long long retries = 0;
    long long deadlocks = 0;
    QStringList failures; // "kind tag: message"
    QList<SavedRecord> saves;
};

QString savedLine(const SavedRecord& record);
QString failedLine(const QString& kind, const QString& tag, const QString& message);
QString finishedLine(long long retries, long long deadlocks);
// Reads a result file; false with the reason when it cannot be read.
bool readReport(const QString& path, int worker, WorkerReport* report, QString* error);

// Checks the database against the workers' reports and prints one line per check; true when
// every check holds.
bool checkDatabase(TDM* dm, const QList<WorkerReport>& reports, QStringList* out);

} // namespace stress
} // namespace talwen
