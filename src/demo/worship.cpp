/*
 * Generates the demo worship records: Sunday and feast services, Friday sector services, ministry
 * services and thanksgiving services. Each generator builds Records that hold a save date, the
 * master columns and any detail rows. numbered then sorts them by save date, caps their count,
 * gives each a code and writes them through BulkInsert. One Roster, built from the context in
 * writeWorship, indexes the living members by sector and ministry and caches the elder terms of
 * each day. It supplies the hosts, elders and ministry members who had already joined by a given
 * day. Each generator forks its own named Rng from ctx.root.
 */
#include "bulkinsert.h"
#include "context.h"
#include "data/keys.h"
#include "wordlists.h"

#include <algorithm>
#include <map>
#include <set>

namespace talwen::demo {

namespace {

// Written into the username column of every row in all five master tables.
const QString kClerk = QStringLiteral("sekretariat");
// Each worship table numbers at most this many records, leaving the rest of the five-digit
// counter to the program.
constexpr int kMaxRecords = 85000;

// Computes the Gregorian Easter Sunday with the integer computus. The final n holds month and day
// together: n / 31 is the month and n % 31 + 1 the day, so n = 123 gives month 3 and day 31.
QDate easter(int year) {
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    const int n = h + l - 7 * m + 114;
    return QDate(year, n / 31, n % 31 + 1);
}

// One church feast of a year, with its services and how full they are.
struct Feast {
    QDate day;
    QString title;
    QStringList hours; // "HH:mm" or "HH:mm SLM" for the second church
    // Feast services multiply this by a per-place share in sundaysAndFeasts: 0.12 for the main
    // church and 0.06 for the second.
    double crowd;      // attendance compared with a Sunday service
};

// Builds the nine feasts of every calendar year that the span touches, in calendar order within
// each year. Good Friday and Ascension are placed 2 days before and 39 days after Easter.
std::vector<Feast> feasts(const Span& span) {
    std::vector<Feast> out;
    for (int y = span.start.year(); y <= span.today.year(); ++y) {
        const QDate e = easter(y);
        const std::vector<Feast> year{
            {QDate(y, 1, 1), "Tahun Baru", {"09:00", "08:00 SLM"}, 0.8},
            {e.addDays(-2), "Jumat Agung", {"07:00", "08:00 SLM", "09:00", "18:00"}, 1.2},
            {e, "Paskah", {"04:00", "07:00", "08:00 SLM", "09:00", "18:00"}, 1.3},
            {e.addDays(39), "Kenaikan Tuhan Yesus", {"09:00", "08:00 SLM"}, 0.7},
            {QDate(y, 8, 17), "Kemerdekaan Indonesia", {"07:00"}, 0.6},
            {QDate(y, 12, 24), "Malam Natal", {"18:00"}, 1.6},
            {QDate(y, 12, 25), "Hari Natal I", {"07:00", "08:00 SLM", "09:00", "18:00"}, 1.4},
            {QDate(y, 12, 26), "Hari Natal II", {"09:00"}, 0.7},
            {QDate(y, 12, 31), "Malam Tahun Baru", {"18:00"}, 1.2},
        };
        for (const Feast& f : year) {
            // The first and last years of the span are partial, so feasts outside it are dropped
            // here.
            if (span.contains(f.day))
                out.push_back(f);
        }
    }
    return out;
}

// One worship record before its number: the day it was saved decides the counter.
struct Record {
    // The day the record was entered, never after span.today. numbered sorts on it, so it decides
    // the order of the codes.
    QDate saved;
    QStringList row;                  // the master columns after kode
    std::vector<QStringList> details; // detail columns after kode
};

// Writes a table's records in order of save date. If there are too many, only the latest
// kMaxRecords are kept. Each record gets the next counter value, and its details share that code.
// master is finished here. detail is only filled, so the caller must finish it to flush and count
// its rows.
void numbered(std::vector<Record>& records, const QString& prefix, BulkInsert& master, BulkInsert* detail) {
    // A stable sort keeps records saved on the same day in the order they were generated, so codes
    // on one day follow that order.
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return a.saved < b.saved; });
    // Erasing from the front drops the oldest records, so the codes stay contiguous and end at the
    // most recent ones.
    if (records.size() > static_cast<std::size_t>(kMaxRecords))
        records.erase(records.begin(), records.end() - kMaxRecords);
    // With at most 85000 records, the codes run from 10000 to at most 94999, so the counter always
    // keeps five digits.
    int counter = 10000;
    for (const Record& r : records) {
        // The key depends on the prefix and the save date as well as the counter, but the counter
        // runs across the whole table and does not restart for a new date.
        const QString code = lit::text(Keys::worship(prefix, r.saved).format(counter++));
        master.add(QStringList{code} + r.row);
        // Detail rows get the master code as their first column, which links them to their master
        // row.
        if (detail) {
            for (const QStringList& d : r.details)
                detail->add(QStringList{code} + d);
        }
    }
    // The caller's later rows() call reads the master count after this flush.
    master.finish();
}

// Who is around on a day: living members by sector and ministry, elders by sector.
class Roster {
public:
    // Indexes every member who belongs to a family and is living. They are grouped by sector, by
    // adults aged 18 or more this year, by family heads, and by (pelkat, region) for ministry
    // lookups.
    explicit Roster(const Context& ctx)
        : m_ctx(ctx) {
        for (int i = 0; i < static_cast<int>(ctx.c.members.size()); ++i) {
            const Member& m = ctx.member(i);
            // Members with family -1 or who are no longer living never enter any list, so they
            // can't host, serve or be counted.
            if (m.family < 0 || !m.living())
                continue;
            const int sector = ctx.sectorOf(i);
            m_living[sector].push_back(i);
            ++m_count;
            // Age is taken at span.today's year, so an adult here may still have been a minor on
            // an early service day.
            if (m.ageIn(ctx.span.today.year()) >= 18)
                m_adults[sector].push_back(i);
            if (ctx.familyOf(i).head == i)
                m_heads[sector].push_back(i);
            // The region comes from the member's sector, so ministries are split north and south
            // the same way as sectors.
            m_ministry[{m.pelkat, region(sector)}].push_back(i);
        }
    }

