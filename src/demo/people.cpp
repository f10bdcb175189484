/*
 * Builds a fictional congregation of families and members, then numbers them. buildCongregation
 * creates each family's household through FamilyMaker, lets lifeEvents add deaths and moves into
 * or out of the church, fills in personal details with describe, and then assigns wedding places,
 * photos and ministry groups. Each of these stages draws from its own named fork of the generator.
 * Members, families and moves refer to each other by index into c.members and c.families. number()
 * reorders the families and remaps those indexes, so it runs last.
 */
#include "congregation.h"
#include "data/keys.h"
#include "wordlists.h"

#include <algorithm>
#include <numeric>

namespace talwen::demo {

// The order of the tests decides the result. A single member of 40 gets GP from the second single
// test, while a single member of 50 reaches the test for 36 to 59 and gets PKP or PKB. A married
// member of 30 gets PKP or PKB, and anyone aged 60 or over gets PKLU whatever their status. A
// member of 30 whose status is neither BELUM nor SUDAH, or whose sex is neither of the two values,
// gets an empty string.
QString ministryFor(int age, const QString& married, const QString& sex) {
    const bool single = married == QLatin1String("BELUM");
    auto bySex = [&sex]() -> QString {
        if (sex == QLatin1String("Wanita"))
            return QStringLiteral("PKP");
        if (sex == QLatin1String("Pria"))
            return QStringLiteral("PKB");
        return {};
    };
    if (age <= 12)
        return QStringLiteral("PA");
    if (age <= 17)
        return QStringLiteral("PT");
    if (age <= 35 && single)
        return QStringLiteral("GP");
    if (age >= 36 && age <= 45 && single)
        return QStringLiteral("GP");
    if (age >= 36 && age <= 59)
        return bySex();
    if (age <= 35 && married == QLatin1String("SUDAH"))
        return bySex();
    if (age >= 60)
        return QStringLiteral("PKLU");
    return {};
}

// Any role not listed here gives an empty string, including Kepala Keluarga, Cucu and Lainnya.
// lifeEvents reads that as a member who cannot be recorded as following the head in a move.
QString relationToHead(const Member& follower) {
    const QString& k = follower.stsKel;
    if (k == QLatin1String("Istri") || k == QLatin1String("Suami") || k == QLatin1String("Anak") ||
        k == QLatin1String("Kakak") || k == QLatin1String("Adik") || k == QLatin1String("Keponakan"))
        return k;
    if (k == QLatin1String("Orang Tua"))
        return follower.sex == QLatin1String("Pria") ? QStringLiteral("Ayah") : QStringLiteral("Ibu");
    return {};
}

QDate sundayFrom(const QDate& day) {
    // dayOfWeek counts from 1 for Monday to 7 for Sunday. So a Sunday adds (7-7)%7 = 0 days, and a
    // Wednesday adds 7-3 = 4 days, which lands on the next Sunday.
    return day.addDays((7 - day.dayOfWeek()) % 7);
}

QString ddmmyyyy(const QDate& day) {
    return Keys::ddmmyyyy(day);
}

namespace {

const QString kPria = QStringLiteral("Pria");
const QString kWanita = QStringLiteral("Wanita");

// Makes one family per call to make(). m_familyIndex, m_eth, m_surname and m_registered hold the
// state of the current family; make() sets them and the private helpers read them, so the helpers
// are only meaningful during make(). m_dropped carries members who were left off the card until
// finishFamily detaches them.
class FamilyMaker {
public:
    FamilyMaker(Rng& rng, const Span& span, Congregation& c)
        : m_rng(rng)
        , m_span(span)
        , m_today(span.today)
        , m_c(c) {}

    void make(int sector, int showcase) {
        Family f;
        f.sector = sector;
        f.showcase = showcase >= 0;
        f.origin = m_rng.pick(Words::otherChurches());
        // The family is pushed before any member is added, so add() can attach each member to it
        // through m_familyIndex.
        m_familyIndex = static_cast<int>(m_c.families.size());
        m_c.families.push_back(f);
        m_eth = &pickEthnicity();
        m_surname = m_rng.pick(m_eth->surnames);
        // cards made over the last ten years, and long enough before the span that the council
        // serving at its start can be chosen from members
        m_registered =
            m_rng.date(std::min(m_today.addYears(-10), m_span.start.addYears(-8)), m_today.addDays(-7));

        // The eight weights add up to 100, so each one is a percent; for example, a plain couple
        // with children is shape 0 in 57 of 100 families. Showcase 100 selects showcaseFamily, and
        // any other non-negative showcase falls to the default branch, showcaseElders.
        switch (showcase >= 0 ? showcase : m_rng.weighted({57, 9, 11, 7, 5, 5, 3, 3})) {
        case 0:
            coupleWithChildren(27, 58, false, false);
            break;
        case 1:
            coupleWithChildren(30, 58, true, false);
            break;
        case 2:
            elderlyCouple();
            break;
        case 3:
            singleMother();
            break;
        case 4:
            youngSingle();
            break;
        case 5:
            youngCouple();
            break;
        case 6:
            widower();
            break;
        case 7:
            coupleWithChildren(30, 55, false, true);
            break;
        case 100:
            showcaseFamily();
            break;
        default:
            showcaseElders();
            break;
        }
        finishFamily();
    }

private:
    const Words::Ethnicity& pickEthnicity() {
        const auto& all = Words::ethnicities();
        std::vector<int> weights;
        for (const auto& e : all)
            weights.push_back(e.weight);
        // Each ethnicity is drawn in proportion to its weight field.
        return all[static_cast<std::size_t>(m_rng.weighted(weights))];
    }

