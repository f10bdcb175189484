/*
 * Builds the congregation's officers in memory: pastors, vicars and practicum students across the
 * span; elder and deacon terms council by council; board seats drawn from elder terms; and the
 * latest division of active officers into groups. buildOfficers runs these steps in a fixed order,
 * each on its own forked stream. The order matters: board and division read the terms that elders
 * produces, and elders may give a chosen member a photo index, which is why the congregation is
 * taken non-const. Nothing here touches the database; everything is returned in one Officers
 * value.
 */
#include "officers.h"

#include "data/keys.h"
#include "wordlists.h"

#include <algorithm>
#include <map>
#include <set>

namespace talwen::demo {

namespace {

// One given name from the men's or women's list, a second with probability 0.4, then a surname
// from a randomly picked ethnicity.
QString personName(Rng& rng, bool man) {
    const auto& eth = rng.pick(Words::ethnicities());
    QString name = rng.pick(man ? Words::menNames() : Words::womenNames());
    if (rng.chance(0.4))
        name += QLatin1Char(' ') + rng.pick(man ? Words::menNames() : Words::womenNames());
    return name + QLatin1Char(' ') + rng.pick(eth.surnames);
}

QString ktp(Rng& rng) {
    // A fixed prefix followed by two six-digit draws.
    return QStringLiteral("7171%1%2").arg(rng.range(100000, 999999)).arg(rng.range(100000, 999999));
}

QString decree(Rng& rng, const QDate& day) {
    // The month is written as a roman numeral; month() is 1..12, so the index is 0..11. Example: a
    // draw of 7 in March 2023 gives "007/SK/MS-ORNA/III/2023".
    static const char* roman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    return QStringLiteral("%1/SK/MS-ORNA/%2/%3")
        .arg(rng.range(10, 480), 3, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(roman[day.month() - 1]))
        .arg(day.year());
}

void addPastor(Officers& o, Rng& rng, const QString& position, const QString& status, const QDate& start,
               const QDate& end) {
    Pastor p;
    const bool man = rng.chance(0.7);
    p.name = personName(rng, man);
    // Birth days stop at 28 so every month gives a valid date; the pastor is 32 to 50 in the start
    // year.
    p.birth = QDate(start.year() - rng.range(32, 50), rng.range(1, 12), rng.range(1, 28));
    p.birthPlace = rng.pick(rng.pick(Words::ethnicities()).towns);
    p.nip = QStringLiteral("NIP-%1%2")
                .arg(p.birth.toString(QStringLiteral("yyyyMMdd")))
                .arg(rng.range(1, 99), 2, 10, QLatin1Char('0'));
    p.spouse = personName(rng, !man);
    for (int i = rng.range(0, 4); i > 0; --i)
        p.children << personName(rng, rng.chance(0.5));
    p.status = status;
    p.position = position;
    p.start = start;
    p.end = end;
    p.from = rng.pick(Words::otherChurches());
    // The decree in is dated 30 days before the start. A decree out, dated 30 days before the end,
    // exists only when the status is not "Aktif".
    p.decreeIn = decree(rng, start.addDays(-30));
    if (status != QLatin1String("Aktif")) {
        // An "Emeritus" pastor goes to the literal "EMERITUS"; any other ended status goes to
        // another church.
        p.to = status == QLatin1String("Emeritus") ? QStringLiteral("EMERITUS")
                                                   : rng.pick(Words::otherChurches());
        p.decreeOut = decree(rng, end.addDays(-30));
    }
    p.ktp = ktp(rng);
    p.photo = rng.below(kPortraits);
    o.pastors.push_back(p);
}

void pastorsVicarsStudents(Officers& o, Rng& rng, const Congregation& c, const Span& span) {
    const QDate today = span.today;
    const int families = static_cast<int>(c.families.size());
    // The presiding pastor serves through the whole span; the one before him left for another
    // congregation, and a retired pastor is still on the list.
    const QDate kmjStart = span.start.addYears(-rng.range(1, 3)).addDays(-rng.range(0, 200));
    addPastor(o, rng, QStringLiteral("KMJ"), QStringLiteral("Emeritus"), kmjStart.addYears(-14),
              kmjStart.addYears(-9));
    addPastor(o, rng, QStringLiteral("KMJ"), QStringLiteral("Mutasi"), kmjStart.addYears(-5),
              kmjStart.addDays(-1));
    addPastor(o, rng, QStringLiteral("KMJ"), QStringLiteral("Aktif"), kmjStart, kmjStart.addYears(5));
    // One assistant per 1500 families, clamped to 1..8, so 300 families give 1.
    const int assistants = std::clamp(families / 1500, 1, 8);
    for (int i = 0; i < assistants; ++i) {
        const QDate start = span.start.addYears(-rng.range(0, 4)).addDays(-rng.range(0, 300));
        addPastor(o, rng, QStringLiteral("PJ"), QStringLiteral("Aktif"), start, start.addYears(5));
    }
    // one assistant left during the span, another came
    const QDate middle = span.start.addDays(span.start.daysTo(today) / 2);
    addPastor(o, rng, QStringLiteral("PJ"), QStringLiteral("Mutasi"), span.start.addYears(-3), middle);
    addPastor(o, rng, QStringLiteral("PJ"), QStringLiteral("Aktif"), middle.addDays(14), middle.addYears(5));
    if (families >= 150)
        addPastor(o, rng, QStringLiteral("HONORER"), QStringLiteral("Aktif"),
                  span.start.addDays(-rng.range(30, 400)), today.addYears(1));

    // vicars serve two years: two now, the ones before them were ordained or moved on
    for (QDate start = today.addDays(-rng.range(60, 500)); start > span.start.addYears(-2);
         start = start.addYears(-2)) {
        for (int k = 0; k < 2; ++k) {
            Vicar v;
            v.name = personName(rng, rng.chance(0.55));
            v.birth = QDate(start.year() - rng.range(24, 30), rng.range(1, 12), rng.range(1, 28));
            v.birthPlace = rng.pick(rng.pick(Words::ethnicities()).towns);
            // The serial is the count of all vicars made so far plus one, not a count within the
            // year.
            v.niv = QStringLiteral("NIV-%1-%2")
                        .arg(start.year())
                        .arg(o.vicars.size() + 1, 3, 10, QLatin1Char('0'));
            v.start = start.addDays(k * 7);
            v.end = v.start.addYears(2);
            // A vicar whose two years ended before today is "Peneguhan" (70%) or "Mutasi"; an
            // active one is in year 2 once 365 days have passed.
            v.status = v.end < today
                           ? (rng.chance(0.7) ? QStringLiteral("Peneguhan") : QStringLiteral("Mutasi"))
                           : QStringLiteral("Aktif");
            v.term = v.status == QLatin1String("Aktif")
                         ? QStringLiteral("Tahun ke-%1").arg(v.start.daysTo(today) >= 365 ? 2 : 1)
                         : QStringLiteral("Tahun ke-2");
            v.from = QStringLiteral("SINODE ORNA");
            v.decreeIn = decree(rng, v.start.addDays(-20));
            if (v.status != QLatin1String("Aktif")) {
                v.to = rng.pick(Words::otherChurches());
                v.decreeOut = decree(rng, v.end.addDays(-20));
            }
            v.ktp = ktp(rng);
            v.photo = rng.below(kPortraits);
            o.vicars.push_back(v);
        }
    }

    // practicum students come in pairs for a semester, in February and August
    QDate semester(span.start.year() - 1, 2, 1);
    while (semester.addMonths(6) <= span.start)
        semester = semester.addMonths(6);
    for (; semester <= today; semester = semester.addMonths(6)) {
        for (int k = 0; k < 2; ++k) {
            Student s;
            s.name = personName(rng, rng.chance(0.5));
            s.birth = QDate(semester.year() - rng.range(21, 25), rng.range(1, 12), rng.range(1, 28));
            s.birthPlace = rng.pick(rng.pick(Words::ethnicities()).towns);
            s.campus = rng.pick(Words::campuses());
            s.nim = QStringLiteral("NIM-%1%2")
                        .arg(semester.year() % 100 - 3, 2, 10, QLatin1Char('0'))
                        .arg(rng.range(100000, 999999));
            s.start = semester.addDays(k * 3);
            // The semester ends the day before six months after its start, and it is "Selesai"
            // once that day has passed.
            s.end = s.start.addMonths(6).addDays(-1);
            s.status = s.end < today ? QStringLiteral("Selesai") : QStringLiteral("Aktif");
            s.letter = QStringLiteral("%1/PPL/%2/%3")
                           .arg(rng.range(1, 300), 3, 10, QLatin1Char('0'))
                           .arg(s.campus.section(QLatin1Char(' '), -1).left(3))
                           .arg(s.start.year());
            s.ktp = ktp(rng);
            s.photo = rng.below(kPortraits);
            o.students.push_back(s);
        }
    }
}

// The day each member stopped being available: death or moving away (invalid: still here).
std::vector<QDate> leavingDays(const Congregation& c) {
    // A default QDate is invalid, meaning still here. Outgoing moves are applied after deaths, so
    // a member with both ends up with the move date, and a later move overrides an earlier one.
    std::vector<QDate> left(c.members.size());
    for (std::size_t i = 0; i < c.members.size(); ++i) {
        if (c.members[i].life == QLatin1String("Meninggal"))
            left[i] = c.members[i].death;
    }
    for (const Move& mv : c.moves) {
        if (!mv.outgoing)
            continue;
        left[static_cast<std::size_t>(mv.main)] = mv.date;
        for (int f : mv.followers)
            left[static_cast<std::size_t>(f)] = mv.date;
    }
    return left;
}

void elders(Officers& o, Rng& rng, Congregation& c, const Span& span) {
    const QDate today = span.today;
    // Councils serve five years from April; the demo keeps the council of the span's first
    // day, the ones after it, and the one before it as history.
    auto periodStart = [](const QDate& d) {
        // Council periods begin on 1 April of years whose remainder mod 5 is 2. The double modulo
        // keeps the offset non-negative, and dates before 1 April belong to the previous period.
        // Example: 2023-03-15 gives 2022-04-01, while 2022-03-01 gives 2017-04-01.
        int y = d.year() - ((d.year() - 2) % 5 + 5) % 5;
        if (d < QDate(y, 4, 1))
            y -= 5;
        return QDate(y, 4, 1);
    };
    const int families = static_cast<int>(c.families.size());
    // At least 12 officers per council, otherwise one per 8 families; 300 families give 37.
    const int perPeriod = std::max(12, families / 8);
    const std::vector<QDate> left = leavingDays(c);
    std::vector<int> previous;
    // The first council is the one before span.start's, and the loop runs through the one that
    // starts on or before today.
    for (QDate ps = periodStart(span.start).addYears(-5); ps <= today; ps = ps.addYears(5)) {
        const QDate pe = ps.addYears(5).addDays(-1);
        const QString periode = QStringLiteral("%1-%2").arg(ps.year()).arg(pe.year());
        std::vector<int> candidates;
        for (int i = 0; i < static_cast<int>(c.members.size()); ++i) {
            const Member& m = c.members[static_cast<std::size_t>(i)];
            // A candidate belongs to a family and was confirmed and entered before the council
            // starts. Their age, counted as the difference in years, is 28..68, and they do not
            // leave within 180 days of the start.
            if (m.family < 0 || !m.confirmation.isValid() || m.confirmation >= ps || m.entered >= ps)
                continue;
            const int age = ps.year() - m.birth.year();
            if (age < 28 || age > 68)
                continue;
            const QDate gone = left[static_cast<std::size_t>(i)];
            if (gone.isValid() && gone < ps.addDays(180))
                continue;
            candidates.push_back(i);
        }
        rng.shuffle(candidates);
        // some of the last council are chosen again
        const std::set<int> available(candidates.begin(), candidates.end());
        std::set<int> again;
        for (int i : previous) {
            if (rng.chance(0.5) && available.count(i))
                again.insert(i);
        }
        std::stable_partition(candidates.begin(), candidates.end(),
                              [&again](int i) { return again.count(i) > 0; });
        std::map<int, int> perSector;
        // In the first pass, each sector may supply at most perPeriod/10 + 1 officers (4 for 37).
        // The second pass fills any remaining places without that cap, and taken stops anyone
        // being chosen twice.
        const int quota = perPeriod / 10 + 1;
        std::vector<int> chosen;
        std::set<int> taken;
        for (int pass = 0; pass < 2 && static_cast<int>(chosen.size()) < perPeriod; ++pass) {
            for (int i : candidates) {
                if (static_cast<int>(chosen.size()) >= perPeriod)
                    break;
                if (taken.count(i))
                    continue;
                const int sector =
                    c.families[static_cast<std::size_t>(c.members[static_cast<std::size_t>(i)].family)]
                        .sector;
                if (pass == 0 && perSector[sector] >= quota)
                    continue;
                ++perSector[sector];
                chosen.push_back(i);
                taken.insert(i);
            }
        }
        for (int i : chosen) {
            ElderTerm t;
            t.member = i;
            t.office = rng.chance(0.55) ? QStringLiteral("Pnt") : QStringLiteral("Dkn");
            t.council = periode;
            t.start = ps;
            t.end = pe;
            const QDate gone = left[static_cast<std::size_t>(i)];
            // Leaving before the council ends cuts the term short with a matching reason. In a
            // council still running, 3% end early with a random reason; past councils end
            // normally. A term with no reason stays "Aktif".
            if (gone.isValid() && gone <= pe) {
                t.end = gone;
                t.reason = c.members[static_cast<std::size_t>(i)].life == QLatin1String("Meninggal")
                               ? QStringLiteral("Meninggal dunia")
                               : QStringLiteral("Pindah ke jemaat lain (attestasi)");
            } else if (pe >= today && rng.chance(0.03)) {
                t.end = rng.date(ps.addYears(1), today);
                t.reason = rng.pick(Words::endReasons());
            } else if (pe < today) {
                t.reason = QStringLiteral("Masa jabatan berakhir");
            }
            t.status = t.reason.isEmpty() ? QStringLiteral("Aktif") : QStringLiteral("Selesai");
            // periode uses the term's own years, so a term cut short can differ from the council
            // string.
            t.periode = QStringLiteral("%1-%2").arg(t.start.year()).arg(t.end.year());
            o.terms.push_back(t);
        }
        previous = chosen;
    }
    // numbered in the order they were entered: council by council
    std::stable_sort(o.terms.begin(), o.terms.end(),
                     [](const ElderTerm& a, const ElderTerm& b) { return a.start < b.start; });
    const int counterStart = 10000;
    for (int k = 0; k < static_cast<int>(o.terms.size()); ++k) {
        ElderTerm& t = o.terms[static_cast<std::size_t>(k)];
        t.nimp = Keys::elderTerm(c.members[static_cast<std::size_t>(t.member)].sex).format(counterStart + k);
        // most elders have their own photo, which the term copies
        Member& m = c.members[static_cast<std::size_t>(t.member)];
        // A chosen member without a photo gets one with probability 0.6, and this changes the
        // congregation itself.
        if (m.photo < 0 && rng.chance(0.6))
            m.photo = rng.below(kPortraits);
    }
}

// Only "Pnt" terms that lasted more than a year qualify. Per council they are shuffled, and the
// first ones take the ten positions in list order.
void board(Officers& o, Rng& rng, const Span& span) {
    static const QStringList positions{"Ketua I",        "Ketua II",        "Ketua III",    "Ketua IV",
                                       "Ketua V",        "Sekretaris Umum", "Sekretaris I", "Sekretaris II",
                                       "Bendahara Umum", "Bendahara I"};
    std::map<QString, std::vector<int>> byPeriod;
    for (int k = 0; k < static_cast<int>(o.terms.size()); ++k) {
        const ElderTerm& t = o.terms[static_cast<std::size_t>(k)];
        // board members are elders who began the council's term
        if (t.office == QLatin1String("Pnt") && t.end > t.start.addYears(1))
            byPeriod[t.council].push_back(k);
    }
    for (auto& [council, terms] : byPeriod) {
        rng.shuffle(terms);
        for (int p = 0; p < positions.size() && p < static_cast<int>(terms.size()); ++p) {
            const ElderTerm& t = o.terms[static_cast<std::size_t>(terms[static_cast<std::size_t>(p)])];
            BoardSeat s;
            s.term = terms[static_cast<std::size_t>(p)];
            s.position = positions[p];
            // A seat starts 10 to 40 days into the council and ends on its last day, or earlier
            // when the term ended sooner.
            s.start = t.start.addDays(rng.range(10, 40));
            s.end = t.start.addYears(5).addDays(-1);
            if (t.status == QLatin1String("Selesai") && t.end < s.end)
                s.end = t.end;
            s.periode = QStringLiteral("%1-%2").arg(s.start.year()).arg(s.end.year());
            // A seat is "Selesai" when it ended before today or its term is "Selesai"; otherwise
            // it is "Aktif".
            s.status = s.end < span.today || t.status == QLatin1String("Selesai") ? QStringLiteral("Selesai")
                                                                                  : QStringLiteral("Aktif");
            o.seats.push_back(s);
        }
    }
}

// The last random division of the active elders and deacons into groups, as the elder-group
// window deals them: shuffled elders first, then shuffled deacons, each from group 1 on.
void division(Officers& o, Rng& rng, const Span& span) {
    std::vector<int> pnt, dkn;
    for (int k = 0; k < static_cast<int>(o.terms.size()); ++k) {
        const ElderTerm& t = o.terms[static_cast<std::size_t>(k)];
        // Only terms that are still "Aktif" are divided.
        if (t.status != QLatin1String("Aktif"))
            continue;
        (t.office == QLatin1String("Pnt") ? pnt : dkn).push_back(k);
    }
    // One group per six active officers, clamped to 2..12; 37 officers give 6 groups.
    o.groups = std::clamp(static_cast<int>(pnt.size() + dkn.size()) / 6, 2, 12);
    rng.shuffle(pnt);
    rng.shuffle(dkn);
    // Each list is dealt round-robin starting again at group 1, so deacons restart from group 1
    // after the elders.
    for (const auto* list : {&pnt, &dkn}) {
        for (int i = 0; i < static_cast<int>(list->size()); ++i)
            o.division.emplace_back((*list)[static_cast<std::size_t>(i)], i % o.groups + 1);
    }
    // The division is dated 10 to 120 days before today.
    o.divisionDay = span.today.addDays(-rng.range(10, 120));
}

} // namespace

Officers buildOfficers(Rng rng, Congregation& c, const Span& span) {
    Officers o;
    // Each step gets its own fork of the stream. Elders must run before board and division,
    // because both read o.terms.
    Rng ministers = rng.fork("ministers");
    pastorsVicarsStudents(o, ministers, c, span);
    Rng council = rng.fork("council");
    elders(o, council, c, span);
    Rng seats = rng.fork("board");
    board(o, seats, span);
    Rng groups = rng.fork("groups");
    division(o, groups, span);
    return o;
}

} // namespace talwen::demo
