/*
 * Builds the MPAG payment report layout on the QReport data set. The page header holds the church
 * header and a full-width filter line, and the column header is a silver band with rules above and
 * below. Each detail line prints six fields of the current row. The summary holds three captioned
 * values, and a page footer closes each page. The window must set the filter and members captions
 * before the preview, because the layout only prints them.
 */
#include "qrrepmpag.h"

#include "data/values.h"
#include "print/printouts.h"

namespace talwen {

TALWEN_PRINTOUT(TFQRRepMPAG);

using namespace print;

namespace {
// Height of one text line in layout units; the page header, column header, detail and summary
// bands are all sized from it.
constexpr double kLine = 10.5;
} // namespace

TFQRRepMPAG::TFQRRepMPAG()
    : ReportLayout(QStringLiteral("LAPORAN PEMBAYARAN MPAG")) {
    report.dataSet = QStringLiteral("QReport");
    const double width = report.contentWidth();

    FrameOptions frame;
    frame.title = title();
    const HeaderPlaces places = addChurchHeader(*this, report.pageHeader, frame);
    filter = label(QStringLiteral("QRLabel7"), QStringLiteral("Filter :"));
    members = label(QStringLiteral("QRLabel20"), QStringLiteral("0"));
    // The filter line sits one unit below the lowest point the church header reports, across the
    // whole content width.
    report.pageHeader.label({0, places.bottom + 1, width, kLine}, filter, style(7, Center))
        .named(filter->name());
    // The page header ends 3 units below whichever is lower, the filter line or the logo, so
    // neither is clipped.
    report.pageHeader.height = std::max(places.bottom + 1 + kLine, LogoSize) + 3;
    report.pageHeader.ruleBelow = true;

    struct Column {
        QString title;
        QString field;
        double width;
        unsigned flags;
        Format format = Format::Text;
    };
    // The fixed columns take 175 + 55 + 50 + 40 + 80 = 400 units, and the name column takes
    // whatever is left of the content width. Together the six columns fill the row exactly.
    const QList<Column> columns{
        {QStringLiteral("No.Kwitansi/Periode"), QStringLiteral("no_kwitansi"), 175, Plain},
        {QStringLiteral("Tgl.Bayar"), QStringLiteral("tgl_bayar"), 55, Plain, Format::ShortDate},
        {QStringLiteral("Nama Jemaat"), QStringLiteral("nama_gabung"), width - 175 - 55 - 50 - 40 - 80,
         Plain},
        {QStringLiteral("J.Kelamin"), QStringLiteral("sex"), 50, Plain},
        {QStringLiteral("SekPel"), QStringLiteral("sekpel"), 40, Center},
        {QStringLiteral("Nominal"), QStringLiteral("nominal"), 80, Right, Format::Money},
    };
    Band& header = report.columnHeader;
    header.height = kLine + 3;
    header.background = Silver;
    header.ruleAbove = true;
    header.ruleBelow = true;
    report.detail.height = kLine;
    double x = 0;
    for (const Column& c : columns) {
        // Only the alignment bits of a column's flags reach its header text, which is always bold;
        // the detail field gets the flags unchanged.
        const unsigned align = c.flags & (Center | Right);
        // Header and detail cells are inset one unit on each side, while x advances by the full
        // column width, so neighbouring texts keep a two-unit gap.
        header.text({x + 1, 1.5, c.width - 2, kLine}, c.title, style(7, Bold | align));
        report.detail.field({x + 1, 0, c.width - 2, kLine}, c.field, style(7, c.flags), c.format)
            .named(c.field);
        x += c.width;
    }

    Band& s = report.summary;
    s.ruleAbove = true;
    s.ruleBelow = true;
    const TextStyle caption = style(7);
    const TextStyle value = style(7, Bold);
    // The three summary rows start at 4, 15 and 26; the band height of 40 covers the third row
    // with room below it.
    s.pair(
        0, 90, 4, 120, QStringLiteral("Total Nominal"),
        [](const ReportContext& c) { return formatMoney(c.sum(QStringLiteral("nominal"))); }, caption, value);
    s.pair(
        0, 90, 4 + 11, 120, QStringLiteral("Yang Sudah Bayar"),
        [](const ReportContext& c) { return QString::number(c.lines); }, caption, value);
    s.pair(
        0, 90, 4 + 22, 120, QStringLiteral("Jumlah Warga Jemaat"),
        [this](const ReportContext&) { return members->caption(); }, caption, value);
    s.height = 4 + 33 + 3;

    addPageFooter(report.pageFooter, width, QStringLiteral("Halaman :"));
}

} // namespace talwen