    Family& family() { return m_c.families[static_cast<std::size_t>(m_familyIndex)]; }
    // add() pushes onto m_c.members, which can reallocate. A reference from member() may therefore
    // go stale after any add(), which is why callers look members up again after each add instead
    // of holding a reference.
    Member& member(int i) { return m_c.members[static_cast<std::size_t>(i)]; }

    // A birthday in the given year, at least a month before today.
    QDate birthIn(int year) {
        const QDate first(year, 1, 1);
        const QDate last = std::min(QDate(year, 12, 31), m_today.addDays(-30));
        // Age is counted by calendar year only. If the year is the current year and today falls in
        // January, last comes before first, and the birthday becomes January 1 even when that is
        // less than a month ago.
        return m_rng.date(first, std::max(first, last));
    }
    QDate birthForAge(int age) { return birthIn(m_today.year() - age); }

    int add(const QString& sex, const QDate& birth, const QString& stsKel, const QString& last,
            const Words::Ethnicity& eth) {
        Member m;
        m.family = m_familyIndex;
        m.sex = sex;
        m.birth = birth;
        m.stsKel = stsKel;
        m.first = m_rng.pick(sex == kPria ? Words::menNames() : Words::womenNames());
        if (m_rng.chance(0.55)) {
            m.middle = m_rng.pick(sex == kPria ? Words::menNames() : Words::womenNames());
            if (m.middle == m.first)
                m.middle.clear();
        }
        m.last = last;
        m.suku = eth.suku;
        // the young were mostly born here, their elders mostly where the family comes from
        const double bornHere = m_today.year() - birth.year() < 25 ? 0.8 : 0.35;
        // With bornHere at 0.8, a young member is born in the local town four times in five;
        // otherwise the birthplace is one of the ethnicity's own towns.
        m.birthPlace = m_rng.chance(bornHere) ? Words::town() : m_rng.pick(eth.towns);
        const int index = static_cast<int>(m_c.members.size());
        m_c.members.push_back(m);
        family().members.push_back(index);
        return index;
    }

    // When the 40% branch is taken, the weighted draw can still land on the family's own
    // ethnicity.
    const Words::Ethnicity& spouseEthnicity() { return m_rng.chance(0.6) ? *m_eth : pickEthnicity(); }

    // A married couple; returns {husband, wife}. The wedding lies between the wife's 20th and
    // 30th year and before the day given.
    std::pair<int, int> couple(int husbandAge, int wifeAge, const QString& husbandRole,
                               const QString& wifeRole, const QDate& latestWedding) {
        const int h = add(kPria, birthForAge(husbandAge), husbandRole, m_surname, *m_eth);
        const Words::Ethnicity& wifeEth = spouseEthnicity();
        const int w = add(kWanita, birthForAge(wifeAge), wifeRole, m_rng.pick(wifeEth.surnames), wifeEth);
        member(h).spouse = w;
        member(w).spouse = h;
        const QDate wifeBirth = member(w).birth;
        // The earliest wedding day is the later of the wife's 20th birthday and the husband's
        // 22nd. For example, with a husband of 27 and a wife of 21 today, earliest is about a year
        // ago and latest is today, so the wedding falls within the last year and is then held to
        // at least ten days ago.
        QDate earliest = std::max(wifeBirth.addYears(20), member(h).birth.addYears(22));
        QDate latest = std::min(wifeBirth.addYears(30), latestWedding);
        // When the two bounds cross, for example when latestWedding comes before the wife turns
        // 20, the window shrinks to its earliest day.
        if (latest < earliest)
            latest = earliest;
        QDate wedding = m_rng.date(earliest, latest);
        if (wedding > m_today.addDays(-10))
            wedding = m_today.addDays(-10);
        member(h).marriage = wedding;
        member(w).marriage = wedding;
        return {h, w};
    }

    // Children of a couple (or of a mother alone) born after the wedding, while the mother is
    // between 20 and 42; children of 30 and over have left home and are not listed.
    void children(int father, int mother, const QDate& from, int count,
                  const QString& role = QStringLiteral("Anak")) {
        const QDate motherBirth = member(mother).birth;
        // The first child is born 280 to 700 days after the wedding, but not before the mother
        // turns 20. Each later child follows 450 to 1500 days after the one before.
        QDate next = std::max(from.addDays(m_rng.range(280, 700)), motherBirth.addYears(20));
        for (int i = 0; i < count; ++i) {
            if (next > m_today.addDays(-30) || next > motherBirth.addYears(42))
                break;
            const QString sex = m_rng.chance(0.5) ? kPria : kWanita;
            // A child aged 30 or more by year is skipped but still advances next, so count is the
            // number of births tried, not the number of members added. A father below 0 gives the
            // child the family surname.
            if (m_today.year() - next.year() < 30) {
                const int child = add(sex, next, role, father >= 0 ? member(father).last : m_surname, *m_eth);
                member(child).father = father;
                member(child).mother = mother;
            }
            next = next.addDays(m_rng.range(450, 1500));
        }
    }

