/*
 * Writes the demo's baptism, catechism and marriage registrations and its attestation records
 * through BulkInsert. Each sacrament function forks its own stream from ctx.root, builds one
 * Pending per registration from the congregation's members plus made-up outsiders from the word
 * lists, and hands the list to numbered, which orders it by saving day, prefixes a registration
 * number and inserts it; the result goes to ctx.counted. Rows are built value by value, so each
 * QStringList must follow the column list given to its BulkInsert. writeAttestations numbers moves
 * by date and writes one head row and detail rows per move.
 */
#include "bulkinsert.h"
#include "context.h"
#include "data/keys.h"
#include "data/values.h"
#include "wordlists.h"

#include <algorithm>

namespace talwen::demo {

namespace {

// Service labels go into the jam_pelaksanaan column, holding a time and a place in one string.
const QStringList kServices{"07:00 Soran", "08:00 Selo Marind", "09:00 Soran", "18:00 Soran"};
const QString kInternal = QStringLiteral("Internal");
const QString kEksternal = QStringLiteral("Eksternal");
const QString kClerk = QStringLiteral("sekretariat");

// Yes/no columns store Y or N as text.
QString yesNo(bool yes) {
    return lit::text(yes ? QStringLiteral("Y") : QStringLiteral("N"));
}

// An empty status is stored as a null rather than an empty string, so undecided registrations
// carry no validation.
QString validation(const QString& value) {
    return value.isEmpty() ? lit::null() : lit::text(value);
}

// A registration waiting for its number: the saving day decides the order of the counter.
struct Pending {
    QDate saved;
    QStringList row; // every column after no_reg
};

// The earliest saved registration gets 10000, the next 10001, and rule chooses the key format for
// that saving day. stable_sort keeps the generation order for registrations saved on the same day,
// so the same seed gives the same numbers. Returns what finish reports, which callers pass to
// ctx.counted.
qint64 numbered(BulkInsert& insert, std::vector<Pending>& list, KeyRule (*rule)(const QDate&)) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Pending& a, const Pending& b) { return a.saved < b.saved; });
    int counter = 10000;
    for (Pending& p : list) {
        QStringList row{lit::text(rule(p.saved).format(counter++))};
        row << p.row;
        insert.add(row);
    }
    return insert.finish();
}

// The boxes a member picker fills for one person of a registration: number, name, birth place
// and date; "Internal" and a cleared person when nobody was picked (the date box then shows the
// saving day).
struct Picked {
    QString nij, name, place, job, address, phone, sector;
    QDate birth;
};

// The address comes from the member's family and the sector from ctx.sectorOf, written as text;
// the test on member runs first, so ctx.member is never called with a negative index.
Picked pick(const Context& ctx, int member, const QDate& saved) {
    Picked p;
    if (member < 0 || ctx.member(member).family < 0) {
        p.nij = kInternal;
        p.birth = saved;
        return p;
    }
    const Member& m = ctx.member(member);
    p.nij = m.nij;
    p.name = m.fullName();
    p.place = m.birthPlace;
    p.birth = m.birth;
    p.job = m.job;
    p.address = ctx.familyOf(member).address;
    p.phone = m.phone;
    p.sector = QString::number(ctx.sectorOf(member));
    return p;
}

QString certificate(Rng& rng, const QString& kind, const QDate& day) {
    // Builds kind-NNNN/MM/YYYY with zero padding: kind AL, a draw of 42 and a day in March 2010
    // give AL-0042/03/2010.
    return QStringLiteral("%1-%2/%3/%4")
        .arg(kind)
        .arg(rng.range(1, 9999), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.year());
}

