/*
 * Drives the MPAG payment window `TFMPAG`, the window that records members' payments onto numbered
 * receipts, against a test database. Lines added through the payer fields go into a working list
 * (`mpag_detail_temp`, read through `DM->QMPAGTemp`), and the running total shows in `Edit2`.
 * `SpeedButton1` saves the list as a receipt in `mpag` and `mpag_detail`, `SpeedButton2` opens the
 * search window `TFCariMPAG`, `SpeedButton3` prints through the `Preview` hook, and `SpeedButton4`
 * resets. A single window instance serves every case. `init` wipes the tables and calls
 * `FormActivate` before each case, so every case starts from an empty receipt and counter.
 * `MsgRecorder` captures the texts of the messages shown and supplies the answers to
 * confirmations.
 */
#include "contributions/carimpag.h"
#include "contributions/mpag.h"
#include "contributions/periods.h"
#include "contributions/repmpag.h"
#include "contributions/terbilang.h"
#include "data/dm.h"
#include "data/keys.h"
#include "data/values.h"
#include "members/carinij.h"
#include "mpagdata.h"
#include "print/preview.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/widgets.h"
#include "ui/workinglist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace talwen;
using namespace talwen::print;
using namespace talwen::test;

namespace {

// `mpagdata::member` derives the family number from `nij.mid(3, 5)`, so the first two members both
// get "NK-10000" and the third gets "NK-10001".
const QString kAdi = QStringLiteral("NJ-10000.10000");
const QString kBeta = QStringLiteral("NJ-10000.10001");
const QString kCici = QStringLiteral("NJ-10001.10000");

// Fills the payer line as the picker would and presses "Add"; an amount other than the default is
// typed after unticking "Default".
void addLine(TFMPAG* w, const QString& nij, const QString& name, const QString& amount = {}) {
    w->Edit3->setText(nij);
    w->Edit4->setText(name);
    // Only a null amount (the default `{}`) keeps "Default" ticked, so the default amount applies;
    // an empty string still unticks it and leaves `Edit5` empty.
    if (!amount.isNull()) {
        // `click()` toggles the box, so it is clicked only while it is ticked.
        if (w->CheckBox1->isChecked())
            w->CheckBox1->click();
        w->Edit5->setText(amount);
    }
    w->Button1->click();
}

// The stored lines of a receipt as "nij=amount", sorted.
QStringList storedLines(const TestDatabase& db, const QString& number) {
    // The server casts the amounts to text, so amounts compare exactly, for example "50000.00",
    // with no floating-point conversion.
    QSqlQuery q(db.dm()->database());
    q.prepare("SELECT nij, CAST(nominal AS CHAR) FROM mpag_detail WHERE no_kwitansi=? ORDER BY nij");
    q.addBindValue(number);
    // The result of `exec()` is not checked; a failing query just yields an empty list.
    q.exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + "=" + q.value(1).toString();
    return out;
}

QString storedTotal(const TestDatabase& db, const QString& number) {
    return db.row("SELECT CAST(total_nominal AS CHAR) FROM mpag WHERE no_kwitansi=?", {number})
        .value(0)
        .toString();
}

// Opens the search from the payment window, lets `act` drive it, and returns when it closes.
void inSearch(TFMPAG* w, const std::function<void(TFCariMPAG*)>& act) {
    // The first callback opens the search with `SpeedButton2`. The second gets the modal window,
    // shows it and hands it to `act`.
    driveModal<TFCariMPAG>(
        [w] {
            w->SpeedButton2->click();
            return true;
        },
        [&](TFCariMPAG* s) {
            s->show();
            act(s);
        });
}

// A linear scan comparing each record's value as a string; it returns -1 when no record matches.
int rowOf(const TQuery* q, const QString& column, const QString& value) {
    for (int row = 0; row < q->recordCount(); ++row)
        if (q->value(row, column).toString() == value)
            return row;
    return -1;
}

} // namespace