    // Sectors 1 to 5 are the north and the rest the south. Sector 0, which callers use for "any
    // sector", falls in Utara.
    static QString region(int sector) {
        return sector <= 5 ? QStringLiteral("Utara") : QStringLiteral("Selatan");
    }
    int livingCount() const { return m_count; }
    // A sector with no living members gives 0 instead of adding an empty entry to the map.
    int livingIn(int sector) const {
        return static_cast<int>(m_living.count(sector) ? m_living.at(sector).size() : 0);
    }
    // "Gabung" means both regions together, so it is counted as Utara plus Selatan.
    int ministryCount(const QString& pelkat, const QString& region) const {
        if (region == QLatin1String("Gabung"))
            return ministryCount(pelkat, "Utara") + ministryCount(pelkat, "Selatan");
        const auto it = m_ministry.find({pelkat, region});
        return it == m_ministry.end() ? 0 : static_cast<int>(it->second.size());
    }

    // A family head of the sector who was already a member on the day (-1 if none).
    int hostIn(int sector, const QDate& day, Rng& rng) const { return present(m_heads, sector, day, rng); }
    int adultIn(int sector, const QDate& day, Rng& rng) const { return present(m_adults, sector, day, rng); }
    // Picks a member of the ministry in the region who had joined by the day, or -1. For "Gabung"
    // one region is picked 50/50 first, so an empty half can fail even when the other half has
    // members.
    int memberOf(const QString& pelkat, const QString& region, const QDate& day, Rng& rng) const {
        const QString r = region == QLatin1String("Gabung")
                              ? (rng.chance(0.5) ? QStringLiteral("Utara") : QStringLiteral("Selatan"))
                              : region;
        const auto it = m_ministry.find({pelkat, r});
        if (it == m_ministry.end() || it->second.empty())
            return -1;
        // Up to eight random draws only. If most of the list joined after the day, this can give
        // -1 even though an eligible member exists.
        for (int tries = 0; tries < 8; ++tries) {
            const int i = rng.pick(it->second);
            if (m_ctx.member(i).entered <= day)
                return i;
        }
        return -1;
    }

    // termsOn is computed once per date and cached. The returned reference stays valid as more
    // dates are added because std::map never moves its nodes.
    const std::vector<int>& termsOnDay(const QDate& day) {
        auto it = m_terms.find(day);
        if (it == m_terms.end())
            it = m_terms.emplace(day, termsOn(m_ctx.o, day)).first;
        return it->second;
    }
    // Keeps the day's terms whose member lives in the sector. The result is a fresh vector each
    // call, not cached.
    std::vector<int> termsIn(int sector, const QDate& day) {
        std::vector<int> out;
        for (int t : termsOnDay(day)) {
            if (m_ctx.sectorOf(m_ctx.o.terms[static_cast<std::size_t>(t)].member) == sector)
                out.push_back(t);
        }
        return out;
    }
    // An elder term on duty that day, from the sector when it has one.
    int elder(int sector, const QDate& day, Rng& rng, bool elderOnly = false) {
        // Sector 0, or a sector with no term that day, falls back to every term on duty in the
        // church that day.
        std::vector<int> pool = sector > 0 ? termsIn(sector, day) : std::vector<int>{};
        if (pool.empty())
            pool = termsOnDay(day);
        // Offices are narrowed to "Pnt" only when at least one is available. Otherwise the wider
        // pool is kept, so the result may still hold another office.
        if (elderOnly) {
            std::vector<int> pnt;
            for (int t : pool) {
                if (m_ctx.o.terms[static_cast<std::size_t>(t)].office == QLatin1String("Pnt"))
                    pnt.push_back(t);
            }
            if (!pnt.empty())
                pool = pnt;
        }
        return pool.empty() ? -1 : rng.pick(pool);
    }
    // The liturgist and the PKT: two different elders, from the sector when it has two.
    std::pair<int, int> pair(int sector, const QDate& day, Rng& rng) {
        // The sector is used only when it has at least two terms, so the two roles can differ.
        // Otherwise all terms of the day are used.
        std::vector<int> pool = termsIn(sector, day);
        if (pool.size() < 2)
            pool = termsOnDay(day);
        if (pool.empty())
            return {-1, -1};
        const int first = rng.below(static_cast<int>(pool.size()));
        // With a single elder in the whole church that day, the same term fills both roles.
        if (pool.size() == 1)
            return {pool[0], pool[0]};
        // Adding 1 + below(n - 1) and wrapping skips the first index. With n = 4 and first = 3,
        // the draws 0 to 2 give 4 to 6, which wrap to 0, 1 and 2, so second never equals first.
        const int second =
            (first + 1 + rng.below(static_cast<int>(pool.size()) - 1)) % static_cast<int>(pool.size());
        return {pool[static_cast<std::size_t>(first)], pool[static_cast<std::size_t>(second)]};
    }

private:
    // Shared by hostIn and adultIn. It uses the same eight-draw limit as memberOf, so it can
    // return -1 when a few eligible members sit in a long list.
    int present(const std::map<int, std::vector<int>>& lists, int sector, const QDate& day, Rng& rng) const {
        const auto it = lists.find(sector);
        if (it == lists.end() || it->second.empty())
            return -1;
        for (int tries = 0; tries < 8; ++tries) {
            const int i = rng.pick(it->second);
            if (m_ctx.member(i).entered <= day)
                return i;
        }
        return -1;
    }

