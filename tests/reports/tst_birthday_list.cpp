/*
 * Checks the birthday list report window end to end. A data-driven test fills a TestDatabase with
 * the congregation fixture and opens the single TFLapJemaatUlangTahun window. A modal hook sets
 * the two date pickers and the optional sector and category boxes, then presses Button1. The
 * preview hook captures the resulting Document, and the test compares the SQL in DM->Q3, the
 * header lines, the printed columns, the running numbers and the count. A second test checks how
 * the boxes enable their lists and what each opening of the window resets.
 */
#include "data/columns.h"
#include "print/preview.h"
#include "reports/congregation.h"
#include "reports/lapjemaatulangtahun.h"
#include "ui/registry.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using namespace talwen;
using namespace talwen::print;
using namespace talwen::test;

namespace {

// Gathers the text of every detail-band item with the given name, page after page, so one printed
// column reads top to bottom across page breaks.
QStringList column(const Document& doc, const QString& name) {
    QStringList out;
    for (const Page& page : doc.pages)
        for (const PageItem& i : page.items)
            if (i.band == "detail" && i.name == name)
                out << i.text;
    return out;
}

} // namespace

class TestBirthdayList : public QObject {
    Q_OBJECT
private slots:
    // Stops the run early when no window is registered under this name, before any row reaches the
    // report.
    void initTestCase() { QVERIFY(Windows::has("TFLapJemaatUlangTahun")); }

    // An empty sector or category means its box stays unchecked; the two lists give the expected
    // NIJ and birthday columns in print order.
    void span_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("sector");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("spanLine");
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QStringList>("birthdays");

