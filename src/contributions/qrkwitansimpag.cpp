/*
 * Lays out the MPAG receipt: a title band with the number, the church, the amount in words inside
 * a framed box, the period and the logo; then column headers and detail rows bound to the
 * QMPAGTemp dataset; then a summary with the total and the signature. printReceipt fills the
 * captions from queries and from its arguments, sets the words, which resizes the box and moves
 * the rows below it, and opens the preview. The label pointers carry both the captions and the
 * element names that element() looks up.
 */
#include "qrkwitansimpag.h"

#include "data/dm.h"
#include "terbilang.h"
#include "ui/registry.h"
#include "ui/session.h"

#include "print/printouts.h"
#include <QFontMetricsF>
#include <QImage>
#include <cmath>

namespace talwen {

TALWEN_PRINTOUT(TFQRKwitansiMPAG);

using namespace print;

namespace {
// All sizes are in points: kLine is one text row, kColon the width of the caption column before
// each ":", kWordsTop the top of the framed words box and kWordLine one line of the words.
constexpr double kLine = 13;
constexpr double kColon = 110;
constexpr double kWordsTop = 66;
constexpr double kWordLine = 11.5;
const TextStyle kWordsStyle = style(9, Italic | Wrap);
} // namespace

void TFQRKwitansiMPAG::setWords(const QString& text) {
    words->setCaption(text);
    // The framed box holds every line of the words, and what follows moves down with it.
    QImage points(1, 1, QImage::Format_RGB32);
    points.setDotsPerMeterX(2835); // 72 dots per inch: one dot is one point
    points.setDotsPerMeterY(2835);
    const QFontMetricsF metrics(fontFor(kWordsStyle), &points);
    const Element* box = element(QStringLiteral("QRShape1"));
    const double width = box->rect.width() - 8;
    const double height = metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
    placeWords(std::max(1, int(std::ceil(height / metrics.lineSpacing() - 0.01))));
}

// Searches only the title band, by name, and returns nullptr when no element matches; placeWords
// and setWords use the result directly, so the names they ask for must exist there.
Element* TFQRKwitansiMPAG::element(const QString& name) {
    for (Element& e : report.title.elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

// For 2 lines: the words take 23, the box 29, the following rows move to max(66 + 23 + 6 + 8, 96)
// = 103, and the title height is 103 + 13 + 10 = 126. A single line gives 91.5, so the rows sit at
// the 96 floor.
void TFQRKwitansiMPAG::placeWords(int lines) {
    const double wordsHeight = lines * kWordLine;
    element(QStringLiteral("QRShape1"))->rect.setHeight(wordsHeight + 6);
    element(words->name())->rect.setHeight(wordsHeight);
    const double below = std::max(kWordsTop + wordsHeight + 6 + 8, 96.0);
    for (const QString& name : {QStringLiteral("QRLabel9"), QStringLiteral("QRLabel9c"), periode->name()})
        element(name)->rect.moveTop(below);
    report.title.height = below + kLine + 10;
}

TFQRKwitansiMPAG::TFQRKwitansiMPAG()
    : ReportLayout(QStringLiteral("Kwitansi MPAG")) {
    // This binds the detail rows to the QMPAGTemp dataset, the query that TFMPAG::reopenList
    // opens.
    report.dataSet = QStringLiteral("QMPAGTemp");
    const double width = report.contentWidth();
    number = label(QStringLiteral("QRLabel4"));
    church = label(QStringLiteral("QRLabel6"));
    words = label(QStringLiteral("QRLabel8"));
    periode = label(QStringLiteral("QRLabel10"));
    total = label(QStringLiteral("QRLabel20"));
    receivedBy = label(QStringLiteral("QRLabel23"));

    const TextStyle text = style(9);
    // The value column is what is left after the logo, an 8-point gap, the caption column and the
    // 6-point ":" column.
    const double valueWidth = width - LogoSize - 8 - kColon - 6;

    Band& t = report.title;
    t.text({0, 0, width - LogoSize, 18}, QStringLiteral("TANDA TERIMA"), style(12, Bold | Underline | Center))
        .named(QStringLiteral("QRLabel1"));
    t.text({0, 26, 40, kLine}, QStringLiteral("Nomor :"), text);
    t.label({42, 26, valueWidth + kColon, kLine}, number, style(9, Bold)).named(number->name());
    t.pair(
        0, kColon, 48, valueWidth, QStringLiteral("Sudah diterima"),
        [this](const ReportContext&) { return QStringLiteral("Kantor Gereja ") + church->caption(); }, text,
        text);
    t.text({0, 70, kColon, kLine}, QStringLiteral("Banyaknya uang"), text);
    t.text({kColon, 70, 6, kLine}, QStringLiteral(":"), text);
    t.box({kColon + 6, kWordsTop, valueWidth, kWordLine + 6}, 0.75, Silver).named(QStringLiteral("QRShape1"));
    t.label({kColon + 10, kWordsTop + 3, valueWidth - 8, kWordLine}, words, kWordsStyle).named(words->name());
    // The "Untuk Pembayaran" row starts at top 0; placeWords(1) below moves it under the words
    // box.
    t.text({0, 0, kColon, kLine}, QStringLiteral("Untuk Pembayaran"), text).named(QStringLiteral("QRLabel9"));
    t.text({kColon, 0, 6, kLine}, QStringLiteral(":"), text).named(QStringLiteral("QRLabel9c"));
    t.value(
         {kColon + 6, 0, valueWidth, kLine},
         [this](const ReportContext&) {
             return QStringLiteral("Iuran Taman Makam Kristen Pelung MPAG Periode ") + periode->caption();
         },
         text)
        .named(periode->name());
    const QImage logo = churchLogo();
    t.picture({width - LogoSize, 0, LogoSize, LogoSize}, [logo](const ReportContext&) {
         return logo;
     }).named(QStringLiteral("logo"));
    placeWords(1);

    struct Column {
        QString title;
        QString field;
        double width;
        unsigned flags;
        Format format = Format::Text;
    };
    // Nama Jemaat takes the width left after the four fixed columns (100 + 60 + 45 + 125 = 330),
    // so the columns fill the whole width exactly.
    const QList<Column> columns{
        {QStringLiteral("NIJ"), QStringLiteral("nij"), 100, Bold},
        {QStringLiteral("Nama Jemaat"), QStringLiteral("nama_gabung"), width - 100 - 60 - 45 - 125, Plain},
        {QStringLiteral("J.Kelamin"), QStringLiteral("sex"), 60, Plain},
        {QStringLiteral("SekPel"), QStringLiteral("sekpel"), 45, Center},
        // Room for the largest amount a receipt takes, with its separators.
        {QStringLiteral("Nominal"), QStringLiteral("nominal"), 125, Right, Format::Money},
    };
    Band& header = report.columnHeader;
    header.height = kLine + 4;
    header.background = Silver;
    report.detail.height = kLine;
    double x = 0;
    for (const Column& c : columns) {
        // The header takes only the alignment bits of a column, always set bold, so NIJ's Bold
        // flag is not applied twice and the headers all look the same.
        const unsigned align = c.flags & (Center | Right);
        header.text({x + 2, 2, c.width - 4, kLine}, c.title, style(9, Bold | align));
        report.detail.field({x + 2, 1, c.width - 4, kLine - 1}, c.field, style(9, c.flags), c.format)
            .named(c.field);
        x += c.width;
    }

    Band& s = report.summary;
    const double boxWidth = 340;
    s.box({width - boxWidth, 8, boxWidth, 32}, 0.75, Silver);
    s.text({width - boxWidth + 6, 16, 80, 16}, QStringLiteral("Jumlah : Rp"), style(10, Bold));
    s.label({width - boxWidth + 80, 10, boxWidth - 86, 28}, total, style(20, Bold | Right))
        .named(total->name());
    const double sign = width - 200;
    s.value(
        {sign, 56, 200, kLine},
        [](const ReportContext& c) { return QStringLiteral("Kalindra, ") + printDate(c.printed); }, text);
    s.text({sign, 70, 200, kLine}, QStringLiteral("Penerima,"), text);
    s.label({sign, 128, 200, kLine}, receivedBy, style(9, Bold | Underline)).named(receivedBy->name());
    s.label({sign, 142, 200, kLine}, church, text).named(QStringLiteral("QRLabel24"));
    s.height = 160;
}

// The church name is empty when the gereja table has no row, and the receiver falls back to the
// username when no user row matches. The amount in words is summed from the working table, while
// the boxed total shows the caller's text. The layout is a single instance, so every caption is
// set again before each preview.
void printReceipt(QWidget* parent, const QString& number, const QString& periode, const QString& totalText) {
    auto* layout = single<TFQRKwitansiMPAG>();
    TQuery* q = DM->Q9;
    q->setSql({QStringLiteral("select nama_gereja from gereja")});
    q->open();
    layout->church->setCaption(q->isEmpty() ? QString() : q->field(QStringLiteral("nama_gereja")).asString());
    q->setSql({QStringLiteral("select sum(nominal) as nominal from mpag_detail_temp")});
    q->open();
    layout->setWords(amountInWords(q->field(QStringLiteral("nominal")).asDecimal()) +
                     QStringLiteral(" rupiah"));
    q->setSql({QStringLiteral("select nama from user"), QStringLiteral("where username=:un")});
    q->setText(QStringLiteral("un"), currentUser());
    q->open();
    layout->receivedBy->setCaption(q->isEmpty() ? currentUser()
                                                : q->field(QStringLiteral("nama")).asString());
    layout->number->setCaption(number);
    layout->periode->setCaption(periode);
    layout->total->setCaption(totalText);
    layout->preview(parent);
}

} // namespace talwen