    const Context& m_ctx;
    int m_count = 0;
    // Keyed by sector 1 to 10. Lists hold member indexes into ctx.c.members.
    std::map<int, std::vector<int>> m_living, m_adults, m_heads;
    // Key is (pelkat, "Utara" or "Selatan"). "Gabung" is never stored and is resolved by the
    // callers above.
    std::map<std::pair<QString, QString>, std::vector<int>> m_ministry;
    // Filled lazily by termsOnDay. It grows with every distinct date asked for by any generator
    // sharing this roster.
    std::map<QDate, std::vector<int>> m_terms;
};

// kind is the preacher status. number is the nip, niv, nim or nimp of the chosen person, or the
// literal "Eksternal" for outsiders.
struct Preacher {
    QString kind, number, name, church;
};

// The preacher of a service, by the kinds the window offers and who serves on the day. Weights
// follow the kinds in the order given.
Preacher preacher(Context& ctx, Roster& roster, const QDate& day, const QStringList& kinds,
                  const std::vector<int>& weights, int sector, Rng& rng) {
    // Each try draws a kind by weight. A kind with nobody serving that day costs a try, so rarely
    // staffed kinds fall back to others.
    for (int tries = 0; tries < 6; ++tries) {
        const QString kind = kinds[rng.weighted(weights)];
        if (kind == QLatin1String("Pendeta")) {
            const std::vector<int> p = pastorsOn(ctx.o, day);
            if (p.empty())
                continue;
            const Pastor& x = ctx.o.pastors[static_cast<std::size_t>(rng.pick(p))];
            return {kind, x.nip, x.name, kChurchName};
        }
        if (kind == QLatin1String("Vikaris")) {
            const std::vector<int> v = vicarsOn(ctx.o, day);
            if (v.empty())
                continue;
            const Vicar& x = ctx.o.vicars[static_cast<std::size_t>(rng.pick(v))];
            return {kind, x.niv, x.name, kChurchName};
        }
        if (kind == QLatin1String("Mahasiswa Praktek")) {
            const std::vector<int> s = studentsOn(ctx.o, day);
            if (s.empty())
                continue;
            const Student& x = ctx.o.students[static_cast<std::size_t>(rng.pick(s))];
            return {kind, x.nim, x.name, kChurchName};
        }
        if (kind == QLatin1String("Majelis")) {
            // sector 0 lets elder pick from the whole church. A real sector prefers that sector's
            // elders, with "Pnt" preferred.
            const int t = roster.elder(sector, day, rng, true);
            if (t < 0)
                continue;
            const ElderTerm& x = ctx.o.terms[static_cast<std::size_t>(t)];
            return {kind, x.nimp, ctx.member(x.member).fullName(), kChurchName};
        }
        // An outsider always succeeds once drawn, with a name and a church taken from the word
        // lists.
        if (kind == QLatin1String("Eksternal"))
            return {kind, QStringLiteral("Eksternal"), outsiderName(rng, rng.chance(0.7)),
                    rng.pick(Words::otherChurches())};
    }
    // After six failed tries, a pastor serving that day is used whatever kinds were offered.
    const Pastor& x = pastorOn(ctx.o, day, rng);
    return {QStringLiteral("Pendeta"), x.nip, x.name, kChurchName};
}

// The elders on duty at a service in the church: positions P1 to Pn, each elder once.
std::vector<int> onDuty(Roster& roster, const QDate& day, int wanted, Rng& rng) {
    // The cached list is copied into a local vector, so the shuffle below leaves termsOnDay's
    // cache in its original order.
    std::vector<int> pool = roster.termsOnDay(day);
    rng.shuffle(pool);
    // Gives fewer than wanted when fewer elders serve that day. Positions P1 to Pn follow the
    // shuffled order.
    pool.resize(std::min(pool.size(), static_cast<std::size_t>(wanted)));
    return pool;
}

struct Helpers {
    std::vector<int> musicians; // members who play, sing or run the sound
};

// Sunday and church-feast services share their shape: offering bags, musicians, the elders on
// duty and the two validations by P5 and P1.
struct ChurchService {
    QDate day;
    QString hour;
    QString place;
    QString title; // feast only
    // Share of all living members expected at this service, used by churchService to size
    // attendance.
    double crowd;
};