void baptisms(Context& ctx) {
    Rng rng = ctx.root.fork("baptisms");
    const Span& span = ctx.span;
    std::vector<Pending> list;
    int internal = 0;
    for (int i = 0; i < static_cast<int>(ctx.c.members.size()); ++i) {
        const Member& m = ctx.member(i);
        // Only family members baptised at kBaptismPlace within the span get a registration;
        // internal counts them for the external share below.
        if (m.family < 0 || m.baptismPlace != kBaptismPlace || !span.contains(m.baptism))
            continue;
        ++internal;
        const QDate held = m.baptism;
        // The pastoral talk is 5 to 12 days before the baptism and the saving day 3 to 21 days
        // before that, clamped between the member's entry and the baptism; std::clamp needs
        // entered not to be after held.
        const QDate talk = held.addDays(-rng.range(5, 12));
        const QDate saved = std::clamp(talk.addDays(-rng.range(3, 21)), m.entered, held);
        const Picked father = pick(ctx, m.father, saved);
        const Picked mother = pick(ctx, m.mother, saved);
        // Only when both parents are picked members is a church marriage assumed; the marriage
        // certificate then uses the father's marriage date, and ctx.member(m.father) is only
        // reached in that case.
        const bool parentsMarried = father.nij != kInternal && mother.nij != kInternal;
        list.push_back(
            {saved,
             {lit::text(kInternal), lit::text(m.nij), lit::text(m.fullName()), lit::text(m.birthPlace),
              lit::date(m.birth), lit::text(certificate(rng, QStringLiteral("AL"), m.birth)),
              lit::text(father.nij), lit::text(father.name), lit::text(father.place), lit::date(father.birth),
              lit::text(father.job), lit::text(father.address), lit::text(mother.nij), lit::text(mother.name),
              lit::text(mother.place), lit::date(mother.birth), lit::text(mother.job),
              lit::text(parentsMarried ? certificate(rng, QStringLiteral("AN"), ctx.member(m.father).marriage)
                                       : QString()),
              lit::date(talk), lit::time(QTime(rng.chance(0.5) ? 10 : 19, 0)), lit::date(held),
              lit::text(rng.pick(kServices)), lit::text(pastorOn(ctx.o, held, rng).name),
              lit::text(QString()), lit::text(QString()), lit::text(QString()), yesNo(true), yesNo(true),
              yesNo(parentsMarried), yesNo(parentsMarried && rng.chance(0.9)), yesNo(rng.chance(0.95)),
              lit::text(QString()), lit::text(QString::number(ctx.sectorOf(i))),
              // The member is marked baptised on that day, so the registration is recorded as done.
              validation(held <= span.today ? QStringLiteral("Sudah") : QString()), lit::text(kClerk)}});
    }
    // children of other churches baptised here
    const int external = internal / 10 + 1;
    // About one external registration per ten internal ones, and at least one: 34 internal give 4.
    for (int k = 0; k < external; ++k) {
        // A Sunday derived from a day between the span's start and a week before today; if it
        // lands after today the draw is skipped, so fewer than external rows can appear.
        const QDate held = sundayFrom(rng.date(span.start, span.today.addDays(-7)));
        if (held > span.today)
            continue;
        const QDate talk = held.addDays(-rng.range(5, 12));
        const QDate saved = talk.addDays(-rng.range(3, 21));
        // One surname from a random ethnicity's list, shared by the child and the father.
        const QString family = rng.pick(rng.pick(Words::ethnicities()).surnames);
        // The child is 60 to 700 days old at the baptism; the parents' birth dates are counted
        // back from the child's.
        const QDate birth = held.addDays(-rng.range(60, 700));
        const QString church = rng.pick(Words::otherChurches());
        // The last word of the church name, recased below with only its first letter upper-case,
        // serves as the birth place.
        const QString town = church.section(QLatin1Char(' '), -1);
        // Baptisms more than three weeks past are mostly done (nine in ten Sudah, the rest Batal);
        // later ones stay unvalidated.
        const QString status = held < span.today.addDays(-21)
                                   ? (rng.chance(0.9) ? QStringLiteral("Sudah") : QStringLiteral("Batal"))
                                   : QString();
        list.push_back(
            {saved,
             {lit::text(kEksternal),
              lit::text(kEksternal),
              lit::text(rng.pick(rng.chance(0.5) ? Words::menNames() : Words::womenNames()) +
                        QLatin1Char(' ') + family),
              lit::text(town.left(1) + town.mid(1).toLower()),
              lit::date(birth),
              lit::text(certificate(rng, QStringLiteral("AL"), birth)),
              lit::text(kEksternal),
              lit::text(rng.pick(Words::menNames()) + QLatin1Char(' ') + family),
              lit::text(Words::town()),
              lit::date(birth.addYears(-rng.range(25, 38))),
              lit::text(rng.pick(Words::occupations())),
              lit::text(QStringLiteral("%1 No. %2, %3")
                            .arg(rng.pick(Words::streets()))
                            .arg(rng.range(1, 90))
                            .arg(Words::town())),
              lit::text(kEksternal),
              lit::text(outsiderName(rng, false)),
              lit::text(Words::town()),
              lit::date(birth.addYears(-rng.range(23, 35))),
              lit::text(QStringLiteral("Ibu Rumah Tangga")),
              lit::text(certificate(rng, QStringLiteral("AN"), birth.addYears(-2))),
              lit::date(talk),
              lit::time(QTime(10, 0)),
              lit::date(held),
              lit::text(rng.pick(kServices)),
              lit::text(pastorOn(ctx.o, held, rng).name),
              lit::text(QStringLiteral("%1/%2/%3")
                            .arg(rng.range(10, 300))
                            .arg(church.section(QLatin1Char(' '), 1, 1))
                            .arg(saved.year())),
              lit::text(church),
              lit::text(outsiderName(rng, true)),
              yesNo(false),
              yesNo(true),
              yesNo(true),
              yesNo(true),
              yesNo(true),
              lit::text(QStringLiteral("08%1%2").arg(rng.range(11, 59)).arg(rng.range(10000000, 99999999))),
              lit::text(QString()),
              validation(status),
              lit::text(kClerk)}});
    }
    // Thirty-six columns; each Pending row holds the thirty-five after no_reg in this order, and
    // numbered adds no_reg in front.
    BulkInsert insert(ctx.dm, QStringLiteral("daftar_baptis"),
                      {"no_reg",
                       "internal_eksternal",
                       "nij",
                       "nama_baptis",
                       "tmpt_lahir_baptis",
                       "tgl_lahir_baptis",
                       "no_akte_kelahiran",
                       "nij_ayah",
                       "nama_ayah",
                       "tmpt_lahir_ayah",
                       "tgl_lahir_ayah",
                       "pekerjaan_ayah",
                       "alamat",
                       "nij_ibu",
                       "nama_ibu",
                       "tmpt_lahir_ibu",
                       "tgl_lahir_ibu",
                       "pekerjaan_ibu",
                       "no_akte_nikah",
                       "tgl_pengembalaan",
                       "jam_pengembalaan",
                       "tgl_pelaksanaan",
                       "jam_pelaksanaan",
                       "dilayani_oleh",
                       "no_surat_gereja_luar",
                       "nama_gereja",
                       "nama_kmj",
                       "cp_kartu_warga_jemaat",
                       "cp_akte_lahir",
                       "cp_srt_nkh_grj",
                       "cp_akt_nkh_capil",
                       "biaya_admin",
                       "no_tlp",
                       "sekpel",
                       "validasi",
                       "username"});
    ctx.counted(QStringLiteral("daftar_baptis"), numbered(insert, list, &Keys::baptism));
}

