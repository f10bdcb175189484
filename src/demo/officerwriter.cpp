/*
 * Writes the generated church officers into the database, one table per kind of officer, each
 * through its own BulkInsert whose row count is reported with ctx.counted. The elder terms must be
 * written before the group division, because the server assigns their row numbers, and those
 * numbers are read back into each ElderTerm's id before the group rows copy them. Board seats and
 * division entries point at terms by their index in ctx.o.terms, so that vector has to keep the
 * order it was built in. Every row is signed with the same username.
 */
#include "bulkinsert.h"
#include "context.h"
#include "data/dberror.h"
#include "data/dm.h"

#include <QSqlError>
#include <QSqlQuery>

namespace talwen::demo {

void writeOfficers(Context& ctx) {
    TDM* dm = ctx.dm;
    const QString clerk = QStringLiteral("sekretariat");
    // A record's photo number is used directly as an index into ctx.portraitLiterals, so every
    // photo value must lie within that list.
    auto portrait = [&ctx](int photo) {
        return ctx.portraitLiterals[static_cast<std::size_t>(photo)];
    };

    // Each row must supply values in exactly this column order: fourteen fixed fields, six child
    // names, then position, ktp and username, for 23 values in all.
    BulkInsert pastors(dm, QStringLiteral("pendeta"),
                       {"nip",         "nama_pdt",    "nama_istri_suami", "jml_anak",    "tmp_lahir",
                        "tgl_lahir",   "sts_aktif",   "tgl_mulai",        "tgl_selesai", "pindah_dari",
                        "no_sk_masuk", "pindah_ke",   "no_sk_keluar",     "foto",        "nama_anak_1",
                        "nama_anak_2", "nama_anak_3", "nama_anak_4",      "nama_anak_5", "nama_anak_6",
                        "jabatan",     "ktp",         "username"});
    for (const Pastor& p : ctx.o.pastors) {
        QStringList row{lit::text(p.nip),        lit::text(p.name),
                        lit::text(p.spouse),     lit::text(QString::number(p.children.size())),
                        lit::text(p.birthPlace), lit::date(p.birth),
                        lit::text(p.status),     lit::date(p.start),
                        lit::date(p.end),        lit::text(p.from),
                        lit::text(p.decreeIn),   lit::text(p.to),
                        lit::text(p.decreeOut),  portrait(p.photo)};
        // There are always six child columns. QStringList::value returns an empty string past the
        // end, so a pastor with two children fills nama_anak_1 and nama_anak_2 and passes empty
        // text to the other four. Any children beyond the sixth are still counted in jml_anak, but
        // they are not named.
        for (int k = 0; k < 6; ++k)
            row << lit::text(p.children.value(k));
        row << lit::text(p.position) << lit::text(p.ktp) << lit::text(clerk);
        pastors.add(row);
    }
    ctx.counted(QStringLiteral("pendeta"), pastors.finish());

    BulkInsert vicars(dm, QStringLiteral("vikaris"),
                      {"niv", "nama_vik", "tmp_lahir", "tgl_lahir", "masa_vik_ke", "sts_aktif", "tgl_mulai",
                       "tgl_selesai", "pindah_dari", "no_sk_masuk", "pindah_ke", "no_sk_keluar", "foto",
                       "ktp", "username"});
    for (const Vicar& v : ctx.o.vicars)
        vicars.add({lit::text(v.niv), lit::text(v.name), lit::text(v.birthPlace), lit::date(v.birth),
                    lit::text(v.term), lit::text(v.status), lit::date(v.start), lit::date(v.end),
                    lit::text(v.from), lit::text(v.decreeIn), lit::text(v.to), lit::text(v.decreeOut),
                    portrait(v.photo), lit::text(v.ktp), lit::text(clerk)});
    ctx.counted(QStringLiteral("vikaris"), vicars.finish());

    BulkInsert students(dm, QStringLiteral("mhs_praktek"),
                        {"nim", "nama", "tmp_lahir", "tgl_lahir", "no_surat_praktek", "sts_aktif",
                         "tgl_mulai", "tgl_selesai", "kampus", "foto", "ktp", "username"});
    for (const Student& s : ctx.o.students)
        students.add({lit::text(s.nim), lit::text(s.name), lit::text(s.birthPlace), lit::date(s.birth),
                      lit::text(s.letter), lit::text(s.status), lit::date(s.start), lit::date(s.end),
                      lit::text(s.campus), portrait(s.photo), lit::text(s.ktp), lit::text(clerk)});
    ctx.counted(QStringLiteral("mhs_praktek"), students.finish());

    BulkInsert terms(dm, QStringLiteral("majelis"),
                     {"nimp", "nij", "pnt_dkn", "periode", "sts_aktif", "tgl_mulai", "tgl_selesai", "foto",
                      "alasan_selesai", "username", "pswd"});
    for (const ElderTerm& t : ctx.o.terms) {
        // An active term writes lit::null() for alasan_selesai rather than its empty reason. The
        // nij and the photo come from the member who holds the term.
        const bool ended = t.status == QLatin1String("Selesai");
        terms.add({lit::text(t.nimp), lit::text(ctx.member(t.member).nij), lit::text(t.office),
                   lit::text(t.periode), lit::text(t.status), lit::date(t.start), lit::date(t.end),
                   ctx.memberPhoto(t.member), ended ? lit::text(t.reason) : lit::null(), lit::text(clerk),
                   lit::text(ctx.pinHash)});
    }
    ctx.counted(QStringLiteral("majelis"), terms.finish());

    // the row numbers the server gave the terms, which the elder groups copy
    QHash<QString, int> ids;
    QSqlQuery q(dm->database());
    // This runs after terms.finish(), so the query sees the rows just inserted together with the
    // ids the server gave them.
    if (!q.exec(QStringLiteral("SELECT nimp, id FROM majelis")))
        dm->raise(q.lastError(), QStringLiteral("SELECT nimp, id FROM majelis"));
    while (q.next())
        ids.insert(q.value(0).toString(), q.value(1).toInt());
    // Terms are matched by nimp. A term whose nimp did not come back gets 0 from QHash::value, and
    // two terms with the same nimp would share one id.
    for (ElderTerm& t : ctx.o.terms)
        t.id = ids.value(t.nimp);

    BulkInsert seats(
        dm, QStringLiteral("phmj"),
        {"nimp", "jabatan", "sts_aktif", "tgl_mulai", "tgl_selesai", "periode", "foto", "username"});
    for (const BoardSeat& s : ctx.o.seats) {
        // s.term indexes ctx.o.terms. The seat's row borrows the term's nimp and the photo of the
        // member who holds that term.
        const ElderTerm& t = ctx.o.terms[static_cast<std::size_t>(s.term)];
        seats.add({lit::text(t.nimp), lit::text(s.position), lit::text(s.status), lit::date(s.start),
                   lit::date(s.end), lit::text(s.periode), ctx.memberPhoto(t.member), lit::text(clerk)});
    }
    ctx.counted(QStringLiteral("phmj"), seats.finish());

    // the random division stores no photo
    BulkInsert groups(dm, QStringLiteral("majelis_group"), {"id", "nimp", "grup", "username", "lastupdate"});
    // Each (term, group) pair becomes one row, using the server id copied into the term above.
    // divisionDay serves as every row's lastupdate.
    for (const auto& [term, group] : ctx.o.division) {
        const ElderTerm& t = ctx.o.terms[static_cast<std::size_t>(term)];
        groups.add({lit::number(t.id), lit::text(t.nimp), lit::number(group), lit::text(clerk),
                    lit::date(ctx.o.divisionDay)});
    }
    ctx.counted(QStringLiteral("majelis_group"), groups.finish());
}

} // namespace talwen::demo