// Builds one Sunday or feast record. The feast flag picks the preacher weights, the number of
// elders on duty and the column layout, which must match the BulkInsert columns in
// sundaysAndFeasts.
Record churchService(Context& ctx, Roster& roster, const Helpers& helpers, const ChurchService& s, bool feast,
                     Rng& rng) {
    const QDate today = ctx.span.today;
    // Attendance is the living count times the share, varied by ±15%, with a floor of 15. With
    // 1000 living, a share of 0.15 and unit() = 0.5, it is 150.
    const int attendance =
        std::max(15, static_cast<int>(roster.livingCount() * s.crowd * (0.85 + 0.3 * rng.unit())));
    // Sector 0 is passed, so an elder preacher may come from any sector.
    const Preacher p = feast ? preacher(ctx, roster, s.day,
                                        {"Pendeta", "Vikaris", "Majelis", "Mahasiswa Praktek", "Eksternal"},
                                        {75, 10, 5, 2, 8}, 0, rng)
                             : preacher(ctx, roster, s.day,
                                        {"Pendeta", "Vikaris", "Mahasiswa Praktek", "Majelis", "Eksternal"},
                                        {58, 14, 5, 10, 13}, 0, rng);
    // Each call draws a musician again, so pianist, cantor and sound roles may repeat a person.
    // Columns stay empty when there are no musicians.
    auto helper = [&]() {
        return helpers.musicians.empty() ? QString()
                                         : ctx.member(rng.pick(helpers.musicians)).fullName().simplified();
    };
    const std::vector<int> duty = onDuty(roster, s.day, feast ? rng.range(10, 20) : rng.range(6, 12), rng);
    QString p1, p5;
    Record r;
    // Duty rows carry the nimp, the label P1, P2, … and the position number. P1 and P5 are kept as
    // the validators.
    for (int k = 0; k < static_cast<int>(duty.size()); ++k) {
        const QString nimp = ctx.o.terms[static_cast<std::size_t>(duty[static_cast<std::size_t>(k)])].nimp;
        r.details.push_back(
            {lit::text(nimp), lit::text(QStringLiteral("P%1").arg(k + 1)), lit::number(k + 1)});
        if (k == 0)
            p1 = nimp;
        if (k == 4)
            p5 = nimp;
    }
    // validated by P5 and then by P1 once the money is counted; the last two weeks may wait
    const bool old = s.day < today.addDays(-14);
    // A state of 0 leaves both validations empty, 1 fills only the P5 validation, and 2 fills
    // both.
    const int state = old ? 2 : rng.below(3);
    const QString v2 = state >= 1 ? p5 : QString();
    // P1 validates only after P5, so with fewer than five elders on duty p5 is empty and both
    // validations stay empty.
    const QString v1 = state >= 2 && !p5.isEmpty() ? p1 : QString();
    const qint64 routine = attendance * rng.amount(8000, 15000, 500);
    const qint64 building = attendance * rng.amount(3000, 7000, 500);
    // Unlike the other bags, the tithe is drawn as a total between 4000 and 20000 per person
    // present.
    const qint64 tithe = rng.amount(attendance * 4000LL, attendance * 20000LL, 1000);
    const qint64 thanks = attendance * rng.amount(2000, 6000, 500);
    const qint64 sbu = attendance * rng.amount(1000, 2500, 500);
    const QString ayat = rng.pick(Words::bibleReadings());
    // Records are entered 0 to 3 days after the service but never after today.
    r.saved = std::min(today, s.day.addDays(rng.range(0, 3)));
    if (feast) {
        r.row = {lit::date(s.day),        lit::text(s.hour),
                 lit::text(s.place),      lit::text(ayat),
                 lit::text(s.title),      lit::text(p.kind),
                 lit::text(p.number),     lit::text(p.name),
                 lit::text(p.church),     lit::text(helper()),
                 lit::text(helper()),     lit::text(rng.pick(Words::choirs())),
                 lit::text(helper()),     lit::number(routine),
                 lit::number(building),   lit::number(tithe),
                 lit::number(thanks),     lit::number(sbu),
                 lit::number(attendance), lit::text(rng.pick(Words::evaluations())),
                 lit::text(v1),           lit::text(v2),
                 lit::text(helper()),     lit::text(helper()),
                 lit::text(kClerk)};
    } else {
        // 60% of Sunday services have no other-bag money. Feast rows have no such column.
        const qint64 other = rng.chance(0.6) ? 0 : rng.amount(50000, 500000, 1000);
        // Sunday columns differ from feast ones: the sermon theme replaces the title, the
        // preacher's number moves to nip_pf near the end, and kantong_lainlain closes the row.
        r.row = {lit::date(s.day),
                 lit::text(s.hour),
                 lit::text(s.place),
                 lit::text(ayat),
                 lit::text(rng.pick(Words::sermonThemes())),
                 lit::text(p.kind),
                 lit::text(p.name),
                 lit::text(p.church),
                 lit::text(helper()),
                 lit::text(helper()),
                 lit::text(rng.pick(Words::choirs())),
                 lit::text(helper()),
                 lit::number(routine),
                 lit::number(building),
                 lit::number(tithe),
                 lit::number(thanks),
                 lit::number(sbu),
                 lit::number(attendance),
                 lit::text(rng.pick(Words::evaluations())),
                 lit::text(v1),
                 lit::text(v2),
                 lit::text(helper()),
                 lit::text(helper()),
                 lit::text(p.number),
                 lit::text(kClerk),
                 lit::number(other)};
    }
    return r;
}