// Registrations come from three sources: members confirmed here within the span, a share of
// unconfirmed teenagers in this year's class, and outside adults; all three write the same column
// layout.
void catechism(Context& ctx) {
    Rng rng = ctx.root.fork("catechism");
    const Span& span = ctx.span;
    const QString protestant = QStringLiteral("Kristen Protestan");
    std::vector<Pending> list;
    // Nine columns of one parent in the father's order; the religion is left empty when nobody was
    // picked.
    auto parent = [&](const Picked& p) {
        return QStringList{
            lit::text(p.nij),    lit::text(p.name),  lit::text(p.place),
            lit::date(p.birth),  lit::text(p.job),   lit::text(p.address),
            lit::text(p.sector), lit::text(p.phone), lit::text(p.nij == kInternal ? QString() : protestant)};
    };
    auto mother = [&](const Picked& p) {
        // the mother's columns put the sector before the address
        return QStringList{
            lit::text(p.nij),     lit::text(p.name),  lit::text(p.place),
            lit::date(p.birth),   lit::text(p.job),   lit::text(p.sector),
            lit::text(p.address), lit::text(p.phone), lit::text(p.nij == kInternal ? QString() : protestant)};
    };
    // Builds every column after no_reg for a member: twelve for the candidate, nine each for
    // father and mother, then schedule, pastor, checklist flags, status, job and clerk.
    auto internalRow = [&](int i, const QDate& saved, const QDate& talk, const QDate& held,
                           const QString& status) {
        const Member& m = ctx.member(i);
        QStringList row{lit::text(kInternal),    lit::text(m.nij),
                        lit::text(m.fullName()), lit::text(m.birthPlace),
                        lit::date(m.birth),      lit::text(m.baptismPlace),
                        lit::date(m.baptism),    lit::text(ctx.familyOf(i).address),
                        lit::text(m.phone),      lit::text(QString::number(ctx.sectorOf(i))),
                        lit::text(kInternal),    lit::text(protestant)};
        row << parent(pick(ctx, m.father, saved)) << mother(pick(ctx, m.mother, saved));
        // held may lie in the future for this year's class, so the pastor is looked up for today
        // at the latest.
        row << lit::date(talk) << lit::time(QTime(rng.chance(0.5) ? 16 : 19, 0)) << lit::date(held)
            << lit::text(rng.pick(kServices))
            << lit::text(pastorOn(ctx.o, std::min(held, span.today), rng).name) << yesNo(true) << yesNo(true)
            << yesNo(rng.chance(0.8)) << yesNo(true) << yesNo(true) << yesNo(false) << yesNo(rng.chance(0.95))
            << validation(status) << lit::text(m.job) << lit::text(kClerk);
        return row;
    };

    for (int i = 0; i < static_cast<int>(ctx.c.members.size()); ++i) {
        const Member& m = ctx.member(i);
        if (m.family < 0)
            continue;
        if (m.confirmationPlace == kChurchName && span.contains(m.confirmation)) {
            // a catechism class of some months before the confirmation
            const QDate held = m.confirmation;
            // Saved 120 to 270 days before the confirmation, kept between entry and confirmation;
            // the talk is 7 to 14 days before, and the registration is marked done.
            const QDate saved = std::clamp(held.addDays(-rng.range(120, 270)), m.entered, held);
            list.push_back({saved, internalRow(i, saved, held.addDays(-rng.range(7, 14)), held,
                                               QStringLiteral("Sudah"))});
            continue;
        }
        // teenagers in this year's class
        const int age = m.ageIn(span.today.year());
        // The chance is drawn only when every other test passes, so members who fail them use no
        // draw from the stream.
        if (m.living() && !m.confirmation.isValid() && m.baptism.isValid() && age >= 15 && age <= 17 &&
            rng.chance(0.35)) {
            // Saved 10 to 120 days ago but not before joining; the confirmation is a Sunday 30 to
            // 150 days ahead with the talk ten days before, and the status stays empty.
            const QDate saved = std::max(m.entered, span.today.addDays(-rng.range(10, 120)));
            const QDate held = sundayFrom(span.today.addDays(rng.range(30, 150)));
            list.push_back({saved, internalRow(i, saved, held.addDays(-10), held, QString())});
        }
    }
    // adults joining the church from another church or religion
    const int external = static_cast<int>(list.size()) / 12 + 1;
    for (int k = 0; k < external; ++k) {
        const QDate held = sundayFrom(rng.date(span.start, span.today.addDays(-7)));
        if (held > span.today)
            continue;
        // Outsiders register 90 to 200 days before the confirmation.
        const QDate saved = held.addDays(-rng.range(90, 200));
        const bool man = rng.chance(0.5);
        const QString origin =
            rng.pick(QStringList{"Kristen Protestan", "Katolik", "Islam", "Hindu", "Buddha"});
        // Christian origins get a baptism place at another church, a baptism a year after birth
        // and a letter number; other origins get no place and the saving day as baptism date, and
        // the last two document flags swap.
        const bool christian =
            origin == QLatin1String("Kristen Protestan") || origin == QLatin1String("Katolik");
        // Born 19 to 40 years and up to 364 days before the confirmation.
        const QDate birth = held.addYears(-rng.range(19, 40)).addDays(-rng.range(0, 364));
        QStringList row{
            lit::text(kEksternal),
            lit::text(kEksternal),
            lit::text(outsiderName(rng, man)),
            lit::text(Words::town()),
            lit::date(birth),
            lit::text(christian ? rng.pick(Words::otherChurches()) : QString()),
            lit::date(christian ? birth.addYears(1) : saved),
            lit::text(QStringLiteral("%1 No. %2, %3")
                          .arg(rng.pick(Words::streets()))
                          .arg(rng.range(1, 90))
                          .arg(Words::town())),
            lit::text(QStringLiteral("08%1%2").arg(rng.range(11, 59)).arg(rng.range(10000000, 99999999))),
            lit::text(QString::number(rng.range(1, 10))),
            lit::text(christian ? QStringLiteral("%1/ORNA/%2").arg(rng.range(10, 300)).arg(saved.year())
                                : QString()),
            lit::text(origin)};
        // Father first, then mother; the father's address comes before sector and phone, the
        // mother's after sector, matching the column list.
        for (bool father : {true, false}) {
            row << lit::text(kEksternal) << lit::text(outsiderName(rng, father)) << lit::text(Words::town())
                << lit::date(birth.addYears(-rng.range(24, 36))) << lit::text(rng.pick(Words::occupations()));
            const QString address = QStringLiteral("%1, %2").arg(rng.pick(Words::streets()), Words::town());
            if (father)
                row << lit::text(address) << lit::text(QString()) << lit::text(QString())
                    << lit::text(origin);
            else
                row << lit::text(QString()) << lit::text(address) << lit::text(QString())
                    << lit::text(origin);
        }
        // Outside registrations all lie in the past, so nine in ten are done and the rest
        // cancelled.
        const QString status = rng.chance(0.9) ? QStringLiteral("Sudah") : QStringLiteral("Batal");
        row << lit::date(held.addDays(-10)) << lit::time(QTime(19, 0)) << lit::date(held)
            << lit::text(rng.pick(kServices)) << lit::text(pastorOn(ctx.o, held, rng).name) << yesNo(false)
            << yesNo(true) << yesNo(true) << yesNo(true) << yesNo(christian) << yesNo(!christian)
            << yesNo(true) << validation(status) << lit::text(rng.pick(Words::occupations()))
            << lit::text(kClerk);
        list.push_back({saved, row});
    }
    // Forty-six columns; the rows above hold the forty-five after no_reg, which numbered adds.
    BulkInsert insert(ctx.dm, QStringLiteral("daftar_katekisasi_sidi"),
                      {"no_reg",
                       "internal_eksternal",
                       "nij",
                       "nama_sidi",
                       "tmpt_lahir_sidi",
                       "tgl_lahir_sidi",
                       "tmpt_baptis",
                       "tgl_baptis",
                       "alamat_sidi",
                       "no_tlp_sidi",
                       "sekpel_sidi",
                       "no_surat_gereja_luar",
                       "asal_gereja_agama_sidi",
                       "nij_ayah",
                       "nama_ayah",
                       "tmpt_lahir_ayah",
                       "tgl_lahir_ayah",
                       "pekerjaan_ayah",
                       "alamat_ayah",
                       "sekpel_ayah",
                       "no_tlp_ayah",
                       "asal_gereja_agama_ayah",
                       "nij_ibu",
                       "nama_ibu",
                       "tmpt_lahir_ibu",
                       "tgl_lahir_ibu",
                       "pekerjaan_ibu",
                       "sekpel_ibu",
                       "alamat_ibu",
                       "no_tlp_ibu",
                       "asal_gereja_agama_ibu",
                       "tgl_pengembalaan",
                       "jam_pengembalaan",
                       "tgl_pelaksanaan",
                       "jam_pelaksanaan",
                       "dilayani_oleh",
                       "cp_kartu_warga_jemaat",
                       "cp_akte_lahir",
                       "cp_td_pengenal",
                       "2_lbr_pas_foto",
                       "cp_srt_bpts",
                       "srt_pernyataan",
                       "biaya_admin",
                       "validasi",
                       "pekerjaan_sidi",
                       "username"});
    ctx.counted(QStringLiteral("daftar_katekisasi_sidi"), numbered(insert, list, &Keys::catechism));
}

