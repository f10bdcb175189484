/*
 * Builds comma-separated column lists of detail_kk and header_kk without the photo, for select
 * statements. Each list is a function-local static built on the first call. qualified joins the
 * names either plain or prefixed with an alias, so the same list serves single-table and joined
 * queries.
 */
#include "columns.h"

#include <QStringList>

namespace talwen {

namespace {

QString qualified(const QStringList& columns, const QString& alias) {
    // With no alias the result reads "id,nik,..."; with alias "d" it reads "d.id,d.nik,...".
    if (alias.isEmpty())
        return columns.join(QLatin1Char(','));
    QStringList out;
    out.reserve(columns.size());
    for (const QString& c : columns)
        out << alias + QLatin1Char('.') + c;
    return out.join(QLatin1Char(','));
}

} // namespace

QString memberColumnsWithoutPhoto(const QString& alias) {
    // Reports built on this list see only these columns, so a column added to detail_kk must also
    // be added here before those reports can print it.
    static const QStringList columns{"id",
                                     "nik",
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
                                     "suku_bangsa",
                                     "username"};
    return qualified(columns, alias);
}

QString familyColumnsWithoutPhoto(const QString& alias) {
    // The same rule applies to header_kk: a new family column is invisible to these queries until
    // it is listed here.
    static const QStringList columns{"nik",    "nama_kk", "bpk_ibu_sdr", "alamat", "tgl_input_daftar",
                                     "sekpel", "username"};
    return qualified(columns, alias);
}

} // namespace talwen
