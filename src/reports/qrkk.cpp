/*
 * Lays out the family-head list on Q1 in portrait: number, name, address and sector columns under
 * the shared member-list frame, closed by a count of the printed lines.
 */
#include "qrkk.h"
#include "print/printouts.h"

namespace talwen {

TALWEN_PRINTOUT(TFQRKK);

using namespace print;

TFQRKK::TFQRKK()
    : MemberListLayout(QStringLiteral("LAPORAN KEPALA KELUARGA"), QPageLayout::Portrait,
                       QStringLiteral("Q1")) {
    const double width = report.contentWidth();
    // The address gets what the 274 points of the other three columns leave; a content width of
    // 535 would give it 261.
    addColumns(report.columnHeader,
               {
                   {QStringLiteral("NIK"), QStringLiteral("nik"), 60, Bold},
                   {QStringLiteral("Nama Kepala Keluarga"), QStringLiteral("nama_kk"), 170, Wrap},
                   {QStringLiteral("Alamat"), QStringLiteral("alamat"), width - 60 - 170 - 44, Wrap},
                   {QStringLiteral("SekPel"), QStringLiteral("sekpel"), 44, Bold | Center},
               });
    report.columnHeader.ruleBelow = true;
    addCount(QStringLiteral("Jumlah Kepala Keluarga :"));
}

} // namespace talwen