        // Every member born in March by day, the dead one (1 March) included.
        QTest::newRow("1 to 31 March")
            << QDate(2024, 3, 1) << QDate(2024, 3, 31) << ""
            << ""
            << "Ulang Tahun Tanggal : 1 Maret sampai 31 Maret"
            << QStringList{"NJ-00001.00004", "NJ-00001.00001", "NJ-00003.00001",
                           "NJ-00005.00001", "NJ-00001.00003", "NJ-00002.00002"}
            << QStringList{"1 March", "10 March", "15 March", "20 March", "25 March", "31 March"};
        // The 10th to the 20th of both months, by day and then by sector; the month takes no part.
        QTest::newRow("10 March to 20 April")
            << QDate(2024, 3, 10) << QDate(2024, 4, 20) << ""
            << ""
            << "Ulang Tahun Tanggal : 10 Maret sampai 20 April"
            << QStringList{"NJ-00001.00001", "NJ-00003.00003", "NJ-00001.00002",
                           "NJ-00003.00001", "NJ-00002.00001", "NJ-00005.00001"}
            << QStringList{"10 March", "12 April", "15 April", "15 March", "20 April", "20 March"};
        // Month and day are filtered separately, so this asks for days 25 through 5, which no day
        // satisfies; the list is empty while the span line still names both dates.
        QTest::newRow("25 March to 5 April")
            << QDate(2024, 3, 25) << QDate(2024, 4, 5) << ""
            << ""
            << "Ulang Tahun Tanggal : 25 Maret sampai 5 April" << QStringList{} << QStringList{};
        // The years of the pickers do not count.
        QTest::newRow("years ignored") << QDate(2019, 3, 20) << QDate(2031, 3, 31) << ""
                                       << ""
                                       << "Ulang Tahun Tanggal : 20 Maret sampai 31 Maret"
                                       << QStringList{"NJ-00005.00001", "NJ-00001.00003", "NJ-00002.00002"}
                                       << QStringList{"20 March", "25 March", "31 March"};
        // A full-year span leaves all the narrowing to the sector and category conditions; one
        // member matches both.
        QTest::newRow("sector and category") << QDate(2024, 1, 1) << QDate(2024, 12, 31) << "3"
                                             << "PA"
                                             << "Ulang Tahun Tanggal : 1 Januari sampai 31 Desember"
                                             << QStringList{"NJ-00002.00002"} << QStringList{"31 March"};
    }
    void span() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, sector);
        QFETCH(QString, category);
        QFETCH(QString, spanLine);
        QFETCH(QStringList, members);
        QFETCH(QStringList, birthdays);
        TestDatabase db;
        fillCongregation(db);
        auto* w = single<TFLapJemaatUlangTahun>();
        QList<Document> shown;
        // Both hooks capture locals by reference, which is why both are cleared as soon as
        // showModal returns.
        Preview::setHook([&](const Document& d) { shown << d; });
        // The test relies on showModal calling this hook, which sets the controls, presses Button1
        // to build the preview and returns 0 as the dialog result.
        TalwenWindow::setModalHook([&](TalwenWindow*) {
            w->DateTimePicker1->setDate(from);
            w->DateTimePicker2->setDate(to);
            if (!sector.isEmpty()) {
                w->CheckBox1->setChecked(true);
                w->ComboBox1->setCurrentText(sector);
            }
            if (!category.isEmpty()) {
                w->CheckBox2->setChecked(true);
                w->ComboBox2->setCurrentText(category);
            }
            w->Button1->click();
            return 0;
        });
        w->showModal();
        TalwenWindow::setModalHook({});
        Preview::setHook({});

        QCOMPARE(shown.size(), 1);
        const Document& doc = shown.first();
        // Sector and category conditions are added only for checked boxes. For the 10 March to 20
        // April row, month must lie in 3..4 and day in 10..20, which also admits 15 April and 15
        // March.
        QStringList sql{
            "select " + memberColumnsWithoutPhoto() + ",day(tgl_lahir),monthname(tgl_lahir) from detail_kk",
            "where month(tgl_lahir) between :b1 and :b2", "and day(tgl_lahir) between :h1 and :h2"};
        if (!sector.isEmpty())
            sql << "and sekpel=:sp";
        if (!category.isEmpty())
            sql << "and pelkat=:pk";
        // Members born on the same day are ordered by sector whatever their month, which is why 15
        // April can print before 15 March.
        sql << "order by day(tgl_lahir),sekpel";
        QCOMPARE(DM->Q3->sql(), sql.join('\n'));

        const Page& first = doc.pages.first();
        QVERIFY(first.hasText("LAPORAN JEMAAT YANG BER-ULANG TAHUN"));
        QVERIFY(first.hasText(spanLine));
        QVERIFY(first.hasText("SekPel : " + (sector.isEmpty() ? QString("Semua") : sector)));
        QVERIFY(first.hasText("PelKat : " + (category.isEmpty() ? QString("Semua") : category)));
        QCOMPARE(column(doc, "nij"), members);
        QCOMPARE(column(doc, "birthday"), birthdays);
        // The first cell of each detail line must run 1, 2, 3 with no gaps, following print order.
        QStringList numbers;
        for (const QStringList& line : doc.bandLines("detail"))
            numbers << line.first();
        QStringList expected;
        for (int i = 1; i <= members.size(); ++i)
            expected << QString::number(i);
        QCOMPARE(numbers, expected);
        QCOMPARE(doc.textOf("count"), QString::number(members.size()));
        QCOMPARE(doc.bandLines("columnHeader").first(),
                 QStringList({"No.", "NIK", "NIJ", "Nama Lengkap", "Sex", "SekPel", "PelKat", "Tgl.Lahir"}));
    }

    // There is no fixture data here, and the hook returns at once, so the controls are changed
    // after showModal returns.
    void activationAndBoxes() {
        TestDatabase db;
        auto* w = single<TFLapJemaatUlangTahun>();
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        w->showModal();
        w->DateTimePicker1->setDate(QDate(2020, 1, 1));
        w->CheckBox1->setChecked(true);
        QVERIFY(w->ComboBox1->isEnabled());
        w->ComboBox1->setCurrentText("4");
        w->CheckBox1->setChecked(false);
        QVERIFY(!w->ComboBox1->isEnabled());
        QCOMPARE(w->ComboBox1->currentText(), QString("4")); // the list keeps its item
        // A second opening must reset both pickers to today, uncheck the box and return the sector
        // list to "1", with both lists disabled.
        w->showModal();
        TalwenWindow::setModalHook({});
        QCOMPARE(w->DateTimePicker1->date(), QDate::currentDate());
        QCOMPARE(w->DateTimePicker2->date(), QDate::currentDate());
        QVERIFY(!w->CheckBox1->isChecked());
        QVERIFY(!w->ComboBox1->isEnabled());
        QCOMPARE(w->ComboBox1->currentText(), QString("1"));
        QVERIFY(!w->ComboBox2->isEnabled());
    }
};

// The moc include is required because the Q_OBJECT class is declared inside this .cpp file.
QTEST_MAIN(TestBirthdayList)
#include "tst_birthday_list.moc"
