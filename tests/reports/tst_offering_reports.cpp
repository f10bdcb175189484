/*
 * Drives each of the five offering report windows through the modal hook and checks the printout
 * that the preview hook captures. fillServices seeds every service table around 1 to 31 March
 * 2025. preview<Window> sets that period, may tick the filter and pick an item, clicks Button1,
 * and returns the one captured document together with the filter line's caption. The data-driven
 * report test compares the title, the period line, the filter line, each detail code, the summary
 * sums and the total. emptyPeriod covers a reversed period, and activation covers how a reopened
 * window resets its choices.
 */
#include "print/preview.h"
#include "reports/qrreppersembahan.h"
#include "reports/reppersembahan.h"
#include "support/testdb.h"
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

// Services of every kind around the period 1 to 31 March 2025: on both end days, inside, and one day
// outside at each end.
void fillServices(const TestDatabase& db) {
    // Rows on 28 February and 1 April carry 999 in every amount, so a row leaking into the period
    // shifts each column sum by 999. The 31 March row puts 1234567 in kantong_lainlain, so the
    // printed sums need two thousands separators.
    db.exec("INSERT INTO ibadah_minggu(kode, tgl, jam, tempat, kantong_rutin, kantong_pembangunan, "
            "persepuluhan, syukur, sbu, kantong_lainlain) VALUES "
            "('IM-28022025-10000','2025-02-28','07:00','GKP',999,999,999,999,999,999),"
            "('IM-01032025-10001','2025-03-01','07:00','GKP',100000,20000,3000,400,50,6),"
            "('IM-15032025-10002','2025-03-15','18:00','GKP',1000000,200000,30000,4000,500,60),"
            "('IM-31032025-10003','2025-03-31','18:00','POS',7000,0,0,0,0,1234567),"
            "('IM-01042025-10004','2025-04-01','18:00','GKP',999,999,999,999,999,999)");
    // The 1 April sector row lies outside the period; of the two rows inside it, only the 1 March
    // one is in sector 3.
    db.exec("INSERT INTO ibadah_sektor(kode, tgl, sekpel, nama_tuan_rumah, sts_pf, nama_pf, liturgos, pkt, "
            "kolekte, syukur) VALUES "
            "('IS-01032025-10000','2025-03-01',3,'ANTON','Pendeta','Pdt. A','MJ-00001-1','MJ-00002-1',150000,"
            "50000),"
            "('IS-31032025-10001','2025-03-31',4,'BUDI','Jemaat','B','MJ-00003-1','MJ-00004-1',70000,30000),"
            "('IS-01042025-10002','2025-04-01',3,'CICI','Jemaat','C','','',999,999)");
    // Header totals of the category ministry services; the report lines come from the detail rows
    // below, which repeat a service code once for each place.
    db.exec("INSERT INTO ibadah_pelkat(kode, tgl, pelkat, total_kolekte, total_syukur) VALUES "
            "('IP-10032025-10000','2025-03-10','PA',250000,0),"
            "('IP-11032025-10001','2025-03-11','GP',80000,20000),"
            "('IP-01042025-10002','2025-04-01','PA',999,999)");
    // The two 10 March detail rows add up to their header total, 100000 + 150000 = 250000, and the
    // 11 March row matches its header, so sums over headers and over details agree.
    db.exec(
        "INSERT INTO ibadah_pelkat_detail(kode, wilayah, tempat, kelas, nama_tuan_rumah, sts_pf, nama_pf, "
        "kolekte, syukur, jml_jemaat) VALUES "
        "('IP-10032025-10000','Utara','1','Kecil','ANTON','Jemaat','A',100000,0,12),"
        "('IP-10032025-10000','Utara','1','Besar','BUDI','Jemaat','B',150000,0,30),"
        "('IP-11032025-10001','Selatan','7','Umum','CICI','Jemaat','C',80000,20000,25),"
        "('IP-01042025-10002','Utara','2','Umum','DODI','Jemaat','D',999,999,1)");
    // Two thanksgiving services in sectors 2 and 5, both inside the period.
    db.exec("INSERT INTO ibadah_syukur(kode, tgl, sekpel, judul_ibadah, nama_tuan_rumah, sts_pf, nama_pf, "
            "kolekte, syukur) VALUES "
            "('IY-05032025-10000','2025-03-05',2,'Ulang Tahun','ANTON','Jemaat','A',40000,60000),"
            "('IY-06032025-10001','2025-03-06',5,'Pernikahan','BUDI','Jemaat','B',10000,0)");
    // Two feast services inside the period; only the first is titled Paskah.
    db.exec("INSERT INTO ibadah_hariraya_gerejawi(kode, tgl, jam, tempat, judul_ibadah, kantong_rutin, "
            "kantong_pembangunan, persepuluhan, syukur, sbu) VALUES "
            "('IG-01032025-10000','2025-03-01','04:00','GKP','Paskah',500000,100000,0,25000,5000),"
            "('IG-20032025-10001','2025-03-20','18:00','GKP','Jumat Agung',300000,0,0,0,0)");
}

