/*
 * Drives six member report selection windows along one path. Each test builds a TestDatabase with
 * the congregation fixture, and previewFrom opens a window through its modal hook, sets the
 * controls, presses Button1 and returns the Documents the preview hook received. Data-driven tests
 * then compare the query left in DM->QReport, or DM->Q1 for the family head list, against kBase or
 * kFamilies plus each row's condition lines. They also check the filter line, the printed columns
 * and the count. Other tests check the refusal when nothing is chosen, how boxes enable and reset
 * their lists on each opening, and that a PDF export keeps the document's pages and text.
 */
#include "data/columns.h"
#include "print/pdftext.h"
#include "print/preview.h"
#include "print/render.h"
#include "reports/congregation.h"
#include "reports/qrwargajemaat.h"
#include "reports/repjemaatpergoldarah.h"
#include "reports/repjemaatperpelkat.h"
#include "reports/repjemaatpersektor.h"
#include "reports/repjemaatstshidup.h"
#include "reports/repkk.h"
#include "reports/repwargajemaat.h"
#include "support/recorders.h"
#include "ui/registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace talwen;
using namespace talwen::print;
using namespace talwen::test;

namespace {

// Opens a selection window as the main window does, lets `choose` set its controls, presses
// "Preview" and returns what the preview received.
template <class W> QList<Document> previewFrom(W* window, const std::function<void(W*)>& choose) {
    QList<Document> shown;
    Preview::setHook([&](const Document& d) { shown << d; });
    // The tests rely on showModal calling this hook: `choose` sets the controls, Button1 builds
    // and previews the report, and Rejected is returned as the dialog result.
    TalwenWindow::setModalHook([&](TalwenWindow*) {
        choose(window);
        window->Button1->click();
        return int(QDialog::Rejected);
    });
    window->showModal();
    // Both hooks capture this call's locals by reference, so they are cleared before those locals
    // go away. An empty result means Button1 produced no preview.
    TalwenWindow::setModalHook({});
    Preview::setHook({});
    return shown;
}

// The values a column of a band printed, page after page.
QStringList column(const Document& doc, const QString& name, const QString& band = "detail") {
    // An item is kept only when both its band and its name match. Passing a group band such as
    // groupHeader0 therefore yields one value per group.
    QStringList out;
    for (const Page& page : doc.pages)
        for (const PageItem& i : page.items)
            if (i.band == band && i.name == name)
                out << i.text;
    return out;
}

// The count field is expected to equal the number of rows listed, "0" for an empty report.
QString countOf(const Document& doc) {
    return doc.textOf("count");
}

void choose(QComboBox* list, const QString& item) {
    const int index = list->findText(item);
    // findText returns -1 for an unknown item. QVERIFY2 then fails the test with the item as
    // message and returns from this helper, so setCurrentIndex(-1) never clears the list.
    QVERIFY2(index >= 0, qPrintable(item));
    list->setCurrentIndex(index);
}

// Checks a box and picks an item of its list; an empty item leaves the box unchecked.
void chooseChecked(QCheckBox* box, QComboBox* list, const QString& item) {
    // The box is set before the item is picked. In TFRepJemaatPerSektor any change of the box
    // returns its list to the first item, which would undo an earlier choice.
    box->setChecked(!item.isEmpty());
    if (!item.isEmpty())
        choose(list, item);
}

// Every member column but the photo, which no list prints.
const QString kBase = "select h.nik,h.nama_kk,h.tgl_input_daftar," + talwen::memberColumnsWithoutPhoto("d") +
                      " from header_kk h,detail_kk d\nwhere h.nik=d.nik\n";
// kBase ends with a newline, so each row's condition lines append directly. kFamilies does not,
// which is why the family head rows start their clauses with "\n".
const QString kFamilies = "select " + talwen::familyColumnsWithoutPhoto() + " from header_kk";

} // namespace

