/*
 * Builds the portrait family-card layout. The title band holds the church header and five
 * caption-colon-value rows beside the family photo. A ruled column header follows, then one detail
 * line per row of data set Q4, then a page footer. The labels and picture are created by name so
 * that previewFamilyCard can fill them before previewing. The detail fields read the named columns
 * of each Q4 row.
 */
#include "qrjemaat.h"
#include "print/printouts.h"

namespace talwen {

TALWEN_PRINTOUT(TFQRJemaat);

using namespace print;

TFQRJemaat::TFQRJemaat()
    : ReportLayout(QStringLiteral("Kartu Keluarga Jemaat")) {
    report.orientation = QPageLayout::Portrait;
    report.dataSet = QStringLiteral("Q4");
    // Every x position below is measured from the left of the content area, so the photo's right
    // edge meets width.
    const double width = report.contentWidth();
    // Every caption row and the detail line are 12 units tall.
    const double row = 12;

    QRLabel15 = label(QStringLiteral("QRLabel15"));
    QRLabel16 = label(QStringLiteral("QRLabel16"));
    QRLabel17 = label(QStringLiteral("QRLabel17"));
    QRLabel18 = label(QStringLiteral("QRLabel18"));
    QRLabel19 = label(QStringLiteral("QRLabel19"));
    QRLabel20 = label(QStringLiteral("QRLabel20"));
    QRImage1 = picture(QStringLiteral("QRImage1"));

    // Title and the family's header, on the first page.
    Band& t = report.title;
    FrameOptions frame;
    frame.title = title();
    frame.logo = false;
    frame.churchSize = 8;
    const HeaderPlaces places = addChurchHeader(*this, t, frame);
    // The rows start 8 below the church header, while the photo starts only 4 below it.
    double y = places.bottom + 8;
    const double photoWidth = 84, photoHeight = 105;
    // The photo is right-aligned: with a content width of 500 it spans x 416 to 500.
    t.picture({width - photoWidth, places.bottom + 4, photoWidth, photoHeight}, QRImage1);
    // Captions fill 0–100 and the colon sits at 100, six units wide. Values start at 106 and stop
    // 8 short of the photo. For a width of 500, valueWidth = 500 − 84 − 106 − 8 = 302.
    const double colon = 100, value = 106, valueWidth = width - photoWidth - value - 8;
    const auto caption = [&](const QString& text) {
        t.text({0, y, colon, row}, text, style(8));
        t.text({colon, y, 6, row}, QStringLiteral(":"), style(8));
    };
    caption(QStringLiteral("NIK"));
    t.label({value, y, valueWidth, row}, QRLabel15, style(8, Bold));
    y += row;
    caption(QStringLiteral("Nama Kepala Keluarga"));
    // The form of address gets a 28-wide slot. The head's name starts 30 further right and is 30
    // narrower, so it still ends before the photo.
    t.label({value, y, 28, row}, QRLabel19, style(8));
    t.label({value + 30, y, valueWidth - 30, row}, QRLabel16, style(8, Bold));
    y += row;
    caption(QStringLiteral("Alamat"));
    // Wrap is set on the address, but its row keeps the single 12-unit height.
    t.label({value, y, valueWidth, row}, QRLabel17, style(8, Wrap));
    y += row;
    caption(QStringLiteral("Tgl.Input Daftar"));
    t.label({value, y, valueWidth, row}, QRLabel18, style(8));
    y += row;
    caption(QStringLiteral("SekPel"));
    t.label({value, y, valueWidth, row}, QRLabel20, style(8));
    y += row;
    // The five rows end at places.bottom + 68 and the photo at places.bottom + 109, so the photo
    // decides the height. The band is then places.bottom + 117.
    t.height = std::max(y, places.bottom + 4 + photoHeight) + 8;

    // Columns: the member's life state stands small at the right without a title.
    struct Column {
        QString title, field;
        double width;
        unsigned flags;
        Format format;
    };
    const QList<Column> columns{
        {QStringLiteral("NIJ"), QStringLiteral("nij"), 80, Bold, Format::Text},
        {QStringLiteral("Nama"), QStringLiteral("nama_gabung"), width - 80 - 60 - 50 - 80 - 50, Wrap,
         Format::Text},
        {QStringLiteral("Tgl. Lahir"), QStringLiteral("tgl_lahir"), 60, Plain, Format::ShortDate},
        {QStringLiteral("Sex"), QStringLiteral("sex"), 50, Plain, Format::Text},
        {QStringLiteral("Sts.Keluarga"), QStringLiteral("sts_kel"), 80, Plain, Format::Text},
    };
    Band& h = report.columnHeader;
    h.height = row + 2;
    h.ruleAbove = true;
    h.ruleBelow = true;
    report.detail.height = row;
    double x = 0;
    // Columns are laid left to right. Each cell is 2 narrower than its column to leave a gap, and
    // each detail field is named after its column.
    for (const Column& c : columns) {
        h.text({x, 1, c.width - 2, row}, c.title, style(8, Bold));
        report.detail.field({x, 0, c.width - 2, row}, c.field, style(8, c.flags), c.format).named(c.field);
        x += c.width;
    }
    // The five columns add up to width − 50, so the life state gets exactly the 50 units
    // subtracted in the name column. It has no header text.
    report.detail.field({x, 1, width - x, row}, QStringLiteral("sts_hidup"), style(6, Italic | Right))
        .named(QStringLiteral("sts_hidup"));

    addPageFooter(report.pageFooter, width, QString());
}

} // namespace talwen
