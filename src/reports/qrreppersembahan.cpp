/*
 * Builds the five offering reports on QReport in landscape from one shared layout. Each report
 * passes its column list to OfferingReportLayout, which fills the zero-width column and places
 * titles, detail fields and summary values left to right. It also sums every offering column, both
 * under the column and into a grand total. The helpers below fix the width, alignment and format
 * of date and money columns, so all five reports lay them out alike.
 */
#include "qrreppersembahan.h"

#include "data/values.h"
#include "print/printouts.h"

namespace talwen {

TALWEN_PRINTOUT(TFQRRepPersembahanIbadahMinggu);

TALWEN_PRINTOUT(TFQRRepPersembahanIbadahSektor);

TALWEN_PRINTOUT(TFQRRepPersembahanIbadahPelkat);

TALWEN_PRINTOUT(TFQRRepPersembahanIbadahSyukur);

TALWEN_PRINTOUT(TFQRRepPersembahanIbadahHariRayaGerejawi);

using namespace print;

namespace {

using Column = OfferingReportLayout::Column;

// A text column that is never summed; width 0 makes it the stretching column.
Column text(const QString& title, const QString& field, double width, unsigned flags = Plain) {
    return {title, field, width, flags, Format::Text, false};
}
// Dates are always 48 points wide, in short-date form, and never summed.
Column date(const QString& title, const QString& field) {
    return {title, field, 48, Plain, Format::ShortDate, false};
}
// Money columns are 66 points, right-aligned and money-formatted. They are marked as offerings, so
// each gets a sum in the summary and counts towards the grand total.
Column money(const QString& title, const QString& field) {
    return {title, field, 66, Right, Format::Money, true};
}

} // namespace

OfferingReportLayout::OfferingReportLayout(const QString& title, const QList<Column>& columns)
    : ReportLayout(title)
    , m_columns(columns) {
    report.orientation = QPageLayout::Landscape;
    report.dataSet = QStringLiteral("QReport");
    const double width = report.contentWidth();

    FrameOptions frame;
    frame.title = title;
    // Leaves 23 points under the title: room for the period line and the filter line at 10.5
    // points each, plus 2.
    frame.underTitle = 2 * LineHeight + 2;
    // The church header returns where its title block ends and where the whole header ends; the
    // two lines below and the band height are placed from these.
    const HeaderPlaces places = addChurchHeader(*this, report.pageHeader, frame);
    periodLine = label(QStringLiteral("periodLine"), {});
    filterLine = label(QStringLiteral("filterLine"), {});
    // The period line sits directly under the title, and the filter line sits one line height
    // below it; both are centred over the full content width.
    report.pageHeader.label({0, places.underTitle, width, LineHeight}, periodLine, style(7, Center));
    report.pageHeader.label({0, places.underTitle + LineHeight, width, LineHeight}, filterLine,
                            style(7, Center));
    // The header must reach below both the text block and the logo, whichever ends lower, plus 3
    // points.
    report.pageHeader.height = std::max(places.bottom, LogoSize) + 3;
    report.pageHeader.ruleBelow = true;

    // Adds all widths, the stretching column's 0 included, so with one such column it gets exactly
    // the leftover. In the Sunday report the fixed widths come to 48+32+36+6×66 = 512, so the code
    // column gets the content width minus 512.
    double fixed = 0;
    for (const Column& c : m_columns)
        fixed += c.width;
    for (Column& c : m_columns)
        if (c.width <= 0)
            c.width = width - fixed;

    Band& header = report.columnHeader;
    header.height = LineHeight + 2;
    header.ruleBelow = true;
    // Each service prints on one 10.5-point line; the column header is 2 points taller to fit the
    // 1-point offset of its titles.
    report.detail.height = LineHeight;
    Band& s = report.summary;
    // There are three summary lines at y 4, 14.5 and 25: the count, the per-column sums and the
    // grand total. With 8 points of padding they fill a 39.5-point band.
    s.height = 3 * LineHeight + 8;
    s.ruleAbove = true;
    const double countY = 4, sumY = 4 + LineHeight, totalY = 4 + 2 * LineHeight;
    s.text({0, countY, 100, LineHeight}, QStringLiteral("Jumlah Kode"), style(7, Bold));
    s.text({100, countY, 8, LineHeight}, QStringLiteral(":"), style(7, Bold));
    // The count is the number of detail lines printed, read from the context when the summary is
    // drawn.
    s.value(
         {108, countY, 60, LineHeight}, [](const ReportContext& c) { return QString::number(c.lines); },
         style(7, Bold))
        .named(QStringLiteral("count"));
    s.text({0, sumY, 100, LineHeight}, QStringLiteral("Jumlah Persembahan"), style(7));
    s.text({100, sumY, 8, LineHeight}, QStringLiteral(":"), style(7));
    s.text({0, totalY, 100, LineHeight}, QStringLiteral("Total Persembahan"), style(7, Bold));
    s.text({100, totalY, 8, LineHeight}, QStringLiteral(":"), style(7, Bold));

    QStringList offerings;
    double x = 0;
    for (const Column& c : m_columns) {
        // A title takes only the horizontal alignment from its column's flags; Bold is always
        // added and Wrap is dropped, so titles stay on one line.
        const unsigned align = c.flags & (Center | Right);
        header.text({x, 1, c.width - 2, LineHeight}, c.title, style(7, Bold | align));
        // Every element is 2 points narrower than its column, which leaves a gap before the next;
        // the detail field is named after its data field.
        report.detail.field({x, 0, c.width - 2, LineHeight}, c.field, style(7, c.flags), c.format)
            .named(c.field);
        // An offering column also gets its own sum, right-aligned under it on the middle summary
        // line and named sum_ plus the field, e.g. sum_kolekte.
        if (c.offering) {
            // The field name is copied so the lambda keeps its own string after the loop moves on.
            const QString field = c.field;
            s.value(
                 {x, sumY, c.width - 2, LineHeight},
                 [field](const ReportContext& ctx) { return formatMoney(ctx.sum(field)); }, style(7, Right))
                .named(QStringLiteral("sum_") + field);
            offerings << field;
        }
        // x advances by each column's full width, so the columns sit edge to edge from 0 to the
        // content width.
        x += c.width;
    }
    // The grand total adds the same per-field sums as the middle line, as a qint64. It prints at x
    // 108, beside the "Total Persembahan" caption.
    s.value(
         {108, totalY, 120, LineHeight},
         [offerings](const ReportContext& ctx) {
             qint64 total = 0;
             for (const QString& field : offerings)
                 total += ctx.sum(field);
             return formatMoney(total);
         },
         style(7, Bold))
        .named(QStringLiteral("total"));

    // The footer spans the content width and is captioned "Hal.".
    addPageFooter(report.pageFooter, width, QStringLiteral("Hal."));
}

// Sunday services: the code column stretches, and six money columns are summed into the total.
TFQRRepPersembahanIbadahMinggu::TFQRRepPersembahanIbadahMinggu()
    : OfferingReportLayout(QStringLiteral("LAPORAN PERSEMBAHAN IBADAH MINGGU"),
                           {text(QStringLiteral("Kode"), QStringLiteral("kode"), 0),
                            date(QStringLiteral("Tanggal"), QStringLiteral("tgl")),
                            text(QStringLiteral("Jam"), QStringLiteral("jam"), 32, Center),
                            text(QStringLiteral("Lokasi"), QStringLiteral("tempat"), 36, Center),
                            money(QStringLiteral("Rutin"), QStringLiteral("kantong_rutin")),
                            money(QStringLiteral("Pembangunan"), QStringLiteral("kantong_pembangunan")),
                            money(QStringLiteral("Persepuluhan"), QStringLiteral("persepuluhan")),
                            money(QStringLiteral("Syukur"), QStringLiteral("syukur")),
                            money(QStringLiteral("SBU"), QStringLiteral("sbu")),
                            money(QStringLiteral("Lain-Lain"), QStringLiteral("kantong_lainlain"))}) {}

// Sector and household services: the host's name stretches, and only the collection and
// thanksgiving columns are summed.
TFQRRepPersembahanIbadahSektor::TFQRRepPersembahanIbadahSektor()
    : OfferingReportLayout(QStringLiteral("LAPORAN PERSEMBAHAN IBADAH SEKTOR/RUMAH TANGGA"),
                           {text(QStringLiteral("Kode"), QStringLiteral("kode"), 96),
                            date(QStringLiteral("Tanggal"), QStringLiteral("tgl")),
                            text(QStringLiteral("SekPel"), QStringLiteral("sekpel"), 34, Bold | Center),
                            text(QStringLiteral("Tuan Rumah"), QStringLiteral("nama_tuan_rumah"), 0),
                            text(QStringLiteral("Pel.Firman"), QStringLiteral("sts_pf"), 52),
                            text(QStringLiteral("Nama Pel.Firman"), QStringLiteral("nama_pf"), 120),
                            text(QStringLiteral("Liturgos"), QStringLiteral("liturgos"), 56),
                            text(QStringLiteral("PKT"), QStringLiteral("pkt"), 56),
                            money(QStringLiteral("Kolekte"), QStringLiteral("kolekte")),
                            money(QStringLiteral("Syukur"), QStringLiteral("syukur"))}) {}

// Category ministry services: like the sector report, with category and region columns. The
// right-aligned attendance count is printed but not summed, because text() marks no column as an
// offering.
TFQRRepPersembahanIbadahPelkat::TFQRRepPersembahanIbadahPelkat()
    : OfferingReportLayout(QStringLiteral("LAPORAN PERSEMBAHAN IBADAH PELAYANAN KATEGORIAL"),
                           {text(QStringLiteral("Kode"), QStringLiteral("kode"), 96),
                            date(QStringLiteral("Tanggal"), QStringLiteral("tgl")),
                            text(QStringLiteral("Pelkat"), QStringLiteral("pelkat"), 34, Bold | Center),
                            text(QStringLiteral("Wilayah"), QStringLiteral("wilayah"), 44, Bold | Center),
                            text(QStringLiteral("Tuan Rumah"), QStringLiteral("nama_tuan_rumah"), 0),
                            text(QStringLiteral("Pel.Firman"), QStringLiteral("sts_pf"), 52),
                            text(QStringLiteral("Nama Pel.Firman"), QStringLiteral("nama_pf"), 120),
                            money(QStringLiteral("Kolekte"), QStringLiteral("kolekte")),
                            money(QStringLiteral("Syukur"), QStringLiteral("syukur")),
                            text(QStringLiteral("Jml.Jemaat"), QStringLiteral("jml_jemaat"), 46, Right)}) {}

// Thanksgiving services: the host's name stretches beside a 90-point service title, and the
// collection and thanksgiving columns are summed.
TFQRRepPersembahanIbadahSyukur::TFQRRepPersembahanIbadahSyukur()
    : OfferingReportLayout(QStringLiteral("LAPORAN PERSEMBAHAN IBADAH SYUKUR"),
                           {text(QStringLiteral("Kode"), QStringLiteral("kode"), 96),
                            date(QStringLiteral("Tanggal"), QStringLiteral("tgl")),
                            text(QStringLiteral("SekPel"), QStringLiteral("sekpel"), 34, Bold | Center),
                            text(QStringLiteral("Ibadah"), QStringLiteral("judul_ibadah"), 90),
                            text(QStringLiteral("Tuan Rumah"), QStringLiteral("nama_tuan_rumah"), 0),
                            text(QStringLiteral("Pel.Firman"), QStringLiteral("sts_pf"), 52),
                            text(QStringLiteral("Nama Pel.Firman"), QStringLiteral("nama_pf"), 120),
                            money(QStringLiteral("Kolekte"), QStringLiteral("kolekte")),
                            money(QStringLiteral("Syukur"), QStringLiteral("syukur"))}) {}

// Church feast days: the service title stretches, and five money columns are summed; the
// other-offerings column of the Sunday report is left out.
TFQRRepPersembahanIbadahHariRayaGerejawi::TFQRRepPersembahanIbadahHariRayaGerejawi()
    : OfferingReportLayout(QStringLiteral("LAPORAN PERSEMBAHAN IBADAH HARI RAYA GEREJAWI"),
                           {text(QStringLiteral("Kode"), QStringLiteral("kode"), 96),
                            date(QStringLiteral("Tanggal"), QStringLiteral("tgl")),
                            text(QStringLiteral("Jam"), QStringLiteral("jam"), 32, Center),
                            text(QStringLiteral("Lokasi"), QStringLiteral("tempat"), 36, Center),
                            text(QStringLiteral("Ibadah"), QStringLiteral("judul_ibadah"), 0),
                            money(QStringLiteral("Rutin"), QStringLiteral("kantong_rutin")),
                            money(QStringLiteral("Pembangunan"), QStringLiteral("kantong_pembangunan")),
                            money(QStringLiteral("Persepuluhan"), QStringLiteral("persepuluhan")),
                            money(QStringLiteral("Syukur"), QStringLiteral("syukur")),
                            money(QStringLiteral("SBU"), QStringLiteral("sbu"))}) {}

} // namespace talwen