    void coupleWithChildren(int lo, int hi, bool withParent, bool withOther) {
        const int age = m_rng.range(lo, hi);
        // The wife is between two years older and six years younger than the husband, but never
        // under 21.
        const auto [h, w] = couple(age, std::max(21, age - m_rng.range(-2, 6)),
                                   QStringLiteral("Kepala Keluarga"), QStringLiteral("Istri"), m_today);
        const int extra = (withParent ? 1 : 0) + (withOther ? 1 : 0);
        // The weights are for 0 to 4 children. The cap of 4 minus the extra members keeps the
        // household at six people at most.
        children(h, w, member(h).marriage, std::min(4 - extra, m_rng.weighted({3, 10, 32, 35, 20})));
        if (withParent) {
            const bool hisMother = m_rng.chance(0.7);
            const int parent =
                add(hisMother ? kWanita : kPria, birthForAge(std::min(92, age + m_rng.range(24, 32))),
                    QStringLiteral("Orang Tua"), hisMother ? m_rng.pick(m_eth->surnames) : m_surname, *m_eth);
            // The parent is given a wedding date although no spouse is linked. Later steps read
            // that date as married, both for the ministry group and for the wedding-place pass.
            member(parent).marriage = member(parent).birth.addYears(m_rng.range(21, 28));
        }
        if (withOther) {
            const bool nephew = m_rng.chance(0.5);
            add(m_rng.chance(0.5) ? kPria : kWanita,
                birthForAge(m_rng.range(nephew ? 8 : 19, nephew ? 22 : 50)),
                nephew ? QStringLiteral("Keponakan") : QStringLiteral("Lainnya"), m_rng.pick(m_eth->surnames),
                *m_eth);
        }
    }

    void elderlyCouple() {
        const int age = m_rng.range(60, 84);
        const auto [h, w] = couple(age, std::max(55, age - m_rng.range(0, 6)),
                                   QStringLiteral("Kepala Keluarga"), QStringLiteral("Istri"), m_today);
        // The weights give 25% for the couple living alone, 40% for one unmarried child aged 22 to
        // 29, and 35% for one or two grandchildren. The grandchildren are linked to no parents.
        const int stay = m_rng.weighted({25, 40, 35});
        if (stay == 1) {
            // an unmarried child still at home
            const int child = add(m_rng.chance(0.5) ? kPria : kWanita, birthForAge(m_rng.range(22, 29)),
                                  QStringLiteral("Anak"), m_surname, *m_eth);
            member(child).father = h;
            member(child).mother = w;
        } else if (stay == 2) {
            for (int i = m_rng.range(1, 2); i > 0; --i)
                add(m_rng.chance(0.5) ? kPria : kWanita, birthForAge(m_rng.range(4, 17)),
                    QStringLiteral("Cucu"), m_surname, *m_eth);
        }
    }

    void singleMother() {
        const int age = m_rng.range(34, 68);
        // Here the wife is the head and the husband takes the role Suami. The wedding lies at
        // least three years back.
        const auto [h, w] = couple(age + m_rng.range(0, 5), age, QStringLiteral("Suami"),
                                   QStringLiteral("Kepala Keluarga"), m_today.addYears(-3));
        children(h, w, member(h).marriage, m_rng.range(1, 4));
        // the husband has died; his row stays in the family with its date of death
        Member& husband = member(h);
        // If no child was added, back() is the wife herself, so her birth becomes the lower bound.
        // The max with nine years ago usually decides the start of the window instead.
        const QDate lastChild = member(family().members.back()).birth;
        husband.life = QStringLiteral("Meninggal");
        husband.death = m_rng.date(std::max(lastChild, m_today.addYears(-9)), m_today.addDays(-20));
        husband.deathPlace = m_rng.pick(Words::hospitals());
        // A husband is only dropped when at least one child is on the card. He stays in c.members,
        // and finishFamily sets his family to -1.
        if (family().members.size() > 2 && m_rng.chance(0.5)) {
            // or he was never entered: the card lists the mother and her children only
            family().members.erase(std::find(family().members.begin(), family().members.end(), h));
            member(w).spouse = -1;
            m_dropped.push_back(h);
        }
    }

