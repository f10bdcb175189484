/*
 * Configures the shared officer search for elder and deacon terms. It joins majelis with detail_kk
 * on nij, filters by a name pattern and by office (Pnt or Dkn), and shows five columns. Records
 * are keyed by nimp in table majelis. A chosen row goes to the elders window's takeTerm.
 */
#include "carimajelis.h"

#include "majelis.h"
#include "ui/registry.h"

namespace talwen {

// The name filter's condition uses like, so the value bound to ng is matched as a LIKE pattern.
// The office filter binds pd to one of its two items.
TFCariMajelis::TFCariMajelis()
    : OfficerSearchWindow(
          QStringLiteral("TFCariMajelis"), QStringLiteral("Master >> Majelis >> Pencarian"),
          {{QStringLiteral(
                "select m.nimp,m.nij,d.nama_gabung,m.pnt_dkn,m.sts_aktif,d.tgl_lahir,d.sex,d.pelkat,"
                "d.sekpel,m.periode,m.pnt_dkn,m.sts_aktif,m.tgl_mulai,m.tgl_selesai,m.foto,"
                "m.alasan_selesai from majelis m,detail_kk d"),
            QStringLiteral("where m.nij=d.nij")},
           QStringLiteral("majelis"),
           QStringLiteral("nimp"),
           QStringLiteral("Nama Majelis"),
           QStringLiteral("and d.nama_gabung like :ng"),
           QStringLiteral("ng"),
           QStringLiteral("Jabatan"),
           {QStringLiteral("Pnt"), QStringLiteral("Dkn")},
           QStringLiteral("and m.pnt_dkn=:pd"),
           QStringLiteral("pd"),
           {{QStringLiteral("nimp"), QStringLiteral("NIM"), 100},
            {QStringLiteral("nij"), QStringLiteral("NIJ"), 110},
            {QStringLiteral("nama_gabung"), QStringLiteral("Nama"), 240},
            {QStringLiteral("pnt_dkn"), QStringLiteral("Jabatan"), 70},
            {QStringLiteral("sts_aktif"), QStringLiteral("Status"), 70}}}) {}

void TFCariMajelis::handBack(const TQuery* record) {
    // The record carries every column the select lists, including the term's dates, photo and end
    // reason.
    single<TFMajelis>()->takeTerm(record);
}

} // namespace talwen
