#include "tablechanges.h"

#include "data/dm.h"

#include <QVariantMap>

namespace talwen {

TableChanges::TableChanges(QStringList tables)
    : m_tables(std::move(tables)) {}

bool TableChanges::changed(const QString& context) {
    QStringList markers;
    QVariantMap params;
    for (int i = 0; i < m_tables.size(); ++i) {
        markers << QStringLiteral(":t%1").arg(i);
        params.insert(QStringLiteral("t%1").arg(i), m_tables.at(i));
    }
    // The server keeps the change time to the second only, so a change in the same second as the
    // last read would look like none: a table changed in the last two seconds counts as changed.
    const QVariant stamp = DM->scalar(
        QStringLiteral("select concat(ifnull(max(update_time),'-'),'/',"
                       "ifnull(max(update_time)>=now()-interval 2 second,0)) from information_schema.tables "
                       "where table_schema=database() and table_name in (%1)")
            .arg(markers.join(QLatin1Char(','))),
        params);
    const QString recent = stamp.toString().section(QLatin1Char('/'), -1);
    m_pending = QStringLiteral("%1/%2/%3/%4")
                    .arg(DM->settings().database)
                    .arg(DM->connectionGeneration())
                    .arg(context, stamp.toString());
    return m_seen.isEmpty() || m_pending != m_seen || recent == QLatin1String("1");
}

void TableChanges::markRead() {
    m_seen = m_pending;
}

} // namespace talwen
