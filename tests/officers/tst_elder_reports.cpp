/*
 * Drives the five officer-report selection windows as a user would and checks the documents they
 * hand to the print preview. initTestCase writes one fixed set of members and terms, and every
 * test reads from it. Each test opens a window through previewFrom, which installs two hooks. A
 * modal hook sets the controls and presses Preview, and a preview hook captures each document. The
 * captured document is then checked through its detail-band column, its count and filter texts and
 * the texts on its first page.
 */
#include "data/dm.h"
#include "officerdata.h"
#include "print/preview.h"
#include "reports/repmajelis.h"
#include "reports/repmajelisperjabatan.h"
#include "reports/repmajelispersektor.h"
#include "reports/repmajelispersex.h"
#include "reports/repmajelisperstatusaktif.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/registry.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace talwen;
using namespace talwen::print;
using namespace talwen::test;

namespace {

// Opens a selection window as the main window does, lets `choose` set its controls, presses
// "Preview" and returns what the preview received.
QList<Document> previewFrom(ReportSelectionWindow* window, const std::function<void()>& choose) {
    QList<Document> shown;
    Preview::setHook([&](const Document& d) { shown << d; });
    TalwenWindow::setModalHook([&](TalwenWindow*) {
        choose();
        window->Button1->click();
        // The window is reported as Rejected once Preview has been pressed; only what the preview
        // hook captured matters.
        return int(QDialog::Rejected);
    });
    window->showModal();
    // Both hooks capture shown and choose by reference, so they must be cleared before returning.
    // Otherwise a later preview would write into this dead local.
    TalwenWindow::setModalHook({});
    Preview::setHook({});
    return shown;
}

// The values a column of the detail band printed, page after page.
QStringList column(const Document& doc, const QString& name) {
    QStringList out;
    // Page and item order is kept, so comparing the result with a list checks the order of the
    // rows as well as their values.
    for (const Page& page : doc.pages)
        for (const PageItem& i : page.items)
            if (i.band == "detail" && i.name == name)
                out << i.text;
    return out;
}

void choose(QComboBox* list, const QString& item) {
    const int index = list->findText(item);
    // A missing item fails the test with the item text as the message, instead of quietly
    // selecting index -1.
    QVERIFY2(index >= 0, qPrintable(item));
    list->setCurrentIndex(index);
}

} // namespace