    void youngSingle() {
        const QString sex = m_rng.chance(0.5) ? kPria : kWanita;
        const int age = m_rng.range(21, 34);
        add(sex, birthForAge(age), QStringLiteral("Kepala Keluarga"), m_surname, *m_eth);
        // The weights give 45% for a younger sibling of at least 14, 35% for an older sibling, and
        // 20% for a nephew or niece aged 6 to 16 with another surname from the ethnicity.
        const int kind = m_rng.weighted({45, 35, 20});
        if (kind == 0)
            add(m_rng.chance(0.5) ? kPria : kWanita, birthForAge(std::max(14, age - m_rng.range(2, 8))),
                QStringLiteral("Adik"), m_surname, *m_eth);
        else if (kind == 1)
            add(m_rng.chance(0.5) ? kPria : kWanita, birthForAge(age + m_rng.range(1, 6)),
                QStringLiteral("Kakak"), m_surname, *m_eth);
        else
            add(m_rng.chance(0.5) ? kPria : kWanita, birthForAge(m_rng.range(6, 16)),
                QStringLiteral("Keponakan"), m_rng.pick(m_eth->surnames), *m_eth);
    }

    void youngCouple() {
        const int age = m_rng.range(25, 34);
        const int wifeAge = std::max(22, age - m_rng.range(0, 4));
        // married within the last three years
        const int h = add(kPria, birthForAge(age), QStringLiteral("Kepala Keluarga"), m_surname, *m_eth);
        const Words::Ethnicity& wifeEth = spouseEthnicity();
        const int w = add(kWanita, birthForAge(wifeAge), QStringLiteral("Istri"),
                          m_rng.pick(wifeEth.surnames), wifeEth);
        member(h).spouse = w;
        member(w).spouse = h;
        // This couple bypasses couple(), so the wedding is not tied to the wife's 20 to 30 window.
        // It lies between three years ago and 20 days ago.
        const QDate wedding = m_rng.date(m_today.addYears(-3), m_today.addDays(-20));
        member(h).marriage = wedding;
        member(w).marriage = wedding;
        // The card is moved to 7 to 90 days after the wedding, but no later than yesterday.
        m_registered = std::min(m_today.addDays(-1), wedding.addDays(m_rng.range(7, 90)));
        children(h, w, wedding, m_rng.range(0, 1));
    }

    void widower() {
        const int age = m_rng.range(62, 85);
        const auto [h, w] = couple(age, age - m_rng.range(0, 5), QStringLiteral("Kepala Keluarga"),
                                   QStringLiteral("Istri"), m_today);
        Member& wife = member(w);
        wife.life = QStringLiteral("Meninggal");
        wife.death = m_rng.date(m_today.addYears(-8), m_today.addDays(-20));
        wife.deathPlace = m_rng.pick(Words::hospitals());
        // In 60% of cases an adult child aged 24 to 29 lives at home; otherwise a grandchild aged
        // 10 to 20 with no linked parents does.
        if (m_rng.chance(0.6)) {
            const int child = add(m_rng.chance(0.5) ? kPria : kWanita, birthForAge(m_rng.range(24, 29)),
                                  QStringLiteral("Anak"), m_surname, *m_eth);
            member(child).father = h;
            member(child).mother = w;
        } else {
            add(m_rng.chance(0.5) ? kPria : kWanita, birthForAge(m_rng.range(10, 20)), QStringLiteral("Cucu"),
                m_surname, *m_eth);
        }
    }

    // Father 42 (PKB), mother 39 (PKP), children of 19 (GP), 15 (PT) and 9 (PA).
    void showcaseFamily() {
        const auto [h, w] =
            couple(42, 39, QStringLiteral("Kepala Keluarga"), QStringLiteral("Istri"), m_today);
        // The wedding from couple() is replaced with the wife's 19th birthday. That puts it before
        // the eldest child's birth, since the mother is 39 and the child 19 by year.
        const QDate wedding = member(w).birth.addYears(19);
        member(h).marriage = wedding;
        member(w).marriage = wedding;
        for (int age : {19, 15, 9}) {
            const int child =
                add(age == 15 ? kWanita : kPria, birthForAge(age), QStringLiteral("Anak"), m_surname, *m_eth);
            member(child).father = h;
            member(child).mother = w;
        }
    }

    // An elderly couple (PKLU) with a grandchild.
    void showcaseElders() {
        couple(68, 64, QStringLiteral("Kepala Keluarga"), QStringLiteral("Istri"), m_today);
        add(kWanita, birthForAge(11), QStringLiteral("Cucu"), m_surname, *m_eth);
    }