void marriages(Context& ctx) {
    Rng rng = ctx.root.fork("marriages");
    const Span& span = ctx.span;
    std::vector<Pending> list;

    // the thirteen columns of one partner
    auto partner = [&](int i) {
        // The jemaat column holds Internal, as both partners are members; suku_bangsa takes the
        // member's citizenship.
        const Member& m = ctx.member(i);
        return QStringList{lit::text(m.nij),
                           lit::text(m.birthPlace),
                           lit::date(m.birth),
                           lit::text(m.job),
                           lit::text(ctx.familyOf(i).address),
                           lit::text(QString::number(ctx.sectorOf(i))),
                           lit::text(m.phone),
                           lit::text(kInternal),
                           lit::text(m.baptismPlace),
                           lit::date(m.baptism),
                           lit::text(m.confirmationPlace),
                           lit::date(m.confirmation),
                           lit::text(m.citizenship)};
    };
    // the eleven columns of one side's parents or guardian
    auto parents = [&](const QString& surname, const QDate& childBirth, bool guardian) {
        // A guardian fills both parents' nij with Wali, leaves their names and places empty and
        // dates them today, then names a made-up guardian born 30 to 45 years before the child.
        if (guardian) {
            return QStringList{lit::text(QStringLiteral("Wali")),
                               lit::text(QString()),
                               lit::text(QString()),
                               lit::date(span.today),
                               lit::text(QStringLiteral("Wali")),
                               lit::text(QString()),
                               lit::text(QString()),
                               lit::date(span.today),
                               lit::text(outsiderName(rng, true)),
                               lit::text(Words::town()),
                               lit::date(childBirth.addYears(-rng.range(30, 45)))};
        }
        // Without a guardian, made-up outside parents: the father carries the given surname, birth
        // dates go 25 to 36 and 22 to 33 years back from the child's birth, and the guardian
        // columns stay empty but dated today.
        return QStringList{lit::text(kEksternal),
                           lit::text(rng.pick(Words::menNames()) + QLatin1Char(' ') + surname),
                           lit::text(rng.pick(rng.pick(Words::ethnicities()).towns)),
                           lit::date(childBirth.addYears(-rng.range(25, 36))),
                           lit::text(kEksternal),
                           lit::text(outsiderName(rng, false)),
                           lit::text(rng.pick(rng.pick(Words::ethnicities()).towns)),
                           lit::date(childBirth.addYears(-rng.range(22, 33))),
                           lit::text(QString()),
                           lit::text(QString()),
                           lit::date(span.today)};
    };
    auto registration = [&](int groom, int bride, const QDate& wedding, const QDate& saved,
                            const QString& status) {
        const Member& g = ctx.member(groom);
        const Member& b = ctx.member(bride);
        // Each side has a one-in-ten chance of a guardian, which also sets its ineks_ortu column
        // to Internal instead of Eksternal.
        const bool groomGuardian = rng.chance(0.1);
        const bool brideGuardian = rng.chance(0.1);
        QStringList row = partner(groom);
        row << partner(bride) << parents(g.last, g.birth, groomGuardian)
            << parents(b.last, b.birth, brideGuardian);
        // Two witnesses, a man then a woman, each with name, age 25 to 60 as text, occupation and
        // address.
        for (bool man : {true, false})
            row << lit::text(outsiderName(rng, man)) << lit::text(QString::number(rng.range(25, 60)))
                << lit::text(rng.pick(Words::occupations()))
                << lit::text(QStringLiteral("%1 No. %2, %3")
                                 .arg(rng.pick(Words::streets()))
                                 .arg(rng.range(1, 90))
                                 .arg(Words::town()));
        // The civil registration is on the wedding day or the day before, with even chance.
        const QDate civil = rng.chance(0.5) ? wedding : wedding.addDays(-1);
        // Weddings still ahead look up the pastor for today.
        const Pastor& pastor = pastorOn(ctx.o, std::min(wedding, span.today), rng);
        row << lit::text(QStringLiteral("Kantor Catatan Sipil Kalindra")) << lit::date(civil)
            << lit::time(QTime(9, 0)) << lit::text(QStringLiteral("PETUGAS DUKCAPIL KALINDRA"))
            << lit::text(rng.chance(0.8) ? QStringLiteral("Gereja Soran")
                                         : QStringLiteral("Gereja Selo Marind"))
            << lit::date(wedding) << lit::time(QTime(rng.pick(std::vector<int>{10, 13, 15}), 0))
            << lit::text(pastor.name) << lit::text(QStringLiteral("Ruang Konsistori Soran"))
            << lit::date(wedding.addDays(-rng.range(14, 40))) << validation(status) << lit::text(kInternal)
            << lit::text(kInternal) << lit::text(groomGuardian ? kInternal : kEksternal)
            << lit::text(brideGuardian ? kInternal : kEksternal) << kDefaultCoupleVar
            << lit::text(g.fullName()) << lit::text(b.fullName()) << lit::text(kClerk);
        list.push_back({saved, row});
    };

    for (int i = 0; i < static_cast<int>(ctx.c.members.size()); ++i) {
        const Member& m = ctx.member(i);
        // Only the husband's entry creates the registration, so each couple married here within
        // the span appears once.
        if (m.family < 0 || m.sex != QLatin1String("Pria") || !m.blessedHere || !span.contains(m.marriage) ||
            m.spouse < 0)
            continue;
        // Saved 45 to 120 days before the wedding; weddings more than a week past are validated,
        // later ones stay empty.
        const QDate saved = m.marriage.addDays(-rng.range(45, 120));
        registration(i, m.spouse, m.marriage, saved,
                     m.marriage < span.today.addDays(-7) ? QStringLiteral("Sudah") : QString());
    }
    // couples of young members who registered for a wedding in the coming months
    std::vector<int> men, women;
    for (int i = 0; i < static_cast<int>(ctx.c.members.size()); ++i) {
        const Member& m = ctx.member(i);
        const int age = m.ageIn(span.today.year());
        // Candidates are living, unmarried, confirmed family members aged 23 to 34 this year.
        if (m.family < 0 || !m.living() || m.marriage.isValid() || !m.confirmation.isValid() || age < 23 ||
            age > 34)
            continue;
        (m.sex == QLatin1String("Pria") ? men : women).push_back(i);
    }
    // Shuffling both lists pairs men[k] with women[k] at random.
    rng.shuffle(men);
    rng.shuffle(women);
    // One couple per hundred families plus one, limited by the shorter list: 250 families give 3
    // if both lists hold at least 3.
    const std::size_t couples =
        std::min({men.size(), women.size(), static_cast<std::size_t>(ctx.c.families.size() / 100 + 1)});
    for (std::size_t k = 0; k < couples; ++k) {
        // Wedding 20 to 120 days ahead, saved 1 to 30 days ago, not yet validated.
        const QDate wedding = span.today.addDays(rng.range(20, 120));
        registration(men[k], women[k], wedding, span.today.addDays(-rng.range(1, 30)), QString());
    }

    // Seventy-six columns; registration builds the seventy-five after no_reg in this order.
    BulkInsert insert(ctx.dm, QStringLiteral("daftar_nikah"),
                      {"no_reg",
                       "nij_pria",
                       "tmpt_lahir_pria",
                       "tgl_lahir_pria",
                       "pekerjaan_pria",
                       "alamat_pria",
                       "sekpel_pria",
                       "no_tlp_pria",
                       "jemaat_pria",
                       "tmpt_baptis_pria",
                       "tgl_baptis_pria",
                       "tmpt_sidi_pria",
                       "tgl_sidi_pria",
                       "suku_bangsa_pria",
                       "nij_wanita",
                       "tmpt_lahir_wanita",
                       "tgl_lahir_wanita",
                       "pekerjaan_wanita",
                       "alamat_wanita",
                       "sekpel_wanita",
                       "no_tlp_wanita",
                       "jemaat_wanita",
                       "tmpt_baptis_wanita",
                       "tgl_baptis_wanita",
                       "tmpt_sidi_wanita",
                       "tgl_sidi_wanita",
                       "suku_bangsa_wanita",
                       "nij_ayah_pria",
                       "nama_ayah_pria",
                       "tmpt_lahir_ayah_pria",
                       "tgl_lahir_ayah_pria",
                       "nij_ibu_pria",
                       "nama_ibu_pria",
                       "tmpt_lahir_ibu_pria",
                       "tgl_lahir_ibu_pria",
                       "nama_wali_pria",
                       "tmpt_lahir_wali_pria",
                       "tgl_lahir_wali_pria",
                       "nij_ayah_wanita",
                       "nama_ayah_wanita",
                       "tmpt_lahir_ayah_wanita",
                       "tgl_lahir_ayah_wanita",
                       "nij_ibu_wanita",
                       "nama_ibu_wanita",
                       "tmpt_lahir_ibu_wanita",
                       "tgl_lahir_ibu_wanita",
                       "nama_wali_wanita",
                       "tmpt_lahir_wali_wanita",
                       "tgl_lahir_wali_wanita",
                       "nama_saksi_pria",
                       "umur_saksi_pria",
                       "pekerjaan_saksi_pria",
                       "alamat_saksi_pria",
                       "nama_saksi_wanita",
                       "umur_saksi_wanita",
                       "pekerjaan_saksi_wanita",
                       "alamat_saksi_wanita",
                       "tmpt_capil",
                       "tgl_capil",
                       "jam_capil",
                       "dilayani_oleh_capil",
                       "tmpt_pemberkatan",
                       "tgl_pemberkatan",
                       "jam_pemberkatan",
                       "dilayani_oleh_pemberkatan",
                       "tmpt_pengembalaan",
                       "tgl_pengembalaan",
                       "validasi",
                       "ineks_pria",
                       "ineks_wanita",
                       "ineks_ortu_pria",
                       "ineks_ortu_wanita",
                       "foto",
                       "nama_pria",
                       "nama_wanita",
                       "username"});
    ctx.counted(QStringLiteral("daftar_nikah"), numbered(insert, list, &Keys::marriage));
}

} // namespace