class TestElderReports : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        using officerdata::Member;
        officerdata::member(*db, {"NJ-10000.10000", "ADI  SALAMPESSY", "Pria", 2});
        officerdata::member(*db, {"NJ-10001.10000", "BETA  RUMAHORBO", "Wanita", 7});
        // This member is not Hidup, so each of the member's terms, MJ-10002-1 and MJ-10006-1, is
        // expected to be left out of every report.
        officerdata::member(*db, {"NJ-10002.10000", "CARLOS  TUHUMURY", "Pria", 5, "PKLU", "Meninggal"});
        officerdata::member(*db, {"NJ-10003.10000", "DINA  PATTY", "Wanita", 10});
        officerdata::term(*db, {"MJ-10000-1", "NJ-10000.10000", "Pnt", "Aktif"});
        officerdata::term(*db, {"MJ-10001-2", "NJ-10001.10000", "Pnt", "Aktif"});
        officerdata::term(*db, {"MJ-10002-1", "NJ-10002.10000", "Pnt", "Aktif"});
        // NJ-10000.10000 now holds both an active Pnt term and an active Dkn term.
        officerdata::term(*db, {"MJ-10003-1", "NJ-10000.10000", "Dkn", "Aktif"});
        officerdata::term(*db, {"MJ-10004-2", "NJ-10003.10000", "Dkn", "Selesai"});
        officerdata::term(*db, {"MJ-10005-2", "NJ-10001.10000", "Dkn", "Selesai"});
        officerdata::term(*db, {"MJ-10006-1", "NJ-10002.10000", "Dkn", "Selesai"});
    }
    void cleanupTestCase() { db.reset(); }

    // Terms of living members only; a member with two active terms is listed twice.
    void listsTheChosenTerms_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("filter");
        // MJ-10002-1 is active too, but its member is not Hidup, so only these three remain. They
        // are listed in nimp order.
        const QStringList active{"MJ-10000-1", "MJ-10001-2", "MJ-10003-1"};
        QTest::newRow("all") << "TFRepMajelis"
                             << ""
                             << "" << active << "Filter : Semua Warga Jemaat";
        QTest::newRow("region all") << "TFRepMajelisPerSektor"
                                    << "Wilayah"
                                    << "Semua" << active << "Filter : Majelis Jemaat Wilayah Semua";
        // The rows show sector 2 under Utara and sector 7 under Selatan. Sector 10 holds only an
        // ended term, so it changes no active list.
        QTest::newRow("north") << "TFRepMajelisPerSektor"
                               << "Wilayah"
                               << "Utara" << QStringList{"MJ-10000-1", "MJ-10003-1"}
                               << "Filter : Majelis Jemaat Wilayah Utara";
        QTest::newRow("south") << "TFRepMajelisPerSektor"
                               << "Wilayah"
                               << "Selatan" << QStringList{"MJ-10001-2"}
                               << "Filter : Majelis Jemaat Wilayah Selatan";
        QTest::newRow("sector") << "TFRepMajelisPerSektor"
                                << "Sektor"
                                << "7" << QStringList{"MJ-10001-2"}
                                << "Filter : Majelis Jemaat Sektor Pelayanan 7";
        // No member lives in sector 3, yet a document is still previewed, with no detail rows and
        // a count of 0.
        QTest::newRow("empty sector") << "TFRepMajelisPerSektor"
                                      << "Sektor"
                                      << "3" << QStringList{} << "Filter : Majelis Jemaat Sektor Pelayanan 3";
        QTest::newRow("women") << "TFRepMajelisPerSex"
                               << ""
                               << "Wanita" << QStringList{"MJ-10001-2"}
                               << "Filter : Majelis Jemaat Jenis Kelamin Wanita";
        // Only active terms count, so Diaken yields MJ-10003-1 and none of the ended Dkn terms
        // MJ-10004-2 to MJ-10006-1.
        QTest::newRow("deacons") << "TFRepMajelisPerJabatan"
                                 << ""
                                 << "Diaken" << QStringList{"MJ-10003-1"}
                                 << "Filter : Majelis Jemaat Jabatan Diaken";
        QTest::newRow("elders") << "TFRepMajelisPerJabatan"
                                << ""
                                << "Penatua" << QStringList{"MJ-10000-1", "MJ-10001-2"}
                                << "Filter : Majelis Jemaat Jabatan Penatua";
        // MJ-10006-1 has also ended, but it belongs to the member who is not Hidup.
        QTest::newRow("ended") << "TFRepMajelisPerStatusAktif"
                               << ""
                               << "Selesai" << QStringList{"MJ-10004-2", "MJ-10005-2"}
                               << "Filter : Majelis Jemaat Status Selesai";
    }
    void listsTheChosenTerms() {
        QFETCH(QString, window);
        QFETCH(QString, radio);
        QFETCH(QString, item);
        QFETCH(QStringList, expected);
        QFETCH(QString, filter);
        ReportSelectionWindow* w = nullptr;
        // TFRepMajelis has no controls to set, so the default chooser does nothing.
        std::function<void()> chooser = [] {
        };
        if (window == "TFRepMajelis") {
            w = single<TFRepMajelis>();
        } else if (window == "TFRepMajelisPerSektor") {
            auto* s = single<TFRepMajelisPerSektor>();
            w = s;
            chooser = [=] {
                // Both lists start disabled. Each radio button enables only its own list, and this
                // is checked before choosing.
                QVERIFY(!s->ComboBox1->isEnabled() && !s->ComboBox2->isEnabled());
                if (radio == "Wilayah") {
                    s->RadioButton1->click();
                    QVERIFY(s->ComboBox1->isEnabled() && !s->ComboBox2->isEnabled());
                    choose(s->ComboBox1, item);
                } else {
                    s->RadioButton2->click();
                    QVERIFY(!s->ComboBox1->isEnabled() && s->ComboBox2->isEnabled());
                    choose(s->ComboBox2, item);
                }
            };
        } else {
            QComboBox* list = nullptr;
            // Each remaining window offers a single list, found by its object name ComboBox1.
            if (window == "TFRepMajelisPerSex")
                list = (w = single<TFRepMajelisPerSex>())->findChild<QComboBox*>("ComboBox1");
            else if (window == "TFRepMajelisPerJabatan")
                list = (w = single<TFRepMajelisPerJabatan>())->findChild<QComboBox*>("ComboBox1");
            else
                list = (w = single<TFRepMajelisPerStatusAktif>())->findChild<QComboBox*>("ComboBox1");
            chooser = [=] {
                choose(list, item);
            };
        }
        const QList<Document> shown = previewFrom(w, chooser);
        // One Preview press must yield exactly one document.
        QCOMPARE(shown.size(), 1);
        const Document& doc = shown.first();
        QCOMPARE(column(doc, "nimp"), expected);
        // The count text must equal the number of detail rows, which is 0 for an empty list.
        QCOMPARE(doc.textOf("count"), QString::number(expected.size()));
        QCOMPARE(doc.textOf("filter"), filter);
    }

    void printsTheTermLines() {
        const QList<Document> shown = previewFrom(single<TFRepMajelis>(), [] {});
        QCOMPARE(shown.size(), 1);
        const Document& doc = shown.first();
        QCOMPARE(doc.orientation, QPageLayout::Landscape);
        QVERIFY(doc.pages.first().hasText("LAPORAN MAJELIS JEMAAT"));
        QVERIFY(doc.pages.first().hasText("Nama Gereja belum dimasukkan"));
        // Each column title and the count label must appear on the first page; a failure names the
        // missing one.
        for (const char* title : {"NIJ", "NIMP", "Nama Lengkap", "Tgl.Lahir", "Sex", "SekPel", "Pelkat",
                                  "Status", "Periode", "Jumlah Majelis :"})
            QVERIFY2(doc.pages.first().hasText(title), title);
        const QList<QStringList> lines = doc.bandLines("detail");
        // These are the three active terms of living members, the same rows as the "all" row of
        // the data table.
        QCOMPARE(lines.size(), 3);
        // Columns run NIJ, NIMP, the Pnt/Dkn value, name, birth date, sex, sector, pelkat, status
        // and periode. The birth date prints as dd/MM/yyyy, so the default 5 April 1970 becomes
        // 05/04/1970.
        QCOMPARE(lines.first(), (QStringList{"NJ-10000.10000", "MJ-10000-1", "Pnt", "ADI  SALAMPESSY",
                                             "05/04/1970", "Pria", "2", "PKB", "Aktif", "2017-2022"}));
        // The last row is MJ-10003-1, the only active Dkn term.
        QCOMPARE(lines.last().at(2), QString("Dkn"));
    }

    // Without a choice of region or sector there is nothing to list.
    void sectorWindowNeedsAChoice() {
        MsgRecorder msgs;
        // With neither radio button clicked, Preview only shows a message and no document reaches
        // the preview hook.
        const QList<Document> shown = previewFrom(single<TFRepMajelisPerSektor>(), [] {});
        QVERIFY(shown.isEmpty());
        QCOMPARE(msgs.texts(),
                 QStringList{"Maaf...Anda belum memilih Wilayah atau Sektor yang mau ditampilkan"});
    }
};

QTEST_MAIN(TestElderReports)
#include "tst_elder_reports.moc"