class TestMemberReports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Fixes the default QLocale so text formatted through it does not depend on the settings
        // of the machine running the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        for (const char* name : {"TFRepKK", "TFRepWargaJemaat", "TFRepJemaatPerSektor",
                                 "TFRepJemaatPerPelkat", "TFRepJemaatPerGolDarah", "TFRepJemaatStsHidup"})
            QVERIFY2(Windows::has(name), name);
    }

    // sidi picks RadioButton2 instead of RadioButton1, and an empty sector or category leaves its
    // box unchecked. `lines` is the query text after kBase, and the two lists are the expected NIJ
    // column and the NIK of each family group.
    void semuaJemaat_data() {
        QTest::addColumn<bool>("sidi");
        QTest::addColumn<QString>("sector");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QStringList>("families");

        // Every row ends with this order, which keeps each family's members together under one
        // group header.
        const QString order = "order by h.nik,d.nij,d.sekpel";
        QTest::newRow("all living") << false << ""
                                    << ""
                                    << "and d.sts_hidup=:sh\n" + order << "Filter : Semua Warga Jemaat"
                                    << QStringList{"NJ-00001.00001", "NJ-00001.00002", "NJ-00001.00003",
                                                   "NJ-00002.00001", "NJ-00002.00002", "NJ-00003.00001",
                                                   "NJ-00003.00002", "NJ-00003.00004", "NJ-00005.00001"}
                                    << QStringList{"NK-00001", "NK-00002", "NK-00003", "NK-00005"};
        // Choosing sidi only adds d.sidi=:si to the living-status line. Five of the nine living
        // members and three of the four families remain.
        QTest::newRow("confirmed") << true << ""
                                   << ""
                                   << "and d.sts_hidup=:sh and d.sidi=:si\n" + order
                                   << "Filter : Semua Warga Sidi Jemaat"
                                   << QStringList{"NJ-00001.00001", "NJ-00001.00002", "NJ-00002.00001",
                                                  "NJ-00003.00001", "NJ-00003.00002"}
                                   << QStringList{"NK-00001", "NK-00002", "NK-00003"};
        // KEVIN lives in sector 5 while his family is in sector 3: left out.
        QTest::newRow("sector") << false << "3"
                                << ""
                                << "and d.sts_hidup=:sh\nand h.sekpel=:hse and d.sekpel=:dse\n" + order
                                << "Filter : Semua Warga Jemaat Sektor Pelayanan 3"
                                << QStringList{"NJ-00001.00001", "NJ-00001.00002", "NJ-00002.00001",
                                               "NJ-00002.00002"}
                                << QStringList{"NK-00001", "NK-00002"};
        QTest::newRow("confirmed, sector")
            << true << "3"
            << ""
            << "and d.sts_hidup=:sh and d.sidi=:si\nand h.sekpel=:hse and d.sekpel=:dse\n" + order
            << "Filter : Semua Warga Sidi Jemaat Sektor Pelayanan 3"
            << QStringList{"NJ-00001.00001", "NJ-00001.00002", "NJ-00002.00001"}
            << QStringList{"NK-00001", "NK-00002"};
        // A category gets a line of its own. A family stays listed only while one of its members
        // matches, so NK-00002 drops out.
        QTest::newRow("category") << false << ""
                                  << "PKP"
                                  << "and d.sts_hidup=:sh\nand d.pelkat=:pe\n" + order
                                  << "Filter : Semua Warga Jemaat Pelayanan Kategorial PKP"
                                  << QStringList{"NJ-00001.00002", "NJ-00003.00001", "NJ-00003.00004",
                                                 "NJ-00005.00001"}
                                  << QStringList{"NK-00001", "NK-00003", "NK-00005"};
        QTest::newRow("confirmed, category")
            << true << ""
            << "PKP"
            << "and d.sts_hidup=:sh and d.sidi=:si\nand d.pelkat=:pe\n" + order
            << "Filter : Semua Warga Sidi Jemaat Pelayanan Kategorial PKP"
            << QStringList{"NJ-00001.00002", "NJ-00003.00001"} << QStringList{"NK-00001", "NK-00003"};
        // GITA serves in sector 6 but her family is in sector 2.
        QTest::newRow("sector and category")
            << false << "6"
            << "PKP"
            << "and d.sts_hidup=:sh\nand h.sekpel=:hse and d.sekpel=:dse\nand d.pelkat=:pe\n" + order
            << "Filter : Semua Warga Jemaat Sektor Pelayanan 6" << QStringList{} << QStringList{};
        // When a sector is chosen, the expected filter line names only the sector and not the
        // category, as in the row above. Sector 7 with PKP leaves one member and one family.
        QTest::newRow("confirmed, sector and category")
            << true << "7"
            << "PKP"
            << "and d.sts_hidup=:sh and d.sidi=:si\nand h.sekpel=:hse and d.sekpel=:dse\nand d.pelkat=:pe\n" +
                   order
            << "Filter : Semua Warga Sidi Jemaat Sektor Pelayanan 7" << QStringList{"NJ-00003.00001"}
            << QStringList{"NK-00003"};
    }
    void semuaJemaat() {
        QFETCH(bool, sidi);
        QFETCH(QString, sector);
        QFETCH(QString, category);
        QFETCH(QString, lines);
        QFETCH(QString, filter);
        QFETCH(QStringList, members);
        QFETCH(QStringList, families);
        TestDatabase db;
        fillCongregation(db);

        // W is named explicitly because a generic lambda cannot be used to deduce it. The lambda
        // then converts to std::function<void(TFRepWargaJemaat*)>.
        const QList<Document> shown = previewFrom<TFRepWargaJemaat>(single<TFRepWargaJemaat>(), [&](auto* w) {
            (sidi ? w->RadioButton2 : w->RadioButton1)->setChecked(true);
            chooseChecked(w->CheckBox1, w->ComboBox1, sector);
            chooseChecked(w->CheckBox2, w->ComboBox2, category);
        });
        QCOMPARE(shown.size(), 1);
        const Document& doc = shown.first();
        // The whole query text must match, so any change in clause order, spacing or line breaks
        // fails these rows.
        QCOMPARE(DM->QReport->sql(), kBase + lines);
        QVERIFY(doc.pages.first().hasText(filter));
        QCOMPARE(column(doc, "nij"), members);
        QCOMPARE(countOf(doc), QString::number(members.size()));
        // One group per family, also for the two neighbouring families whose heads are both ANTON.
        QCOMPARE(column(doc, "nik", "groupHeader0"), families);
    }

    void groupHeaderShowsTheFamily() {
        TestDatabase db;
        fillCongregation(db);
        const QList<Document> shown = previewFrom<TFRepWargaJemaat>(
            single<TFRepWargaJemaat>(), [](auto* w) { w->RadioButton1->setChecked(true); });
        // Checks the first family's layout in print order: its group header line, the labels of
        // the sub-header band groupHeader0.1, and then the first member's detail line.
        const QList<QStringList> heads = shown.first().bandLines("groupHeader0");
        QCOMPARE(heads.first(), QStringList({"Nama Kepala Keluarga :", "NK-00001", "ANTON",
                                             "Tgl.Input Daftar :", "05/03/2019", "Alamat :", "Jl. Mawar 1"}));
        QCOMPARE(shown.first().bandLines("groupHeader0.1").first(),
                 QStringList({"NIJ", "Nama Lengkap", "Tgl.Lahir", "Sex", "Sts.Kel", "SekPel", "Pelkat",
                              "Baptis?", "Sidi?", "Gol.Darah", "Pend.Akhir"}));
        QCOMPARE(shown.first().bandLines("detail").first(),
                 QStringList({"NJ-00001.00001", "ANTON SURYA", "10/03/1970", "Pria", "Kepala Keluarga", "3",
                              "PKB", "SUDAH", "SUDAH", "A", "S1"}));
    }

    void previewWithoutAChoiceIsRefused() {
        TestDatabase db;
        fillCongregation(db);
        // A known query is loaded and opened first, so the last check can prove that the refused
        // preview left DM->QReport untouched.
        DM->QReport->setSql({"select * from detail_kk"});
        DM->QReport->open();
        MsgRecorder messages;
        // Only CheckBox1 is checked and neither radio button is chosen. Exactly one message must
        // be recorded and no preview made.
        const QList<Document> shown = previewFrom<TFRepWargaJemaat>(
            single<TFRepWargaJemaat>(), [](auto* w) { w->CheckBox1->setChecked(true); });
        QVERIFY(shown.isEmpty());
        QCOMPARE(messages.texts(), QStringList{"Maaf...Anda belum memilih jenis yang mau ditampilkan"});
        QCOMPARE(DM->QReport->sql(), QString("select * from detail_kk"));
    }

    void perSektor_data() {
        QTest::addColumn<bool>("sidi");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("members");

        // The sector list is always set to 3, so every query starts with status and sector on one
        // line; the remaining conditions follow below.
        const QString first = "and d.sts_hidup=:sh and d.sekpel=:se\n";
        const QString order = "order by h.nik,d.nij,d.sekpel";
        // The filter grows by " & " parts for category and sex, with the sidi note always last.
        const QString base = "Filter : Warga Jemaat Sektor Pelayanan : 3";
        QTest::newRow("sector only") << false << ""
                                     << "" << first + order << base
                                     << QStringList{"NJ-00001.00001", "NJ-00001.00002", "NJ-00002.00001",
                                                    "NJ-00002.00002"};
        QTest::newRow("sidi") << true << ""
                              << "" << first + "and d.sidi=:si\n" + order << base + " (Warga Sidi Jemaat)"
                              << QStringList{"NJ-00001.00001", "NJ-00001.00002", "NJ-00002.00001"};
        QTest::newRow("category") << false << "PKB"
                                  << "" << first + "and d.pelkat=:pe\n" + order
                                  << base + " & Pelayanan Kategorial : PKB"
                                  << QStringList{"NJ-00001.00001", "NJ-00002.00001"};
        QTest::newRow("sidi, category")
            << true << "PKP"
            << "" << first + "and d.sidi=:si and d.pelkat=:pe\n" + order
            << base + " & Pelayanan Kategorial : PKP (Warga Sidi Jemaat)" << QStringList{"NJ-00001.00002"};
        QTest::newRow("sex") << false << ""
                             << "Wanita" << first + "and d.sex=:sx\n" + order
                             << base + " & Jenis Kelamin : Wanita"
                             << QStringList{"NJ-00001.00002", "NJ-00002.00002"};
        QTest::newRow("sidi, sex") << true << ""
                                   << "Wanita" << first + "and d.sidi=:si and d.sex=:sx\n" + order
                                   << base + " & Jenis Kelamin : Wanita (Warga Sidi Jemaat)"
                                   << QStringList{"NJ-00001.00002"};
        QTest::newRow("category, sex") << false << "PA"
                                       << "Wanita" << first + "and d.pelkat=:pe and d.sex=:sx\n" + order
                                       << base + " & Pelayanan Kategorial : PA & Jenis Kelamin : Wanita"
                                       << QStringList{"NJ-00002.00002"};
        // Any two of sidi, category and sex share one line. With all three chosen, the sex
        // condition moves to a line of its own.
        QTest::newRow("all three")
            << true << "PKB"
            << "Pria" << first + "and d.sidi=:si and d.pelkat=:pe\nand d.sex=:sx\n" + order
            << base + " & Pelayanan Kategorial : PKB & Jenis Kelamin : Pria (Warga Sidi Jemaat)"
            << QStringList{"NJ-00001.00001", "NJ-00002.00001"};
    }
    void perSektor() {
        QFETCH(bool, sidi);
        QFETCH(QString, category);
        QFETCH(QString, sex);
        QFETCH(QString, lines);
        QFETCH(QString, filter);
        QFETCH(QStringList, members);
        TestDatabase db;
        fillCongregation(db);
        const QList<Document> shown =
            previewFrom<TFRepJemaatPerSektor>(single<TFRepJemaatPerSektor>(), [&](auto* w) {
                choose(w->ComboBox1, "3");
                w->CheckBox1->setChecked(sidi);
                chooseChecked(w->CheckBox2, w->ComboBox2, category);
                chooseChecked(w->CheckBox3, w->ComboBox3, sex);
            });
        QCOMPARE(shown.size(), 1);
        QCOMPARE(DM->QReport->sql(), kBase + lines);
        QVERIFY(shown.first().pages.first().hasText(filter));
        QCOMPARE(column(shown.first(), "nij"), members);
        QCOMPARE(countOf(shown.first()), QString::number(members.size()));
    }

    void perPelkat_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("sidi");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QStringList>("sectors");

        // Here sidi, the region's sector range and sex each take a separate line in that order.
        // The filter joins its parts with spaces rather than " & ".
        const QString first = "and d.sts_hidup=:sh and d.pelkat=:pe\n";
        const QString order = "order by d.sekpel,h.nik,d.nij";
        QTest::newRow("category only")
            << "PKP" << false << ""
            << "" << first + order << "Filter : Warga Jemaat Pelayanan Kategorial : PKP"
            << QStringList{"NJ-00001.00002", "NJ-00005.00001", "NJ-00003.00001", "NJ-00003.00004"}
            << QStringList{"3", "6", "7", "8"};
        // The list runs by sector: GITA's family (NK-00005) comes before CICI's (NK-00003).
        QTest::newRow("south") << "PKP" << false << "Selatan"
                               << "" << first + "and d.sekpel>=:s1 and d.sekpel<=:s2\n" + order
                               << "Filter : Warga Jemaat Pelayanan Kategorial : PKP Wilayah Selatan"
                               << QStringList{"NJ-00005.00001", "NJ-00003.00001", "NJ-00003.00004"}
                               << QStringList{"6", "7", "8"};
        QTest::newRow("north") << "PKP" << false << "Utara"
                               << "" << first + "and d.sekpel>=:s1 and d.sekpel<=:s2\n" + order
                               << "Filter : Warga Jemaat Pelayanan Kategorial : PKP Wilayah Utara"
                               << QStringList{"NJ-00001.00002"} << QStringList{"3"};
        QTest::newRow("sidi, sex")
            << "PKB" << true << ""
            << "Pria" << first + "and d.sidi=:si\nand d.sex=:sx\n" + order
            << "Filter : Warga Jemaat Pelayanan Kategorial : PKB Jenis Kelamin : Pria (Warga "
               "Sidi Jemaat)"
            << QStringList{"NJ-00001.00001", "NJ-00002.00001", "NJ-00003.00002"}
            << QStringList{"3", "3", "6"};
        QTest::newRow("all")
            << "PKP" << true << "Selatan"
            << "Wanita"
            << first + "and d.sidi=:si\nand d.sekpel>=:s1 and d.sekpel<=:s2\nand d.sex=:sx\n" + order
            << "Filter : Warga Jemaat Pelayanan Kategorial : PKP Wilayah Selatan Jenis Kelamin : "
               "Wanita (Warga Sidi Jemaat)"
            << QStringList{"NJ-00003.00001"} << QStringList{"7"};
    }
    void perPelkat() {
        QFETCH(QString, category);
        QFETCH(bool, sidi);
        QFETCH(QString, region);
        QFETCH(QString, sex);
        QFETCH(QString, lines);
        QFETCH(QString, filter);
        QFETCH(QStringList, members);
        QFETCH(QStringList, sectors);
        TestDatabase db;
        fillCongregation(db);
        const QList<Document> shown =
            previewFrom<TFRepJemaatPerPelkat>(single<TFRepJemaatPerPelkat>(), [&](auto* w) {
                choose(w->ComboBox1, category);
                w->CheckBox1->setChecked(sidi);
                chooseChecked(w->CheckBox2, w->ComboBox2, region);
                chooseChecked(w->CheckBox3, w->ComboBox3, sex);
            });
        QCOMPARE(shown.size(), 1);
        QCOMPARE(DM->QReport->sql(), kBase + lines);
        QVERIFY(shown.first().pages.first().hasText(filter));
        QCOMPARE(column(shown.first(), "nij"), members);
        // The sector column shows the order the query imposes, for example 3, 3, 6 in the sidi,
        // sex row.
        QCOMPARE(column(shown.first(), "sekpel"), sectors);
        QCOMPARE(countOf(shown.first()), QString::number(members.size()));
    }

    void bloodGroupAndLifeStatus_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("sidi");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("members");

        // Rows name their window as text because the two windows are distinct types. The life
        // status window has no sidi box, so its rows pass false.
        const QString order = "order by h.nik,d.nij,d.sekpel";
        QTest::newRow("blood group") << "TFRepJemaatPerGolDarah"
                                     << "A" << false << "and d.sts_hidup=:sh and d.gol_darah=:gd\n" + order
                                     << "Filter : Warga Jemaat Golongan Darah : A"
                                     << QStringList{"NJ-00001.00001", "NJ-00002.00002", "NJ-00003.00001",
                                                    "NJ-00003.00004"};
        QTest::newRow("blood group, sidi")
            << "TFRepJemaatPerGolDarah"
            << "A" << true << "and d.sts_hidup=:sh and d.gol_darah=:gd\nand d.sidi=:si\n" + order
            << "Filter : Warga Jemaat Golongan Darah : A (Warga Sidi Jemaat)"
            << QStringList{"NJ-00001.00001", "NJ-00003.00001"};
        // Choosing Hidup lists the same nine members as the all living row of semuaJemaat.
        QTest::newRow("living") << "TFRepJemaatStsHidup"
                                << "Hidup" << false << "and d.sts_hidup=:sh\n" + order
                                << "Filter : Warga Jemaat Status Hidup : Hidup"
                                << QStringList{"NJ-00001.00001", "NJ-00001.00002", "NJ-00001.00003",
                                               "NJ-00002.00001", "NJ-00002.00002", "NJ-00003.00001",
                                               "NJ-00003.00002", "NJ-00003.00004", "NJ-00005.00001"};
        QTest::newRow("died") << "TFRepJemaatStsHidup"
                              << "Meninggal" << false << "and d.sts_hidup=:sh\n" + order
                              << "Filter : Warga Jemaat Status Hidup : Meninggal"
                              << QStringList{"NJ-00001.00004"};
        QTest::newRow("moved away") << "TFRepJemaatStsHidup"
                                    << "Attestasi" << false << "and d.sts_hidup=:sh\n" + order
                                    << "Filter : Warga Jemaat Status Hidup : Attestasi"
                                    << QStringList{"NJ-00003.00003"};
    }
    void bloodGroupAndLifeStatus() {
        QFETCH(QString, window);
        QFETCH(QString, item);
        QFETCH(bool, sidi);
        QFETCH(QString, lines);
        QFETCH(QString, filter);
        QFETCH(QStringList, members);
        TestDatabase db;
        fillCongregation(db);
        QList<Document> shown;
        // The window name selects which previewFrom instantiation runs; the life status branch
        // never reads sidi.
        if (window == "TFRepJemaatPerGolDarah")
            shown = previewFrom<TFRepJemaatPerGolDarah>(single<TFRepJemaatPerGolDarah>(), [&](auto* w) {
                choose(w->ComboBox1, item);
                w->CheckBox1->setChecked(sidi);
            });
        else
            shown = previewFrom<TFRepJemaatStsHidup>(single<TFRepJemaatStsHidup>(),
                                                     [&](auto* w) { choose(w->ComboBox1, item); });
        QCOMPARE(shown.size(), 1);
        QCOMPARE(DM->QReport->sql(), kBase + lines);
        QVERIFY(shown.first().pages.first().hasText(filter));
        QCOMPARE(column(shown.first(), "nij"), members);
        QCOMPARE(countOf(shown.first()), QString::number(members.size()));
        // These column headers start with NIK and have no running number column.
        QCOMPARE(shown.first().bandLines("columnHeader").first(),
                 QStringList({"NIK", "NIJ", "Nama Lengkap", "Tgl.Lahir", "Sex", "Sts.Kel", "SekPel", "Pelkat",
                              "Baptis?", "Sidi?", "Gol.Darah", "Pend.Akhir"}));
    }

    void familyHeads_data() {
        QTest::addColumn<QString>("sector");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("heads");
        // Without a sector, heads sort by sector then name, and two heads of the same name print
        // as two entries. With one sector, sekpel leaves the order.
        QTest::newRow("all sectors") << "" << kFamilies + "\norder by sekpel,nama_kk"
                                     << "Filter : Semua Sektor Pelayanan"
                                     << QStringList{"GITA", "ANTON", "ANTON", "CICI", "DODI"};
        QTest::newRow("one sector") << "9" << kFamilies + "\nwhere sekpel=:se\norder by nama_kk"
                                    << "Filter : Sektor Pelayanan 9" << QStringList{"DODI"};
        // An empty sector must still produce a preview, with no heads and a count of "0".
        QTest::newRow("empty sector") << "4" << kFamilies + "\nwhere sekpel=:se\norder by nama_kk"
                                      << "Filter : Sektor Pelayanan 4" << QStringList{};
    }
    void familyHeads() {
        QFETCH(QString, sector);
        QFETCH(QString, sql);
        QFETCH(QString, filter);
        QFETCH(QStringList, heads);
        TestDatabase db;
        fillCongregation(db);
        const QList<Document> shown = previewFrom<TFRepKK>(
            single<TFRepKK>(), [&](auto* w) { chooseChecked(w->CheckBox1, w->ComboBox1, sector); });
        QCOMPARE(shown.size(), 1);
        const Document& doc = shown.first();
        // The family head list builds its query in DM->Q1 rather than DM->QReport.
        QCOMPARE(DM->Q1->sql(), sql);
        QCOMPARE(doc.orientation, QPageLayout::Portrait);
        QVERIFY(doc.pages.first().hasText(filter));
        QCOMPARE(column(doc, "nama_kk"), heads);
        QCOMPARE(doc.textOf("count"), QString::number(heads.size()));
        QVERIFY(doc.pages.first().hasText("Jumlah Kepala Keluarga :"));
        QVERIFY(doc.pages.first().hasText("LAPORAN KEPALA KELUARGA"));
    }

    void listsFollowTheirBoxes() {
        TestDatabase db;
        // Lists that return to their first item on every change of their box.
        auto* sektor = single<TFRepJemaatPerSektor>();
        // The hook returns immediately, so each showModal only runs the window's opening code, and
        // the controls are changed afterwards.
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        sektor->showModal();
        QVERIFY(!sektor->ComboBox2->isEnabled());
        sektor->CheckBox2->setChecked(true);
        QVERIFY(sektor->ComboBox2->isEnabled());
        choose(sektor->ComboBox2, "PKB");
        sektor->CheckBox2->setChecked(false);
        QVERIFY(!sektor->ComboBox2->isEnabled());
        QCOMPARE(sektor->ComboBox2->currentText(), QString("PA"));
        sektor->CheckBox2->setChecked(true);
        choose(sektor->ComboBox2, "GP");
        choose(sektor->ComboBox1, "7");
        sektor->CheckBox1->setChecked(true);
        // The next opening starts afresh.
        sektor->showModal();
        // ComboBox1 goes back to "1" and both boxes come back unchecked, although they were
        // checked before the opening.
        QCOMPARE(sektor->ComboBox1->currentText(), QString("1"));
        QVERIFY(!sektor->CheckBox1->isChecked());
        QVERIFY(!sektor->CheckBox2->isChecked());
        QVERIFY(!sektor->ComboBox2->isEnabled());
        QCOMPARE(sektor->ComboBox2->currentText(), QString("PA"));

        // In the category window the boxes only enable and disable their lists.
        auto* pelkat = single<TFRepJemaatPerPelkat>();
        pelkat->showModal();
        pelkat->CheckBox2->setChecked(true);
        choose(pelkat->ComboBox2, "Selatan");
        pelkat->CheckBox2->setChecked(false);
        QVERIFY(!pelkat->ComboBox2->isEnabled());
        QCOMPARE(pelkat->ComboBox2->currentText(), QString("Selatan"));

        // Both radio buttons empty on every opening.
        auto* semua = single<TFRepWargaJemaat>();
        semua->showModal();
        semua->RadioButton2->setChecked(true);
        semua->showModal();
        QVERIFY(!semua->RadioButton1->isChecked());
        QVERIFY(!semua->RadioButton2->isChecked());
        // Cleared so later tests start without a hook.
        TalwenWindow::setModalHook({});
    }

    void reportExportsToPdf() {
        TestDatabase db;
        fillCongregation(db);
        // The church row gives the report header a name to print, which the next check finds on
        // the first page.
        db.exec("INSERT INTO gereja(nama_gereja, alamat) VALUES ('GPIB ORNA KALINDRA', 'Jl. Pelabuhan 7')");
        const QList<Document> shown = previewFrom<TFRepWargaJemaat>(
            single<TFRepWargaJemaat>(), [](auto* w) { w->RadioButton1->setChecked(true); });
        const Document& doc = shown.first();
        QVERIFY(doc.pages.first().hasText("GPIB ORNA KALINDRA"));
        // The temporary directory and the exported file are removed when dir goes out of scope.
        QTemporaryDir dir;
        QVERIFY(exportPdf(doc, dir.filePath("warga.pdf")));
        const QString text = pdfText(dir.filePath("warga.pdf"));
        QCOMPARE(pdfPageCount(text), doc.pageCount());
        // Compares the document's texts with the text extracted from the PDF and expects an empty
        // list back.
        QCOMPARE(missingFromPdf(doc.texts(), text), QStringList());
    }
};

// The moc include is required because the Q_OBJECT class is declared inside this .cpp file.
QTEST_MAIN(TestMemberReports)
#include "tst_member_reports.moc"
