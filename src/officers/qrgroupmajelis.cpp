/*
 * Declares the elder-group printout over the rows of Q5. The page header holds the church lines
 * and a centred subtitle. Each grup value gets a heading band with the column titles under it,
 * followed by one detail line per elder. The subtitle label is public so the print window can set
 * its caption before previewing.
 */
#include "qrgroupmajelis.h"
#include "print/printouts.h"

namespace talwen {

TALWEN_PRINTOUT(TFQRGroupMajelis);

using namespace print;

namespace {
constexpr double kLine = 11;
}

TFQRGroupMajelis::TFQRGroupMajelis()
    : ReportLayout(QStringLiteral("PEMBAGIAN KELOMPOK PELAYANAN MAJELIS")) {
    // Binds the report to DM->Q5, which the caller must have opened and ordered by grup.
    report.dataSet = QStringLiteral("Q5");
    const double width = report.contentWidth();

    FrameOptions frame;
    frame.title = title();
    frame.churchSize = 8;
    frame.titleSize = 9;
    frame.underTitle = kLine;
    const HeaderPlaces places = addChurchHeader(*this, report.pageHeader, frame);
    subtitle = label(QStringLiteral("QRLabel5"), QStringLiteral("Cetak Berdasarkan : Semua Group"));
    // Placed in the room the header leaves under the title (kLine). It is indented by the logo's
    // width on both sides, so it stays centred and clear of the logo.
    report.pageHeader.label({LogoSize + 4, places.underTitle, width - 2 * (LogoSize + 4), kLine}, subtitle,
                            style(8, Center));
    // The header must clear both the time line and the logo, whichever reaches lower, plus 4
    // points.
    report.pageHeader.height = std::max(places.bottom, LogoSize) + 4;
    report.pageHeader.ruleBelow = true;

    struct Column {
        QString title;
        QString field;
        double width;
        unsigned align;
    };
    const QList<Column> columns{
        {QStringLiteral("NIMP"), QStringLiteral("nimp"), 80, Plain},
        {QStringLiteral("Pnt/Dkn."), QStringLiteral("pnt_dkn"), 55, Center},
        {QStringLiteral("Nama Majelis"), QStringLiteral("nama_gabung"), width - 80 - 55 - 70 - 90, Plain},
        {QStringLiteral("Sex"), QStringLiteral("sex"), 70, Plain},
        {QStringLiteral("Sektor Pelayanan"), QStringLiteral("sekpel"), 90, Center},
    };

    Group group;
    group.key = [](const ReportContext& c) {
        return c.text(QStringLiteral("grup"));
    };
    Band heading(kLine + 8);
    heading.text({0, 6, 40, kLine}, QStringLiteral("Group :"), style(9, Bold));
    // Bold label and value sit on one line, 6 points below the top of a heading band 19 points
    // tall.
    heading.field({40, 6, 80, kLine}, QStringLiteral("grup"), style(9, Bold)).named(QStringLiteral("grup"));
    Band titles(kLine + 3);
    titles.ruleBelow = true;
    report.detail.height = kLine;
    double x = 0;
    for (const Column& c : columns) {
        // Each cell is 4 points narrower than its column, leaving a gap. Titles and fields share
        // the same x, which is how listSheet pairs a title with its column.
        titles.text({x, 1, c.width - 4, kLine}, c.title, style(8, Bold | c.align));
        report.detail.field({x, 0, c.width - 4, kLine}, c.field, style(8, c.align)).named(c.field);
        x += c.width;
    }
    group.headers = {heading, titles};
    // A group running past a page break repeats its heading and titles at the top of the next
    // page.
    group.repeatOnNewPage = true;
    report.groups = {group};

    addPageFooter(report.pageFooter, width, {});
}

} // namespace talwen
