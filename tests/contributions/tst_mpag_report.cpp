/*
 * Tests the MPAG payment report window against a test database seeded once with four members and
 * three receipts. Each slot sets the window's radio buttons, period combo and date pickers through
 * `previewFrom`, which presses the preview button inside the modal loop. The slot then inspects
 * the `Document` the preview received, by detail column and by summary line. Qt Test runs the
 * slots in declaration order on the same window pointer, so `openingChoosesNothing` sees the
 * window before any radio button has been clicked.
 */
#include "contributions/repmpag.h"
#include "data/dm.h"
#include "data/values.h"
#include "mpagdata.h"
#include "print/preview.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/registry.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace talwen;
using namespace talwen::print;
using namespace talwen::test;

namespace {

const QString kAdi = QStringLiteral("NJ-10000.10000");
const QString kBeta = QStringLiteral("NJ-10000.10001");
const QString kCici = QStringLiteral("NJ-10001.10000");

// Opens the report window as the main window does, lets `choose` set its controls, presses
// "Preview" and returns what the preview received.
QList<Document> previewFrom(TFRepMPAG* window, const std::function<void()>& choose) {
    // A list rather than one document, so a press that shows nothing gives size 0 instead of a
    // default document.
    QList<Document> shown;
    Preview::setHook([&](const Document& d) { shown << d; });
    // Stands in for the modal loop: the selections and the preview press run while the window
    // counts as open, and returning Rejected closes it as if the user cancelled.
    TalwenWindow::setModalHook([&](TalwenWindow*) {
        choose();
        window->Button1->click();
        return int(QDialog::Rejected);
    });
    window->showModal();
    TalwenWindow::setModalHook({});
    Preview::setHook({});
    return shown;
}

// Collects the text of every detail-band item in the given column across all pages, in page order;
// a column that never printed gives an empty list.
QStringList printed(const Document& doc, const QString& column) {
    QStringList out;
    for (const Page& page : doc.pages)
        for (const PageItem& i : page.items)
            if (i.band == "detail" && i.name == column)
                out << i.text;
    return out;
}

// The summary's values: total, lines, living members.
QStringList summary(const Document& doc) {
    // Only the last summary line is taken; a document without one gives an empty list.
    const QList<QStringList> bands = doc.bandLines("summary");
    return bands.isEmpty() ? QStringList() : bands.last();
}

} // namespace