// Each part forks its own stream from ctx.root, so their random draws do not depend on this order.
void writeSacraments(Context& ctx) {
    baptisms(ctx);
    catechism(ctx);
    marriages(ctx);
}

void writeAttestations(Context& ctx) {
    // Moves are taken as pointers and stably sorted by date, so numbers from 100000 rise with the
    // date and moves of the same day keep their stored order.
    std::vector<const Move*> moves;
    for (const Move& mv : ctx.c.moves)
        moves.push_back(&mv);
    std::stable_sort(moves.begin(), moves.end(),
                     [](const Move* a, const Move* b) { return a->date < b->date; });
    BulkInsert heads(ctx.dm, QStringLiteral("attestasi"),
                     {"no_att", "sts_att", "tgl", "no_srt_masuk", "nij_nik", "nama", "alamat_lama", "sekpel",
                      "pindah_ke_dari_jemaat", "alamat_baru", "username"});
    BulkInsert followers(
        ctx.dm, QStringLiteral("attestasi_detail"),
        {"no_att", "nij", "nama", "hubungan_keluarga", "tmpt_lahir", "tgl_lahir", "sekpel", "keterangan"});
    const QString incoming = QStringLiteral("Jemaat Masuk");
    int counter = 100000;
    for (const Move* mv : moves) {
        // Keys::attestation picks the format for the move's date; the counter runs across all
        // moves, outgoing and incoming alike.
        const QString number = Keys::attestation(mv->date).format(counter++);
        const Member& main = ctx.member(mv->main);
        // an incoming family has no sector until it is entered as members
        const int sector = mv->outgoing ? ctx.sectorOf(mv->main) : 0;
        // Outgoing moves are KELUAR with the member's nij and no letter; incoming ones are MASUK
        // with their letter and the text Jemaat Masuk in place of a number.
        heads.add({lit::text(number),
                   lit::text(mv->outgoing ? QStringLiteral("KELUAR") : QStringLiteral("MASUK")),
                   lit::date(mv->date), lit::text(mv->outgoing ? QString() : mv->letter),
                   lit::text(mv->outgoing ? main.nij : incoming), lit::text(main.fullName().simplified()),
                   lit::text(mv->oldAddress), lit::number(sector), lit::text(mv->church),
                   lit::text(mv->newAddress), lit::text(QStringLiteral("sekretariat"))});
        // Each follower row repeats the head's number and sector; incoming followers also get
        // Jemaat Masuk instead of a nij.
        for (int i : mv->followers) {
            const Member& m = ctx.member(i);
            followers.add({lit::text(number), lit::text(mv->outgoing ? m.nij : incoming),
                           lit::text(m.fullName().simplified()), lit::text(relationToHead(m)),
                           lit::text(m.birthPlace), lit::date(m.birth), lit::number(sector),
                           lit::text(QString())});
        }
        // the entry window writes one empty line for an attestation without followers
        if (mv->followers.empty())
            followers.add({lit::text(number), lit::text(QString()), lit::text(QString()),
                           lit::text(QString()), lit::text(QString()), lit::date(ZeroDate), lit::number(0),
                           lit::text(QString())});
    }
    // Heads and details are finished and counted as separate tables.
    ctx.counted(QStringLiteral("attestasi"), heads.finish());
    ctx.counted(QStringLiteral("attestasi_detail"), followers.finish());
}

} // namespace talwen::demo