// Writes the Sunday services and then the feast services, each with its table of elders on duty.
// Both draw from one "sundays" stream, so the order of generation affects every later draw.
void sundaysAndFeasts(Context& ctx, Roster& roster, const Helpers& helpers) {
    Rng rng = ctx.root.fork("sundays");
    const std::vector<Feast> days = feasts(ctx.span);
    std::set<QDate> feastDays;
    for (const Feast& f : days)
        feastDays.insert(f.day);

    // four services every Sunday; the 08:00 service is held in the second church
    struct Slot {
        const char* hour;
        const char* place;
        double share;
    };
    // Shares of the living members at each hour. The 08:00 service is the only one at SLM.
    const Slot hours[] = {
        {"07:00", "SRN", 0.08}, {"08:00", "SLM", 0.06}, {"09:00", "SRN", 0.15}, {"18:00", "SRN", 0.09}};
    std::vector<Record> sundays;
    // Weekly from the Sunday given by sundayFrom up to today.
    for (QDate d = sundayFrom(ctx.span.start); d <= ctx.span.today; d = d.addDays(7)) {
        // A feast on a Sunday, such as Easter, replaces all four slots, so that date appears only
        // in the feast table.
        if (feastDays.count(d))
            continue; // the feast's services take the place of the Sunday services
        for (const Slot& s : hours)
            sundays.push_back(
                churchService(ctx, roster, helpers, {d, s.hour, s.place, QString(), s.share}, false, rng));
    }
    BulkInsert sunday(ctx.dm, QStringLiteral("ibadah_minggu"),
                      {"kode",         "tgl",           "jam",
                       "tempat",       "ayat",          "tema_kotbah",
                       "pf",           "nama_pf",       "nama_gereja",
                       "pianis",       "prokantor",     "kantoria",
                       "multimedia",   "kantong_rutin", "kantong_pembangunan",
                       "persepuluhan", "syukur",        "sbu",
                       "jml_jemaat",   "keterangan",    "validasi_1",
                       "validasi_2",   "soundman1",     "soundman2",
                       "nip_pf",       "username",      "kantong_lainlain"});
    BulkInsert sundayDuty(ctx.dm, QStringLiteral("ibadah_minggu_detail"),
                          {"kode", "nimp", "petugas", "urut"});
    // The duty table is passed as detail, so each service's elders get its IM- code.
    numbered(sundays, QStringLiteral("IM-"), sunday, &sundayDuty);
    ctx.counted(QStringLiteral("ibadah_minggu"), sunday.rows());
    // Finishing the detail flushes its rows, and the count it returns is recorded.
    ctx.counted(QStringLiteral("ibadah_minggu_detail"), sundayDuty.finish());

    std::vector<Record> services;
    for (const Feast& f : days) {
        for (const QString& h : f.hours) {
            // The " SLM" suffix marks the second church. left(5) keeps only the "HH:mm" part for
            // the jam column.
            const bool second = h.endsWith(QLatin1String("SLM"));
            services.push_back(
                churchService(ctx, roster, helpers,
                              {f.day, h.left(5), second ? QStringLiteral("SLM") : QStringLiteral("SRN"),
                               f.title, f.crowd * (second ? 0.06 : 0.12)},
                              true, rng));
        }
    }
    BulkInsert feast(ctx.dm, QStringLiteral("ibadah_hariraya_gerejawi"),
                     {"kode",         "tgl",          "jam",           "tempat",
                      "ayat",         "judul_ibadah", "sts_pf",        "pf",
                      "nama_pf",      "nama_gereja",  "pianis",        "prokantor",
                      "kantoria",     "multimedia",   "kantong_rutin", "kantong_pembangunan",
                      "persepuluhan", "syukur",       "sbu",           "jml_jemaat",
                      "keterangan",   "validasi_1",   "validasi_2",    "soundman1",
                      "soundman2",    "username"});
    BulkInsert feastDuty(ctx.dm, QStringLiteral("ibadah_hariraya_gerejawi_detail"),
                         {"kode", "nimp", "petugas", "urut"});
    numbered(services, QStringLiteral("IG-"), feast, &feastDuty);
    ctx.counted(QStringLiteral("ibadah_hariraya_gerejawi"), feast.rows());
    ctx.counted(QStringLiteral("ibadah_hariraya_gerejawi_detail"), feastDuty.finish());
}

// Writes one Friday-evening service per sector per week, skipping feast days. Each has a host, a
// preacher, two elders in liturgical roles and a validating elder.
void sectors(Context& ctx, Roster& roster) {
    Rng rng = ctx.root.fork("sectors");
    const QDate today = ctx.span.today;
    std::set<QDate> skip;
    for (const Feast& f : feasts(ctx.span))
        skip.insert(f.day);
    std::vector<Record> records;
    // every sector meets on Friday evening in a member's house
    for (QDate d = sundayFrom(ctx.span.start).addDays(-2); d <= today; d = d.addDays(7)) {
        // The Friday before the first Sunday may fall before the span, and Good Friday or
        // Christmas on a Friday is skipped.
        if (d < ctx.span.start || skip.count(d))
            continue;
        for (int sector = 1; sector <= 10; ++sector) {
            QString hostNumber, hostName;
            // The weighted kinds 0, 1 and 2 mean a member's house, the pastor's and the
            // "Presbiter" label, in that order.
            const int kind = rng.weighted({85, 5, 10});
            const int host = roster.hostIn(sector, d, rng);
            // A member host is used only if a family head of the sector had joined by the day.
            // Otherwise kind 0 falls through to the pastor.
            if (kind == 0 && host >= 0) {
                hostNumber = ctx.member(host).nij;
                hostName = ctx.member(host).fullName();
            } else if (kind == 1 || (kind == 0 && host < 0)) {
                const Pastor& p = pastorOn(ctx.o, d, rng);
                hostNumber = p.nip;
                hostName = p.name;
            } else {
                hostNumber = hostName = QStringLiteral("Presbiter");
            }
            const Preacher p =
                preacher(ctx, roster, d, {"Majelis", "Pendeta", "Vikaris", "Mahasiswa Praktek", "Eksternal"},
                         {50, 25, 15, 5, 5}, sector, rng);
            // The liturgist and the PKT are stored as elder nimps, while the validation column
            // below stores a member nij.
            const auto [lit1, lit2] = roster.pair(sector, d, rng);
            // The coordinator is a "Pnt" from the sector when one exists, and their member number
            // validates the service.
            const int coordinator = roster.elder(sector, d, rng, true);
            // Between 6% and 12% of the sector's living members, at least 8. A sector of 300 with
            // unit() = 0.5 gives 27.
            const int attendance =
                std::max(8, static_cast<int>(roster.livingIn(sector) * (0.06 + 0.06 * rng.unit())));
            // Only services from the last ten days may be left unvalidated, each with a 50%
            // chance.
            const bool open = d >= today.addDays(-10) && rng.chance(0.5);
            auto nimp = [&ctx](int t) {
                return t < 0 ? QString() : ctx.o.terms[static_cast<std::size_t>(t)].nimp;
            };
            Record r;
            // Sector services are saved 1 to 5 days later, capped at today.
            r.saved = std::min(today, d.addDays(rng.range(1, 5)));
            // Column order must match the ibadah_sektor list below, starting after kode.
            r.row = {
                lit::date(d),
                lit::time(QTime(19, rng.chance(0.8) ? 0 : 30)),
                lit::number(sector),
                lit::text(hostNumber),
                lit::text(rng.pick(Words::bibleReadings())),
                lit::text(rng.pick(Words::sermonThemes())),
                lit::text(p.number),
                lit::text(p.name),
                lit::text(nimp(lit1)),
                lit::text(nimp(lit2)),
                lit::number(attendance * rng.amount(5000, 12000, 500)),
                lit::number(attendance * rng.amount(2000, 8000, 500)),
                lit::number(attendance),
                lit::text(rng.pick(Words::evaluations())),
                lit::text(open || coordinator < 0
                              ? QString()
                              : ctx.member(ctx.o.terms[static_cast<std::size_t>(coordinator)].member).nij),
                lit::text(hostName),
                lit::text(p.kind),
                lit::text(kClerk)};
            records.push_back(r);
        }
    }
    BulkInsert insert(ctx.dm, QStringLiteral("ibadah_sektor"),
                      {"kode", "tgl", "jam", "sekpel", "tuan_rumah", "ayat", "tema_kotbah", "pf", "nama_pf",
                       "liturgos", "pkt", "kolekte", "syukur", "jml_jemaat", "keterangan", "validasi",
                       "nama_tuan_rumah", "sts_pf", "username"});
    // There is no detail table here, so nullptr tells numbered to skip detail rows.
    numbered(records, QStringLiteral("IS-"), insert, nullptr);
    ctx.counted(QStringLiteral("ibadah_sektor"), insert.rows());
}

