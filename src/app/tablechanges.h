#pragma once

#include <QString>
#include <QStringList>

namespace talwen {

// Tells a chart whether its tables may hold other rows than when it last read them, from the time
// of the last committed change the server keeps for each table. Asking costs a fraction of a
// millisecond where reading a large table again costs a hundred; a chart that finds nothing changed
// keeps what it shows.
class TableChanges {
public:
    explicit TableChanges(QStringList tables);

    // True when the rows must be read again: on the first call, on another connection, another
    // context (the month a chart shows, say), or a change committed since the last markRead().
    bool changed(const QString& context = {});
    // The rows were read: what changed() saw last is now what the chart shows.
    void markRead();

private:
    QStringList m_tables;
    QString m_seen;    // stamp of the rows the chart shows; empty before the first read
    QString m_pending; // stamp found by the last changed()
};

} // namespace talwen