class TestMpagReport : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    // Obtained once in initTestCase and never deleted here.
    TFRepMPAG* w = nullptr;

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        w = single<TFRepMPAG>();
        mpagdata::member(*db, kAdi, "ADI SALAMPESSY");
        mpagdata::member(*db, kBeta, "BETA SALAMPESSY", "Wanita", 2);
        mpagdata::member(*db, kCici, "CICI LATUMAHINA", "Wanita", 7);
        // This fourth member has a different status and is not counted among the members: the
        // summaries still expect 3.
        mpagdata::member(*db, "NJ-10002.10000", "DOMI RAHAKBAUW", "Pria", 3, "Meninggal");
        // Adi paid twice in 2019-2020; Beta at the month's ends; a payer who has left the register.
        mpagdata::receipt(*db, "1000000/MPAG-MRV/2019-2020/01032019", "2019-2020", {2019, 3, 1},
                          {{kAdi, 50000}, {kBeta, 25000}});
        // The last payer is not in `detail_kk`, so its 40000 is left out: 50000 + 25000 + 50000 =
        // 125000, not 165000.
        mpagdata::receipt(*db, "1000001/MPAG-MRV/2019-2020/31032019", "2019-2020", {2019, 3, 31},
                          {{kAdi, 50000}, {"NJ-99999.99999", 40000}});
        // Dated in April 2019 but filed under period 2020-2021, so it falls outside both the
        // 2019-2020 period and the March date range.
        mpagdata::receipt(*db, "1000002/MPAG-MRV/2020-2021/01042019", "2020-2021", {2019, 4, 1},
                          {{kCici, 100000}});
    }
    void cleanupTestCase() { db.reset(); }

    void openingChoosesNothing() {
        MsgRecorder msgs;
        const QList<Document> shown = previewFrom(w, [this] {
            QVERIFY(!w->ComboBox1->isEnabled());
            QVERIFY(!w->DateTimePicker1->isEnabled());
        });
        // Without a choice the window shows no preview and gives exactly this one message.
        QCOMPARE(shown.size(), 0);
        QCOMPARE(msgs.texts(), QStringList{"Maaf...Anda belum memilih jenis yang mau ditampilkan"});
    }

    void byPeriodCountsEveryPaidLine() {
        const QList<Document> shown = previewFrom(w, [this] {
            w->RadioButton1->click();
            QVERIFY(w->ComboBox1->isEnabled());
            // `findText` returns -1 for a missing entry, which would leave the combo with no
            // selection.
            w->ComboBox1->setCurrentIndex(w->ComboBox1->findText("2019-2020"));
        });
        QCOMPARE(shown.size(), 1);
        const Document& doc = shown.first();
        QVERIFY(doc.texts().contains("LAPORAN PEMBAYARAN MPAG"));
        QVERIFY(doc.texts().contains("Filter : Berdasarkan Periode 2019-2020"));
        // Adi's two receipts print twice; the payer who left the register does not print.
        QCOMPARE(printed(doc, "nama_gabung"),
                 (QStringList{"ADI SALAMPESSY", "BETA SALAMPESSY", "ADI SALAMPESSY"}));
        QCOMPARE(printed(doc, "nominal"),
                 (QStringList{formatMoney(50000), formatMoney(25000), formatMoney(50000)}));
        // The fields are label, colon, value: total 125000, three paid lines (one member's two
        // receipts count twice), three members.
        QCOMPARE(summary(doc), (QStringList{"Total Nominal", ":", formatMoney(125000), "Yang Sudah Bayar",
                                            ":", "3", "Jumlah Warga Jemaat", ":", "3"}));
    }

    void byDaysIncludesBothEnds() {
        const QList<Document> shown = previewFrom(w, [this] {
            w->RadioButton2->click();
            QVERIFY(!w->ComboBox1->isEnabled());
            w->DateTimePicker1->setDate({2019, 3, 1});
            // Receipts on both end dates count: two lines from 1 March plus the registered payer's
            // line from 31 March give three dates, and the April receipt is excluded.
            w->DateTimePicker2->setDate({2019, 3, 31});
        });
        QCOMPARE(shown.size(), 1);
        const Document& doc = shown.first();
        QVERIFY(doc.texts().contains("Filter : Berdasarkan Tanggal Pembayaran 01/03/2019-31/03/2019"));
        QCOMPARE(printed(doc, "tgl_bayar"), (QStringList{"01/03/2019", "01/03/2019", "31/03/2019"}));
        QCOMPARE(summary(doc).at(5), QStringLiteral("3"));
    }

    void periodWithoutPayments() {
        const QList<Document> shown = previewFrom(w, [this] {
            w->RadioButton1->click();
            w->ComboBox1->setCurrentIndex(w->ComboBox1->findText("2023-2024"));
        });
        QCOMPARE(shown.size(), 1);
        // No receipt line at all, only the summary with nothing paid.
        QCOMPARE(shown.first().bandLines("detail"), QList<QStringList>());
        QCOMPARE(printed(shown.first(), "no_kwitansi"), QStringList());
        // The member count stays at 3 because it does not depend on the filter, while the total
        // prints as plain "0".
        QCOMPARE(summary(shown.first()), (QStringList{"Total Nominal", ":", "0", "Yang Sudah Bayar", ":", "0",
                                                      "Jumlah Warga Jemaat", ":", "3"}));
    }
};

QTEST_MAIN(TestMpagReport)
#include "tst_mpag_report.moc"
