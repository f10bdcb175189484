/*
 * Declares the birthday printout and the window that fills it and shows it. The
 * TFQRJemaatUlangTahun constructor sets up a portrait report over Q3: a church header with three
 * caption labels, a header and detail band of eight columns, and a summary holding the count. The
 * window offers two dates and two optional filters. Button1Click rewrites Q3's SQL from them,
 * opens the query, sets the three captions and only then calls preview, which lays the pages out
 * from the opened result.
 */
#include "lapjemaatulangtahun.h"

#include "data/columns.h"
#include "data/dm.h"
#include "ui/registry.h"
#include "ui/widgets.h"

#include "print/printouts.h"
#include <QCheckBox>
#include <QComboBox>

namespace talwen {

TALWEN_PRINTOUT(TFQRJemaatUlangTahun);

using namespace print;

TALWEN_WINDOW(TFLapJemaatUlangTahun);

// --- the report

TFQRJemaatUlangTahun::TFQRJemaatUlangTahun()
    : ReportLayout(QStringLiteral("LAPORAN JEMAAT YANG BER-ULANG TAHUN")) {
    report.orientation = QPageLayout::Portrait;
    report.dataSet = QStringLiteral("Q3");
    const double width = report.contentWidth();
    // The header captions are 8 points, so a line is 8 × 1.45 = 11.6 points high.
    const double line = 8 * 1.45;

    FrameOptions frame;
    frame.title = title();
    frame.churchSize = 8;
    frame.captionSize = 8;
    frame.underTitle = line;
    Band& head = report.pageHeader;
    const HeaderPlaces places = addChurchHeader(*this, head, frame);
    sectorLine = label(QStringLiteral("sekpel"), QStringLiteral("SekPel : Semua"));
    categoryLine = label(QStringLiteral("pelkat"), QStringLiteral("PelKat : Semua"));
    spanLine = label(QStringLiteral("span"), QStringLiteral("Ulang Tahun Tanggal :"));
    // The two filter captions sit beside the logo. One starts LogoSize + 4 from the left and the
    // other ends the same distance from the right edge; each is 150 points wide.
    const double side = LogoSize + 4;
    head.label({side, places.underTitle, 150, line}, sectorLine, style(8));
    head.label({width - side - 150, places.underTitle, 150, line}, categoryLine, style(8, Right));
    head.label({0, places.bottom + 1, width, line}, spanLine, style(8, Center));
    // The band reaches whichever is lower, the bottom of the span caption or the logo, plus 3
    // points.
    head.height = std::max(places.bottom + 1 + line, LogoSize) + 3;
    head.ruleBelow = true;

    struct Column {
        QString title;
        double width;
        unsigned flags;
    };
    // A width of 0 marks the name column, which takes what the others leave. The fixed widths sum
    // to 338, so with a 540-point content width the name column gets 202.
    const QList<Column> columns{
        {QStringLiteral("No."), 26, Plain},     {QStringLiteral("NIK"), 52, Plain},
        {QStringLiteral("NIJ"), 72, Plain},     {QStringLiteral("Nama Lengkap"), 0, Wrap},
        {QStringLiteral("Sex"), 42, Center},    {QStringLiteral("SekPel"), 38, Center},
        {QStringLiteral("PelKat"), 38, Center}, {QStringLiteral("Tgl.Lahir"), 70, Plain},
    };
    double fixed = 0;
    for (const Column& c : columns)
        fixed += c.width;
    const double lineHeight = 10.5;
    report.columnHeader.height = lineHeight + 2;
    report.columnHeader.ruleBelow = true;
    report.detail.height = lineHeight;
    double x = 0;
    for (const Column& c : columns) {
        // Each title is 2 points narrower than its column. Only the centring flag is passed on, so
        // the name title does not wrap.
        const double w = c.width > 0 ? c.width : width - fixed;
        report.columnHeader.text({x, 1, w - 2, lineHeight}, c.title, style(7, Bold | (c.flags & Center)));
        x += w;
    }
    // Detail: the running number, the member, and the birthday as the server names its month.
    Band& d = report.detail;
    // The detail positions repeat the column widths by hand, each cell 2 points narrower than its
    // column. A change to the columns list must be mirrored here, or headers and values drift
    // apart.
    x = 0;
    // lines includes the current line, so the first row prints 1. The spreadsheet gets the number
    // itself rather than its text.
    d.value(
         {x, 0, 24, lineHeight}, [](const ReportContext& c) { return QString::number(c.lines); }, style(7))
        .inSheet([](const ReportContext& c) { return c.lines; });
    x += 26;
    d.field({x, 0, 50, lineHeight}, QStringLiteral("nik"), style(7)).named(QStringLiteral("nik"));
    x += 52;
    d.field({x, 0, 70, lineHeight}, QStringLiteral("nij"), style(7)).named(QStringLiteral("nij"));
    x += 72;
    // This is the only wrapping cell. A long name grows the detail band for that row.
    d.field({x, 0, width - fixed - 2, lineHeight}, QStringLiteral("nama_gabung"), style(7, Wrap))
        .named(QStringLiteral("nama_gabung"));
    x += width - fixed;
    d.field({x, 0, 40, lineHeight}, QStringLiteral("sex"), style(7, Center)).named(QStringLiteral("sex"));
    x += 42;
    d.field({x, 0, 36, lineHeight}, QStringLiteral("sekpel"), style(7, Center))
        .named(QStringLiteral("sekpel"));
    x += 38;
    d.field({x, 0, 36, lineHeight}, QStringLiteral("pelkat"), style(7, Center))
        .named(QStringLiteral("pelkat"));
    x += 38;
    d.value(
         {x, 0, 70, lineHeight},
         [](const ReportContext& c) {
             // These column names must match the expressions that Button1Click selects, character
             // for character; otherwise text() throws DbError when the row is read.
             return c.text(QStringLiteral("day(tgl_lahir)")) + QLatin1Char(' ') +
                    c.text(QStringLiteral("monthname(tgl_lahir)"));
         },
         style(7))
        .named(QStringLiteral("birthday"))
        // The spreadsheet holds the whole date of birth, as a date a spreadsheet can sort and filter.
        .inSheet([](const ReportContext& c) { return c.field(QStringLiteral("tgl_lahir")).asDate(); },
                 Format::ShortDate);

    Band& s = report.summary;
    s.height = lineHeight + 6;
    s.ruleAbove = true;
    s.text({0, 4, 80, lineHeight}, QStringLiteral("Jumlah Jemaat :"), style(7, Bold));
    // In the summary, lines holds the number of detail lines printed, which is the count of
    // members listed.
    s.value(
         {80, 4, 60, lineHeight}, [](const ReportContext& c) { return QString::number(c.lines); },
         style(7, Bold))
        .named(QStringLiteral("count"));

    addPageFooter(report.pageFooter, width, QStringLiteral("Hal."));
}

// --- the window

TFLapJemaatUlangTahun::TFLapJemaatUlangTahun()
    : ReportSelectionWindow(QStringLiteral("Laporan Jemaat Ulang Tahun"), QStringLiteral(" Periode "))
    , m_report(std::make_unique<TFQRJemaatUlangTahun>()) {
    setObjectName(QStringLiteral("TFLapJemaatUlangTahun"));
    DateTimePicker1 = addDate(QStringLiteral("Tanggal"), QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = addDate(QStringLiteral("Sampai"), QStringLiteral("DateTimePicker2"));
    // Each filter pairs a checkbox with a list. Button1Click reads a list only while its box is
    // checked.
    ComboBox1 = addCheckedList(&CheckBox1, QStringLiteral("SekPel"), QStringLiteral("CheckBox1"), sectors(),
                               QStringLiteral("ComboBox1"), Toggle::KeepList);
    ComboBox2 = addCheckedList(&CheckBox2, QStringLiteral("PelKat"), QStringLiteral("CheckBox2"),
                               categories(), QStringLiteral("ComboBox2"), Toggle::KeepList);
    finish();
}

TFLapJemaatUlangTahun::~TFLapJemaatUlangTahun() = default;

// Both dates are set to today after the base class has done its own activation.
void TFLapJemaatUlangTahun::FormActivate() {
    ReportSelectionWindow::FormActivate();
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
}

// The month is 1-based, so names[month − 1] is used. 0, 13 or any other value outside the range
// gives an empty string.
QString TFLapJemaatUlangTahun::monthName(int month) {
    static const QStringList names{
        QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maret"),
        QStringLiteral("April"),   QStringLiteral("Mei"),      QStringLiteral("Juni"),
        QStringLiteral("Juli"),    QStringLiteral("Agustus"),  QStringLiteral("September"),
        QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Desember")};
    return month >= 1 && month <= 12 ? names[month - 1] : QString();
}

// Example: 10 January to 20 March lists the birthdays on days 10 to 20 of January, February and
// March.
void TFLapJemaatUlangTahun::Button1Click() {
    // Day and month only: the years of both pickers are ignored. Month and day are two separate
    // ranges, so across months the same days of every month in between are listed.
    const QDate from = DateTimePicker1->date();
    const QDate to = DateTimePicker2->date();

    // The query text is rebuilt line by line after clear(). Each parameter is set once the line
    // naming it has been added.
    TQuery* q = DM->Q3;
    q->clear();
    q->add(QStringLiteral("select ") + memberColumnsWithoutPhoto() +
           QStringLiteral(",day(tgl_lahir),monthname(tgl_lahir) from detail_kk"));
    q->add(QStringLiteral("where month(tgl_lahir) between :b1 and :b2"));
    q->add(QStringLiteral("and day(tgl_lahir) between :h1 and :h2"));
    q->setInteger(QStringLiteral("b1"), from.month());
    q->setInteger(QStringLiteral("b2"), to.month());
    q->setInteger(QStringLiteral("h1"), from.day());
    q->setInteger(QStringLiteral("h2"), to.day());
    if (CheckBox1->isChecked()) {
        q->add(QStringLiteral("and sekpel=:sp"));
        // The sector is compared as a number taken from the list's text, and toInt gives 0 for
        // text that is not a number. The category is compared as text.
        q->setInteger(QStringLiteral("sp"), ComboBox1->currentText().toInt());
    }
    if (CheckBox2->isChecked()) {
        q->add(QStringLiteral("and pelkat=:pk"));
        q->setText(QStringLiteral("pk"), ComboBox2->currentText());
    }
    // Rows are sorted by day and sector but not by month, so across months 3 February prints
    // before 5 January.
    q->add(QStringLiteral("order by day(tgl_lahir),sekpel"));
    q->open();

    // Each caption repeats its filter, or "Semua" when the filter's box is unchecked.
    m_report->sectorLine->setCaption(QStringLiteral("SekPel : ") + (CheckBox1->isChecked()
                                                                        ? ComboBox1->currentText()
                                                                        : QStringLiteral("Semua")));
    m_report->categoryLine->setCaption(QStringLiteral("PelKat : ") + (CheckBox2->isChecked()
                                                                          ? ComboBox2->currentText()
                                                                          : QStringLiteral("Semua")));
    // Example: 3 January to 9 February gives "Ulang Tahun Tanggal : 3 Januari sampai 9 Februari".
    m_report->spanLine->setCaption(QStringLiteral("Ulang Tahun Tanggal : %1 %2 sampai %3 %4")
                                       .arg(from.day())
                                       .arg(monthName(from.month()))
                                       .arg(to.day())
                                       .arg(monthName(to.month())));
    m_report->preview(this);
}

} // namespace talwen
