#include "groupdivision.h"

#include "data/dm.h"
#include "data/transaction.h"

#include <QRandomGenerator>
#include <algorithm>
#include <memory>
#include <random>

namespace talwen {

QStringList storedGroups() {
    TQuery* q = DM->Q1;
    q->setSql({QStringLiteral("select distinct grup from majelis_group"), QStringLiteral("order by grup")});
    q->open();
    QStringList groups;
    for (int row = 0; row < q->recordCount(); ++row)
        groups << q->value(row, 0).toString();
    return groups;
}

bool readGroupNumber(const QString& text, int* number) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 0)
        return false;
    *number = value;
    return true;
}

Shuffle seededShuffle(quint64 seed) {
    // Every copy of the shuffle draws from the one engine, so a window that hands its shuffle to
    // each division still gets a new order every time.
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine](QList<DealtTerm>& terms) {
        std::shuffle(terms.begin(), terms.end(), *engine);
    };
}

Shuffle randomShuffle() {
    return seededShuffle(QRandomGenerator::global()->generate64());
}

GroupDivision::GroupDivision(int groups, Shuffle shuffle)
    : m_groups(groups)
    , m_shuffle(std::move(shuffle)) {}

void GroupDivision::run(const QString& user, const QDate& day, const Progress& progress) const {
    // A division refused by the server (another workstation changed the groups at the same
    // moment) is dealt again from the start.
    retrySave([&] { divide(user, day, progress); });
}

void GroupDivision::divide(const QString& user, const QDate& day, const Progress& progress) const {
    Transaction tx;
    TQuery* q = DM->QRandomMajelis;
    // Rows a failed run may have left on this connection take no part.
    DM->execDirect(QStringLiteral("delete from majelis_group_temp"));
    DM->execDirect(QStringLiteral("delete from majelis_group"));
    DM->execDirect(QStringLiteral("delete from majelis_group_temp2"));

    stage(QStringLiteral("Pnt"), progress);
    stage(QStringLiteral("Dkn"), progress);

    q->setSql({QStringLiteral("select * from majelis_group_temp2")});
    q->open();
    TQuery* w = DM->QDelete;
    const int total = q->recordCount();
    for (int row = 0; row < total; ++row) {
        w->setSql({QStringLiteral(
            "insert into majelis_group(id,nimp,grup,username,lastupdate)values(:id,:ni,:gr,:un,:lu)")});
        w->setInteger(QStringLiteral("id"), q->value(row, QStringLiteral("id")).toLongLong());
        w->setText(QStringLiteral("ni"), q->value(row, QStringLiteral("nimp")).toString());
        w->setInteger(QStringLiteral("gr"), q->value(row, QStringLiteral("grup")).toLongLong());
        w->setText(QStringLiteral("un"), user);
        w->setDate(QStringLiteral("lu"), day);
        w->exec();
        if (progress)
            progress(row + 1, total);
    }
    DM->execDirect(QStringLiteral("delete from majelis_group_temp2"));
    tx.commit();
}

// Stages the active terms of one office in shuffled order, then deals them round the groups.
void GroupDivision::stage(const QString& office, const Progress& progress) const {
    TQuery* q = DM->QRandomMajelis;
    q->setSql({QStringLiteral("select id,nimp,pnt_dkn,sts_aktif from majelis"),
               QStringLiteral("where pnt_dkn=:pd and sts_aktif=:sa"),
               // An elder who moved out or died is not dealt, even while the term is still active.
               QStringLiteral("and not exists(select 1 from detail_kk d where d.nij=majelis.nij"),
               QStringLiteral("and d.sts_hidup in ('Attestasi','Meninggal'))"),
               QStringLiteral("order by nimp")});
    q->setText(QStringLiteral("pd"), office);
    q->setText(QStringLiteral("sa"), QStringLiteral("Aktif"));
    q->open();
    QList<DealtTerm> terms;
    for (int row = 0; row < q->recordCount(); ++row)
        terms.append({q->value(row, QStringLiteral("id")).toLongLong(),
                      q->value(row, QStringLiteral("nimp")).toString()});
    if (m_shuffle)
        m_shuffle(terms);

    TQuery* w = DM->QDelete;
    for (const DealtTerm& t : std::as_const(terms)) {
        w->setSql({QStringLiteral("insert into majelis_group_temp(id,nimp)values(:id,:ni)")});
        w->setInteger(QStringLiteral("id"), t.id);
        w->setText(QStringLiteral("ni"), t.nimp);
        w->exec();
    }

    // The staged list is read back in the order it was written.
    q->setSql({QStringLiteral("select * from majelis_group_temp")});
    q->open();
    const int total = q->recordCount();
    int i = 0;
    for (int row = 0; row < total; ++row) {
        if (progress)
            progress(row + 1, total);
        if (i > m_groups - 1)
            i = 0;
        const qint64 id = q->value(row, QStringLiteral("id")).toLongLong();
        w->setSql({QStringLiteral("insert into majelis_group_temp2(id,nimp,grup)values(:id,:ni,:gr)")});
        w->setInteger(QStringLiteral("id"), id);
        w->setText(QStringLiteral("ni"), q->value(row, QStringLiteral("nimp")).toString());
        w->setInteger(QStringLiteral("gr"), i + 1);
        w->exec();
        w->setSql({QStringLiteral("delete from majelis_group_temp"), QStringLiteral("where id=:id")});
        w->setInteger(QStringLiteral("id"), id);
        w->exec();
        ++i;
    }
}

} // namespace talwen