    void finishFamily() {
        Family& f = family();
        // the family card is made once the household exists
        QDate formed = m_registered;
        for (int i : f.members) {
            const Member& m = member(i);
            if (m.marriage.isValid() &&
                (m.stsKel == QLatin1String("Kepala Keluarga") || m.stsKel == QLatin1String("Istri")))
                formed = std::max(formed, m.marriage);
        }
        f.registered = std::min(formed, m_today.addDays(-1));
        f.head = -1;
        // Every shape adds exactly one Kepala Keluarga, so f.head is always set here. If two heads
        // were added, the last one would win.
        for (int i : f.members) {
            if (member(i).stsKel == QLatin1String("Kepala Keluarga"))
                f.head = i;
        }
        const Member& head = member(f.head);
        if (head.sex == kPria)
            f.title = head.marriage.isValid() ? QStringLiteral("BPK") : QStringLiteral("SDR");
        else
            f.title = head.marriage.isValid() ? QStringLiteral("IBU") : QStringLiteral("SDRi");
        // The ranges 1 to 9 and 1 to 6 keep RT and RW single digits after the fixed 0. sector runs
        // from 1 to 10 and indexes neighbourhoods at sector - 1.
        f.address = QStringLiteral("%1 No. %2, RT 0%3/RW 0%4, %5, %6")
                        .arg(m_rng.pick(Words::streets()))
                        .arg(m_rng.range(1, 140))
                        .arg(m_rng.range(1, 9))
                        .arg(m_rng.range(1, 6))
                        .arg(Words::neighbourhoods()[f.sector - 1], Words::town());
        for (int i : f.members) {
            Member& m = member(i);
            // a child born after the card was made is entered a few weeks after the birth
            m.entered = m.birth > f.registered ? std::min(m_today, m.birth.addDays(m_rng.range(14, 60)))
                                               : f.registered;
        }
        // the dead husband of a widow who was never entered
        for (int i : m_dropped)
            member(i).family = -1;
        m_dropped.clear();
    }

