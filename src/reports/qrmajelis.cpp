/*
 * Lays out the elder and deacon list on QReport in landscape: ten columns under the member-list
 * frame, with the name column stretched to fill the page, a ruled column header and a count of the
 * printed lines.
 */
#include "qrmajelis.h"
#include "print/printouts.h"

namespace talwen {

TALWEN_PRINTOUT(TFQRMajelis);

using namespace print;

TFQRMajelis::TFQRMajelis()
    : MemberListLayout(QStringLiteral("LAPORAN MAJELIS JEMAAT"), QPageLayout::Landscape,
                       QStringLiteral("QReport")) {
    QList<Column> columns{
        {QStringLiteral("NIJ"), QStringLiteral("nij"), 72, Bold},
        {QStringLiteral("NIMP"), QStringLiteral("nimp"), 62},
        // The office ("Pnt", "Dkn") stands before the name, without a title of its own.
        {QString(), QStringLiteral("pnt_dkn"), 24, Right},
        {QStringLiteral("Nama Lengkap"), QStringLiteral("nama_gabung"), 0, Wrap},
        {QStringLiteral("Tgl.Lahir"), QStringLiteral("tgl_lahir"), 52, Plain, Format::ShortDate},
        {QStringLiteral("Sex"), QStringLiteral("sex"), 42},
        {QStringLiteral("SekPel"), QStringLiteral("sekpel"), 38, Center},
        {QStringLiteral("Pelkat"), QStringLiteral("pelkat"), 38, Center},
        {QStringLiteral("Status"), QStringLiteral("sts_aktif"), 50, Center},
        {QStringLiteral("Periode"), QStringLiteral("periode"), 60, Bold},
    };
    // The name column starts at 0, so this sum is the 438 points of the nine others; the name then
    // takes the rest, e.g. 344 of a 782-point content width.
    double others = 0;
    for (const Column& c : columns)
        others += c.width;
    columns[3].width = report.contentWidth() - others;
    addColumns(report.columnHeader, columns);
    // The office column prints no title, so for spreadsheet output its detail element is named
    // "Jabatan" here, after addColumns has created it.
    for (Element& e : report.detail.elements)
        if (e.column == QLatin1String("pnt_dkn"))
            e.sheetTitle = QStringLiteral("Jabatan");
    report.columnHeader.ruleBelow = true;
    addCount(QStringLiteral("Jumlah Majelis :"));
}

} // namespace talwen
