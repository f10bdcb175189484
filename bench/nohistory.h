#pragma once
// A database as it was before the change history: the same schema without the history table and
// its triggers, to measure what the history costs against the same work in the same run.

#include "data/history.h"
#include "support/testdb.h"

#include <QSqlQuery>
#include <QStringList>

namespace bench {

inline void removeHistory(const talwen::test::TestDatabase& db) {
    QSqlQuery q(db.dm()->database());
    q.exec(QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = "
                          "DATABASE() AND TRIGGER_NAME LIKE 'riwayat\\_%'"));
    QStringList triggers;
    while (q.next())
        triggers << q.value(0).toString();
    for (const QString& t : triggers)
        db.exec(QStringLiteral("DROP TRIGGER `%1`").arg(t));
    db.exec(QStringLiteral("DROP TABLE ") + talwen::History::Table);
    db.exec(QStringLiteral("DELETE FROM schema_version WHERE version >= 4"));
}

} // namespace bench