// Pairs the captured document with the filter line's caption as the report widget holds it, so a
// row can check both the printed text and the widget.
struct Shown {
    Document doc;
    QString line2;
};

// Both hooks are installed before showModal and removed after it, so the lambdas that capture the
// locals by reference never outlive this call. The modal hook does the user's work inside the
// modal run: both dates, then the filter when one is chosen, then Button1.
template <class Window> Shown preview(const QString& chosen) {
    auto* w = single<Window>();
    QList<Document> shown;
    Preview::setHook([&](const Document& d) { shown << d; });
    TalwenWindow::setModalHook([&](TalwenWindow*) {
        w->DateTimePicker1->setDate(QDate(2025, 3, 1));
        w->DateTimePicker2->setDate(QDate(2025, 3, 31));
        // An empty choice leaves CheckBox1 as the window opened it, which the all-items rows of
        // report_data rely on.
        if (!chosen.isEmpty()) {
            w->CheckBox1->setChecked(true);
            w->ComboBox1->setCurrentText(chosen);
        }
        w->Button1->click();
        return 0;
    });
    w->showModal();
    TalwenWindow::setModalHook({});
    Preview::setHook({});
    // No preview, or more than one, yields a default Shown whose empty document fails the
    // pageCount check in report.
    if (shown.size() != 1)
        return {};
    return {shown.first(), w->QuickRep1()->filterLine->caption()};
}

using Previewer = Shown (*)(const QString&);

// Drops both ',' and '.' before parsing, so a printed whole amount such as "1,234,633" gives
// 1234633; text that does not parse gives 0.
qint64 money(const QString& text) {
    QString digits = text;
    digits.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    return digits.toLongLong();
}

} // namespace

// Registers the function pointer type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Previewer)

class TestOfferingReports : public QObject {
    Q_OBJECT
private slots:
    // Fails at once, naming the window, when any report window is not registered under its class
    // name.
    void initTestCase() {
        for (const char* name :
             {"TFRepPersembahanIbadahMinggu", "TFRepPersembahanIbadahSektor", "TFRepPersembahanIbadahPelkat",
              "TFRepPersembahanIbadahSyukur", "TFRepPersembahanIbadahHariRayaGerejawi"})
            QVERIFY2(Windows::has(name), name);
    }