// Writes the services of each ministry on its weekday. There is one master row per date with the
// totals, and one detail row per place and class with its host, preacher, roles and money.
void ministries(Context& ctx, Roster& roster) {
    Rng rng = ctx.root.fork("ministries");
    const QDate today = ctx.span.today;
    // Congregations of 200 families or more split class-based ministries into north and south
    // groups. Smaller ones meet as one joint group.
    const bool large = ctx.c.families.size() >= 200;
    struct Place {
        QString region, kind, klass;
    };
    struct Ministry {
        QString code;
        int weekday;    // 1 Monday .. 7 Sunday
        int everyWeeks; // 1 weekly, 2 fortnightly
        QTime time;
        std::vector<Place> places;
        QStringList leaders; // ministries whose members lead its services
        double perHead;      // collection per person present
    };
    // Makes one place per class for each region. A large congregation doubles the list, so PA gets
    // 10 places and a small one 5.
    auto split = [large](const QString& kind, const QStringList& classes) {
        std::vector<Place> out;
        for (const QString& region : large ? QStringList{"Utara", "Selatan"} : QStringList{"Gabung"}) {
            for (const QString& k : classes)
                out.push_back({region, kind, k});
        }
        return out;
    };
    // Each entry lists code, weekday, interval in weeks, time, places, leading ministries and
    // collection per head.
    const std::vector<Ministry> list{
        {"PA",
         7,
         1,
         QTime(7, 0),
         split("Gereja", {"TK", "Kecil A", "Kecil B", "Tanggung", "Pra PT"}),
         {"GP", "PKP"},
         2000},
        {"PT",
         7,
         1,
         QTime(16, 0),
         split("Gereja", {"Eka Junior", "Eka Senior", "Dwi"}),
         {"GP", "PKP", "PKB"},
         3000},
        {"GP", 6, 1, QTime(18, 0), {{"Gabung", "Gereja", "GP"}}, {"GP"}, 6000},
        {"PKP", 2, 1, QTime(16, 0), split("Rumah", {"PKP"}), {"PKP"}, 8000},
        {"PKB", 4, 1, QTime(19, 0), split("POS", {"PKB"}), {"PKB"}, 9000},
        {"PKLU", 3, 2, QTime(10, 0), {{"Gabung", "Gereja", "PKLU"}}, {"PKLU"}, 7000},
    };
    // each ministry's treasurer validates the money of its services
    std::map<QString, int> treasurer;
    // Each treasurer is drawn once, as of today, from the first leading ministry across both
    // regions. -1 means that ministry's services are never validated.
    for (const Ministry& m : list)
        treasurer[m.code] = roster.memberOf(m.leaders.front(), "Gabung", today, rng);

    std::vector<Record> records;
    for (const Ministry& m : list) {
        // Moves forward to the first matching weekday on or after the span start. A start on
        // dayOfWeek 3 with weekday 7 adds (7 − 3 + 7) % 7 = 4 days.
        QDate d = ctx.span.start.addDays((m.weekday - ctx.span.start.dayOfWeek() + 7) % 7);
        for (; d <= today; d = d.addDays(7 * m.everyWeeks)) {
            Record r;
            qint64 totalCollection = 0, totalThanks = 0;
            for (const Place& place : m.places) {
                QString hostKind = QStringLiteral("Pengurus"), host = QStringLiteral("Pengurus"),
                        hostName = QStringLiteral("Pengurus");
                // Church places keep the board ("Pengurus") as host. House and post places take a
                // ministry member of the region who had joined by the day.
                if (place.kind != QLatin1String("Gereja")) {
                    const int h = roster.memberOf(m.code, place.region, d, rng);
                    if (h >= 0) {
                        hostKind = QStringLiteral("Anggota");
                        host = ctx.member(h).nij;
                        hostName = ctx.member(h).fullName();
                    }
                }
                // The weights sum to 73 and only set the odds between kinds.
                Preacher p = preacher(ctx, roster, d,
                                      {"Pendeta", "Vikaris", "Mahasiswa Praktek", "Majelis", "Eksternal"},
                                      {25, 15, 10, 20, 3}, 0, rng);
                // In 35% of services the preacher is replaced, when one is found, by a member of a
                // leading ministry with status "Pengurus".
                const int leaderOf =
                    rng.chance(0.35) ? roster.memberOf(rng.pick(m.leaders), place.region, d, rng) : -1;
                if (leaderOf >= 0)
                    p = {QStringLiteral("Pengurus"), ctx.member(leaderOf).nij,
                         ctx.member(leaderOf).fullName(), kChurchName};
                const int liturgist = roster.memberOf(rng.pick(m.leaders), place.region, d, rng);
                const int pkt = roster.memberOf(rng.pick(m.leaders), place.region, d, rng);
                auto nij = [&ctx](int i) {
                    return i < 0 ? QString() : ctx.member(i).nij;
                };
                auto name = [&ctx](int i) {
                    return i < 0 ? QString() : ctx.member(i).fullName();
                };
                // For "Gabung" this counts both regions, so the doubling below is skipped there.
                const int members = roster.ministryCount(m.code, place.region);
                // A share of 20% to 50% of the region's members, spread over all places and
                // doubled when split, since each region holds about half the places. With 100
                // members, unit() = 0.5 and 10 places, this gives 100 × 0.35 / 10 × 2 = 7.
                const int attendance = std::max(
                    3, static_cast<int>(members * (0.2 + 0.3 * rng.unit()) /
                                        static_cast<double>(m.places.size()) *
                                        (place.region == QLatin1String("Gabung") || !large ? 1.0 : 2.0)));
                const double expected = attendance * m.perHead;
                // Collection is 50% to 150% and thanks 20% to 80% of attendance times the per-head
                // amount, in steps of 500.
                const qint64 collection =
                    rng.amount(static_cast<qint64>(expected * 0.5), static_cast<qint64>(expected * 1.5), 500);
                const qint64 thanks =
                    rng.amount(static_cast<qint64>(expected * 0.2), static_cast<qint64>(expected * 0.8), 500);
                totalCollection += collection;
                totalThanks += thanks;
                r.details.push_back({lit::text(place.region), lit::text(host), lit::text(hostName),
                                     lit::text(rng.pick(Words::bibleReadings())), lit::text(p.kind),
                                     lit::text(p.number), lit::text(p.name), lit::text(nij(liturgist)),
                                     lit::text(name(liturgist)), lit::text(nij(pkt)), lit::text(name(pkt)),
                                     lit::number(collection), lit::number(thanks),
                                     lit::text(rng.chance(0.5) ? QStringLiteral("Evaluasi Ibadah")
                                                               : rng.pick(Words::evaluations())),
                                     lit::number(attendance), lit::text(hostKind), lit::text(place.kind),
                                     lit::text(place.klass)});
            }
            // The master row is validated by the treasurer unless the service is recent and still
            // open.
            const int keeper = treasurer[m.code];
            // As in the sector services, only the last ten days may stay unvalidated.
            const bool open = d >= today.addDays(-10) && rng.chance(0.5);
            r.saved = std::min(today, d.addDays(rng.range(0, 4)));
            r.row = {lit::date(d),
                     lit::time(m.time),
                     lit::text(m.code),
                     lit::text(open || keeper < 0 ? QString() : ctx.member(keeper).nij),
                     lit::number(totalCollection),
                     lit::number(totalThanks),
                     lit::text(kClerk)};
            records.push_back(r);
        }
    }
    BulkInsert insert(
        ctx.dm, QStringLiteral("ibadah_pelkat"),
        {"kode", "tgl", "jam", "pelkat", "validasi", "total_kolekte", "total_syukur", "username"});
    BulkInsert places(ctx.dm, QStringLiteral("ibadah_pelkat_detail"),
                      {"kode", "wilayah", "tuan_rumah", "nama_tuan_rumah", "ayat", "sts_pf", "pf", "nama_pf",
                       "liturgos", "nama_liturgos", "pkt", "nama_pkt", "kolekte", "syukur", "keterangan",
                       "jml_jemaat", "sts_tuan_rumah", "tempat", "kelas"});
    numbered(records, QStringLiteral("IP-"), insert, &places);
    ctx.counted(QStringLiteral("ibadah_pelkat"), insert.rows());
    ctx.counted(QStringLiteral("ibadah_pelkat_detail"), places.finish());
}

