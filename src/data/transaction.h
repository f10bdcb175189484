#pragma once

#include "keys.h"

#include <QStringList>

namespace talwen {

class TDM;

// A save of several statements: all of them or none. Create it before the first statement and
// call commit() after the last; leaving the scope without commit() (an error was thrown) rolls
// everything back. Transactions opened while another is running join the outer one.
//
// nextKey() numbers a new record under a lock that every workstation takes for that table, held
// until the transaction ends, so two workstations never compute the same key.
class Transaction {
public:
    explicit Transaction(TDM* dm = nullptr);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    QString nextKey(const KeyRule& rule);
    // Takes the lock nextKey takes for `table`, for a save that must know whether a row exists
    // before it writes one (a table of one row): a second workstation doing the same waits until
    // this transaction ends and then sees its row.
    void lockTable(const QString& table);

private:
    void finish();

    TDM* m_dm;
    bool m_outermost;
    bool m_done = false;
};

// Runs a whole save again when the server refused it in a way that a second attempt can cure: a
// duplicate key (a workstation that does not take the key lock wrote the same number in between),
// a deadlock or a cluster's certification failure at commit (1213), or a lock wait that timed out
// (1205). The save must open its own Transaction: the server has rolled back everything it did.
// Inside a running transaction nothing is retried, because the outer save is lost as well.
// Eight attempts: on a cluster, saves from several nodes that number in the same series collide
// at commit and may have to give way a few times in a row.
template <class SaveFn> void retrySave(SaveFn&& save, int attempts = 8);

// What retrySave has done in this process, for the stress run and the benchmarks.
struct RetryCounts {
    long long retries = 0;   // every save run again
    long long deadlocks = 0; // of them, because of 1213
};
RetryCounts retryCounts();
void noteRetry(int code);
bool canRetry(int code);

} // namespace talwen

#include "dberror.h"
#include "dm.h"

#include <QThread>

template <class SaveFn> void talwen::retrySave(SaveFn&& save, int attempts) {
    const bool nested = DM && DM->inTransaction();
    for (int attempt = 1;; ++attempt) {
        try {
            save();
            return;
        } catch (const DbError& e) {
            if (nested || !canRetry(e.code()) || attempt >= attempts)
                throw;
            noteRetry(e.code());
            // A short, growing pause lets the other workstation's save finish first.
            QThread::msleep(static_cast<unsigned long>(5 * attempt * attempt));
        }
    }
}
