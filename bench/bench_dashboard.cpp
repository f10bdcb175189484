// The dashboard's tick on a large congregation: the server time of the pie of living members per
// category ministry and of the current month's Sunday-offering bars. Measured are ticks that find
// nothing changed, ticks that find a change and read the tables again, and, as the baseline in the
// same run, changed ticks with the register's and the worship table's indexes dropped, and counting the
// register for the pie at every changed tick (the counts are kept by the register's writes instead).
//
// Usage (against a throwaway server, see bench/CMakeLists.txt): bench_dashboard [members] [years]
// (default 100000 members and 10 years of Sunday services, three services each Sunday).
#include "app/dashboard.h"
#include "data/dm.h"
#include "figure.h"
#include "support/testdb.h"

#include <QApplication>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

using namespace talwen;

namespace {

void fill(const test::TestDatabase& db, int members, int years) {
    db.exec(
        QStringLiteral(
            "INSERT INTO detail_kk (nik, nij, tgl_lahir, nikah, sex, pelkat, sts_hidup) "
            "SELECT CONCAT('NK-', 10000 + seq DIV 4), CONCAT('NJ-', 10000 + seq DIV 4, '.', 10000 + seq), "
            "MAKEDATE(YEAR(CURDATE()) - seq % 100, 1 + seq % 365), ELT(1 + seq % 2, 'BELUM', 'SUDAH'), "
            "IF(seq % 2 = 0, 'Pria', 'Wanita'), ELT(1 + seq % 6, 'PA', 'PT', 'GP', 'PKP', 'PKB', 'PKLU'), "
            "IF(seq % 23 = 0, 'Meninggal', IF(seq % 31 = 0, 'Attestasi', 'Hidup')) FROM seq_1_to_%1")
            .arg(members));
    // Every Sunday of the past years up to the end of this month, three services a Sunday.
    db.exec(
        QStringLiteral(
            "INSERT INTO ibadah_minggu (kode, tgl, jam, tempat, kantong_rutin, kantong_pembangunan, "
            "persepuluhan, syukur, sbu) "
            "SELECT CONCAT('IM-', d.seq, '-', s.seq), d.day, ELT(s.seq, '06.00', '09.00', '17.00'), 'GR', "
            "1000000 + d.seq * 13 % 500000, 250000, 100000 * s.seq, 50000, 25000 "
            "FROM (SELECT seq, LAST_DAY(CURDATE()) - INTERVAL seq DAY AS day FROM seq_0_to_%1) d "
            "JOIN seq_1_to_3 s WHERE DAYOFWEEK(d.day) = 1")
            .arg(years * 366));
}

// Server time of the statements that ran since the last call, from the server's own profile.
class ServerClock {
public:
    explicit ServerClock(QSqlDatabase db)
        : m_db(db) {
        QSqlQuery(m_db).exec(QStringLiteral("SET profiling_history_size = 100"));
        QSqlQuery(m_db).exec(QStringLiteral("SET profiling = 1"));
        take();
    }
    ~ServerClock() { QSqlQuery(m_db).exec(QStringLiteral("SET profiling = 0")); }

    // Milliseconds the server spent on the statements since the previous call.
    double take() {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("SHOW PROFILES"));
        double seconds = 0;
        int last = m_last;
        while (q.next()) {
            const int id = q.value(0).toInt();
            const QString text = q.value(2).toString().trimmed();
            if (id > m_last && !text.startsWith(QLatin1String("SHOW"), Qt::CaseInsensitive))
                seconds += q.value(1).toDouble();
            last = std::max(last, id);
        }
        m_last = last;
        return seconds * 1000;
    }

private:
    QSqlDatabase m_db;
    int m_last = 0;
};

struct Tick {
    double server; // median server time per tick, ms
    double wall;   // median tick as the window runs it, ms
    double wallP95;
};

// With `change`, a member dies before every tick (and lives again before the next), so every tick
// finds its rows changed and reads them again; without, the ticks find nothing changed.
Tick measure(TDashboard& dash, int ticks, bool change) {
    ServerClock clock(DM->database());
    std::vector<double> server;
    std::vector<double> wall;
    for (int i = 0; i < ticks; ++i) {
        if (change)
            DM->execDirect(
                QStringLiteral("UPDATE detail_kk SET sts_hidup=IF(sts_hidup='Hidup','Meninggal','Hidup') "
                               "WHERE id=1"));
        clock.take();
        wall.push_back(bench::milliseconds([&] {
            dash.Timer2Timer();
            dash.Timer3Timer();
        }));
        server.push_back(clock.take());
    }
    return {bench::median(server), bench::median(wall), bench::percentile(wall, 95)};
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int members = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int years = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10;
    constexpr int ticks = 40;

    test::TestDatabase db;
    fill(db, members, years);
    db.exec(QStringLiteral("ANALYZE TABLE detail_kk, ibadah_minggu"));
    std::printf("members: %d, Sunday services: %d\n", members, db.count(QStringLiteral("ibadah_minggu")));

    TDashboard dash;
    dash.resize(1000, 500);
    dash.Timer2Timer(); // the first tick draws; the ones measured find the same numbers
    dash.Timer3Timer();
    const TDashboard::Points pie = dash.pieSlices();
    // Two seconds after the last change the ticks stop reading the tables again.
    QThread::sleep(3);
    const Tick quiet = measure(dash, ticks, false);
    const Tick indexed = measure(dash, ticks, true);

    // Counting the register at every changed tick, as the pie did before the counts were kept by
    // the register's writes: the baseline of a changed tick.
    std::vector<double> counting;
    {
        ServerClock clock(DM->database());
        for (int i = 0; i < ticks; ++i) {
            DM->execDirect(QStringLiteral(
                "select u.id,u.pelkat,count(d.pelkat) as jml from urutan_pelkat u left join detail_kk d on "
                "u.pelkat=d.pelkat where d.sts_hidup='Hidup' group by u.pelkat order by u.id"));
            counting.push_back(clock.take());
        }
    }

    // The same statements on the same rows without the indexes they rely on.
    db.exec(QStringLiteral("ALTER TABLE detail_kk DROP INDEX ix_detail_kk_pelkat_hidup, "
                           "DROP INDEX ix_detail_kk_sts_hidup"));
    db.exec(QStringLiteral("ALTER TABLE ibadah_minggu DROP INDEX ix_ibadah_minggu_tgl"));
    const Tick bare = measure(dash, ticks, true);
    const bool same = dash.pieSlices() == pie;

    std::printf("ticks measured: %d each; pie the same without indexes: %s\n", ticks, same ? "yes" : "NO");
    bench::figure("dashboard_tick_server_nothing_changed", quiet.server, "ms",
                  "dashboard_tick_server_no_indexes", bare.server, "ms");
    bench::figure("dashboard_tick_wall_nothing_changed", quiet.wall, "ms", "dashboard_tick_wall_no_indexes",
                  bare.wall, "ms");
    bench::figure("dashboard_tick_server_changed", indexed.server, "ms", "dashboard_tick_server_no_indexes",
                  bare.server, "ms");
    bench::figure("dashboard_tick_server_changed", indexed.server, "ms", "pie_counting_the_register_server",
                  bench::median(counting), "ms");
    bench::figure("dashboard_tick_wall_changed", indexed.wall, "ms", "dashboard_tick_wall_no_indexes",
                  bare.wall, "ms");
    bench::figure("dashboard_tick_wall_changed_p95", indexed.wallP95, "ms",
                  "dashboard_tick_wall_p95_no_indexes", bare.wallP95, "ms");
    return same ? 0 : 1;
}
