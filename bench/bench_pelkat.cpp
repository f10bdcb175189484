// Daily category assignment on a large member register: the batched run in one transaction
// against (a) the one-statement-one-commit-per-member loop it replaces and (b) one set-based
// UPDATE ... CASE over the whole table, all three on the same rows in the same run.
//
//   export TALWEN_SERVER_DIR=/tmp/talwen-bench
//   build/src/cli/talwen-admin server start [--for-tests]
//   build/bench/bench_pelkat [members] [loop-members]     (default 100000, loop over all of them)
//   build/src/cli/talwen-admin server stop
//
// On a server that flushes at every commit the loop takes minutes; "loop-members" runs it over
// that many members only and scales its time to the whole register (the figure says so).
//
// "--for-tests" starts a server that does not flush its log at every commit; without it the
// server flushes as a production server does, which is what a congregation's server does.
//
// Last, the cost of the change history: the batched run on the same register in a database with
// the history and in one without it (the schema before the history), taking turns, for a day on
// which every member changes, a new year's day (one member in twenty changes) and a day without
// changes.
#include "app/pelkat.h"
#include "data/dm.h"
#include "data/transaction.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "figure.h"
#include "nohistory.h"

using namespace talwen;
using namespace talwen::test;

namespace {

// The replaced loop: one update statement per member, each committed by itself.
int oneCommitPerMember(int limit) {
    TQuery* q = DM->Q1;
    q->setSql({"select nij,sex,nikah,year(curdate())-year(tgl_lahir) as umur from detail_kk", "order by id",
               QStringLiteral("limit %1").arg(limit)});
    q->open();
    int written = 0;
    for (q->first(); !q->eof(); q->next()) {
        const QVariant umur = q->field("umur").value();
        const auto pelkat = pelkatFor(umur.isNull() ? 0 : umur.toInt(), q->field("nikah").asString(),
                                      q->field("sex").asString());
        if (!pelkat)
            continue;
        DM->Q2->setSql({"update detail_kk set pelkat=:pe", "where nij=:ni"});
        DM->Q2->setText("pe", *pelkat);
        DM->Q2->setText("ni", q->field("nij").asString());
        DM->Q2->exec();
        ++written;
    }
    return written;
}

// The same rules as one statement the server runs over the whole table; a member the rules give
// no category keeps the one stored.
void setBased() {
    const QString age = QStringLiteral("IFNULL(YEAR(CURDATE()) - YEAR(tgl_lahir), 0)");
    const QString bySex =
        QStringLiteral("CASE sex WHEN 'Wanita' THEN 'PKP' WHEN 'Pria' THEN 'PKB' ELSE pelkat END");
    DM->execDirect(QStringLiteral("UPDATE detail_kk SET pelkat = CASE "
                                  "WHEN %1 <= 12 THEN 'PA' "
                                  "WHEN %1 <= 17 THEN 'PT' "
                                  "WHEN %1 <= 35 AND nikah = 'BELUM' THEN 'GP' "
                                  "WHEN %1 BETWEEN 36 AND 45 AND nikah = 'BELUM' THEN 'GP' "
                                  "WHEN %1 BETWEEN 36 AND 59 THEN %2 "
                                  "WHEN %1 <= 35 AND nikah = 'SUDAH' THEN %2 "
                                  "WHEN %1 >= 60 THEN 'PKLU' "
                                  "ELSE pelkat END")
                       .arg(age, bySex));
}

// The register of the benchmark, every member in one wrong category.
void fillRegister(const TestDatabase& db, int members) {
    db.exec(
        QStringLiteral(
            "INSERT INTO detail_kk (nik, nij, tgl_lahir, nikah, sex, pelkat, sts_hidup) "
            "SELECT CONCAT('NK-', 10000 + seq DIV 4), CONCAT('NJ-', 10000 + seq DIV 4, '.', 10000 + seq), "
            "IF(seq % 97 = 0, NULL, MAKEDATE(YEAR(CURDATE()) - seq % 100, 1 + seq % 365)), "
            "ELT(1 + seq % 3, 'BELUM', 'SUDAH', ''), IF(seq % 2 = 0, 'Pria', 'Wanita'), 'X', "
            "IF(seq % 23 = 0, 'Meninggal', 'Hidup') FROM seq_1_to_%1")
            .arg(members));
}

QString outcome(const TestDatabase& db) {
    return db.scalar("SELECT CONCAT(COUNT(*), '/', SUM(CRC32(CONCAT(nij, pelkat)))) FROM detail_kk")
        .toString();
}

template <class Fn> double seconds(Fn&& fn) {
    QElapsedTimer t;
    t.start();
    fn();
    return t.nsecsElapsed() / 1e9;
}

// The batched run as it was before the history: the same reading, rules, batches and transaction,
// and only the updates written (the database has no history table to write to).
int batchedWithoutHistory() {
    TQuery* q = DM->Q1;
    q->setSql({"select id,nij,sex,nikah,pelkat,year(curdate())-year(tgl_lahir) as umur from detail_kk",
               "order by id"});
    q->open();
    QHash<QString, QList<qint64>> batch;
    int changed = 0;
    const auto write = [&] {
        for (auto it = batch.cbegin(); it != batch.cend(); ++it) {
            QStringList markers;
            for (int i = 0; i < it.value().size(); ++i)
                markers << QStringLiteral(":i%1").arg(i);
            DM->Q2->setSql({"update detail_kk set pelkat=:pe",
                            QStringLiteral("where id in (%1)").arg(markers.join(QLatin1Char(',')))});
            DM->Q2->setText("pe", it.key());
            for (int i = 0; i < it.value().size(); ++i)
                DM->Q2->setInteger(QStringLiteral("i%1").arg(i), it.value().at(i));
            DM->Q2->exec();
        }
        batch.clear();
    };
    const int cId = q->fieldIndex("id"), cSex = q->fieldIndex("sex"), cNikah = q->fieldIndex("nikah"),
              cPelkat = q->fieldIndex("pelkat"), cUmur = q->fieldIndex("umur");
    Transaction tx;
    int pending = 0;
    for (int row = 0; row < q->recordCount(); ++row) {
        const QVariant umur = q->value(row, cUmur);
        const auto pelkat = pelkatFor(umur.isNull() ? 0 : umur.toInt(), q->value(row, cNikah).toString(),
                                      q->value(row, cSex).toString());
        if (pelkat && *pelkat != q->value(row, cPelkat).toString()) {
            batch[*pelkat] << q->value(row, cId).toLongLong();
            ++changed;
            if (++pending == 2000) {
                write();
                pending = 0;
            }
        }
    }
    write();
    tx.commit();
    return changed;
}

// The batched run with and without the history on the same register, each in a fresh database.
// `spoil` puts the members that are to change into a wrong category first (not timed); three turns
// each, the median counts.
void historyCost(int members) {
    TestDatabase with;
    fillRegister(with, members);
    TestDatabase without;
    bench::removeHistory(without);
    fillRegister(without, members);
    struct Day {
        const char* name;
        const char* spoil;
    };
    const Day days[] = {
        {"every member changes", "UPDATE detail_kk SET pelkat = 'X'"},
        {"new year: 1 in 20 changes", "UPDATE detail_kk SET pelkat = 'X' WHERE id % 20 = 0"},
        {"nothing to change", nullptr},
    };
    for (const Day& day : days) {
        std::vector<double> timesWith, timesWithout;
        int changed = 0;
        qint64 rows = 0;
        for (int turn = 0; turn < 3; ++turn) {
            for (TestDatabase* db : {&without, &with}) {
                if (day.spoil)
                    db->exec(QString::fromLatin1(day.spoil));
                DM = db->dm();
                const qint64 before =
                    db == &with ? db->scalar("SELECT COUNT(*) FROM riwayat_perubahan").toLongLong() : 0;
                const double t =
                    seconds([&] { changed = db == &with ? runPelkatAssignment() : batchedWithoutHistory(); });
                if (db == &with) {
                    rows = db->scalar("SELECT COUNT(*) FROM riwayat_perubahan").toLongLong() - before;
                    timesWith.push_back(t);
                } else {
                    timesWithout.push_back(t);
                }
            }
        }
        const double w = bench::median(timesWith), wo = bench::median(timesWithout);
        std::printf("%-28s with history %7.2f s, without %7.2f s: %+.1f %% (%d members changed, %lld history "
                    "rows)\n",
                    day.name, w, wo, 100.0 * (w - wo) / wo, changed, rows);
        bench::figure(
            QStringLiteral("pelkat_with_history (%1)").arg(QLatin1String(day.name)).toUtf8().constData(), w,
            "s", "pelkat_without_history", wo, "s");
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int members = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    TestDatabase db;
    std::printf("server flushes its log at every commit: %s\n",
                db.scalar("SELECT @@innodb_flush_log_at_trx_commit").toInt() == 1 ? "yes" : "no");

    // A register with every age from 0 to 99, both sexes, married, unmarried and unknown states,
    // some members without a birth date, all in one wrong category so that every run has work.
    fillRegister(db, members);
    std::printf("members: %d\n", members);

    const int loopMembers = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : members;

    int written = 0;
    const double batched = seconds([&] { written = runPelkatAssignment(); });
    const QString batchedResult = outcome(db);
    std::printf("one transaction, batched updates: %8.2f s  (%d members changed)\n", batched, written);

    const double again = seconds([&] { written = runPelkatAssignment(); });
    std::printf("the next day, nothing to change:  %8.2f s  (%d members changed)\n", again, written);

    db.exec("UPDATE detail_kk SET pelkat = 'X'");
    const double set = seconds([&] { setBased(); });
    const bool setSame = outcome(db) == batchedResult;
    std::printf("one set-based UPDATE ... CASE:     %8.2f s  (same categories: %s)\n", set,
                setSame ? "yes" : "NO");

    db.exec("UPDATE detail_kk SET pelkat = 'X'");
    const double loopRun = seconds([&] { written = oneCommitPerMember(loopMembers); });
    const double loop = loopRun * members / std::max(1, std::min(loopMembers, members));
    std::printf("one commit per member:            %8.2f s  (%d statements%s)\n", loop, written,
                loopMembers < members ? ", scaled from the members run" : "");
    const bool loopSame = loopMembers < members || outcome(db) == batchedResult;
    std::printf("same categories either way: %s\n", setSame && loopSame ? "yes" : "NO");

    bench::figure("pelkat_batched", batched, "s",
                  loopMembers < members ? "pelkat_one_commit_per_member_scaled"
                                        : "pelkat_one_commit_per_member",
                  loop, "s");
    bench::figure("pelkat_batched", batched, "s", "pelkat_set_based_update", set, "s");
    bench::figure("pelkat_nothing_to_change", again, "s", "pelkat_set_based_update", set, "s");
    std::printf("speed-up over the loop: %.1fx; against the set-based update: %.2fx\n", loop / batched,
                batched / set);

    historyCost(members);
    DM = db.dm();
    return setSame && loopSame ? 0 : 1;
}
