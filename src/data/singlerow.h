#pragma once

#include "dm.h"
#include "query.h"
#include "transaction.h"

namespace talwen {

// Writes the row of a table that holds a single row (the church, the default photos): `update`
// when the row is there, else `insert`; `bind` sets the markers of either. The row is looked for
// under the table's lock, so a second workstation saving at the same moment waits and then updates
// the first one's row instead of adding a second. Returns whether the row was there.
template <class BindFn>
bool saveSingleRow(TQuery* q, const QString& table, const QString& insert, const QString& update,
                   BindFn&& bind) {
    bool existed = false;
    retrySave([&] {
        Transaction tx;
        tx.lockTable(table);
        q->setSql({QStringLiteral("select * from ") + table});
        q->open();
        existed = !q->isEmpty();
        q->setSql({existed ? update : insert});
        bind();
        q->exec();
        tx.commit();
    });
    return existed;
}

} // namespace talwen