class TestMpag : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    // Created once in `initTestCase` by `single<TFMPAG>()` and shared by all cases.
    TFMPAG* w = nullptr;

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        // The session user matches the `user` row inserted next, whose full name is printed on the
        // receipt.
        Session::instance()->setUserName("kasir");
        db->exec(
            "INSERT INTO `user`(nama,username,id_kategori,active) VALUES ('Maria Kasir','kasir','1','Y')");
        // For the whole run, every modal window gets 0 from the hook; `cleanupTestCase` clears it.
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        w = single<TFMPAG>();
    }
    void cleanupTestCase() {
        TalwenWindow::setModalHook({});
        db.reset();
    }
    void init() {
        // The key counters go too: each case numbers its receipts from the start.
        for (const char* table : {"mpag", "mpag_detail", "detail_kk", "gereja", "key_counter"})
            db->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        mpagdata::member(*db, kAdi, "ADI SALAMPESSY");
        mpagdata::member(*db, kBeta, "BETA SALAMPESSY", "Wanita", 1);
        mpagdata::member(*db, kCici, "CICI LATUMAHINA", "Wanita", 7);
        db->exec("INSERT INTO gereja(nama_gereja,alamat) VALUES ('Jemaat Kalindra','Jl. Pelung 1')");
        // Runs after the rows are inserted, so the window starts every case on a new receipt with
        // the period list rebuilt.
        w->FormActivate();
    }

    void periodsRunOn() {
        // From 1 May 2020 the list runs from 2019-2020 to 2024-2025, while from 15 January 2031 it
        // reaches 2032-2033.
        const QStringList early = mpagPeriods(QDate(2020, 5, 1));
        QCOMPARE(early.first(), QStringLiteral("2019-2020"));
        QCOMPARE(early.last(), QStringLiteral("2024-2025"));
        const QStringList later = mpagPeriods(QDate(2031, 1, 15));
        QVERIFY(later.contains("2031-2032"));
        QCOMPARE(later.last(), QStringLiteral("2032-2033"));
        // The window's period box ends with the last period of today's list, so it is built from
        // today's date.
        QCOMPARE(w->ComboBox1->itemText(w->ComboBox1->count() - 1),
                 mpagPeriods().last()); // the window offers the list of today
    }

    // A null amount keeps the default, so the first two rows fail on the member fields alone,
    // while "0", "", "50rb" and "50 000" each fail the amount check.
    void addRefusals_data() {
        QTest::addColumn<QString>("nij");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        const QString empty = "Maaf...NIJ dan Nama tidak boleh kosong";
        const QString badAmount =
            "Maaf...Nominal harus berupa angka bulat rupiah yang lebih besar dari 0 (nol)";
        QTest::newRow("no member") << ""
                                   << "" << QString() << empty;
        QTest::newRow("no name") << kAdi << "" << QString() << empty;
        QTest::newRow("zero") << kAdi << "ADI SALAMPESSY"
                              << "0" << badAmount;
        QTest::newRow("nothing typed") << kAdi << "ADI SALAMPESSY"
                                       << "" << badAmount;
        QTest::newRow("pasted letters") << kAdi << "ADI SALAMPESSY"
                                        << "50rb" << badAmount;
        QTest::newRow("inner space") << kAdi << "ADI SALAMPESSY"
                                     << "50 000" << badAmount;
    }
    void addRefusals() {
        QFETCH(QString, nij);
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        MsgRecorder msgs;
        addLine(w, nij, name, amount);
        QCOMPARE(msgs.texts(), QStringList{message});
        // A refused line leaves the working table empty and the total at "0".
        QCOMPARE(db->count("mpag_detail_temp"), 0);
        QCOMPARE(w->Edit2->text(), QStringLiteral("0"));
    }

    // The second line for the same member is refused even with another amount. The list keeps one
    // line, and the total stays at the default of 50000.
    void sameMemberTwiceIsRefused() {
        MsgRecorder msgs;
        addLine(w, kAdi, "ADI SALAMPESSY");
        addLine(w, kAdi, "ADI SALAMPESSY", "20000");
        QCOMPARE(msgs.texts(), QStringList{"Maaf...NIJ tidak dapat diinput 2(dua) kali"});
        QCOMPARE(DM->QMPAGTemp->recordCount(), 1);
        QCOMPARE(w->total(), 50000);
    }

    // 999999999999998 + 2 reaches 10^15 and is refused, leaving the total unchanged. Adding 1
    // instead gives 999999999999999, which is `MaxWordedAmount` and is accepted.
    void totalMayNotReachTenToTheFifteenth() {
        MsgRecorder msgs;
        addLine(w, kAdi, "ADI SALAMPESSY", "999999999999998");
        addLine(w, kBeta, "BETA SALAMPESSY", "2");
        QCOMPARE(msgs.texts(),
                 QStringList{
                     "Maaf...Total Nominal satu kwitansi tidak boleh mencapai 1.000.000.000.000.000 rupiah"});
        addLine(w, kBeta, "BETA SALAMPESSY", "1");
        QCOMPARE(w->total(), MaxWordedAmount);
        msgs.clear();
        w->SpeedButton1->click();
        QCOMPARE(msgs.texts(), QStringList{"Data Pembayaran MPAG berhasil di-input"});
        // Every rupiah is kept: no rounding through floating point on the way to the server.
        QCOMPARE(db->scalar("SELECT CAST(total_nominal AS CHAR) FROM mpag").toString(),
                 QStringLiteral("999999999999999.00"));
        QCOMPARE(db->scalar("SELECT CAST(SUM(nominal) AS CHAR) FROM mpag_detail").toString(),
                 QStringLiteral("999999999999999.00"));

        // The longest words fit their box, and the purpose line stays clear of them.
        QList<Document> shown;
        // The hook collects each document that would be previewed, so the test can read its items.
        Preview::setHook([&](const Document& d) { shown << d; });
        const QString number = db->scalar("SELECT no_kwitansi FROM mpag").toString();
        const QString period = db->scalar("SELECT periode FROM mpag").toString();
        // Printing works only on a receipt reopened from storage, so the saved receipt is taken
        // back into the window first.
        w->takeReceipt(number, period, QDate::currentDate());
        w->SpeedButton3->click();
        Preview::setHook({});
        QCOMPARE(shown.size(), 1);
        const Document& doc = shown.first();
        QVERIFY(doc.textOf("QRLabel8").startsWith("sembilan ratus sembilan puluh sembilan trilyun"));
        const PageItem* words = doc.item("QRLabel8");
        const PageItem* box = doc.item("QRShape1");
        // A height above 30 means the words wrapped onto more than one line.
        QVERIFY(words->rect.height() > 30); // several lines
        QVERIFY(words->rect.bottom() <= box->rect.bottom());
        QVERIFY(doc.item("QRLabel9")->rect.top() > box->rect.bottom());
        // The largest amount prints whole, on its line and in the total.
        QVERIFY(!doc.item("nominal")->clipped);
        QCOMPARE(doc.textOf("QRLabel20"), formatMoney(MaxWordedAmount));
        QVERIFY(!doc.item("QRLabel20")->clipped);
    }

    void twoDefaultLinesMakeTheFirstReceipt() {
        MsgRecorder msgs;
        // The first payer comes through the member picker, as the user picks him.
        driveModal<TFCariNIJ>(
            [this] {
                w->SpeedButton6->click();
                return true;
            },
            [](TFCariNIJ* picker) {
                typeAndSearch(picker, "ADI");
                picker->Button1->click();
            });
        QCOMPARE(w->Edit3->text(), kAdi);
        QCOMPARE(w->Edit4->text(), QStringLiteral("ADI SALAMPESSY"));
        w->Button1->click();
        addLine(w, kBeta, "BETA SALAMPESSY");
        QCOMPARE(w->total(), 100000);
        QCOMPARE(w->Edit2->text(), formatMoney(100000));
        // `formatMoney` follows the locale, which groups thousands with either a comma or a dot.
        QVERIFY(w->Edit2->text() == "100,000" || w->Edit2->text() == "100.000");
        // After a line is added, the member field is cleared and the amount returns to the default
        // 50000.
        QVERIFY(w->Edit3->text().isEmpty());
        QCOMPARE(w->Edit5->text(), QStringLiteral("50000"));

        // The receipt's period comes from this box: index 1 is stored as `periode` and ends up
        // inside the receipt number.
        w->ComboBox1->setCurrentIndex(1);
        const QString periode = w->ComboBox1->currentText();
        w->SpeedButton1->click();
        QCOMPARE(msgs.texts(), QStringList{"Data Pembayaran MPAG berhasil di-input"});
        // Receipt numbers are the seven-digit counter, then "/MPAG-MRV/", the period, a slash, and
        // the date as ddmmyyyy.
        const QString first = "1000000/MPAG-MRV/" + periode + "/" + Keys::ddmmyyyy(QDate::currentDate());
        QCOMPARE(db->scalar("SELECT no_kwitansi FROM mpag").toString(), first);
        QCOMPARE(storedTotal(*db, first), QStringLiteral("100000.00"));
        QCOMPARE(storedLines(*db, first), (QStringList{kAdi + "=50000.00", kBeta + "=50000.00"}));
        // Only the user name is checked; the saving session's user name is stored.
        QCOMPARE(
            db->row("SELECT username, periode FROM mpag WHERE no_kwitansi=?", {first}).value(0).toString(),
            QStringLiteral("kasir"));
        // The window starts a new receipt.
        QCOMPARE(w->Edit1->text(), QStringLiteral("[Auto]"));
        QCOMPARE(w->Edit2->text(), QStringLiteral("0"));
        QCOMPARE(DM->QMPAGTemp->recordCount(), 0);

        addLine(w, kCici, "CICI LATUMAHINA", "75000");
        w->SpeedButton1->click();
        // The counter has a fixed width of seven digits, so the text maximum is the newest receipt
        // and its prefix must be "1000001/".
        QCOMPARE(db->scalar("SELECT MAX(no_kwitansi) FROM mpag").toString().left(8),
                 QStringLiteral("1000001/"));
    }

    void emptyReceiptIsRefused() {
        MsgRecorder msgs;
        // Saving with no lines is refused, and neither table gets a row.
        w->SpeedButton1->click();
        QCOMPARE(msgs.texts(),
                 QStringList{"Maaf...Belum ada Jemaat yang membayar. Tambahkan Jemaat dengan tombol "
                             "\"Add\" terlebih dahulu"});
        QCOMPARE(db->count("mpag"), 0);
        QCOMPARE(db->count("mpag_detail"), 0);
    }

    void resetEmptiesUnsavedLines() {
        addLine(w, kAdi, "ADI SALAMPESSY");
        addLine(w, kBeta, "BETA SALAMPESSY");
        // Reset empties the server's working table as well as the list in the window.
        w->SpeedButton4->click();
        QCOMPARE(db->count("mpag_detail_temp"), 0);
        QCOMPARE(DM->QMPAGTemp->recordCount(), 0);
        QCOMPARE(w->total(), 0);
        QCOMPARE(w->Edit2->text(), QStringLiteral("0"));
        // Also when the reset follows a stored receipt that got an extra line.
        mpagdata::receipt(*db, "1000000/MPAG-MRV/2019-2020/05032019", "2019-2020", {2019, 3, 5},
                          {{kAdi, 50000}});
        // `takeReceipt` loads a stored receipt into the window as a search result would.
        w->takeReceipt("1000000/MPAG-MRV/2019-2020/05032019", "2019-2020", {2019, 3, 5});
        addLine(w, kBeta, "BETA SALAMPESSY");
        w->SpeedButton4->click();
        QCOMPARE(db->count("mpag_detail_temp"), 0);
        QCOMPARE(w->Edit1->text(), QStringLiteral("[Auto]"));
    }

    void reopenedReceiptSavesTheSameLines() {
        // One payer has left the register since; his payment stays on the receipt.
        const QString number = "1000000/MPAG-MRV/2020-2021/05032021";
        // The second line's member has no `detail_kk` row; loading and saving again must keep that
        // line.
        mpagdata::receipt(*db, number, "2020-2021", {2021, 3, 5}, {{kAdi, 50000}, {"NJ-99999.99999", 25000}});
        inSearch(w, [&](TFCariMPAG* s) {
            s->RadioButton1->click();
            s->Edit1->setText("1000000");
            s->Button1->click();
            // The search lists one row for each receipt line, so this receipt gives two.
            QCOMPARE(DM->Q3->recordCount(), 2);
            doubleClickRow(s->DBGrid1, 0);
        });
        QCOMPARE(w->Edit1->text(), number);
        QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("2020-2021"));
        QCOMPARE(w->DateTimePicker1->date(), QDate(2021, 3, 5));
        QCOMPARE(DM->QMPAGTemp->recordCount(), 2);
        QCOMPARE(w->total(), 75000);

        MsgRecorder msgs;
        // Saving a reopened receipt updates it under the same number and reports a change, not a
        // new entry.
        w->SpeedButton1->click();
        QCOMPARE(msgs.texts(), QStringList{"Data Pembayaran MPAG berhasil di-ubah"});
        QCOMPARE(db->count("mpag"), 1);
        QCOMPARE(storedLines(*db, number), (QStringList{kAdi + "=50000.00", "NJ-99999.99999=25000.00"}));
        QCOMPARE(storedTotal(*db, number), QStringLiteral("75000.00"));
        // The stored payment date is kept, not replaced by today.
        QCOMPARE(db->row("SELECT tgl_bayar FROM mpag WHERE no_kwitansi=?", {number}).value(0).toDate(),
                 QDate(2021, 3, 5));
    }

    // A receipt of a period the list does not offer shows its own period, keeps it when saved
    // again, and the period leaves the list with the receipt.
    void storedPeriodOutsideTheListIsKept() {
        const QString number = "1000000/MPAG-MRV/2001-2002/05032002";
        mpagdata::receipt(*db, number, "2001-2002", {2002, 3, 5}, {{kAdi, 50000}});
        // The list of today does not offer the receipt's period; loading the receipt adds it as a
        // single extra item.
        QVERIFY(!mpagPeriods().contains("2001-2002"));
        const int offered = w->ComboBox1->count();
        inSearch(w, [&](TFCariMPAG* s) {
            s->RadioButton1->click();
            s->Edit1->setText("1000000");
            s->Button1->click();
            doubleClickRow(s->DBGrid1, 0);
        });
        QCOMPARE(w->Edit1->text(), number);
        QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("2001-2002"));
        QCOMPARE(w->ComboBox1->count(), offered + 1);

        MsgRecorder msgs;
        addLine(w, kBeta, "BETA SALAMPESSY");
        w->SpeedButton1->click();
        QCOMPARE(msgs.texts(), QStringList{"Data Pembayaran MPAG berhasil di-ubah"});
        QCOMPARE(db->row("SELECT periode FROM mpag WHERE no_kwitansi=?", {number}).value(0).toString(),
                 QStringLiteral("2001-2002"));
        // The window starts a new receipt with the list of periods only.
        QCOMPARE(w->Edit1->text(), QStringLiteral("[Auto]"));
        // After the save the extra period is gone, so the next receipt can be booked only into an
        // offered period.
        QCOMPARE(w->ComboBox1->count(), offered);
        QCOMPARE(w->ComboBox1->findText("2001-2002"), -1);
    }

    // A counter that has reached 9999999 makes no new receipt: the window says so and keeps the
    // lines, and nothing is stored.
    void fullCounterIsRefusedInTheWindowsWords() {
        // `key_counter` was wiped in `init`, so only this stored receipt's number blocks a new
        // one.
        mpagdata::receipt(*db, "9999999/MPAG-MRV/2019-2020/05032020", "2019-2020", {2020, 3, 5},
                          {{kAdi, 50000}});
        MsgRecorder msgs;
        addLine(w, kBeta, "BETA SALAMPESSY");
        w->SpeedButton1->click();
        QCOMPARE(
            msgs.texts(),
            QStringList{"Maaf...Nomor Kwitansi sudah mencapai 9999999, kwitansi baru tidak dapat dibuat"});
        // The refusal is shown as an error, not as a warning or information.
        QCOMPARE(msgs.messages.first().first, Msg::Kind::Error);
        QCOMPARE(db->count("mpag"), 1);
        QCOMPARE(db->count("mpag_detail"), 1);
        QCOMPARE(DM->QMPAGTemp->recordCount(), 1);
        QCOMPARE(w->Edit1->text(), QStringLiteral("[Auto]"));
    }

    void lostConnectionNeverSavesAnEmptyList() {
        const QString number = "1000000/MPAG-MRV/2019-2020/05032019";
        mpagdata::receipt(*db, number, "2019-2020", {2019, 3, 5}, {{kAdi, 50000}, {kBeta, 50000}});
        w->takeReceipt(number, "2019-2020", {2019, 3, 5});
        addLine(w, kCici, "CICI LATUMAHINA");
        // The server drops this workstation's session, and with it the working list.
        const int id = DM->scalar("SELECT CONNECTION_ID()").toInt();
        db->connectAnother()->execDirect(QString("KILL %1").arg(id));

        MsgRecorder msgs;
        // The save must not store the new session's empty list over the receipt.
        w->SpeedButton1->click();
        // The save is refused with the guard's message, and the stored lines and total stay as
        // they were.
        QCOMPARE(msgs.texts(), QStringList{WorkingListGuard::lostMessage()});
        QCOMPARE(storedLines(*db, number), (QStringList{kAdi + "=50000.00", kBeta + "=50000.00"}));
        QCOMPARE(storedTotal(*db, number), QStringLiteral("100000.00"));
        // The list is the stored one again, and the next save goes through.
        QCOMPARE(DM->QMPAGTemp->recordCount(), 2);
        QCOMPARE(w->total(), 100000);
        addLine(w, kCici, "CICI LATUMAHINA");
        msgs.clear();
        w->SpeedButton1->click();
        QCOMPARE(msgs.texts(), QStringList{"Data Pembayaran MPAG berhasil di-ubah"});
        QCOMPARE(storedTotal(*db, number), QStringLiteral("150000.00"));
    }

    void receiptPrintsOnlyWhatIsStored() {
        MsgRecorder msgs;
        QList<Document> shown;
        Preview::setHook([&](const Document& d) { shown << d; });
        addLine(w, kAdi, "ADI SALAMPESSY");
        addLine(w, kBeta, "BETA SALAMPESSY");
        // Before the first save there is no stored receipt, so no document is produced and the
        // message explains how to print.
        w->SpeedButton3->click();
        QCOMPARE(shown.size(), 0);
        QCOMPARE(msgs.texts(),
                 QStringList{"Maaf...Kwitansi belum disimpan. Simpan data pembayaran terlebih dahulu, "
                             "lalu buka kembali dengan tombol \"Cari\" untuk mencetak kwitansi"});
        w->SpeedButton1->click();
        const QString number = db->scalar("SELECT no_kwitansi FROM mpag").toString();
        const QString period = db->scalar("SELECT periode FROM mpag").toString();
        w->takeReceipt(number, period, QDate::currentDate());

        w->SpeedButton3->click();
        QCOMPARE(shown.size(), 1);
        const Document& doc = shown.first();
        QVERIFY(doc.texts().contains("TANDA TERIMA"));
        QCOMPARE(doc.textOf("QRLabel4"), number);
        // The words for the total end with "rupiah", unlike the bare output of `amountInWords`.
        QCOMPARE(doc.textOf("QRLabel8"), QStringLiteral("seratus ribu rupiah"));
        QCOMPARE(doc.textOf("QRLabel20"), formatMoney(100000));
        QCOMPARE(doc.textOf("QRLabel23"), QStringLiteral("Maria Kasir"));
        QVERIFY(doc.texts().contains("Kantor Gereja Jemaat Kalindra"));
        QVERIFY(doc.texts().contains("Iuran Taman Makam Kristen Pelung MPAG Periode " + period));
        const QList<QStringList> lines = doc.bandLines("detail");
        QCOMPARE(lines.size(), 2);
        // Each detail band line lists the member number, name, sex, sector and formatted amount;
        // sex and sector come from `detail_kk`.
        QVERIFY(lines.contains(QStringList{kAdi, "ADI SALAMPESSY", "Pria", "1", formatMoney(50000)}));

        // A line taken off but not saved: the paper would not match the books.
        msgs.clear();
        // The queued answer confirms the removal question that `Button2` asks.
        msgs.answers << true;
        w->DBGrid1->selectRecord(0);
        w->Button2->click();
        QCOMPARE(w->total(), 50000);
        // After an unsaved removal, printing is refused and no second document is added.
        w->SpeedButton3->click();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(msgs.last(),
                 QStringLiteral("Maaf...Ada perubahan yang belum disimpan. Simpan terlebih dahulu "
                                "sebelum mencetak kwitansi"));
        Preview::setHook({});
    }

    // `filter` picks the search mode: 0 none, 1 receipt number, 2 date range and 3 period with
    // name. The receipts are dated 1 March, 31 March and 1 April, so the range row shows that both
    // ends count and 1 April does not. In the last row, a lower-case name matches the upper-case
    // stored name, and the period leaves out the third receipt, whose payer shares it.
    void searchFilters_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("until");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("none") << 0 << "" << QDate() << QDate()
                              << QStringList{"1000000", "1000001", "1000002"};
        QTest::newRow("number") << 1 << "1000001" << QDate() << QDate() << QStringList{"1000001"};
        QTest::newRow("days, both ends included")
            << 2 << "" << QDate(2019, 3, 1) << QDate(2019, 3, 31) << QStringList{"1000000", "1000001"};
        QTest::newRow("period and name") << 3 << "salampessy" << QDate() << QDate() << QStringList{"1000000"};
    }
    void searchFilters() {
        QFETCH(int, filter);
        QFETCH(QString, text);
        QFETCH(QDate, from);
        QFETCH(QDate, until);
        QFETCH(QStringList, found);
        mpagdata::receipt(*db, "1000000/MPAG-MRV/2019-2020/01032019", "2019-2020", {2019, 3, 1},
                          {{kAdi, 50000}});
        mpagdata::receipt(*db, "1000001/MPAG-MRV/2019-2020/31032019", "2019-2020", {2019, 3, 31},
                          {{kCici, 50000}});
        mpagdata::receipt(*db, "1000002/MPAG-MRV/2020-2021/01042019", "2020-2021", {2019, 4, 1},
                          {{kBeta, 50000}});
        inSearch(w, [&](TFCariMPAG* s) {
            if (filter == 1) {
                s->RadioButton1->click();
                s->Edit1->setText(text);
            } else if (filter == 2) {
                s->RadioButton2->click();
                s->DateTimePicker1->setDate(from);
                s->DateTimePicker2->setDate(until);
            } else if (filter == 3) {
                s->RadioButton3->click();
                // In the period mode the receipt number field is disabled.
                QVERIFY(!s->Edit1->isEnabled());
                s->ComboBox1->setCurrentText(QStringLiteral("2019-2020"));
                s->Edit2->setText(text);
            }
            s->Button1->click();
            QStringList numbers;
            // Each receipt here has one line, so each appears once, cut to its seven-digit
            // counter.
            for (const QString& n : listedValues(DM->Q3, "no_kwitansi"))
                numbers << n.left(7);
            QCOMPARE(numbers, found);
        });
    }

    void searchDeleteFollowsTheReceipt() {
        const QString number = "1000000/MPAG-MRV/2019-2020/05032019";
        mpagdata::receipt(*db, number, "2019-2020", {2019, 3, 5}, {{kAdi, 50000}, {kBeta, 30000}});
        mpagdata::receipt(*db, "1000001/MPAG-MRV/2019-2020/05032019", "2019-2020", {2019, 3, 5},
                          {{kCici, 50000}});
        MsgRecorder msgs;
        inSearch(w, [&](TFCariMPAG* s) {
            // No answer is queued, and the line is still removed, so this first confirmation goes
            // ahead.
            s->DBGrid1->selectRecord(rowOf(DM->Q3, "nij", kAdi));
            s->Button2->click();
            QCOMPARE(msgs.texts(), QStringList{"Apakah anda yakin record ini mau dihapus?"});
            // One of two lines gone: the receipt stays with the lower total.
            QCOMPARE(storedLines(*db, number), QStringList{kBeta + "=30000.00"});
            QCOMPARE(storedTotal(*db, number), QStringLiteral("30000.00"));
            QCOMPARE(rowOf(DM->Q3, "nij", kAdi), -1);

            // The last line gone: the receipt goes with it; the other receipt is untouched.
            s->DBGrid1->selectRecord(rowOf(DM->Q3, "nij", kBeta));
            s->Button2->click();
            // Removing a receipt's last line deletes the receipt, while the other receipt and its
            // line remain.
            QCOMPARE(db->row("SELECT COUNT(*) FROM mpag WHERE no_kwitansi=?", {number}).value(0).toInt(), 0);
            QCOMPARE(db->count("mpag"), 1);
            QCOMPARE(db->count("mpag_detail"), 1);

            // "No" keeps the line.
            msgs.answers << false;
            s->DBGrid1->selectRecord(0);
            s->Button2->click();
            QCOMPARE(db->count("mpag_detail"), 1);
        });
    }

    // A new receipt, the search and the report start at the period that contains today, also after
    // a save and a reset: a cashier does not book this period's money into an earlier one.
    void everyStartIsTheRunningPeriod() {
        MsgRecorder msgs;
        const int year = QDate::currentDate().year();
        // The running period is the current year and the next, for example "2025-2026" during
        // 2025.
        const QString running = QString::number(year) + QLatin1Char('-') + QString::number(year + 1);
        QCOMPARE(w->ComboBox1->currentText(), running);
        // Index 0 is the first offered period, which the test expects to be 2019-2020. Both after
        // the save and after the reset, the box goes back to the running period.
        w->ComboBox1->setCurrentIndex(0);
        addLine(w, kAdi, "ADI SALAMPESSY");
        w->SpeedButton1->click();
        QCOMPARE(msgs.texts(), QStringList{"Data Pembayaran MPAG berhasil di-input"});
        QCOMPARE(db->scalar("SELECT periode FROM mpag").toString(), QStringLiteral("2019-2020"));
        QCOMPARE(w->ComboBox1->currentText(), running);
        w->ComboBox1->setCurrentIndex(0);
        w->SpeedButton4->click();
        QCOMPARE(w->ComboBox1->currentText(), running);
        inSearch(w, [&](TFCariMPAG* s) {
            s->RadioButton3->click();
            QCOMPARE(s->ComboBox1->currentText(), running);
        });
        // The report window is a single instance as well; `FormActivate` prepares it before the
        // period mode is chosen.
        TFRepMPAG* report = single<TFRepMPAG>();
        report->FormActivate();
        report->RadioButton1->click();
        QCOMPARE(report->ComboBox1->currentText(), running);
    }
};

// A full application object is needed, because the tests create and drive widgets.
QTEST_MAIN(TestMpag)
#include "tst_mpag.moc"