    // Each row gives the previewer, the filter text (empty for all), the expected title and second
    // header line, the codes in printed order, the summary sums as printed and their grand total.
    void report_data() {
        QTest::addColumn<Previewer>("show");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("sums");
        QTest::addColumn<qint64>("total");

        // Both end days belong to the period; "Kantong Lainnya" has its own column here.
        QTest::newRow("Sunday, all hours")
            << Previewer(&preview<TFRepPersembahanIbadahMinggu>) << ""
            << "LAPORAN PERSEMBAHAN IBADAH MINGGU"
            << "Semua Jam Ibadah Minggu"
            << QStringList{"IM-01032025-10001", "IM-15032025-10002", "IM-31032025-10003"}
            << QStringList{"1,107,000", "220,000", "33,000", "4,400", "550", "1,234,633"} << qint64(2599583);
        // The 18:00 filter drops the 07:00 service of 1 March. The routine sum therefore falls
        // from 1,107,000 to 1,007,000, and the total falls to 2,476,127.
        QTest::newRow("Sunday, evening")
            << Previewer(&preview<TFRepPersembahanIbadahMinggu>) << "18:00"
            << "LAPORAN PERSEMBAHAN IBADAH MINGGU"
            << "Jam : 18:00" << QStringList{"IM-15032025-10002", "IM-31032025-10003"}
            << QStringList{"1,007,000", "200,000", "30,000", "4,000", "500", "1,234,627"} << qint64(2476127);
        // Only the 1 March and 31 March sector services lie inside the period: 150000 + 70000 =
        // 220,000 in offerings and 50000 + 30000 = 80,000 in thanks, 300000 in all.
        QTest::newRow("sector, all") << Previewer(&preview<TFRepPersembahanIbadahSektor>) << ""
                                     << "LAPORAN PERSEMBAHAN IBADAH SEKTOR/RUMAH TANGGA"
                                     << "Semua Sektor Pelayanan"
                                     << QStringList{"IS-01032025-10000", "IS-31032025-10001"}
                                     << QStringList{"220,000", "80,000"} << qint64(300000);
        QTest::newRow("sector 3") << Previewer(&preview<TFRepPersembahanIbadahSektor>) << "3"
                                  << "LAPORAN PERSEMBAHAN IBADAH SEKTOR/RUMAH TANGGA"
                                  << "Sektor Pelayanan : 3" << QStringList{"IS-01032025-10000"}
                                  << QStringList{"150,000", "50,000"} << qint64(200000);
        // A service held in two places prints two lines with the same code.
        QTest::newRow("category ministry, all")
            << Previewer(&preview<TFRepPersembahanIbadahPelkat>) << ""
            << "LAPORAN PERSEMBAHAN IBADAH PELAYANAN KATEGORIAL"
            << "Semua Pelayanan Kategorial"
            << QStringList{"IP-10032025-10000", "IP-10032025-10000", "IP-11032025-10001"}
            << QStringList{"330,000", "20,000"} << qint64(350000);
        // With PA chosen, only the two detail lines of 10 March remain: 100000 + 150000 = 250,000,
        // with no thanks offering.
        QTest::newRow("category ministry PA")
            << Previewer(&preview<TFRepPersembahanIbadahPelkat>) << "PA"
            << "LAPORAN PERSEMBAHAN IBADAH PELAYANAN KATEGORIAL"
            << "Pelayanan Kategorial : PA" << QStringList{"IP-10032025-10000", "IP-10032025-10000"}
            << QStringList{"250,000", "0"} << qint64(250000);
        // Sector 2 keeps the 5 March service and drops the one in sector 5.
        QTest::newRow("thanksgiving, sector 2") << Previewer(&preview<TFRepPersembahanIbadahSyukur>) << "2"
                                                << "LAPORAN PERSEMBAHAN IBADAH SYUKUR"
                                                << "Sektor Pelayanan : 2" << QStringList{"IY-05032025-10000"}
                                                << QStringList{"40,000", "60,000"} << qint64(100000);
        // The routine column adds both feasts, 500000 + 300000 = 800,000; the five sums together
        // give 930000.
        QTest::newRow("church feast, all")
            << Previewer(&preview<TFRepPersembahanIbadahHariRayaGerejawi>) << ""
            << "LAPORAN PERSEMBAHAN IBADAH HARI RAYA GEREJAWI"
            << "Semua Ibadah Hari Raya Gerejawi" << QStringList{"IG-01032025-10000", "IG-20032025-10001"}
            << QStringList{"800,000", "100,000", "0", "25,000", "5,000"} << qint64(930000);
        QTest::newRow("church feast, Paskah")
            << Previewer(&preview<TFRepPersembahanIbadahHariRayaGerejawi>) << "Paskah"
            << "LAPORAN PERSEMBAHAN IBADAH HARI RAYA GEREJAWI"
            << "Ibadah : Paskah" << QStringList{"IG-01032025-10000"}
            << QStringList{"500,000", "100,000", "0", "25,000", "5,000"} << qint64(630000);
    }
    // The locale is fixed before anything is formatted, so amounts print with comma separators as
    // the expected strings hold them. A TestDatabase is built and filled for each row.
    void report() {
        QFETCH(Previewer, show);
        QFETCH(QString, chosen);
        QFETCH(QString, title);
        QFETCH(QString, line2);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, sums);
        QFETCH(qint64, total);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TestDatabase db;
        fillServices(db);

