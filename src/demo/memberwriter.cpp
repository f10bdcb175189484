/*
 * Writes the congregation's people: one header_kk row per family, one detail_kk row per member who
 * belongs to a family, and registrasi rows for members that carry a registration number. Families
 * go in congregation order, members by entry date then nij, and registrations by a slice of their
 * number. Each table's count goes to ctx.counted after its BulkInsert finishes. The clerk names
 * written to username are drawn from the "clerks" stream.
 */
#include "bulkinsert.h"
#include "context.h"
#include "data/values.h"

#include <algorithm>

namespace talwen::demo {

namespace {

// The flag columns for baptism, confirmation and marriage hold kSudah when the event's date is
// valid and kBelum otherwise, matching what eventDate writes.
const QString kSudah = QStringLiteral("SUDAH");
const QString kBelum = QStringLiteral("BELUM");

// The date columns of an event that did not happen hold the zero date.
QString eventDate(const QDate& day) {
    // An invalid QDate, meaning the event never happened, is written as ZeroDate rather than left
    // empty.
    return lit::date(day.isValid() ? day : ZeroDate);
}

} // namespace

void writePeople(Context& ctx) {
    Rng rng = ctx.root.fork("clerks");
    BulkInsert families(
        ctx.dm, QStringLiteral("header_kk"),
        {"nik", "nama_kk", "bpk_ibu_sdr", "alamat", "tgl_input_daftar", "sekpel", "foto", "username"});
    for (const Family& f : ctx.c.families) {
        const Member& head = ctx.member(f.head);
        // nama_kk joins the head's first, middle and last names. simplified() removes the double
        // space left by an empty middle name, so "A", "", "B" becomes "A B".
        const QString name =
            QStringList{head.first, head.middle, head.last}.join(QLatin1Char(' ')).simplified();
        // Families with a photo index get a picture generated for their member count; the others
        // get kDefaultPhotoVar.
        const QString photo =
            f.photo >= 0 ? lit::blob(ctx.photos.familyPicture(f.photo, static_cast<int>(f.members.size())))
                         : kDefaultPhotoVar;
        families.add({lit::text(f.nik), lit::text(name), lit::text(f.title), lit::text(f.address),
                      lit::date(f.registered), lit::number(f.sector), photo,
                      lit::text(rng.chance(0.8) ? QStringLiteral("sekretariat") : QStringLiteral("admin"))});
    }
    ctx.counted(QStringLiteral("header_kk"), families.finish());

    // members go in in the order they were entered, which is the order of their row numbers
    std::vector<int> order;
    order.reserve(ctx.c.members.size());
    for (int i = 0; i < static_cast<int>(ctx.c.members.size()); ++i) {
        // Members with a negative family index are left out of both detail_kk and registrasi.
        if (ctx.member(i).family >= 0)
            order.push_back(i);
    }
    // When two members share an entry date, nij breaks the tie, so the order does not depend on
    // the congregation's member order.
    std::stable_sort(order.begin(), order.end(), [&ctx](int a, int b) {
        const Member& ma = ctx.member(a);
        const Member& mb = ctx.member(b);
        return ma.entered != mb.entered ? ma.entered < mb.entered : ma.nij < mb.nij;
    });

    BulkInsert members(ctx.dm, QStringLiteral("detail_kk"),
                       {"nik",
                        "nij",
                        "nama_dpn",
                        "nama_tengah",
                        "nama_blkg",
                        "nama_gabung",
                        "tmpt_lahir",
                        "tgl_lahir",
                        "alamat",
                        "no_hp",
                        "suku",
                        "tgl_input",
                        "id_card",
                        "no_id_card",
                        "sts_kel",
                        "sex",
                        "sekpel",
                        "pelkat",
                        "baptis",
                        "tmpt_baptis",
                        "tgl_baptis",
                        "sidi",
                        "tmpt_sidi",
                        "tgl_sidi",
                        "nikah",
                        "tmpt_nikah",
                        "tgl_nikah",
                        "gol_darah",
                        "pend_akhir",
                        "jurusan",
                        "gelar",
                        "pekerjaan",
                        "email",
                        "bhs_asing_1",
                        "skill",
                        "sts_hidup",
                        "tmpt_meninggal",
                        "tgl_meninggal",
                        "foto",
                        "suku_bangsa",
                        "username"});
    BulkInsert registrations(ctx.dm, QStringLiteral("registrasi"), {"no_reg", "tgl_reg", "nik", "nij"});
    std::vector<int> byRegistration;
    for (int i : order) {
        const Member& m = ctx.member(i);
        const Family& f = ctx.familyOf(i);
        // Death place and date are written only for "Meninggal" members. Everyone else gets empty
        // text and ZeroDate, whatever their death fields hold.
        const bool dead = m.life == QLatin1String("Meninggal");
        members.add({lit::text(f.nik),
                     lit::text(m.nij),
                     lit::text(m.first),
                     lit::text(m.middle),
                     lit::text(m.last),
                     lit::text(m.fullName()),
                     lit::text(m.birthPlace),
                     lit::date(m.birth),
                     lit::text(f.address),
                     lit::text(m.phone),
                     lit::text(m.suku),
                     lit::date(m.entered),
                     lit::text(m.idCard),
                     lit::text(m.idNumber),
                     lit::text(m.stsKel),
                     lit::text(m.sex),
                     lit::number(f.sector),
                     lit::text(m.pelkat),
                     lit::text(m.baptism.isValid() ? kSudah : kBelum),
                     lit::text(m.baptismPlace),
                     eventDate(m.baptism),
                     lit::text(m.confirmation.isValid() ? kSudah : kBelum),
                     lit::text(m.confirmationPlace),
                     eventDate(m.confirmation),
                     lit::text(m.marriage.isValid() ? kSudah : kBelum),
                     lit::text(m.marriagePlace),
                     eventDate(m.marriage),
                     lit::text(m.blood),
                     lit::text(m.education),
                     lit::text(m.major),
                     lit::text(m.title),
                     lit::text(m.job),
                     lit::text(m.email),
                     lit::text(m.language),
                     lit::text(m.skill),
                     lit::text(m.life),
                     lit::text(dead ? m.deathPlace : QString()),
                     eventDate(dead ? m.death : QDate()),
                     ctx.memberPhoto(i),
                     lit::text(m.citizenship),
                     lit::text(rng.chance(0.85) ? QStringLiteral("sekretariat") : QStringLiteral("admin"))});
        // Registrations are collected inside the member loop, so only members actually written to
        // detail_kk get a registrasi row.
        if (!m.registration.isEmpty())
            byRegistration.push_back(i);
    }
    ctx.counted(QStringLiteral("detail_kk"), members.finish());
    // The rows follow the five characters of the registration number starting at index 4, compared
    // as text, not entry order. std::sort is not stable, so rows with equal slices come in no
    // fixed order.
    std::sort(byRegistration.begin(), byRegistration.end(), [&ctx](int a, int b) {
        return ctx.member(a).registration.mid(4, 5) < ctx.member(b).registration.mid(4, 5);
    });
    for (int i : byRegistration) {
        const Member& m = ctx.member(i);
        // tgl_reg is the member's entry date, and nik comes from the member's family.
        registrations.add({lit::text(m.registration), lit::date(m.entered), lit::text(ctx.familyOf(i).nik),
                           lit::text(m.nij)});
    }
    ctx.counted(QStringLiteral("registrasi"), registrations.finish());
}

} // namespace talwen::demo
