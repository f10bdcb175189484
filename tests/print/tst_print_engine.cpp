/*
 * Tests for the print engine. ListLayout builds a list report over the engine_rows table:
 * createRows creates and fills that table, and openRows opens DM->QReport over it. So createRows,
 * then openRows, must run before a layout is prepared, previewed or started. Each test then checks
 * the resulting Document's pages, bands and texts, or sends it to PDF, a printer, the preview hook
 * or the real preview dialog. The tests share several pieces of process-wide state: the default
 * QLocale set in initTestCase, the global DM->QReport dataset, and the Preview hook, which must be
 * cleared again after use.
 */
#include "data/dberror.h"
#include "data/values.h"
#include "print/layout.h"
#include "print/pdftext.h"
#include "print/preview.h"
#include "print/previewdialog.h"
#include "print/render.h"
#include "support/recorders.h"
#include "support/testdb.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace talwen;
using namespace talwen::print;
using namespace talwen::test;

namespace {

// A list printout over a small table of its own: the frame of the member lists with a group per
// `grp`, a line per row, a count and a sum.
class ListLayout : public ReportLayout {
public:
    // With grouped set, one group is added, keyed on grp, with a header and a footer band. Without
    // it, the report has only the page frame, column header, detail and summary. The columns sit
    // at x 0, 60, 260 and 340 and together span 440 points.
    explicit ListLayout(bool grouped)
        : ReportLayout(QStringLiteral("Daftar Uji")) {
        // Binds the report to the dataset that openRows opens. prepare reads its rows from there,
        // and emptyResultPrintsFrameAndZero clears this name to print with no data at all.
        report.dataSet = QStringLiteral("QReport");
        const double w = report.contentWidth();
        FrameOptions frame;
        frame.title = QStringLiteral("DAFTAR UJI");
        // The page header is made exactly as tall as the bottom edge that addChurchHeader returns
        // for what it placed.
        report.pageHeader.height = addChurchHeader(*this, report.pageHeader, frame).bottom;
        report.title.height = 12;
        report.title.text({0, 0, w, 12}, QStringLiteral("Hanya di halaman pertama"), style(7, Center));
        report.columnHeader.height = 12;
        report.columnHeader.text({0, 0, 60, 12}, QStringLiteral("No."), style(7, Bold));
        report.columnHeader.text({60, 0, 200, 12}, QStringLiteral("Nama"), style(7, Bold));
        report.columnHeader.text({260, 0, 80, 12}, QStringLiteral("Tanggal"), style(7, Bold));
        report.columnHeader.text({340, 0, 100, 12}, QStringLiteral("Nominal"), style(7, Bold | Right));
        if (grouped) {
            Group g;
            // A new group begins wherever this text changes between rows. createRows derives grp
            // from id and openRows orders by id, so each group's rows are contiguous.
            g.key = [](const ReportContext& c) {
                return c.text(QStringLiteral("grp"));
            };
            Band h(14);
            h.background = Silver;
            h.value(
                {0, 0, 200, 14}, [](const ReportContext& c) { return "Grup " + c.text("grp"); },
                style(8, Bold));
            g.headers << h;
            g.footer.height = 12;
            g.footer.value({0, 0, 200, 12}, [](const ReportContext& c) { return "Akhir " + c.text("grp"); });
            report.groups << g;
        }
        report.detail.height = 11;
        // c.lines counts the detail lines up to and including this one, so the first row shows 1.
        // The summary reuses the same counter for its total.
        report.detail.value({0, 0, 60, 11}, [](const ReportContext& c) { return QString::number(c.lines); });
        report.detail.field({60, 0, 200, 11}, QStringLiteral("nama"), style(7, Wrap));
        // The date column uses ShortDate, which the tests expect as day/month/year, for example
        // 2019-03-05 printed as 05/03/2019.
        report.detail.field({260, 0, 80, 11}, QStringLiteral("tgl"), style(7), Format::ShortDate);
        report.detail.field({340, 0, 100, 11}, QStringLiteral("nominal"), style(7, Right), Format::Money);
        report.summary.height = 14;
        // After the last row, c.lines holds the total row count, for example "Jumlah : 130" for
        // 130 rows.
        report.summary.value(
            {0, 0, 200, 14}, [](const ReportContext& c) { return "Jumlah : " + QString::number(c.lines); },
            style(7, Bold));
        // The sum of nominal is named "total" so that it can be looked up by name in the Document.
        report.summary
            .value(
                {200, 0, 240, 14},
                [](const ReportContext& c) { return formatMoney(c.sum(QStringLiteral("nominal"))); },
                style(7, Bold | Right))
            .named(QStringLiteral("total"));
        addPageFooter(report.pageFooter, w, QStringLiteral("Hal."));
    }
};

// Row i gets group label G followed by (i-1)/perGroup+1 padded to three digits, and name NAMA
// followed by i padded to four digits, with nominal i*1000. For example, with perGroup 7, row 8
// gets G002 and NAMA 0008. A perGroup larger than count puts every row in G001.
void createRows(TestDatabase& db, int count, int perGroup) {
    db.exec("CREATE TABLE engine_rows (id INT PRIMARY KEY, grp VARCHAR(20), nama VARCHAR(400), "
            "nominal DECIMAL(15,2), tgl DATE)");
    QStringList values;
    for (int i = 1; i <= count; ++i)
        values << QStringLiteral("(%1,'G%2','NAMA %3',%4,'2019-03-05')")
                      .arg(i)
                      .arg((i - 1) / perGroup + 1, 3, 10, QLatin1Char('0'))
                      .arg(i, 4, 10, QLatin1Char('0'))
                      .arg(i * 1000);
    // With count 0 the table is created but no INSERT is run, because "VALUES " followed by
    // nothing would not be a valid statement.
    if (!values.isEmpty())
        db.exec("INSERT INTO engine_rows VALUES " + values.join(','));
}

void openRows() {
    // Ordering by id gives the row order that the tests compare lines against.
    DM->QReport->setSql({"select * from engine_rows", "order by id"});
    DM->QReport->open();
}

// A page as lines of text: every placed item with its band, place, size and text, so that two
// layouts compare item by item.
QStringList describe(const Page& page) {
    // One line per item, in the page's item order. Coordinates are written with two decimals, so
    // differences smaller than that do not show up in a comparison.
    QStringList lines;
    for (const PageItem& i : page.items)
        lines << QStringLiteral("%1|%2|%3|%4|%5,%6,%7,%8|%9|%10|%11%12%13|%14|%15|%16x%17")
                     .arg(int(i.kind))
                     .arg(i.band, QString::number(i.bandInstance), i.name)
                     .arg(i.rect.x(), 0, 'f', 2)
                     .arg(i.rect.y(), 0, 'f', 2)
                     .arg(i.rect.width(), 0, 'f', 2)
                     .arg(i.rect.height(), 0, 'f', 2)
                     .arg(i.text, QString::number(i.style.size))
                     .arg(i.style.bold)
                     .arg(i.style.italic)
                     .arg(int(i.style.align))
                     .arg(i.clipped)
                     .arg(i.frameWidth)
                     .arg(i.image.width())
                     .arg(i.image.height());
    return lines;
}

// Three hundred lines in groups of seven that go on over page breaks, some of them wrapping.
void openPagedRows(TestDatabase& db) {
    // 300 rows in groups of seven give 43 groups, G001 to G043, the last one holding six rows.
    createRows(db, 300, 7);
    // Every 13th row gets 1 + id % 5 extra copies of the phrase appended, so those names wrap. For
    // example, row 13 gets four copies and row 26 gets two.
    db.exec("UPDATE engine_rows SET nama = CONCAT(nama, ' ', REPEAT('PANJANG SEKALI ', 1 + id % 5)) "
            "WHERE id % 13 = 0");
    // A church row is inserted so that the page header shows a real name and address, rather than
    // the placeholders the church test expects when the table is empty.
    db.exec("INSERT INTO gereja(nama_gereja, alamat) VALUES ('GPIB ORNA', 'Jl. Pantai 1, Kalindra')");
    openRows();
}

// A page with every kind of text a printout places: the three alignments on one line and wrapped,
// texts cut at their room, bold and italic, colour, underline, letters beyond Latin-1, and texts
// with line breaks, tabs or spaces at their ends.
Page textSampler() {
    // The items belong to no band. y is the top of the current row and moves down after each row.
    Page page;
    double y = 40;
    const auto add = [&](const QString& text, double x, double width, double height, const TextStyle& s,
                         bool clipped = false) {
        PageItem item;
        item.rect = {x, y, width, height};
        item.text = text;
        item.style = s;
        item.clipped = clipped;
        page.items.append(item);
    };
    const QString sentence = QStringLiteral("Persekutuan Kaum Bapak mengadakan ibadah di rumah keluarga");
    // One row per alignment, each 48 points below the previous one.
    for (const unsigned align : {unsigned(Plain), unsigned(Center), unsigned(Right)}) {
        add(QStringLiteral("Jl. Pelabuhan 12"), 36, 150, 11, style(7, align));
        add(QStringLiteral("1,250,000"), 190, 80, 11, style(8, Bold | align));
        add(sentence, 280, 120, 40, style(7, Wrap | align));
        // This item is marked clipped directly, rather than being judged by the engine.
        add(QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), 410, 60, 11, style(7, align), true);
        y += 48;
    }
    add(QStringLiteral("Miring dan tebal"), 36, 200, 14, style(10, Bold | Italic));
    add(QStringLiteral("Bergaris bawah"), 250, 200, 14, style(9, Bold | Underline));
    y += 16;
    PageItem red;
    red.rect = {36, y, 200, 11};
    red.text = QStringLiteral("Merah");
    red.style = style(7);
    red.style.color = Qt::red;
    page.items.append(red);
    add(QStringLiteral("Ωμέγα Пётр Ñoño Ärzte & Co"), 250, 120, 11, style(7));
    add(QStringLiteral("שלום עליכם 12 مرحبا"), 380, 120, 11, style(7, Right));
    y += 14;
    add(QStringLiteral("dua\nbaris"), 36, 100, 11, style(7));
    add(QStringLiteral("tab\tdi tengah"), 140, 100, 11, style(7));
    add(QStringLiteral("  spasi di ujung  "), 250, 100, 11, style(7, Right));
    add(QStringLiteral("baris satu\nbaris dua yang panjang sekali dan terus"), 360, 100, 30, style(7, Wrap));
    return page;
}

