#include "qrkwitansimpag.h"

#include "data/dm.h"
#include "terbilang.h"
#include "ui/registry.h"
#include "ui/session.h"

namespace talwen {

using namespace print;

namespace {
constexpr double kLine = 13;
constexpr double kColon = 110;
} // namespace

TFQRKwitansiMPAG::TFQRKwitansiMPAG()
    : ReportLayout(QStringLiteral("Kwitansi MPAG")) {
    report.dataSet = QStringLiteral("QMPAGTemp");
    const double width = report.contentWidth();
    number = label(QStringLiteral("QRLabel4"));
    church = label(QStringLiteral("QRLabel6"));
    words = label(QStringLiteral("QRLabel8"));
    periode = label(QStringLiteral("QRLabel10"));
    total = label(QStringLiteral("QRLabel20"));
    receivedBy = label(QStringLiteral("QRLabel23"));

    const TextStyle text = style(9);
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
    // Four lines hold the words of the largest amount a receipt takes.
    t.box({kColon + 6, 66, valueWidth, 4 * 11.5 + 6}, 0.75, Silver);
    t.label({kColon + 10, 69, valueWidth - 8, 4 * 11.5}, words, style(9, Italic | Wrap)).named(words->name());
    t.pair(
        0, kColon, 124, valueWidth, QStringLiteral("Untuk Pembayaran"),
        [this](const ReportContext&) {
            return QStringLiteral("Iuran Taman Makam Kristen Pelung MPAG Periode ") + periode->caption();
        },
        text, text);
    const QImage logo = churchLogo();
    t.picture({width - LogoSize, 0, LogoSize, LogoSize}, [logo](const ReportContext&) {
         return logo;
     }).named(QStringLiteral("logo"));
    t.height = 146;

    struct Column {
        QString title;
        QString field;
        double width;
        unsigned flags;
        Format format = Format::Text;
    };
    const QList<Column> columns{
        {QStringLiteral("NIJ"), QStringLiteral("nij"), 100, Bold},
        {QStringLiteral("Nama Jemaat"), QStringLiteral("nama_gabung"), width - 100 - 70 - 50 - 100, Plain},
        {QStringLiteral("J.Kelamin"), QStringLiteral("sex"), 70, Plain},
        {QStringLiteral("SekPel"), QStringLiteral("sekpel"), 50, Center},
        {QStringLiteral("Nominal"), QStringLiteral("nominal"), 100, Right, Format::Money},
    };
    Band& header = report.columnHeader;
    header.height = kLine + 4;
    header.background = Silver;
    report.detail.height = kLine;
    double x = 0;
    for (const Column& c : columns) {
        const unsigned align = c.flags & (Center | Right);
        header.text({x + 2, 2, c.width - 4, kLine}, c.title, style(9, Bold | align));
        report.detail.field({x + 2, 1, c.width - 4, kLine - 1}, c.field, style(9, c.flags), c.format)
            .named(c.field);
        x += c.width;
    }

    Band& s = report.summary;
    const double boxWidth = 280;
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

void printReceipt(QWidget* parent, const QString& number, const QString& periode, const QString& totalText) {
    auto* layout = single<TFQRKwitansiMPAG>();
    TQuery* q = DM->Q9;
    q->setSql({QStringLiteral("select nama_gereja from gereja")});
    q->open();
    layout->church->setCaption(q->isEmpty() ? QString() : q->field(QStringLiteral("nama_gereja")).asString());
    q->setSql({QStringLiteral("select sum(nominal) as nominal from mpag_detail_temp")});
    q->open();
    layout->words->setCaption(amountInWords(q->field(QStringLiteral("nominal")).asDecimal()) +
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