// Writes thanksgiving services held in members' homes at random days and sectors. Birthdays and
// wedding anniversaries are moved near the host's actual date.
void thanksgivings(Context& ctx, Roster& roster) {
    Rng rng = ctx.root.fork("thanksgivings");
    const Span& span = ctx.span;
    static const QStringList occasions{
        "Ulang Tahun Kelahiran", "Ulang Tahun Perkawinan", "Syukur Baptis",
        "Syukur Sidi",           "Masuk Rumah Baru",       "Kenaikan Jabatan/Pangkat",
        "Pekerjaan Baru",        "Kelulusan Pendidikan",   "Dan Lain-Lain"};
    // A 365-day year is close enough to scale the count.
    const double years = static_cast<double>(span.start.daysTo(span.today)) / 365.0;
    // Aims for 0.3 services per family per year, at least 10 and at most kMaxRecords. 300 families
    // over 2 years gives 180.
    const int wanted =
        std::min(kMaxRecords, std::max(10, static_cast<int>(ctx.c.families.size() * 0.3 * years)));
    std::vector<Record> records;
    for (int k = 0; k < wanted; ++k) {
        QDate d = rng.date(span.start, span.today);
        const int sector = rng.range(1, 10);
        // Weights follow the nine occasions in order, so index 0 is a birthday and 1 a wedding
        // anniversary.
        const int occasion = rng.weighted({40, 15, 8, 5, 8, 5, 7, 7, 5});
        int host = roster.hostIn(sector, d, rng);
        // a birthday or a wedding anniversary is kept near its day
        if (host >= 0 && occasion <= 1) {
            const Member& h = ctx.member(host);
            const QDate mark = occasion == 0 ? h.birth : h.marriage;
            if (mark.isValid()) {
                // The host's month and day in the chosen year, clamped to the month's length, so a
                // 29 February mark becomes 28 February in a non-leap year.
                QDate near(d.year(), mark.month(),
                           std::min(mark.day(), QDate(d.year(), mark.month(), 1).daysInMonth()));
                near = near.addDays(rng.range(0, 5));
                // The moved date is kept only if it stays inside the span and the host had joined
                // by then. Otherwise the random day stands.
                if (span.contains(near) && ctx.member(host).entered <= near)
                    d = near;
            }
        }
        QString hostKind = QStringLiteral("Jemaat"), hostNumber, hostName;
        const int kind = rng.weighted({92, 5, 3});
        // Without a member host the pastor hosts. Kind 2 falls back to the member host when no
        // vicar serves that day.
        if (kind == 1 || host < 0) {
            const Pastor& p = pastorOn(ctx.o, d, rng);
            hostKind = QStringLiteral("Pendeta");
            hostNumber = p.nip;
            hostName = p.name;
        } else if (kind == 2 && !vicarsOn(ctx.o, d).empty()) {
            const Vicar& v = ctx.o.vicars[static_cast<std::size_t>(rng.pick(vicarsOn(ctx.o, d)))];
            hostKind = QStringLiteral("Vikaris");
            hostNumber = v.niv;
            hostName = v.name;
        } else {
            // host is at least 0 here, because a negative host is always taken by the first
            // branch.
            hostNumber = ctx.member(host).nij;
            hostName = ctx.member(host).fullName();
        }
        const Preacher p =
            preacher(ctx, roster, d, {"Pendeta", "Majelis", "Vikaris", "Mahasiswa Praktek", "Eksternal"},
                     {45, 35, 12, 5, 3}, sector, rng);
        auto nimp = [&ctx](int t) {
            return t < 0 ? QString() : ctx.o.terms[static_cast<std::size_t>(t)].nimp;
        };
        // Any office may validate here, unlike the sector services, which prefer a "Pnt".
        const int elderOnDuty = roster.elder(sector, d, rng);
        // The pair comes from the sector when it has two elders that day, otherwise from the whole
        // church.
        const auto [liturgist, pkt] = roster.pair(sector, d, rng);
        const bool open = d >= span.today.addDays(-10) && rng.chance(0.5);
        const int attendance = rng.range(12, 60);
        Record r;
        r.saved = std::min(span.today, d.addDays(rng.range(0, 4)));
        r.row = {lit::date(d),
                 lit::time(QTime(rng.pick(std::vector<int>{17, 18, 19}), rng.chance(0.7) ? 0 : 30)),
                 lit::number(sector),
                 lit::text(hostKind),
                 lit::text(hostNumber),
                 lit::text(rng.pick(Words::bibleReadings())),
                 lit::text(occasions[occasion]),
                 lit::text(p.number),
                 lit::text(p.name),
                 lit::text(nimp(liturgist)),
                 lit::text(nimp(pkt)),
                 lit::number(attendance * rng.amount(5000, 10000, 500)),
                 lit::number(rng.amount(200000, 2500000, 50000)),
                 lit::text(rng.pick(Words::evaluations())),
                 lit::text(open || elderOnDuty < 0
                               ? QString()
                               : ctx.member(ctx.o.terms[static_cast<std::size_t>(elderOnDuty)].member).nij),
                 lit::text(hostName),
                 lit::text(p.kind),
                 lit::text(kClerk),
                 lit::number(attendance)};
        records.push_back(r);
    }
    BulkInsert insert(ctx.dm, QStringLiteral("ibadah_syukur"),
                      {"kode",     "tgl",          "jam",        "sekpel",   "tuan_rumah",      "nij",
                       "ayat",     "judul_ibadah", "pf",         "nama_pf",  "liturgos",        "pkt",
                       "kolekte",  "syukur",       "keterangan", "validasi", "nama_tuan_rumah", "sts_pf",
                       "username", "jml_jemaat"});
    numbered(records, QStringLiteral("IY-"), insert, nullptr);
    ctx.counted(QStringLiteral("ibadah_syukur"), insert.rows());
}

} // namespace

// Runs the four generators with one shared Roster, so its cache of elder terms carries over
// between them.
void writeWorship(Context& ctx) {
    Roster roster(ctx);
    Helpers helpers;
    // the same few dozen members play, sing and run the sound week after week
    Rng rng = ctx.root.fork("musicians");
    // Up to four adults per sector who had joined by the span start. The same member can be drawn
    // twice, and failed draws are skipped, so the pool holds at most 40 entries.
    for (int sector = 1; sector <= 10; ++sector) {
        for (int k = 0; k < 4; ++k) {
            const int i = roster.adultIn(sector, ctx.span.start, rng);
            if (i >= 0)
                helpers.musicians.push_back(i);
        }
    }
    // All four generators fork their own named streams, so this order only sets the order in which
    // the tables are written.
    sundaysAndFeasts(ctx, roster, helpers);
    sectors(ctx, roster);
    ministries(ctx, roster);
    thanksgivings(ctx, roster);
}

} // namespace talwen::demo
