#pragma once

#include "print/report.h"

#include <QDateTime>
#include <deque>
#include <memory>

class QWidget;

namespace talwen::print {

// Base of every printout of the system (TFQR...): its report declaration, the captions and
// pictures its caller fills, and the church lines that the report church header routine fills
// each time the printout is produced.
class ReportLayout {
public:
    explicit ReportLayout(const QString& title);
    virtual ~ReportLayout();
    ReportLayout(const ReportLayout&) = delete;
    ReportLayout& operator=(const ReportLayout&) = delete;

    const QString& title() const { return m_title; }

    // The caption or picture of that name, made on first use.
    Label* label(const QString& name, const QString& caption = {});
    Picture* picture(const QString& name);

    // Church name and address lines (QRLabel2, QRLabel3 unless a layout names them otherwise).
    Label* churchName = nullptr;
    Label* churchAddress = nullptr;

    // Runs the report church header, then lays the pages out from the bound query as it stands.
    Document prepare(const QDateTime& printed = QDateTime::currentDateTime());
    // The same, page by page: the church header is read and the first page laid out; the pager
    // lays out the others as they are asked for.
    std::unique_ptr<Pager> start(const QDateTime& printed = QDateTime::currentDateTime());
    // The modal print preview, which shows the first page while the others are laid out.
    void preview(QWidget* parent = nullptr);

    Report report;

private:
    QString m_title;
    std::deque<std::unique_ptr<Label>> m_labels;
    std::deque<std::unique_ptr<Picture>> m_pictures;
};

// The page frame shared by the printouts.
struct FrameOptions {
    QString title;
    double firstLineSize = 10; // "Gereja Orna Kepulauan Raya"
    double churchSize = 7;     // church name and address
    double titleSize = 8;
    double captionSize = 7; // date and time lines
    QString dateCaption = QStringLiteral("Tanggal");
    QString timeCaption = QStringLiteral("Jam");
    bool logo = true;      // the fixed logo, 105 by 105 pixels at the top right
    double underTitle = 0; // room left free under the title for a layout's own lines

    // Room of the date and time captions before their colon.
    double captionWidth = 38;
};

struct HeaderPlaces {
    double underTitle = 0; // top of the free room under the title
    double bottom = 0;     // under the time line
};

// The fixed first line, the church lines, the title, "Tanggal" and "Jam" with the moment of printing
// at the left and the logo at the right, from the band's top.
HeaderPlaces addChurchHeader(ReportLayout& layout, Band& band, const FrameOptions& options);

// The page footer: the page caption ("Hal.", "Halaman :"; empty for none) with the page number at the
// left and the fixed credit line at the right, 7 pt.
void addPageFooter(Band& band, double width, const QString& pageCaption);

// The fixed first header line of every printout.
inline const QString ChurchBody = QStringLiteral("Gereja Orna Kepulauan Raya");
// The credit line at the right of every page footer.
QString creditLine();
// The church's logo: an emblem drawn by the program.
QImage churchLogo();
// The logo's place: 105 by 105 pixels of the screen the layouts were drawn at (96 dpi), in points.
constexpr double LogoSize = 105 * 72.0 / 96.0;

// The moment of printing as the header shows it.
QString printDate(const QDateTime& printed);
QString printTime(const QDateTime& printed);

} // namespace talwen::print
