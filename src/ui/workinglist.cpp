#include "workinglist.h"

#include "msg.h"

#include "data/dberror.h"
#include "data/dm.h"
#include "data/transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <utility>

namespace talwen {

WorkingListGuard::WorkingListGuard(QString table, std::function<void()> reload)
    : m_table(std::move(table))
    , m_reload(std::move(reload)) {}

WorkingListGuard::~WorkingListGuard() {
    QObject::disconnect(m_reconnected);
}

void WorkingListGuard::loaded() {
    m_generation = DM ? DM->connectionGeneration() : 0;
    m_copy = {};
}

bool WorkingListGuard::lost() const {
    if (!DM)
        return false;
    // A connection the server or the network dropped still looks open until it is used: ask the
    // server, so a list that is already gone is noticed before the save, not half-way through it.
    DM->checkConnection();
    return DM->connectionGeneration() != m_generation;
}

bool WorkingListGuard::readyToSave() {
    if (!lost()) {
        keepCopy();
        return true;
    }
    Msg::warning(lostMessage());
    if (m_reload)
        m_reload();
    loaded();
    return false;
}

void WorkingListGuard::keepCopy() {
    m_copy = {};
    if (!DM)
        return;
    QSqlQuery q(DM->database());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    const QString select = QStringLiteral("select * from ") + m_table;
    if (!q.exec(select))
        DM->raise(q.lastError(), select);
    const QSqlRecord record = q.record();
    for (int c = 0; c < record.count(); ++c)
        m_copy.columns << record.fieldName(c);
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < record.count(); ++c)
            row << q.value(c);
        m_copy.rows << row;
    }
    m_copy.taken = true;
    m_copy.generation = DM->connectionGeneration();
    m_copy.writesBefore = DM->writesOutsideTransactions();
    if (m_watched != DM) {
        QObject::disconnect(m_reconnected);
        m_watched = DM;
        m_reconnected = QObject::connect(DM, &TDM::reconnected, [this] { restoreCopy(); });
    }
}

void WorkingListGuard::restoreCopy() {
    const Copy copy = std::exchange(m_copy, {});
    if (!copy.taken || !DM || m_generation != copy.generation)
        return;
    // Only the save that began with this copy may have died: the list was not changed after it was
    // taken, and the connection it lived on is the one just replaced.
    const TDM::LostSave lost = DM->lostSave();
    if (lost.generation != copy.generation || lost.writesBefore != copy.writesBefore ||
        DM->connectionGeneration() != copy.generation + 1)
        return;
    QStringList names;
    QStringList markers;
    for (int c = 0; c < copy.columns.size(); ++c) {
        names << QLatin1Char('`') + copy.columns.at(c) + QLatin1Char('`');
        markers << QStringLiteral(":c%1").arg(c);
    }
    const QString insert = QStringLiteral("insert into %1(%2)values(%3)")
                               .arg(m_table, names.join(QLatin1Char(',')), markers.join(QLatin1Char(',')));
    try {
        Transaction tx(DM);
        for (const QVariantList& row : copy.rows) {
            QVariantMap values;
            for (int c = 0; c < row.size(); ++c)
                values.insert(QStringLiteral("c%1").arg(c), row.at(c));
            DM->scalar(insert, values);
        }
        tx.commit();
    } catch (const DbError& e) {
        // The list stays lost; the next save reloads it and tells the user.
        qWarning("TALWEN: working list %s not restored: %s", qPrintable(m_table), qPrintable(e.text()));
        return;
    }
    m_generation = DM->connectionGeneration();
}

QString WorkingListGuard::lostMessage() {
    return QStringLiteral("Daftar pada form ini hilang karena koneksi ke database terputus; daftar telah "
                          "dimuat ulang dari data yang tersimpan. Periksa kembali lalu Simpan.");
}

} // namespace talwen
