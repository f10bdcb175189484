/*
 * Configures the shared officer search for board seats. It joins phmj to majelis by nimp and
 * majelis to detail_kk by nij, then filters by holder name and by status Aktif or Selesai. Records
 * are keyed by nimp in table phmj. It also passes the periode column with parameter pe, which the
 * elder search does not. A chosen row goes to the board window's takeSeat.
 */
#include "cariphmj.h"

#include "phmj.h"
#include "ui/registry.h"

namespace talwen {

TFCariPHMJ::TFCariPHMJ()
    : OfficerSearchWindow(
          QStringLiteral("TFCariPHMJ"), QStringLiteral("Master >> PHMJ >> Pencarian"),
          {{QStringLiteral("select p.nimp,d.nama_gabung,p.jabatan,p.sts_aktif,p.periode,p.foto,"
                           "p.tgl_mulai,p.tgl_selesai from majelis m,detail_kk d,phmj p"),
            QStringLiteral("where m.nij=d.nij and m.nimp=p.nimp")},
           QStringLiteral("phmj"),
           QStringLiteral("nimp"),
           QStringLiteral("Nama PHMJ"),
           QStringLiteral("and d.nama_gabung like :ng"),
           QStringLiteral("ng"),
           QStringLiteral("Status"),
           {QStringLiteral("Aktif"), QStringLiteral("Selesai")},
           QStringLiteral("and p.sts_aktif=:sa"),
           QStringLiteral("sa"),
           {{QStringLiteral("nimp"), QStringLiteral("NIM"), 100},
            {QStringLiteral("nama_gabung"), QStringLiteral("Nama"), 240},
            {QStringLiteral("jabatan"), QStringLiteral("Jabatan"), 120},
            {QStringLiteral("periode"), QStringLiteral("Periode"), 80},
            {QStringLiteral("sts_aktif"), QStringLiteral("Status"), 70}},
           QStringLiteral("periode"),
           QStringLiteral("pe")}) {}

void TFCariPHMJ::handBack(const TQuery* record) {
    // The board window takes over the record as the search's current row.
    single<TFPhmj>()->takeSeat(record);
}

} // namespace talwen