        const Shown shown = show(chosen);
        const Document& doc = shown.doc;
        QVERIFY(doc.pageCount() > 0);
        QCOMPARE(doc.orientation, QPageLayout::Landscape);
        const Page& first = doc.pages.first();
        QVERIFY(first.hasText(title));
        // The period line is printed in dd/MM/yyyy form from the pickers, on the first page.
        QVERIFY(first.hasText("Tanggal : 01/03/2025 Sampai 31/03/2025"));
        QVERIFY(first.hasText(line2));
        QCOMPARE(shown.line2, line2);

        QStringList printed;
        // The first cell of each detail line is the service code, so comparing the whole list
        // checks both the filtering and the order.
        for (const QStringList& line : doc.bandLines("detail"))
            printed << line.first();
        QCOMPARE(printed, codes);
        // The count is of printed lines, so a service held in two places counts twice: 3 for all
        // category ministries.
        QCOMPARE(doc.textOf("count"), QString::number(codes.size()));

        QStringList columnSums;
        qint64 sumOfSums = 0;
        // Collects every summary item named sum_ on any page, in layout order. Because their sum
        // must equal the printed total, the total has to be exactly the sum of the columns.
        for (const Page& page : doc.pages)
            for (const PageItem& i : page.items)
                if (i.band == "summary" && i.name.startsWith("sum_")) {
                    columnSums << i.text;
                    sumOfSums += money(i.text);
                }
        QCOMPARE(columnSums, sums);
        QCOMPARE(money(doc.textOf("total")), total);
        QCOMPARE(sumOfSums, total);
    }

    // A period that ends before it starts lists nothing and sums to zero.
    void emptyPeriod() {
        // The start date, 31 March, lies after the end date, 1 March, so no service matches: there
        // is no detail line, the count is 0 and the total prints as 0.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TestDatabase db;
        fillServices(db);
        auto* w = single<TFRepPersembahanIbadahMinggu>();
        QList<Document> shown;
        Preview::setHook([&](const Document& d) { shown << d; });
        TalwenWindow::setModalHook([&](TalwenWindow*) {
            w->DateTimePicker1->setDate(QDate(2025, 3, 31));
            w->DateTimePicker2->setDate(QDate(2025, 3, 1));
            w->Button1->click();
            return 0;
        });
        w->showModal();
        TalwenWindow::setModalHook({});
        Preview::setHook({});
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().bandLines("detail").isEmpty());
        QCOMPARE(shown.first().textOf("count"), QString("0"));
        QCOMPARE(shown.first().textOf("total"), QString("0"));
    }

    // No services are seeded. The hook returns at once, so showModal only opens the window, and
    // the test then works the widgets directly.
    void activation() {
        TestDatabase db;
        auto* w = single<TFRepPersembahanIbadahHariRayaGerejawi>();
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        w->showModal();
        w->DateTimePicker1->setDate(QDate(2020, 1, 1));
        w->CheckBox1->setChecked(true);
        QVERIFY(w->ComboBox1->isEnabled());
        // Ticking the box enables the feast list, set to its first item, Tahun Baru.
        QCOMPARE(w->ComboBox1->currentText(), QString("Tahun Baru"));
        w->ComboBox1->setCurrentText("Paskah");
        w->CheckBox1->setChecked(false);
        QVERIFY(!w->ComboBox1->isEnabled());
        // Unticking disables the list and puts it back on its first item, dropping the Paskah
        // choice.
        QCOMPARE(w->ComboBox1->currentText(), QString("Tahun Baru"));
        w->CheckBox1->setChecked(true);
        w->ComboBox1->setCurrentText("Paskah");
        // Reopening resets both dates to today and unticks the filter, even though it was left
        // ticked with Paskah chosen.
        w->showModal();
        TalwenWindow::setModalHook({});
        QCOMPARE(w->DateTimePicker1->date(), QDate::currentDate());
        QCOMPARE(w->DateTimePicker2->date(), QDate::currentDate());
        QVERIFY(!w->CheckBox1->isChecked());
        QVERIFY(!w->ComboBox1->isEnabled());
        QCOMPARE(w->ComboBox1->currentText(), QString("Tahun Baru"));
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestOfferingReports)
#include "tst_offering_reports.moc"
