/*
 * Implements the base printout. It owns the labels and pictures a layout names, and on every start
 * it fills the church name and address from the stored church header and creates the pager. It
 * also builds the shared page frame: the church header band with title, date, time and logo, and
 * the footer with page number and credit line. Layouts such as TFQRGroupMajelis add these to their
 * own bands.
 */
#include "layout.h"

#include "data/churchheader.h"
#include "data/values.h"
#include "print/listsheet.h"
#include "print/preview.h"

namespace talwen::print {

ReportLayout::ReportLayout(const QString& title)
    : m_title(title) {
    churchName = label(QStringLiteral("QRLabel2"));
    churchAddress = label(QStringLiteral("QRLabel3"));
}

ReportLayout::~ReportLayout() = default;

// A name already in use returns the existing label and ignores the caption given; only a new label
// takes it. Each label has its own unique_ptr, so pointers handed out stay valid as more are
// added.
Label* ReportLayout::label(const QString& name, const QString& caption) {
    for (const auto& l : m_labels)
        if (l->name() == name)
            return l.get();
    m_labels.push_back(std::make_unique<Label>(name, caption));
    return m_labels.back().get();
}

Picture* ReportLayout::picture(const QString& name) {
    for (const auto& p : m_pictures)
        if (p->name() == name)
            return p.get();
    m_pictures.push_back(std::make_unique<Picture>(name));
    return m_pictures.back().get();
}

// The church header is read again on every start, so a changed church name shows in the next
// printout.
std::unique_ptr<Pager> ReportLayout::start(const QDateTime& printed) {
    const ChurchHeader church = readChurchHeader();
    churchName->setCaption(church.name);
    churchAddress->setCaption(church.address);
    auto pager = std::make_unique<Pager>(report, m_title, printed);
    // The sheet is built only when asked for, from the query as it stands then, and may be null.
    // The lambda captures this, so the layout must outlive the pager.
    if (hasListSheet(report))
        pager->setSheet([this, church]() -> std::shared_ptr<const Sheet> {
            std::shared_ptr<Sheet> sheet = listSheet(report, m_title);
            if (sheet)
                sheet->headerLines = {ChurchBody, church.name, church.address};
            return sheet;
        });
    // The first page now, so that a fault in the report shows before any window opens.
    pager->layoutUntil(1);
    return pager;
}

Document ReportLayout::prepare(const QDateTime& printed) {
    // The pager has already laid out the first page and now lays out the rest.
    return start(printed)->takeAll();
}

void ReportLayout::preview(QWidget* parent) {
    Preview::show(start(), parent);
}

// --- the page frame

QString printDate(const QDateTime& printed) {
    return shortDate(printed.date());
}

QString printTime(const QDateTime& printed) {
    return printed.time().toString(QStringLiteral("HH:mm:ss"));
}

QString creditLine() {
    return QStringLiteral("TALWEN 8.20 - Sistem Informasi Manajemen Marvosta");
}

HeaderPlaces addChurchHeader(ReportLayout& layout, Band& band, const FrameOptions& o) {
    HeaderPlaces places;
    const double width = layout.report.contentWidth();
    // Centred lines keep clear of the logo at the right, and of the same room at the left.
    const double side = o.logo ? LogoSize + 4 : 0;
    const double centred = width - 2 * side;
    double y = 0;
    // Each line is 1.45 times its point size tall; for example, 10 pt gives 14.5 points.
    const auto lineHeight = [](double size) {
        return size * 1.45;
    };

    band.text({side, y, centred, lineHeight(o.firstLineSize)}, ChurchBody,
              style(o.firstLineSize, Bold | Center));
    y += lineHeight(o.firstLineSize);
    band.label({side, y, centred, lineHeight(o.churchSize)}, layout.churchName, style(o.churchSize, Center));
    y += lineHeight(o.churchSize);
    band.label({side, y, centred, lineHeight(o.churchSize)}, layout.churchAddress,
               style(o.churchSize, Center));
    y += lineHeight(o.churchSize) + 2;
    band.text({side, y, centred, lineHeight(o.titleSize)}, o.title, style(o.titleSize, Bold | Center))
        .named(QStringLiteral("title"));
    y += lineHeight(o.titleSize) + 2;
    // With the sizes TFQRGroupMajelis uses (10, 8, 9), this is 14.5 + 11.6 + 11.6 + 2 + 13.05 + 2
    // = 54.75 points.
    places.underTitle = y;
    // The room a layout reserves pushes the date and time lines down by that much.
    y += o.underTitle;

    const TextStyle caption = style(o.captionSize);
    const double colon = o.captionWidth;
    // Date and time are computed from the printed moment in the report context, not from the clock
    // at drawing time.
    band.pair(
        0, colon, y, 80, o.dateCaption, [](const ReportContext& c) { return printDate(c.printed); }, caption,
        caption);
    y += lineHeight(o.captionSize);
    band.pair(
        0, colon, y, 80, o.timeCaption, [](const ReportContext& c) { return printTime(c.printed); }, caption,
        caption);
    y += lineHeight(o.captionSize);

    // The logo is placed from the band's top regardless of y, so the text lines may end above it.
    // Callers take the larger of the two, as TFQRGroupMajelis does.
    if (o.logo) {
        const QImage logo = churchLogo();
        band.picture({width - LogoSize, 0, LogoSize, LogoSize}, [logo](const ReportContext&) { return logo; })
            .named(QStringLiteral("logo"));
    }
    places.bottom = y;
    return places;
}

void addPageFooter(Band& band, double width, const QString& pageCaption) {
    // Footer lines are 7 pt, hence 7 × 1.45 = 10.15 points tall.
    const double h = 7 * 1.45;
    band.line({0, 1, width, 0}, 0.5);
    const double y = 3;
    if (!pageCaption.isEmpty()) {
        // The caption width is estimated at 4.2 points per character. For example, "Hal." takes
        // 16.8 points, and the page number starts 2 points after it.
        const double captionWidth = pageCaption.size() * 4.2;
        band.text({0, y, captionWidth, h}, pageCaption, style(7));
        band.value(
                {captionWidth + 2, y, 40, h}, [](const ReportContext& c) { return QString::number(c.page); },
                style(7))
            .named(QStringLiteral("pageNumber"));
    }
    // The credit line fills the right half, right-aligned. The band ends at 3 + 10.15 = 13.15
    // points.
    band.text({width / 2, y, width / 2, h}, creditLine(), style(7, Right)).named(QStringLiteral("credit"));
    band.height = y + h;
}

} // namespace talwen::print
