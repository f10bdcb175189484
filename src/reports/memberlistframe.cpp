/*
 * Builds the frame shared by member lists. The constructor sets the orientation and data set, adds
 * the church page header with a centred filter caption under it, and adds the page footer.
 * addColumns lays out matching header and detail cells from a column list. memberColumns gives the
 * usual member columns sized to a width, and addCount puts the number of printed lines in the
 * summary.
 */
#include "memberlistframe.h"

namespace talwen {

using namespace print;

MemberListLayout::MemberListLayout(const QString& title, QPageLayout::Orientation orientation,
                                   const QString& dataSet)
    : ReportLayout(title) {
    report.orientation = orientation;
    report.dataSet = dataSet;
    const double width = report.contentWidth();

    FrameOptions frame;
    frame.title = title;
    const HeaderPlaces places = addChurchHeader(*this, report.pageHeader, frame);
    filter = label(QStringLiteral("filter"), QStringLiteral("Filter :"));
    report.pageHeader.label({0, places.bottom + 1, width, LineHeight}, filter, style(7, Center));
    // The header reaches whichever is lower, the bottom of the filter caption or the logo, plus 3
    // points.
    report.pageHeader.height = std::max(places.bottom + 1 + LineHeight, LogoSize) + 3;
    report.pageHeader.ruleBelow = true;

    addPageFooter(report.pageFooter, width, QStringLiteral("Hal."));
}

void MemberListLayout::addColumns(Band& header, const QList<Column>& columns) {
    header.height = LineHeight + 2;
    report.detail.height = LineHeight;
    double x = 0;
    for (const Column& c : columns) {
        // Titles take only centring or right alignment from the flags. The detail cell gets every
        // flag, so the "Sidi?" values print bold and names wrap.
        const unsigned align = c.flags & (Center | Right);
        header.text({x, 1, c.width - 2, LineHeight}, c.title, style(7, Bold | align));
        report.detail.field({x, 0, c.width - 2, LineHeight}, c.field, style(7, c.flags), c.format)
            .named(c.field);
        // Columns lie side by side at their full widths, and each cell leaves a 2-point gap on its
        // right.
        x += c.width;
    }
}

QList<MemberListLayout::Column> MemberListLayout::memberColumns(double width) {
    QList<Column> columns{
        {QStringLiteral("NIJ"), QStringLiteral("nij"), 72},
        {QStringLiteral("Nama Lengkap"), QStringLiteral("nama_gabung"), 0, Wrap},
        {QStringLiteral("Tgl.Lahir"), QStringLiteral("tgl_lahir"), 50, Plain, Format::ShortDate},
        {QStringLiteral("Sex"), QStringLiteral("sex"), 36},
        {QStringLiteral("Sts.Kel"), QStringLiteral("sts_kel"), 70},
        {QStringLiteral("SekPel"), QStringLiteral("sekpel"), 36, Center},
        {QStringLiteral("Pelkat"), QStringLiteral("pelkat"), 36, Center},
        {QStringLiteral("Baptis?"), QStringLiteral("baptis"), 42, Center},
        {QStringLiteral("Sidi?"), QStringLiteral("sidi"), 42, Bold},
        {QStringLiteral("Gol.Darah"), QStringLiteral("gol_darah"), 48, Center},
        {QStringLiteral("Pend.Akhir"), QStringLiteral("pend_akhir"), 60},
    };
    double others = 0;
    for (const Column& c : columns)
        others += c.width;
    // The name column's own width is 0 in the sum, and the others add up to 492. A 720-point width
    // therefore gives the name column 228.
    columns[1].width = width - others;
    return columns;
}

void MemberListLayout::addCount(const QString& caption) {
    Band& s = report.summary;
    s.height = LineHeight + 6;
    s.ruleAbove = true;
    // The caption takes the first 110 points, and the count follows directly after it.
    s.text({0, 4, 110, LineHeight}, caption, style(7, Bold));
    s.value(
         {110, 4, 60, LineHeight}, [](const ReportContext& c) { return QString::number(c.lines); },
         style(7, Bold))
        .named(QStringLiteral("count"));
}

} // namespace talwen
