// The look-alike check that runs before a new member or family is saved, on a register of 100000
// members in 25000 families: how long one check takes, against reading the plain birth-date index,
// and the plan the server chooses for both statements. Prints its figures; checks nothing.
//
// Usage (against a throwaway server, see bench/CMakeLists.txt): bench_duplicates [members]
#include "data/dm.h"
#include "members/duplicatewarning.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <cstdio>

#include "figure.h"

using namespace talwen;

namespace {

// First names; name() picks one at random.
const QStringList kFirst{"ANTON", "MARIA", "DANIEL",   "YOHANES",  "RUTH",   "PAULUS", "SARA",   "MARKUS",
                         "ESTER", "LUKAS", "AGUSTINA", "JEREMIAS", "NOVITA", "SAMUEL", "DEBORA", "ELIA"};
// Family names; name() picks one at random.
const QStringList kLast{"WATTIMENA", "SAPULETTE", "PATTIPEILOHY", "LATUHARHARY", "SAHETAPY", "TUHUMURY",
                        "SOUMOKIL",  "PATTY",     "LEIWAKABESSY", "SIWABESSY",   "NANLOHY",  "MATULESSY"};

// Joins first and family name with two spaces, for example "ANTON  PATTY".
QString name(QRandomGenerator* rng) {
    return kFirst[rng->bounded(kFirst.size())] + "  " + kLast[rng->bounded(kLast.size())];
}

// Four members per family: member i belongs to family 10000 + i / 4, and the family's header row
// is added with its first member.
void fill(const test::TestDatabase& db, int members) {
    auto* rng = QRandomGenerator::global();
    QStringList families;
    QStringList rows;
    const QDate oldest(1935, 1, 1);
    for (int i = 0; i < members; ++i) {
        const int family = 10000 + i / 4;
        if (i % 4 == 0)
            families
                << QStringLiteral("('NK-%1','%2','JL. MAWAR %3')").arg(family).arg(name(rng)).arg(i % 500);
        // Each member gets a fresh random name, so it rarely matches the family head's name.
        const QString n = name(rng);
        // The member number ends in 10000 + i % 4, the first name is the text before the first
        // space, the birth date falls within 32000 days after 1935-01-01, and about one member in
        // ten is dead.
        rows << QStringLiteral("('NK-%1','NJ-%1.%2','%3','%4','%5','%6')")
                    .arg(family)
                    .arg(10000 + i % 4)
                    .arg(n.section(' ', 0, 0), n)
                    .arg(oldest.addDays(rng->bounded(32000)).toString(Qt::ISODate))
                    .arg(rng->bounded(10) == 0 ? "Meninggal" : "Hidup");
        // Writes in batches of 2000 members, which carry exactly 500 families; the final, shorter
        // batch is written at the last member.
        if (rows.size() == 2000 || i == members - 1) {
            db.exec("INSERT INTO detail_kk(nik,nij,nama_dpn,nama_gabung,tgl_lahir,sts_hidup) VALUES " +
                    rows.join(','));
            db.exec("INSERT INTO header_kk(nik,nama_kk,alamat) VALUES " + families.join(','));
            rows.clear();
            families.clear();
        }
    }
    // Refreshes the statistics so the plans printed next match the filled tables.
    db.exec("ANALYZE TABLE detail_kk, header_kk");
}

// Prints one line per table in the server's plan: access type, chosen key and estimated rows.
void explain(const test::TestDatabase& db, const QString& statement) {
    QSqlQuery q(db.dm()->database());
    q.exec("EXPLAIN " + statement);
    while (q.next())
        std::printf("  plan: table %s, type %s, key %s, rows %s\n", qPrintable(q.value("table").toString()),
                    qPrintable(q.value("type").toString()), qPrintable(q.value("key").toString()),
                    qPrintable(q.value("rows").toString()));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int members = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    test::TestDatabase db;
    fill(db, members);
    std::printf("register of %d members\n", members);
    explain(db, "select nij,nama_gabung from detail_kk where tgl_lahir='1990-01-02' and sts_hidup='Hidup'");
    explain(db, "select nik,nama_kk,alamat from header_kk where nama_kk like 'RUTH%' escape '!' or nama_kk "
                "like ' %' escape '!'");

    // 200 rounds, each with one member check, one family check and one plain birth-date count as
    // the baseline.
    auto* rng = QRandomGenerator::global();
    std::vector<double> member, family, scan;
    int found = 0;
    for (int i = 0; i < 200; ++i) {
        const QDate born = QDate(1935, 1, 1).addDays(rng->bounded(32000));
        const QString n = name(rng);
        // found adds up the look-alikes from both checks, so it covers 400 checks.
        member.push_back(bench::milliseconds([&] { found += livingMembersLike(n, born).size(); }));
        family.push_back(bench::milliseconds([&] { found += familiesLike(n, "JL. MAWAR 7").size(); }));
        scan.push_back(bench::milliseconds([&] {
            DM->scalar("select count(*) from detail_kk where tgl_lahir=:tgl",
                       {{"tgl", born.toString(Qt::ISODate)}});
        }));
    }
    std::printf("  %d look-alikes found in 400 checks\n", found);
    // The baseline, the same for both figures, is the 95th percentile of the birth-date counts.
    bench::figure("duplicate_member_check_p95", bench::percentile(member, 95), "ms",
                  "birth_date_index_count_p95", bench::percentile(scan, 95), "ms");
    bench::figure("duplicate_family_check_p95", bench::percentile(family, 95), "ms",
                  "birth_date_index_count_p95", bench::percentile(scan, 95), "ms");
    return 0;
}