// A fixed print time keeps the printed date and time identical from run to run, which the fixture
// comparison depends on.
const QDateTime PrintedAt(QDate(2026, 12, 12), QTime(9, 30, 15));

} // namespace

class TestPrintEngine : public QObject {
    Q_OBJECT
private slots:
    // US English makes money print with comma grouping, for example 1,000. The tests that compare
    // exact money texts rely on this default.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void pagesCarryTheirFrame() {
        TestDatabase db;
        createRows(db, 130, 1000);
        openRows();
        ListLayout layout(false);
        const Document doc = layout.prepare(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)));

        // 130 lines of 11 points each do not fit on two pages, so at least three pages are
        // expected.
        QVERIFY2(doc.pageCount() >= 3, qPrintable(QString::number(doc.pageCount())));
        QList<int> all;
        for (int p = 0; p < doc.pageCount(); ++p)
            all << p;
        QCOMPARE(doc.pagesWithBand("pageHeader"), all);
        QCOMPARE(doc.pagesWithBand("columnHeader"), all);
        QCOMPARE(doc.pagesWithBand("pageFooter"), all);
        QCOMPARE(doc.pagesWithBand("title"), QList<int>{0});
        QCOMPARE(doc.pagesWithBand("summary"), QList<int>{doc.pageCount() - 1});

        for (int p = 0; p < doc.pageCount(); ++p) {
            QCOMPARE(doc.item("pageNumber", p)->text, QString::number(p + 1));
            QVERIFY(doc.pages[p].hasText("09/03/2024"));
            QVERIFY(doc.pages[p].hasText("14:05:07"));
            // Nothing of the body runs into the footer or off the paper.
            double footerTop = doc.pageSize.height();
            for (const PageItem& i : doc.pages[p].items)
                if (i.band == "pageFooter")
                    footerTop = std::min(footerTop, i.rect.top());
            for (const PageItem& i : doc.pages[p].items)
                if (i.band != "pageFooter")
                    QVERIFY2(i.rect.bottom() <= footerTop + 0.01, qPrintable(i.band + " " + i.text));
        }

        const QList<QStringList> lines = doc.bandLines("detail");
        QCOMPARE(lines.size(), 130);
        QCOMPARE(lines.first(), QStringList({"1", "NAMA 0001", "05/03/2019", "1,000"}));
        QCOMPARE(lines.last(), QStringList({"130", "NAMA 0130", "05/03/2019", "130,000"}));
        // The total is 1000 × (1 + … + 130) = 1000 × 130 × 131 / 2 = 8,515,000.
        QCOMPARE(doc.bandLines("summary"), QList<QStringList>{QStringList({"Jumlah : 130", "8,515,000"})});
    }

    void groupHeadersStayWithTheirLines() {
        TestDatabase db;
        // 120 rows in groups of three give 40 groups, G001 to G040.
        createRows(db, 120, 3);
        openRows();
        ListLayout layout(true);
        const Document doc = layout.prepare();

        const QList<QStringList> headers = doc.bandLines("groupHeader0");
        QCOMPARE(headers.size(), 40);
        QCOMPARE(headers.first(), QStringList{"Grup G001"});
        QCOMPARE(headers.last(), QStringList{"Grup G040"});
        QVERIFY(doc.pageCount() >= 2);
        // A group header is never the last thing on a page: its first line follows on the same page.
        for (const Page& page : doc.pages) {
            // Remembers the last of the detail, group-header or summary items on the page. If it
            // is a group header, that header was left stranded at the foot of the page.
            QString lastBody;
            for (const PageItem& i : page.items)
                if (i.band == "detail" || i.band == "groupHeader0" || i.band == "summary")
                    lastBody = i.band;
            QVERIFY(lastBody != "groupHeader0");
        }
        QCOMPARE(doc.bandLines("detail").size(), 120);
        // Each group closes with its footer, after its last line.
        const QList<QStringList> footers = doc.bandLines("groupFooter0");
        QCOMPARE(footers.size(), 40);
        QCOMPARE(footers.first(), QStringList{"Akhir G001"});
        const QStringList all = doc.texts();
        // G001 holds rows 1 to 3, so its footer must fall between NAMA 0003 and NAMA 0004 in the
        // document's text order.
        QVERIFY(all.indexOf("Akhir G001") > all.indexOf("NAMA 0003"));
        QVERIFY(all.indexOf("Akhir G001") < all.indexOf("NAMA 0004"));
    }

    void groupHeaderRepeatsWhereTheGroupGoesOn() {
        TestDatabase db;
        // With 100 rows per group, G001 holds rows 1 to 100 and G002 holds rows 101 to 130.
        createRows(db, 130, 100);
        openRows();
        ListLayout layout(true);
        layout.report.groups.first().repeatOnNewPage = true;
        // A header value that differs from row to row (the family's address beside a member's).
        layout.report.groups.first().headers.first().value(
            {220, 0, 200, 14}, [](const ReportContext& c) { return "Awal " + c.text("nama"); });
        const Document doc = layout.prepare();
        QVERIFY(doc.pageCount() >= 3);
        // A repeated header shows the group's first row, not the row that goes on.
        for (const QStringList& header : doc.bandLines("groupHeader0"))
            QVERIFY2(header.contains("Awal NAMA 0001") || header.contains("Awal NAMA 0101"),
                     qPrintable(header.join('|')));
        // G001 runs over the first pages, G002 starts on the last one.
        QCOMPARE(doc.pagesWithBand("groupHeader0").size(), doc.pageCount());
        QStringList firstOfPage;
        // Collects the first text of a group header on each page, which is its "Grup …" value. The
        // break leaves only the inner loop, so each page contributes at most one entry.
        for (const Page& page : doc.pages)
            for (const PageItem& i : page.items)
                if (i.band == "groupHeader0" && i.kind == PageItem::Kind::Text) {
                    firstOfPage << i.text;
                    break;
                }
        QCOMPARE(firstOfPage.first(), QString("Grup G001"));
        // Every page except the last opens with G001, so G002 starts only on the last page.
        QCOMPARE(firstOfPage.count("Grup G001"), doc.pageCount() - 1);
        QCOMPARE(doc.bandLines("detail").size(), 130);
    }

    void emptyResultPrintsFrameAndZero_data() {
        QTest::addColumn<bool>("bound");
        QTest::newRow("query without rows") << true;
        QTest::newRow("printout bound to no data") << false;
    }
    void emptyResultPrintsFrameAndZero() {
        QFETCH(bool, bound);
        TestDatabase db;
        // A count of 0 creates the table without any rows.
        createRows(db, 0, 1);
        openRows();
        ListLayout layout(true);
        if (!bound)
            layout.report.dataSet.clear();
        const Document doc = layout.prepare();
        QCOMPARE(doc.pageCount(), 1);
        QVERIFY(doc.bandLines("detail").isEmpty());
        QVERIFY(doc.bandLines("groupHeader0").isEmpty());
        // With no rows the summary still prints a count of 0 and a sum of 0, and the page frame is
        // still printed on its single page.
        QCOMPARE(doc.bandLines("summary"), QList<QStringList>{QStringList({"Jumlah : 0", "0"})});
        QCOMPARE(doc.bandLines("columnHeader").size(), 1);
    }

    void wrappingTextGrowsItsBand() {
        TestDatabase db;
        createRows(db, 3, 10);
        // Row 2 gets twenty copies of the phrase plus AKHIR, far more than fits on one line in the
        // 200-point name column.
        db.exec("UPDATE engine_rows SET nama = CONCAT(REPEAT('PANJANG SEKALI ', 20), 'AKHIR') WHERE id = 2");
        openRows();
        ListLayout layout(false);
        const Document doc = layout.prepare();
        const Page& page = doc.pages.first();
        const PageItem* longName = nullptr;
        const PageItem* nextLine = nullptr;
        for (const PageItem& i : page.items) {
            if (i.text.endsWith("AKHIR"))
                longName = &i;
            if (i.text == "NAMA 0003")
                nextLine = &i;
        }
        QVERIFY(longName && nextLine);
        QVERIFY(!longName->clipped);
        QVERIFY(longName->rect.height() > 30); // several lines in 200 points
        // The following row starts at or below the bottom of the grown name, within rounding.
        QVERIFY(nextLine->rect.top() >= longName->rect.bottom() - 0.01);
    }

    // A single-line text wider than its room is marked to be cut at it; the same text twice is
    // marked the same both times.
    void textWiderThanItsRoomIsClipped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("clipped");
        QTest::newRow("wide letters") << "WWWWWWWWWW" << true;
        QTest::newRow("narrow letters") << "iiiiiiiiii" << false;
        QTest::newRow("accented capitals") << QString(10, QChar(0xC0)) << true;
        QTest::newRow("a date") << "12/03/1990" << true;
        QTest::newRow("short") << "12/03" << false;
        QTest::newRow("Greek capitals") << QString(10, QChar(0x03A9)) << true;
        QTest::newRow("narrow Greek") << QString(6, QChar(0x03B9)) << false;
    }

    void textWiderThanItsRoomIsClipped() {
        QFETCH(QString, text);
        QFETCH(bool, clipped);
        TestDatabase db;
        // This test uses its own table with only the two columns, holding two rows with the same
        // text, so both lines can be checked for getting the same flag.
        db.exec("CREATE TABLE engine_rows (id INT PRIMARY KEY, nama VARCHAR(40))");
        db.exec("INSERT INTO engine_rows VALUES (1, ?), (2, ?)", {text, text});
        openRows();
        ReportLayout layout(QStringLiteral("Sempit"));
        layout.report.dataSet = QStringLiteral("QReport");
        layout.report.detail.height = 11;
        // A 30-point column at size 7: the ten wide letters overflow it, while the ten narrow ones
        // fit.
        layout.report.detail.field({0, 0, 30, 11}, QStringLiteral("nama"), style(7));
        const Document doc = layout.prepare();
        const QList<QStringList> lines = doc.bandLines("detail");
        QCOMPARE(lines, (QList<QStringList>{{text}, {text}}));
        // Every item on the first page must carry the clipped flag given for this row of test
        // data.
        for (const PageItem& item : doc.pages.first().items)
            QCOMPARE(item.clipped, clipped);
    }

    void richTextBlockGrowsAndPrints() {
        TestDatabase db;
        createRows(db, 2, 10);
        openRows();
        ListLayout layout(false);
        QString html = "<p><b>Evaluasi Ibadah</b></p><ul>";
        for (int i = 1; i <= 12; ++i)
            html += QString("<li>Catatan nomor %1 tentang ibadah</li>").arg(i);
        html += "</ul><p>Penutup</p>";
        // The rich text starts 10 points tall at y 20 in the summary, and must grow to fit all of
        // its lines.
        layout.report.summary.richText({0, 20, 300, 10}, [html](const ReportContext&) { return html; })
            .named("evaluasi");
        const Document doc = layout.prepare();
        const PageItem* block = doc.item("evaluasi");
        QVERIFY(block);
        QVERIFY(block->text.startsWith("Evaluasi Ibadah"));
        QVERIFY(block->text.contains("Catatan nomor 12 tentang ibadah"));
        // 12 × 7 = 84 points, the least height the twelve list items and the two paragraphs could
        // take.
        QVERIFY(block->rect.height() > 12 * 7); // fourteen lines at least
        // The footer stays under it.
        for (const PageItem& i : doc.pages.last().items)
            if (i.band == "pageFooter")
                QVERIFY(i.rect.top() >= block->rect.bottom());

        QTemporaryDir dir;
        QVERIFY(exportPdf(doc, dir.filePath("rich.pdf")));
        const QString text = squeezed(pdfText(dir.filePath("rich.pdf")));
        QVERIFY(text.contains("Evaluasi Ibadah"));
        QVERIFY(text.contains("Catatan nomor 12 tentang ibadah"));
        QVERIFY(text.contains("Penutup"));
    }

    void valuesFollowTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("money");
        QTest::newRow("english") << QLocale(QLocale::English, QLocale::UnitedStates) << "1,234,567";
        QTest::newRow("indonesian") << QLocale(QLocale::Indonesian, QLocale::Indonesia) << "1.234.567";
    }
    void valuesFollowTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(QString, money);
        TestDatabase db;
        createRows(db, 2, 10);
        db.exec("UPDATE engine_rows SET nominal = 1234567, tgl = '2020-12-31' WHERE id = 1");
        // Row 2 has a NULL amount and a NULL date, which must print as empty texts.
        db.exec("UPDATE engine_rows SET nominal = NULL, tgl = NULL WHERE id = 2");
        openRows();
        // The locale is set before the layout is built and prepared. It is restored before the
        // compares, because a failing QCOMPARE returns early and would otherwise leave the
        // Indonesian locale in place for later tests.
        QLocale::setDefault(locale);
        ListLayout layout(false);
        const QList<QStringList> lines = layout.prepare().bandLines("detail");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(lines[0], QStringList({"1", "NAMA 0001", "31/12/2020", money}));
        QCOMPARE(lines[1], QStringList({"2", "NAMA 0002", "", ""}));
    }

    void unknownColumnIsAnError() {
        TestDatabase db;
        createRows(db, 1, 1);
        openRows();
        ListLayout layout(false);
        // A field naming a column the dataset lacks makes prepare throw DbError.
        layout.report.detail.field({0, 0, 10, 10}, "tidak_ada");
        QVERIFY_THROWS_EXCEPTION(DbError, layout.prepare());
    }

    void churchLinesComeFromTheFirstChurchRow_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("no church yet") << ""
                                       << "Nama Gereja belum dimasukkan"
                                       << "Alamat Gereja belum dimasukkan";
        QTest::newRow("first row") << "('GPIB ORNA', 'Jl. Pantai 1'),('LAIN', 'Jl. Lain')"
                                   << "GPIB ORNA"
                                   << "Jl. Pantai 1";
    }
    void churchLinesComeFromTheFirstChurchRow() {
        QFETCH(QString, rows);
        QFETCH(QString, name);
        QFETCH(QString, address);
        TestDatabase db;
        createRows(db, 1, 1);
        if (!rows.isEmpty())
            db.exec("INSERT INTO gereja(nama_gereja, alamat) VALUES " + rows);
        openRows();
        ListLayout layout(false);
        QList<Document> shown;
        // The hook receives each previewed document instead of a dialog being shown. It is cleared
        // right after, so that previewDialogShowsAndSavesThePages opens the real dialog.
        Preview::setHook([&](const Document& d) { shown << d; });
        layout.preview();
        Preview::setHook({});
        QCOMPARE(shown.size(), 1);
        const QStringList header = shown.first().bandLines("pageHeader").first();
        // The first four texts of the page header are expected in this order. The name and address
        // come from the first church row, or from the placeholders when there is none.
        QCOMPARE(header.mid(0, 4), QStringList({"Gereja Orna Kepulauan Raya", name, address, "DAFTAR UJI"}));
        QCOMPARE(shown.first().textOf("QRLabel2"), name);
        QVERIFY(shown.first().item("logo"));
    }

    void pdfHoldsTheSamePages() {
        TestDatabase db;
        createRows(db, 150, 4);
        db.exec("INSERT INTO gereja(nama_gereja, alamat) VALUES ('GPIB ORNA', 'Jl. Pantai 1, Kalindra')");
        openRows();
        ListLayout layout(true);
        const Document doc = layout.prepare();
        QTemporaryDir dir;
        const QString path = dir.filePath("daftar.pdf");
        QString why;
        // why receives the reason if the export fails, and is printed with the failure.
        QVERIFY2(exportPdf(doc, path, &why), qPrintable(why));
        const QString text = pdfText(path);
        QCOMPARE(pdfPageCount(text), doc.pageCount());
        QCOMPARE(missingFromPdf(doc.texts(), text), QStringList());

        // Exporting into a directory that does not exist must fail and must give a reason.
        QVERIFY(!exportPdf(doc, dir.filePath("no/such/dir/x.pdf"), &why));
        QVERIFY(!why.isEmpty());
    }

    // Texts are drawn from glyphs laid out once per text; the pages must come out as the painter's
    // own drawText puts them: every word in the same place in the PDF, the same page images, and
    // the same pixels on screen.
    void glyphsPrintWhatDrawTextPrints() {
        TestDatabase db;
        openPagedRows(db);
        ListLayout layout(true);
        Document doc = layout.prepare(PrintedAt);
        doc.pages.append(textSampler());
        QTemporaryDir dir;
        const QString glyphs = dir.filePath("glyphs.pdf");
        const QString drawn = dir.filePath("drawn.pdf");
        // Two exports of the same document that differ only in how texts are drawn.
        QVERIFY(exportPdf(doc, glyphs, nullptr, PagePainter::Texts::Glyphs));
        QVERIFY(exportPdf(doc, drawn, nullptr, PagePainter::Texts::DrawText));

        const QList<QList<PdfWord>> words = pdfWords(glyphs);
        const QList<QList<PdfWord>> expected = pdfWords(drawn);
        QCOMPARE(words.size(), doc.pageCount());
        QCOMPARE(expected.size(), doc.pageCount());
        for (int p = 0; p < doc.pageCount(); ++p) {
            QCOMPARE(words[p].size(), expected[p].size());
            for (int w = 0; w < words[p].size(); ++w) {
                const PdfWord& a = words[p][w];
                const PdfWord& b = expected[p][w];
                const QString where = QStringLiteral("page %1: %2 at %3,%4 / %5 at %6,%7")
                                          .arg(p + 1)
                                          .arg(a.text)
                                          .arg(a.box.left())
                                          .arg(a.box.top())
                                          .arg(b.text)
                                          .arg(b.box.left())
                                          .arg(b.box.top());
                QVERIFY2(a.text == b.text, qPrintable(where));
                // Every word's box must match on all four edges within 0.01.
                QVERIFY2(qAbs(a.box.left() - b.box.left()) < 0.01 && qAbs(a.box.top() - b.box.top()) < 0.01 &&
                             qAbs(a.box.right() - b.box.right()) < 0.01 &&
                             qAbs(a.box.bottom() - b.box.bottom()) < 0.01,
                         qPrintable(where));
            }
        }

        // Both PDFs are rendered to page images with the same argument, so the images are
        // comparable pixel for pixel.
        const QList<QImage> images = pdfImages(glyphs, 50);
        const QList<QImage> expectedImages = pdfImages(drawn, 50);
        QCOMPARE(images.size(), doc.pageCount());
        QCOMPARE(expectedImages.size(), doc.pageCount());
        for (int p = 0; p < doc.pageCount(); ++p)
            QVERIFY2(differingPixels(images[p], expectedImages[p]) < 1e-4,
                     qPrintable(QString::number(p + 1)));

        // The preview paints on a raster device at its own scale.
        for (const int p : {0, int(doc.pageCount() - 1)}) {
            // 110/72 pixels per point, so an A4-sized page becomes an image of a few hundred by a
            // thousand-odd pixels.
            const double scale = 110 / 72.0;
            QImage screen(qCeil(doc.pageSize.width() * scale), qCeil(doc.pageSize.height() * scale),
                          QImage::Format_RGB32);
            // A copy of the same size, painted separately in the loop below.
            QImage expectedScreen = screen;
            // Paints the same page into both images, once in each text mode, starting from white.
            for (auto [image, texts] : {std::pair{&screen, PagePainter::Texts::Glyphs},
                                        std::pair{&expectedScreen, PagePainter::Texts::DrawText}}) {
                image->fill(Qt::white);
                QPainter painter(image);
                PagePainter(painter, texts).paint(doc.pages[p], QPointF(), scale);
            }
            QVERIFY2(differingPixels(screen, expectedScreen) < 1e-4, qPrintable(QString::number(p + 1)));
        }
    }

    // The real preview: modal, shows the first page while the others are laid out, goes to any page
    // and saves them all as PDF from its tool bar.
    void previewDialogShowsAndSavesThePages() {
        TestDatabase db;
        openPagedRows(db);
        ListLayout layout(true);
        const int pages = layout.prepare().pageCount();
        QTemporaryDir dir;
        FileDialogAnswer answer(dir.filePath("dari-preview")); // ".pdf" is added
        MsgRecorder messages;
        int laidOutAtFirst = -1;
        QString firstPageBox;
        QString countAtEnd;
        // preview() blocks in the dialog's modal loop. A zero-delay timer therefore runs this
        // lambda once that loop is running and the dialog is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<PreviewDialog*>(QApplication::activeModalWidget());
            // Without a dialog the lambda does nothing, and the compares after preview() fail on
            // their initial values.
            if (!dialog)
                return;
            laidOutAtFirst = dialog->pagesLaidOut();
            firstPageBox = dialog->findChild<QSpinBox*>("pageNumber")->text();
            // A page further on than laid out so far is laid out when asked for.
            dialog->findChild<QSpinBox*>("pageNumber")->setValue(5);
            QCOMPARE(dialog->currentPage(), 4);
            // The page shown is painted again after the later pages were laid out.
            dialog->wholeDocument();
            dialog->findChild<QWidget*>("pageView")->repaint();
            dialog->findChild<QAction*>("actionLast")->trigger();
            QCOMPARE(dialog->currentPage(), pages - 1);
            countAtEnd = dialog->findChild<QLabel*>("pageCount")->text();
            // The file dialog answer supplies the save path, and the saved file name gets ".pdf"
            // appended to it.
            dialog->findChild<QAction*>("actionSavePdf")->trigger();
            // Closing the dialog lets layout.preview() return, so the checks below can run.
            dialog->reject();
        });
        layout.preview();
        // When the dialog first appeared, only the first page had been laid out.
        QCOMPARE(laidOutAtFirst, 1);
        QCOMPARE(firstPageBox, QStringLiteral("1"));
        QCOMPARE(countAtEnd, QStringLiteral("dari %1").arg(pages));
        const QString saved = dir.filePath("dari-preview.pdf");
        QCOMPARE(messages.texts(), QStringList{"File PDF berhasil disimpan: " + saved});
        QCOMPARE(pdfPageCount(pdfText(saved)), pages);
    }

    // Laid out page by page, in whatever order the pages are asked for, the pages are the ones the
    // whole layout gives, and both are the pages this report has always printed (the fixture).
    void pageByPageGivesTheSamePages() {
        TestDatabase db;
        openPagedRows(db);
        ListLayout layout(true);
        // Repeated group headers are switched on, so both the fixture and the paged layout include
        // them.
        layout.report.groups[0].repeatOnNewPage = true;
        const Document whole = layout.prepare(PrintedAt);
        QStringList wholeLines;
        for (int p = 0; p < whole.pageCount(); ++p)
            wholeLines << QStringLiteral("page %1").arg(p + 1) << describe(whole.pages[p]);

        QFile fixture(QStringLiteral(PRINT_FIXTURES "/pages_grouped_list.txt"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        // The whole layout must equal the stored page description line for line, with empty lines
        // skipped.
        QCOMPARE(wholeLines, QString::fromUtf8(fixture.readAll()).split('\n', Qt::SkipEmptyParts));

        std::unique_ptr<Pager> pager = layout.start(PrintedAt);
        // A freshly started pager has laid out exactly one page and is not yet finished.
        QCOMPARE(pager->pageCount(), 1);
        QVERIFY(!pager->finished());
        // Asking for seven pages lays out pages up to seven and no further.
        pager->layoutUntil(7);
        QCOMPARE(pager->pageCount(), 7);
        const QStringList seventh = describe(pager->page(6));
        const QStringList first = describe(pager->page(0));
        // takeAll lays out the rest and returns every page, including the ones already laid out.
        const Document rest = pager->takeAll();
        QCOMPARE(rest.pageCount(), whole.pageCount());
        QCOMPARE(first, describe(whole.pages[0]));
        QCOMPARE(seventh, describe(whole.pages[6]));
        for (int p = 0; p < whole.pageCount(); ++p)
            QCOMPARE(describe(rest.pages[p]), describe(whole.pages[p]));
    }

    void printerGetsTheChosenPages() {
        TestDatabase db;
        createRows(db, 150, 1000);
        openRows();
        ListLayout layout(false);
        const Document doc = layout.prepare();
        QVERIFY(doc.pageCount() >= 3);
        QTemporaryDir dir;
        // The printer writes a PDF file, and full-page mode places the pages without the printer's
        // margins.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("range.pdf"));
        printer.setFullPage(true);
        QPageRanges ranges;
        // The range 2–3 counts from 1, so only doc.pages[1] and doc.pages[2] reach the printer.
        ranges.addRange(2, 3);
        printer.setPageRanges(ranges);
        printDocument(doc, &printer);
        const QString text = pdfText(dir.filePath("range.pdf"));
        QCOMPARE(pdfPageCount(text), 2);
        QCOMPARE(missingFromPdf(doc.pages[1].texts() + doc.pages[2].texts(), text), QStringList());
        // The first detail name, NAMA 0001, is printed only on page 1, so it must be absent from
        // the printed output.
        QVERIFY(!text.contains(doc.bandLines("detail").first()[1])); // page 1 is left out
    }
};

QTEST_MAIN(TestPrintEngine)
#include "tst_print_engine.moc"