    Rng& m_rng;
    Span m_span;
    QDate m_today;
    Congregation& m_c;
    int m_familyIndex = -1;
    const Words::Ethnicity* m_eth = nullptr;
    QString m_surname;
    QDate m_registered;
    std::vector<int> m_dropped;
};

// Education, work, papers and the church's milestones of one member, by age.
void describe(Member& m, const QString& origin, Rng& rng, const Span& span) {
    const QDate today = span.today;
    // Age here is by calendar year, like everywhere else in this code, so bands such as 13 to 15
    // can be off by one against exact birthdays.
    const int age = m.ageIn(today.year());
    if (age < 6)
        m.education = QStringLiteral("NON");
    else if (age <= 12)
        m.education = QStringLiteral("SD");
    else if (age <= 15)
        m.education = QStringLiteral("SMP");
    else if (age <= 18)
        m.education = QStringLiteral("SMA");
    else {
        static const QStringList levels{"SD", "SMP", "SMA", "DIPLOMA", "S1", "S2", "S3"};
        const bool elderly = age >= 60;
        // Members aged 60 and over give S3 a weight of 0, so they never hold a doctorate.
        m.education = levels[rng.weighted(elderly ? std::vector<int>{15, 15, 40, 10, 17, 3, 0}
                                                  : std::vector<int>{3, 5, 35, 12, 35, 8, 2})];
    }
    static const QStringList higher{"DIPLOMA", "S1", "S2", "S3"};
    // A diploma gets a major but no title; S1, S2 and S3 each get a title of their own kind.
    if (higher.contains(m.education)) {
        m.major = rng.pick(Words::majors());
        if (m.education == QLatin1String("S1"))
            m.title = rng.pick(Words::bachelorTitles());
        else if (m.education == QLatin1String("S2"))
            m.title = rng.pick(Words::masterTitles());
        else if (m.education == QLatin1String("S3"))
            m.title = QStringLiteral("Dr.");
    }
    if (age < 6)
        m.job.clear();
    else if (age <= 18)
        m.job = QStringLiteral("Pelajar");
    else if (age <= 23 && rng.chance(0.6))
        m.job = QStringLiteral("Mahasiswa");
    else if (age >= 60 && rng.chance(0.6))
        m.job = QStringLiteral("Pensiunan");
    else if (m.sex == kWanita && m.marriage.isValid() && rng.chance(0.3))
        m.job = QStringLiteral("Ibu Rumah Tangga");
    else
        m.job = rng.pick(Words::occupations());

    // The chance is drawn before the age test, so every member uses up one draw here. Swapping the
    // two operands would change every value drawn after it.
    if (rng.chance(0.01) && age >= 18)
        m.citizenship = QStringLiteral("WNA");
    m.idCard = QStringLiteral("KTP");
    if (age >= 17) {
        if (m.citizenship == QLatin1String("WNA"))
            m.idCard = QStringLiteral("PASSPORT");
        else if (rng.chance(0.06))
            m.idCard = QStringLiteral("SIM");
    }
    if (m.idCard == QLatin1String("PASSPORT"))
        m.idNumber = QStringLiteral("C%1").arg(rng.range(1000000, 9999999));
    else if (m.idCard == QLatin1String("SIM"))
        m.idNumber = QStringLiteral("%1%2").arg(rng.range(100000, 999999)).arg(rng.range(100000, 999999));
    else if (age >= 17) {
        // region, birth date (women add 40 to the day), serial
        const int day = m.birth.day() + (m.sex == kWanita ? 40 : 0);
        // The number has 16 digits: 7171, two random digits, the day, the month and two-digit
        // year, and a four-digit serial. For example, a woman born on 5 March 1990 gets day 45,
        // then 0390. Members under 17 with a KTP get no number.
        m.idNumber = QStringLiteral("7171%1%2%3%4")
                         .arg(rng.range(10, 99))
                         .arg(day, 2, 10, QLatin1Char('0'))
                         .arg(m.birth.toString(QStringLiteral("MMyy")))
                         .arg(rng.range(1, 9999), 4, 10, QLatin1Char('0'));
    }
    if (age >= 15)
        m.phone = QStringLiteral("08%1%2").arg(rng.range(11, 59)).arg(rng.range(10000000, 99999999));
    if (age >= 15 && age <= 65 && rng.chance(0.55))
        m.email = QStringLiteral("%1.%2%3@%4")
                      .arg(m.first.toLower(), m.last.toLower().remove(QLatin1Char('\'')))
                      .arg(rng.chance(0.5) ? QString::number(m.birth.year() % 100) : QString())
                      .arg(rng.pick(Words::emailDomains()));
    static const QStringList bloods{"O", "A", "B", "AB"};
    m.blood = bloods[rng.weighted({40, 25, 28, 7})];
    if (age >= 15 && rng.chance(0.45))
        m.language = rng.chance(0.85) ? QStringLiteral("Inggris")
                                      : rng.pick(QStringList{"Belanda", "Mandarin", "Jepang"});
    if (age >= 12 && rng.chance(0.3))
        m.skill = rng.pick(Words::skills());

    // Baptism in the first year of life, on a Sunday. A member already entered then was
    // baptised here, everyone else in the church they came from. A child born into a member
    // family is entered first and baptised after that.
    QDate baptism = sundayFrom(m.birth.addDays(rng.range(30, 330)));
    // Here newborn means entered within 60 days after birth, which is how finishFamily enters
    // children born after the card was made.
    const bool newborn = m.entered > m.birth && m.birth.daysTo(m.entered) <= 60;
    if (newborn && baptism < m.entered.addDays(7))
        baptism = sundayFrom(m.entered.addDays(7 + rng.range(0, 60)));
    // A baptism that would fall after today, or on or after the death, is not recorded. Without a
    // baptism there is no confirmation either.
    if (baptism <= today && (!m.death.isValid() || baptism < m.death)) {
        m.baptism = baptism;
        // A member baptised on or after their entry day was baptised here; anyone baptised earlier
        // was baptised in their family's origin church.
        m.baptismPlace = baptism >= m.entered ? kBaptismPlace : origin;
    }
    // Confirmation at sixteen to eighteen.
    const QDate confirmation = sundayFrom(m.birth.addYears(16).addDays(rng.range(0, 700)));
    if (m.baptism.isValid() && confirmation <= today && (!m.death.isValid() || confirmation < m.death)) {
        m.confirmation = confirmation;
        m.confirmationPlace = confirmation >= m.entered ? kChurchName : origin;
    }
}

// Some of the old die, a few families and single young people move away, and some of the
// families registered within the span came in by attestation from another congregation.
void lifeEvents(Congregation& c, Rng& rng, const Span& span) {
    const QDate today = span.today;
    // years is never below 1, so a span shorter than a year still scales the move chances as if it
    // were one year.
    const double years = std::max(1.0, static_cast<double>(span.start.daysTo(today)) / 365.0);
    for (Member& m : c.members) {
        if (m.family < 0 || !m.living() || c.families[static_cast<std::size_t>(m.family)].showcase)
            continue;
        const int age = m.ageIn(today.year());
        // This is a single draw per member over the whole period, not a yearly rate. For example,
        // a member aged 82 dies with probability 0.10.
        const double p = age >= 80 ? 0.10 : age >= 70 ? 0.05 : age >= 60 ? 0.02 : age >= 50 ? 0.006 : 0.0008;
        if (!rng.chance(p))
            continue;
        // A death falls no earlier than 30 days after entry, eight years ago or the first
        // birthday, whichever is latest.
        const QDate from = std::max({m.entered.addDays(30), today.addYears(-8), m.birth.addYears(1)});
        if (from >= today)
            continue;
        m.life = QStringLiteral("Meninggal");
        m.death = rng.date(from, today.addDays(-1));
        m.deathPlace = rng.pick(Words::hospitals());
    }

    const auto relation = relationToHead;

    for (int fi = 0; fi < static_cast<int>(c.families.size()); ++fi) {
        Family& f = c.families[static_cast<std::size_t>(fi)];
        if (f.showcase)
            continue;
        // incoming: the card was made right after the family arrived
        if (span.contains(f.registered) && rng.chance(0.35)) {
            Move mv;
            mv.outgoing = false;
            mv.family = fi;
            mv.date = f.registered.addDays(-rng.range(3, 30));
            mv.main = f.head;
            for (int i : f.members) {
                const Member& m = c.members[static_cast<std::size_t>(i)];
                if (i != f.head && m.entered == f.registered && !relation(m).isEmpty())
                    mv.followers.push_back(i);
            }
            mv.church = f.origin;
            // The last word of the church name is used as the old town, written with a capital
            // first letter and the rest lowercase.
            const QString town = mv.church.section(QLatin1Char(' '), -1);
            mv.oldAddress = QStringLiteral("%1 No. %2, %3")
                                .arg(rng.pick(Words::streets()))
                                .arg(rng.range(1, 200))
                                .arg(town.left(1) + town.mid(1).toLower());
            mv.newAddress = f.address;
            mv.letter = QStringLiteral("%1/ORNA/%2/%3")
                            .arg(rng.range(1, 250), 3, 10, QLatin1Char('0'))
                            .arg(mv.date.month())
                            .arg(mv.date.year());
            c.moves.push_back(mv);
            continue;
        }
        Member& head = c.members[static_cast<std::size_t>(f.head)];
        // The chance grows with the span. For example, a span of five years gives 0.006 × 5 = 3%.
        if (!head.living() || !rng.chance(0.006 * years))
            continue;
        Move mv;
        mv.outgoing = true;
        mv.family = fi;
        mv.main = f.head;
        bool movable = true;
        for (int i : f.members) {
            const Member& m = c.members[static_cast<std::size_t>(i)];
            if (i == f.head || !m.living())
                continue;
            // If any living member has a role relationToHead does not know, the whole family
            // stays, rather than leaving that member behind.
            if (relation(m).isEmpty())
                movable = false;
            mv.followers.push_back(i);
        }
        // A move out falls after the start of the span, at least 30 days after the card, and after
        // every member's entry.
        QDate from = std::max(span.start, f.registered.addDays(30));
        for (int i : f.members)
            from = std::max(from, c.members[static_cast<std::size_t>(i)].entered.addDays(1));
        if (!movable || from >= today)
            continue;
        mv.date = rng.date(from, today.addDays(-1));
        c.moves.push_back(mv);
    }

    // single young people moving away for work or study
    for (int i = 0; i < static_cast<int>(c.members.size()); ++i) {
        Member& m = c.members[static_cast<std::size_t>(i)];
        if (m.family < 0 || !m.living() || m.stsKel != QLatin1String("Anak") || m.marriage.isValid())
            continue;
        const Family& f = c.families[static_cast<std::size_t>(m.family)];
        const int age = m.ageIn(today.year());
        // Like the family moves, the chance scales with years; five years gives 6%. A member may
        // be picked here as well as in a family move, and the loop below sorts that out.
        if (f.showcase || age < 20 || age > 35 || !rng.chance(0.012 * years))
            continue;
        const QDate from = std::max(span.start, m.entered.addDays(30));
        if (from >= today)
            continue;
        Move mv;
        mv.outgoing = true;
        mv.family = m.family;
        mv.main = i;
        mv.date = rng.date(from, today.addDays(-1));
        c.moves.push_back(mv);
    }

    // Moves are handled in the order they were added, so family moves come before the moves of
    // single young people. A main member who is no longer Hidup, because they already left with
    // the family or died, cancels the move. Incoming moves are not touched here.
    for (Move& mv : c.moves) {
        if (!mv.outgoing)
            continue;
        // a member who already moved with the family does not move again
        Member& main = c.members[static_cast<std::size_t>(mv.main)];
        if (main.life != QLatin1String("Hidup")) {
            mv.main = -1;
            continue;
        }
        const Family& f = c.families[static_cast<std::size_t>(mv.family)];
        mv.church = rng.pick(Words::otherChurches());
        const QString town = mv.church.section(QLatin1Char(' '), -1);
        mv.oldAddress = f.address;
        mv.newAddress = QStringLiteral("%1 No. %2, %3")
                            .arg(rng.pick(Words::streets()))
                            .arg(rng.range(1, 200))
                            .arg(town.left(1) + town.mid(1).toLower());
        main.life = QStringLiteral("Attestasi");
        std::vector<int> still;
        for (int i : mv.followers) {
            Member& m = c.members[static_cast<std::size_t>(i)];
            if (m.life == QLatin1String("Hidup")) {
                m.life = QStringLiteral("Attestasi");
                still.push_back(i);
            }
        }
        // Followers who died or already left are dropped from this move.
        mv.followers = still;
    }
    c.moves.erase(std::remove_if(c.moves.begin(), c.moves.end(), [](const Move& mv) { return mv.main < 0; }),
                  c.moves.end());
}

// Family cards are numbered in the order they were made, members in the order they were
// entered into their family, registrations in the order of their day.
void number(Congregation& c) {
    std::vector<int> order(c.families.size());
    std::iota(order.begin(), order.end(), 0);
    // stable_sort keeps the order of creation among cards made on the same day. The two showcase
    // families therefore stay ahead of other families with the same date.
    std::stable_sort(order.begin(), order.end(), [&c](int a, int b) {
        return c.families[static_cast<std::size_t>(a)].registered <
               c.families[static_cast<std::size_t>(b)].registered;
    });
    std::vector<int> newIndex(order.size());
    std::vector<Family> sorted;
    sorted.reserve(order.size());
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        newIndex[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = i;
        sorted.push_back(std::move(c.families[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]));
    }
    c.families = std::move(sorted);
    for (Member& m : c.members) {
        // Dropped members keep -1. Member indexes do not change; only family indexes are remapped.
        if (m.family >= 0)
            m.family = newIndex[static_cast<std::size_t>(m.family)];
    }
    for (Move& mv : c.moves)
        mv.family = newIndex[static_cast<std::size_t>(mv.family)];

    const KeyRule familyKey = Keys::family();
    for (int fi = 0; fi < static_cast<int>(c.families.size()); ++fi) {
        Family& f = c.families[static_cast<std::size_t>(fi)];
        // The first card in date order gets 10000 and each later card the next number.
        f.nik = familyKey.format(10000 + fi);
        std::stable_sort(f.members.begin(), f.members.end(), [&c, &f](int a, int b) {
            const Member& ma = c.members[static_cast<std::size_t>(a)];
            const Member& mb = c.members[static_cast<std::size_t>(b)];
            if (ma.entered != mb.entered)
                return ma.entered < mb.entered;
            // the head comes first on the card
            return a == f.head && b != f.head;
        });
        // Within each family, member numbers start again at 10000 and follow the sorted card
        // order.
        const KeyRule memberKey = Keys::member(f.nik);
        int counter = 10000;
        for (int i : f.members)
            c.members[static_cast<std::size_t>(i)].nij = memberKey.format(counter++);
    }

    std::vector<int> entries;
    for (int i = 0; i < static_cast<int>(c.members.size()); ++i) {
        if (c.members[static_cast<std::size_t>(i)].family >= 0)
            entries.push_back(i);
    }
    std::stable_sort(entries.begin(), entries.end(), [&c](int a, int b) {
        const Member& ma = c.members[static_cast<std::size_t>(a)];
        const Member& mb = c.members[static_cast<std::size_t>(b)];
        if (ma.entered != mb.entered)
            return ma.entered < mb.entered;
        return ma.nij < mb.nij;
    });
    // Only the latest kMaxRegistrations entries get a registration; the earliest get none. For
    // example, with 1200 entries and a limit of 1000, the first 200 are skipped, and the 201st
    // entry gets counter 10000.
    const std::size_t skip = entries.size() > static_cast<std::size_t>(kMaxRegistrations)
                                 ? entries.size() - static_cast<std::size_t>(kMaxRegistrations)
                                 : 0;
    int counter = 10000;
    for (std::size_t k = skip; k < entries.size(); ++k) {
        Member& m = c.members[static_cast<std::size_t>(entries[k])];
        m.registration = Keys::registration(m.entered).format(counter++);
    }
}

} // namespace

Congregation buildCongregation(Rng rng, int families, const Span& span) {
    Congregation c;
    c.families.reserve(static_cast<std::size_t>(families));
    c.members.reserve(static_cast<std::size_t>(families) * 4 + 16);
    Rng shapes = rng.fork("families");
    FamilyMaker maker(shapes, span, c);
    for (int f = 0; f < families; ++f) {
        // the first ten cover every sector; the first two hold every category ministry
        const int sector = f < 10 ? f + 1 : shapes.range(1, 10);
        // Family 0 is made with showcase 100 and family 1 with 101, which make() sends to its
        // default branch.
        maker.make(sector, f == 0 ? 100 : f == 1 ? 101 : -1);
    }
    Rng lives = rng.fork("lives");
    lifeEvents(c, lives, span);
    Rng details = rng.fork("details");
    for (Member& m : c.members)
        describe(m, c.families[static_cast<std::size_t>(std::max(0, m.family))].origin, details, span);

    // where the couples married: this congregation when both were already members, else elsewhere
    Rng weddings = rng.fork("weddings");
    for (Member& m : c.members) {
        // Each couple is handled once, from the husband's side. A dropped husband is skipped
        // because his family is below 0.
        if (!m.marriage.isValid() || m.spouse < 0 || m.sex != kPria || m.family < 0)
            continue;
        Member& wife = c.members[static_cast<std::size_t>(m.spouse)];
        const bool here = m.baptism.isValid() && m.confirmation.isValid() && wife.baptism.isValid() &&
                          wife.confirmation.isValid() &&
                          weddings.chance(span.contains(m.marriage) ? 0.8 : 0.5);
        const QString place = here ? kBaptismPlace : c.families[static_cast<std::size_t>(m.family)].origin;
        m.marriagePlace = wife.marriagePlace = place;
        m.blessedHere = wife.blessedHere = here;
    }
    // This fills any marriage still without a place: a parent with a wedding date but no spouse,
    // or a widow whose husband was dropped.
    for (Member& m : c.members) {
        if (m.marriage.isValid() && m.marriagePlace.isEmpty())
            m.marriagePlace = weddings.pick(Words::otherChurches());
    }

    Rng photos = rng.fork("photos");
    for (Member& m : c.members) {
        // A member's portrait index is drawn below kPortraits, which is the range officerwriter's
        // portrait lookup relies on.
        if (photos.chance(0.05))
            m.photo = photos.below(kPortraits);
    }
    for (Family& f : c.families) {
        if (photos.chance(0.12))
            f.photo = photos.below(1000);
    }

    for (Member& m : c.members)
        m.pelkat =
            ministryFor(m.ageIn(span.today.year()),
                        m.marriage.isValid() ? QStringLiteral("SUDAH") : QStringLiteral("BELUM"), m.sex);

    // Numbering runs after every index into c.families has been stored, because it remaps them
    // all.
    number(c);
    return c;
}

} // namespace talwen::demo
