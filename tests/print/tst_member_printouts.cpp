/*
 * Checks the member printouts (family card, member card and blank registration form) by running
 * each entry against a fresh TestDatabase and comparing the Document its preview receives:
 * orientation, page count, band lines and the texts of named items. Preview's hook captures the
 * document, so no preview window opens. The family and member cards are given their rows by
 * loading DM->Q4 or DM->Q5 before the preview call, so loadFamily or loadMember must run first.
 * The default locale is set once for all tests, so locale-dependent formatting is the same on
 * every machine.
 */
#include "members/printouts/memberprintouts.h"
#include "print/preview.h"
#include "reports/congregation.h"

#include <QtTest>

using namespace talwen;
using namespace talwen::print;
using namespace talwen::test;

namespace {

// Runs a printout's entry and returns what its preview received.
Document shownBy(const std::function<void()>& start) {
    // Every document the preview gets is collected. The hook is cleared before the count is
    // checked, so later previews are not caught. Anything but exactly one document (none if the
    // entry showed nothing, two if it previewed twice) stops the whole test program through qFatal
    // rather than failing one row.
    QList<Document> shown;
    Preview::setHook([&](const Document& d) { shown << d; });
    start();
    Preview::setHook({});
    if (shown.size() != 1)
        qFatal("expected one preview, got %d", int(shown.size()));
    return shown.first();
}

// A solid 60 by 80 image, so a card has a photo to place and the tests can look for its QRImage1
// item.
QImage photo() {
    QImage image(60, 80, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// Binds the family number to :ni and opens Q4. The family card's detail lines are compared with
// the rows this opens: four for NK-00001, none for NK-00004.
void loadFamily(const QString& nik) {
    DM->Q4->setSql({"select * from detail_kk", "where nik=:ni"});
    DM->Q4->setText("ni", nik);
    DM->Q4->open();
}

// Binds the member number to :ni and opens Q5. "[Auto]" matches no stored nij, which is how
// memberCardBeforeTheFirstSave gets a member with no row.
void loadMember(const QString& nij) {
    DM->Q5->setSql({"select * from detail_kk", "where nij=:ni"});
    DM->Q5->setText("ni", nij);
    DM->Q5->open();
}

} // namespace

class TestMemberPrintouts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void familyCard_data() {
        QTest::addColumn<QString>("nik");
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::newRow("family with members")
            << "NK-00001"
            << QList<QStringList>{
                   {"NJ-00001.00001", "ANTON SURYA", "10/03/1970", "Pria", "Kepala Keluarga", "Hidup"},
                   {"NJ-00001.00002", "RINA", "15/04/1972", "Wanita", "Istri", "Hidup"},
                   {"NJ-00001.00003", "KEVIN", "25/03/2008", "Pria", "Anak", "Hidup"},
                   {"NJ-00001.00004", "OPA", "01/03/1940", "Pria", "Orang Tua", "Meninggal"}};
        QTest::newRow("family without members") << "NK-00004" << QList<QStringList>{};
    }
    // Only the first four title lines are compared (mid(0, 4)), so further title lines do not
    // matter. With no gereja row inserted, the second and third lines are the placeholder texts.
    // Detail lines must match row by row and in order.
    void familyCard() {
        QFETCH(QString, nik);
        QFETCH(QList<QStringList>, lines);
        TestDatabase db;
        fillCongregation(db);
        loadFamily(nik);
        const Document doc = shownBy([&] {
            previewFamilyCard({nik, "ANTON", "Jl. Mawar 1", "05/03/2019", "Bpk.", "3", photo()});
        });
        QCOMPARE(doc.orientation, QPageLayout::Portrait);
        QCOMPARE(doc.pageCount(), 1);
        const QStringList title = doc.bandLines("title").first();
        QCOMPARE(title.mid(0, 4), QStringList({"Gereja Orna Kepulauan Raya", "Nama Gereja belum dimasukkan",
                                               "Alamat Gereja belum dimasukkan", "Kartu Keluarga Jemaat"}));
        // QRLabel15 to QRLabel20 must show the six header values passed to previewFamilyCard, in
        // the order they were given.
        for (const auto& [name, text] : QList<QPair<QString, QString>>{{"QRLabel15", nik},
                                                                       {"QRLabel16", "ANTON"},
                                                                       {"QRLabel17", "Jl. Mawar 1"},
                                                                       {"QRLabel18", "05/03/2019"},
                                                                       {"QRLabel19", "Bpk."},
                                                                       {"QRLabel20", "3"}})
            QCOMPARE(doc.textOf(name), text);
        QVERIFY(doc.item("QRImage1"));
        QCOMPARE(doc.bandLines("columnHeader").first(),
                 QStringList({"NIJ", "Nama", "Tgl. Lahir", "Sex", "Sts.Keluarga"}));
        QCOMPARE(doc.bandLines("detail"), lines);
        QVERIFY(doc.item("credit"));
    }

    void memberCard() {
        TestDatabase db;
        fillCongregation(db);
        // With a gereja row present, the title's second and third lines are its name and address
        // instead of the placeholders expected in familyCard. The UPDATE sets the values compared
        // field by field below.
        db.exec("INSERT INTO gereja(nama_gereja, alamat) VALUES ('GPIB ORNA', 'Jl. Pantai 1')");
        db.exec("UPDATE detail_kk SET nama_dpn='RINA', bhs_asing_1='INGGRIS', suku_bangsa='WNI', "
                "tmpt_baptis='KALINDRA', "
                "tgl_baptis='1972-06-01' WHERE nij='NJ-00001.00002'");
        loadMember("NJ-00001.00002");
        const Document doc = shownBy([] {
            previewMemberCard({"NK-00001", "ANTON", "REG-00002-05032019", "05/03/2019", photo()});
        });
        QCOMPARE(doc.orientation, QPageLayout::Landscape);
        const QStringList title = doc.bandLines("title").first();
        QCOMPARE(title.mid(0, 5), QStringList({"Gereja Orna Kepulauan Raya", "GPIB ORNA", "Jl. Pantai 1",
                                               "Kartu Jemaat", "[Pemutahiran Data]"}));
        QCOMPARE(doc.textOf("QRLabel36"), QString("REG-00002-05032019"));
        QCOMPARE(doc.textOf("QRLabel37"), QString("05/03/2019"));
        QVERIFY(doc.item("QRImage1"));
        QCOMPARE(doc.bandLines("detail").size(), 1);
        for (const auto& [field, text] : QList<QPair<QString, QString>>{{"nij", "NJ-00001.00002"},
                                                                        {"nama_dpn", "RINA"},
                                                                        {"sex", "Wanita"},
                                                                        {"sts_kel", "Istri"},
                                                                        {"tgl_lahir", "15/04/1972"},
                                                                        {"baptis", "SUDAH"},
                                                                        {"tmpt_baptis", "KALINDRA"},
                                                                        {"tgl_baptis", "01/06/1972"},
                                                                        {"bhs_asing_1", "INGGRIS"},
                                                                        {"suku_bangsa", "WNI"},
                                                                        {"pend_akhir", "SMA"}})
            QCOMPARE(doc.textOf(field), text);
        const QStringList detail = doc.bandLines("detail").first();
        for (const char* caption : {"Bhs.Asing", "(Pria/Wanita)", "(1...10)", "(KTP/SIM/Passport)", "**",
                                    "Baptis?", "Sidi?", "Nikah?", "Keahlian", "Gelar"})
            QVERIFY2(detail.contains(caption), qPrintable(caption));
        // The detail band's last line is the relationship legend that the "**" caption refers to.
        QVERIFY(detail.last().startsWith("**(Kepala Keluarga/Suami/Istri/Anak"));
    }

    // A member number of "[Auto]" loads no row. The card must still print one page with its title
    // band but no detail band, and an empty QImage must leave no image item at all.
    void memberCardBeforeTheFirstSave() {
        TestDatabase db;
        fillCongregation(db);
        loadMember("[Auto]");
        const Document doc = shownBy([] {
            previewMemberCard({"NK-00001", "ANTON", "[Auto]", "05/03/2019", QImage()});
        });
        QCOMPARE(doc.pageCount(), 1);
        QVERIFY(doc.pagesWithBand("detail").isEmpty());
        QCOMPARE(doc.bandLines("title").size(), 1);
        QCOMPARE(doc.textOf("QRLabel15"), QString("NK-00001"));
        QVERIFY(!doc.item("QRImage1")); // no photo: nothing drawn
    }

    // No congregation is filled, so the form is expected to print without any data. It shows three
    // "[Auto]" fields and one "(Auto)" field.
    void blankForm() {
        TestDatabase db;
        const Document doc = shownBy([] { previewBlankForm(); });
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.orientation, QPageLayout::Landscape);
        const QStringList texts = doc.texts();
        QVERIFY(texts.contains("Form Pendaftaran Warga Jemaat"));
        QCOMPARE(texts.count("[Auto]"), 3);
        QCOMPARE(texts.count("(Auto)"), 1);
        for (const char* caption :
             {"Baptis? (SUDAH/BELUM)", "Sidi? (SUDAH/BELUM)", "Nikah? (SUDAH/BELUM)", "(WNI/WNA)",
              "Suku Bangsa", "No.Registrasi", "Tgl.Registrasi", "Nama Depan"})
            QVERIFY2(texts.contains(caption), qPrintable(caption));
        // The bare "Baptis?" caption of the member card must not appear; the blank form shows only
        // the caption with its choices, "Baptis? (SUDAH/BELUM)".
        QVERIFY(!texts.contains("Baptis?"));
        QVERIFY(texts.contains(
            "**(Kepala Keluarga/Suami/Istri/Anak/Cucu/Kakak/Adik/Orang Tua/Keponakan/Lainnya"));
        QVERIFY(doc.bandLines("detail").isEmpty());
    }
};

QTEST_MAIN(TestMemberPrintouts)
#include "tst_member_printouts.moc"
