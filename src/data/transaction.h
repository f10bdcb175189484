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

private:
    void finish();

    TDM* m_dm;
    bool m_outermost;
    bool m_done = false;
};

// Runs a keyed save again when the server refused it as a duplicate key (a workstation that does
// not take the key lock wrote the same number in between).
template <class SaveFn> void retryOnDuplicateKey(SaveFn&& save, int attempts = 3);

} // namespace talwen

#include "dberror.h"

template <class SaveFn> void talwen::retryOnDuplicateKey(SaveFn&& save, int attempts) {
    for (int attempt = 1;; ++attempt) {
        try {
            save();
            return;
        } catch (const DbError& e) {
            if (e.code() != 1062 || attempt >= attempts)
                throw;
        }
    }
}
