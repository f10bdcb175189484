#include "pelkat.h"

#include "data/dberror.h"
#include "data/dm.h"
#include "data/history.h"
#include "data/transaction.h"

#include <QHash>
#include <QList>

namespace talwen {

namespace {

const QString PA = QStringLiteral("PA");
const QString PT = QStringLiteral("PT");
const QString GP = QStringLiteral("GP");
const QString PKP = QStringLiteral("PKP");
const QString PKB = QStringLiteral("PKB");
const QString PKLU = QStringLiteral("PKLU");

std::optional<QString> bySex(const QString& sex) {
    if (sex == QLatin1String("Wanita"))
        return PKP;
    if (sex == QLatin1String("Pria"))
        return PKB;
    return std::nullopt;
}

// Members per batch statement: large enough to keep the statement count small, small enough for
// the progress bar to move smoothly and for the statement to stay far below the packet limit.
constexpr int BatchSize = 2000;

// Writes one batch: one statement per category that occurs in it.
void writeBatch(QHash<QString, QList<qint64>>& batch) {
    TQuery* q = DM->Q2;
    for (auto it = batch.cbegin(); it != batch.cend(); ++it) {
        const QList<qint64>& ids = it.value();
        QStringList markers;
        markers.reserve(ids.size());
        for (int i = 0; i < ids.size(); ++i)
            markers << QStringLiteral(":i%1").arg(i);
        const QString where = QStringLiteral("id in (%1)").arg(markers.join(QLatin1Char(',')));
        const auto bind = [&] {
            q->setText(QStringLiteral("pe"), it.key());
            for (int i = 0; i < ids.size(); ++i)
                q->setInteger(QStringLiteral("i%1").arg(i), ids.at(i));
        };
        // The history of the whole batch in one statement; the row triggers stand aside for the
        // update, which changes nothing but the category.
        q->setSql({History::columnChangeStatement(QStringLiteral("detail_kk"), QStringLiteral("pelkat"),
                                                  QStringLiteral(":pe"), where)});
        bind();
        q->exec();
        History::SelfRecorded self(DM);
        q->setSql({QStringLiteral("update detail_kk set pelkat=:pe"), QStringLiteral("where ") + where});
        bind();
        q->exec();
    }
    batch.clear();
}

} // namespace

std::optional<QString> pelkatFor(int age, const QString& nikah, const QString& sex) {
    const bool belum = nikah == QLatin1String("BELUM");
    const bool sudah = nikah == QLatin1String("SUDAH");
    // The order of these tests fixes every boundary.
    if (age <= 12)
        return PA;
    if (age >= 13 && age <= 17)
        return PT;
    if (age >= 18 && age <= 35 && belum)
        return GP;
    if (age >= 36 && age <= 45 && belum)
        return GP;
    if (age >= 36 && age <= 59)
        return bySex(sex);
    if (age <= 35 && sudah)
        return bySex(sex);
    if (age >= 60)
        return PKLU;
    return std::nullopt;
}

bool claimDailyAssignment(const QDate& day, TDM* dm) {
    if (!dm)
        dm = DM;
    const QVariantMap params{{QStringLiteral("tg"), day}};
    if (!dm->scalar(QStringLiteral("select tgl from check_update_pelkat where tgl=:tg"), params).isNull())
        return false;
    try {
        dm->scalar(QStringLiteral("insert into check_update_pelkat(tgl)values(:tg)"), params);
    } catch (const DbError& e) {
        // Another workstation marked the day a moment ago and runs the assignment itself.
        if (e.code() != 1062)
            throw;
        return false;
    }
    return true;
}

namespace {

int assignOnce(const PelkatProgress& progress) {
    TQuery* q = DM->Q1;
    // The server computes the age from its own date; a member without a birth date counts as 0.
    q->setSql({QStringLiteral(
                   "select id,nij,sex,nikah,pelkat,year(curdate())-year(tgl_lahir) as umur from detail_kk"),
               QStringLiteral("order by id")});
    q->open();
    const int count = q->recordCount();
    if (count == 0)
        return 0;
    if (progress.started)
        progress.started(count);

    const int cId = q->fieldIndex(QStringLiteral("id"));
    const int cSex = q->fieldIndex(QStringLiteral("sex"));
    const int cNikah = q->fieldIndex(QStringLiteral("nikah"));
    const int cPelkat = q->fieldIndex(QStringLiteral("pelkat"));
    const int cUmur = q->fieldIndex(QStringLiteral("umur"));

    Transaction tx;
    QHash<QString, QList<qint64>> batch;
    int pending = 0;
    int changed = 0;
    for (int row = 0; row < count; ++row) {
        if (progress.advanced)
            progress.advanced(row + 1);
        const QVariant umur = q->value(row, cUmur);
        const int age = umur.isNull() ? 0 : umur.toInt();
        const std::optional<QString> pelkat =
            pelkatFor(age, q->value(row, cNikah).toString(), q->value(row, cSex).toString());
        // A member already in the resulting category needs no write.
        if (pelkat && *pelkat != q->value(row, cPelkat).toString()) {
            batch[*pelkat] << q->value(row, cId).toLongLong();
            ++changed;
            if (++pending == BatchSize) {
                writeBatch(batch);
                pending = 0;
            }
        }
    }
    writeBatch(batch);
    tx.commit();
    return changed;
}

} // namespace

int runPelkatAssignment(const PelkatProgress& progress) {
    // Members are read again when the server refused the writes (another workstation changed one
    // of them at the same moment).
    int changed = 0;
    retrySave([&] { changed = assignOnce(progress); });
    return changed;
}

} // namespace talwen
