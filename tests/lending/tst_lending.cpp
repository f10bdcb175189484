/*
 * Tests the item-lending entry window by driving its widgets as a user would and checking both the
 * window and the database tables behind it. One test database and one entry window serve the whole
 * run. Every test starts from a window reset by showModal() and from empty stored-form tables.
 * Helpers type item lines, read the working list and the stored lines back as space-joined text,
 * and open pickers and the search window through a modal hook that acts only in windows of the
 * requested type. MsgRecorder captures the messages shown and answers the confirmations, using its
 * queued answers in order.
 */
#include "data/dm.h"
#include "data/values.h"
#include "lending/caripinjambarang.h"
#include "lending/peminjamanbarang.h"
#include "members/carinij.h"
#include "officers/officerpicker.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/statuspanels.h"
#include "ui/widgets.h"
#include "ui/workinglist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

// One item line as the user types it. lent and returned default to empty, so a three-value PINJAM
// line leaves the return condition empty and a KEMBALI line passes {} for lent.
struct Line {
    QString status;
    QString name;
    QString qty;
    QString lent = {};     // condition when lent
    QString returned = {}; // condition when returned
};

// Types one item line and presses "Add/Update", as the user does.
void addLine(TFPeminjamanBarang* w, const Line& line) {
    // The status is set first because it decides which condition box is editable: for KEMBALI,
    // Edit9 turns read-only and Edit10 opens.
    w->ComboBox2->setCurrentText(line.status);
    w->Edit7->setText(line.name);
    w->Edit8->setText(line.qty);
    // Only one condition box is filled: the lent condition for PINJAM, and the return condition
    // for any other status.
    if (line.status == "PINJAM")
        w->Edit9->setText(line.lent);
    else
        w->Edit10->setText(line.returned);
    // When the input is refused, the typed fields stay as they were, which badItemInputIsRefused
    // relies on.
    w->Button1->click();
}

// "status name qty lent returned" of each row, in the order given.
QStringList rowsOf(const TestDatabase& db, const QString& select) {
    // Each row becomes its five columns joined by single spaces, so an empty last column leaves a
    // trailing space, as in "PINJAM Meja 2 Baik ".
    QStringList rows;
    TQuery* q = db.dm()->Q9;
    // Replaces whatever SQL Q9 held and reopens it, so each call sees the tables as they are now.
    q->setSql({select});
    q->open();
    for (int i = 0; i < q->recordCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << q->value(i, c).toString();
        rows << cells.join(' ');
    }
    return rows;
}

// The window's unsaved lines, in the order the table returns them; there is no ORDER BY.
QStringList workingLines(const TestDatabase& db) {
    return rowsOf(db, "select sts_pinjam,nama_barang,qty,kondisi_pinjam,kondisi_kembali "
                      "from pinjam_barang_detail_temp");
}

// Sorting by item name and then status descending puts PINJAM before KEMBALI for the same item,
// because 'P' sorts after 'K'. For example: "PINJAM Kursi Plastik …", "KEMBALI Kursi Plastik …",
// "PINJAM Meja …".
QStringList storedLines(const TestDatabase& db, const QString& number) {
    return rowsOf(db, "select sts_pinjam,nama_barang,qty,kondisi_pinjam,kondisi_kembali "
                      "from pinjam_barang_detail where no_blanko='" +
                          number + "' order by nama_barang,sts_pinjam desc");
}

// Runs open() with drive() acting as the user in each window of type Window that opens; every
// other window returns at once, also afterwards (the entry window reopens within a test).
template <class Window>
void drive(const std::function<void()>& open, const std::function<void(Window*)>& act) {
    // The hook captures act by reference, so it is valid only while drive() runs. A window of
    // another type gets no action and returns 0 at once.
    TalwenWindow::setModalHook([&](TalwenWindow* shown) {
        if (auto* window = qobject_cast<Window*>(shown))
            act(window);
        return 0;
    });
    open();
    // Restoring a hook that does nothing keeps later modal windows, such as the entry window
    // reopened by init(), from calling an act that no longer exists.
    TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
}

// Picks the borrower through the picker that the window opens, by typed name.
template <class Picker> void pickBorrower(TFPeminjamanBarang* w, const QString& typed) {
    // SpeedButton1 opens the picker of the given type. The typed text is searched and Button1
    // confirms the found row, whose data the tests then read from Edit3 to Edit5.
    drive<Picker>([&] { w->SpeedButton1->click(); },
                  [&](Picker* picker) {
                      typeAndSearch(picker, typed);
                      picker->Button1->click();
                  });
}

// Opens the search window from "Cari" and lets drive() act in it.
void inSearch(TFPeminjamanBarang* w, const std::function<void(TFCariPinjamBarang*)>& act) {
    drive<TFCariPinjamBarang>([&] { w->SpeedButton3->click(); },
                              [&](TFCariPinjamBarang* s) {
                                  // The window is shown before act runs, so a test can use
                                  // isVisible() to tell whether a double-click closed the window
                                  // or left it open.
                                  s->show();
                                  act(s);
                              });
}

// Row number of a form's first line in the search grid; -1 when it is not listed.
int searchRowOf(const QString& number) {
    // Returns the first matching row of Q3, because a form with several lines appears on several
    // rows.
    TQuery* q = DM->Q3;
    for (int i = 0; i < q->recordCount(); ++i)
        if (q->value(i, "no_blanko").toString() == number)
            return i;
    return -1;
}

} // namespace

// Holds one test database and one entry window for all test functions, so each test depends on
// init() to reset them.
class TestLending : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    // Obtained once through single<>() and reused by every test; init() calls showModal() on it
    // before each test.
    TFPeminjamanBarang* w = nullptr;

    // A borrowing member with two chairs and a table on a form saved on the given day.
    QString saveChairsForm(const QDate& day, bool complete = false) {
        // Borrower SALAM is the member seeded with sector 4.
        pickBorrower<TFCariNIJ>(w, "SALAM");
        w->Edit6->setText("Ibadah syukur keluarga");
        addLine(w, {"PINJAM", "Kursi Plastik", "40", "Baik"});
        addLine(w, {"PINJAM", "Meja", "2", "Baik"});
        (complete ? w->RadioButton1 : w->RadioButton2)->setChecked(true);
        // The day passed here sets the date part of the form number; the stored tgl column gets
        // the current date instead.
        w->save(day);
        // The counter leads the number string, so the highest counter wins the string comparison.
        // For example, "10001/26032019/PBA" beats "10000/25032019/PBA".
        return db->scalar("select max(no_blanko) from pinjam_barang").toString();
    }

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        Session::instance()->setUserName("tester");
        // Installed before any window is shown, so every modal window returns 0 at once unless
        // drive() takes over.
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        // Two members, one of them with a NULL sector, plus one officer and one practice student.
        // The pickers search these by name.
        db->exec("INSERT INTO detail_kk(nik,nij,nama_gabung,sekpel) VALUES "
                 "('NK-10000','NJ-10000.10000','ADI  SALAMPESSY',4),('NK-10001','NJ-10001.10000','BETA  "
                 "LATUHERU',NULL)");
        db->exec(
            "INSERT INTO pendeta(nip,nama_pdt,jabatan,sts_aktif) VALUES ('P-1','PDT. MARKUS','KMJ','Aktif')");
        db->exec("INSERT INTO mhs_praktek(nim,nama,sts_aktif) VALUES ('M-1','TITUS','Aktif')");
        w = single<TFPeminjamanBarang>();
        w->show();
    }
    void cleanupTestCase() {
        // The hook is cleared before the database is released.
        TalwenWindow::setModalHook({});
        db.reset();
    }
    void init() {
        // Only stored forms and lines are cleared here; the working list is emptied when
        // showModal() reopens the window.
        db->exec("DELETE FROM pinjam_barang");
        db->exec("DELETE FROM pinjam_barang_detail");
        w->showModal();
    }

    void opensAsANewForm() {
        // This stray working line shows that opening the window clears the list left behind.
        db->exec("INSERT INTO pinjam_barang_detail_temp(sts_pinjam,nama_barang,qty) VALUES ('PINJAM','X',1)");
        // The main window's "Peminjaman Barang" entry and image button open it by this name.
        QVERIFY(Windows::open("TFPeminjamanBarang"));
        // A new form shows "[Auto]" in place of a number until it is saved.
        QCOMPARE(w->Edit1->text(), QString("[Auto]"));
        QCOMPARE(w->Edit2->text(), shortDate(QDate::currentDate()));
        QCOMPARE(w->ComboBox1->currentText(), QString("Jemaat"));
        QCOMPARE(w->ComboBox2->currentText(), QString("PINJAM"));
        QCOMPARE(w->Edit8->text(), QString("0"));
        QVERIFY(w->RadioButton2->isChecked());
        QVERIFY(!w->Edit9->isReadOnly());
        QVERIFY(w->Edit10->isReadOnly());
        QCOMPARE(workingLines(*db), QStringList());
        QCOMPARE(DM->QTemp4->recordCount(), 0);
    }

    // The counter continues from the last form; the date part is the day of the save.
    void formsAreNumberedFromTenThousand() {
        // On empty tables the counter starts at 10000. The middle part is the save day as
        // ddMMyyyy, and the counter keeps rising across days, so the next form is 10001 even on
        // another date.
        MsgRecorder msgs;
        QCOMPARE(saveChairsForm(QDate(2019, 3, 25)), QString("10000/25032019/PBA"));
        QCOMPARE(msgs.last(), QString("Data Peminjaman Barang berhasil di-input"));
        QCOMPARE(saveChairsForm(QDate(2019, 3, 26)), QString("10001/26032019/PBA"));
        QCOMPARE(w->Edit1->text(), QString("[Auto]"));
        QCOMPARE(workingLines(*db), QStringList());

        const QSqlRecord form =
            db->row("select * from pinjam_barang where no_blanko=?", {"10000/25032019/PBA"});
        // The stored date is today, not the day passed to save().
        QCOMPARE(form.value("tgl").toDate(), QDate::currentDate());
        QCOMPARE(form.value("sts_peminjam").toString(), QString("Jemaat"));
        QCOMPARE(form.value("nij").toString(), QString("NJ-10000.10000"));
        QCOMPARE(form.value("nama").toString(), QString("ADI  SALAMPESSY"));
        QCOMPARE(form.value("sekpel").toInt(), 4);
        QCOMPARE(form.value("keperluan").toString(), QString("Ibadah syukur keluarga"));
        QCOMPARE(form.value("sts_lengkap").toString(), QString("Tidak"));
        QCOMPARE(form.value("username").toString(), QString("tester"));
        QCOMPARE(storedLines(*db, "10000/25032019/PBA"),
                 QStringList({"PINJAM Kursi Plastik 40 Baik ", "PINJAM Meja 2 Baik "}));
    }

    void sameItemAndStatusUpdatesItsLine() {
        addLine(w, {"PINJAM", "Kursi Plastik", "40", "Baik"});
        // Matching ignores case and surrounding spaces, so "kursi plastik " updates the earlier
        // line. The quantity and condition are replaced, while the name keeps its first spelling.
        addLine(w, {"PINJAM", "kursi plastik ", "35", "Baik, 5 retak"});
        QCOMPARE(workingLines(*db), QStringList{"PINJAM Kursi Plastik 35 Baik, 5 retak "});
        // The item fields are ready for the next item.
        QCOMPARE(w->ComboBox2->currentText(), QString("PINJAM"));
        QVERIFY(w->Edit7->text().isEmpty());
        QCOMPARE(w->Edit8->text(), QString("0"));
        // QTemp4 follows the working list, one record per line.
        QCOMPARE(DM->QTemp4->recordCount(), 1);
    }

    // The return procedure: the borrow line is taken up, "KEMBALI" keeps its borrow condition
    // and adds the return condition on a line of its own.
    void returnLineStandsBesideTheBorrowLine() {
        addLine(w, {"PINJAM", "Kursi Plastik", "40", "Baik"});
        addLine(w, {"PINJAM", "Meja", "2", "Baik"});
        // A double-click copies the row into the item fields and moves focus to the status box,
        // ready for the status to change.
        doubleClickRow(w->DBGrid1, 0);
        QCOMPARE(w->ComboBox2->currentText(), QString("PINJAM"));
        QCOMPARE(w->Edit7->text(), QString("Kursi Plastik"));
        QCOMPARE(w->Edit8->text(), QString("40"));
        QCOMPARE(w->Edit9->text(), QString("Baik"));
        QCOMPARE(w->focusWidget(), w->ComboBox2);

        // Switching to KEMBALI keeps the borrow condition but locks it, and only the return
        // condition stays editable.
        w->ComboBox2->setCurrentText("KEMBALI");
        QCOMPARE(w->Edit9->text(), QString("Baik"));
        QVERIFY(w->Edit9->isReadOnly());
        QVERIFY(!w->Edit10->isReadOnly());
        w->Edit10->setText("3 kaki patah");
        // A new line is added here rather than an update, because an update needs both the item
        // and the status to match.
        w->Button1->click();
        QCOMPARE(workingLines(*db), QStringList({"PINJAM Kursi Plastik 40 Baik ", "PINJAM Meja 2 Baik ",
                                                 "KEMBALI Kursi Plastik 40 Baik 3 kaki patah"}));

        // Taking up the return line lets the return condition, not the borrow one, be typed over.
        doubleClickRow(w->DBGrid1, 2);
        QCOMPARE(w->ComboBox2->currentText(), QString("KEMBALI"));
        QCOMPARE(w->Edit10->text(), QString("3 kaki patah"));
        QVERIFY(w->Edit9->isReadOnly());
        QVERIFY(!w->Edit10->isReadOnly());
    }

    // The "no name" row uses two spaces, which shows the name is trimmed before the check. The
    // quantity must be a whole number above 0, so "0", "", "3x" and "1 2" are all refused with the
    // same message.
    void badItemInputIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("message");
        const QString noName = "Maaf...Nama Barang belum diisi";
        const QString badQty = "Maaf...Qty. harus diisi dengan angka bulat lebih dari 0";
        QTest::newRow("no name") << "  "
                                 << "3" << noName;
        QTest::newRow("zero") << "Meja"
                              << "0" << badQty;
        QTest::newRow("empty qty") << "Meja"
                                   << "" << badQty;
        QTest::newRow("letters pasted") << "Meja"
                                        << "3x" << badQty;
        QTest::newRow("inner space") << "Meja"
                                     << "1 2" << badQty;
    }
    void badItemInputIsRefused() {
        QFETCH(QString, name);
        QFETCH(QString, qty);
        QFETCH(QString, message);
        MsgRecorder msgs;
        addLine(w, {"PINJAM", name, qty, "Baik"});
        // Exactly one message is shown per refusal, and no line is added.
        QCOMPARE(msgs.texts(), QStringList{message});
        QCOMPARE(workingLines(*db), QStringList());
        // The typed values stay for the user to correct.
        QCOMPARE(w->Edit7->text(), name);
        QCOMPARE(w->Edit8->text(), qty);
    }

    void deletingALineAsksFirst() {
        addLine(w, {"PINJAM", "Kursi Plastik", "40", "Baik"});
        addLine(w, {"PINJAM", "Meja", "2", "Baik"});
        MsgRecorder msgs;
        // Answers are used in order: the first delete is declined and the second is accepted.
        msgs.answers = {false, true};
        w->DBGrid1->selectRecord(0);
        w->Button2->click();
        QCOMPARE(workingLines(*db).size(), 2);
        w->DBGrid1->selectRecord(0);
        w->Button2->click();
        // QStringList(2, text) holds the same prompt twice, one for each click.
        QCOMPARE(msgs.texts(), QStringList(2, "Anda yakin mau batalkan record ini ?"));
        QCOMPARE(workingLines(*db), QStringList{"PINJAM Meja 2 Baik "});
        QCOMPARE(DM->QTemp4->recordCount(), 1);
    }

    void pickersFillTheBorrower() {
        pickBorrower<TFCariNIJ>(w, "SALAM");
        QCOMPARE(w->Edit3->text(), QString("NJ-10000.10000"));
        QCOMPARE(w->Edit4->text(), QString("ADI  SALAMPESSY"));
        // Edit5 shows the member's sector as text.
        QCOMPARE(w->Edit5->text(), QString("4"));
        // A member without a sector reads as sector 0.
        pickBorrower<TFCariNIJ>(w, "BETA");
        QCOMPARE(w->Edit5->text(), QString("0"));

        // Another kind of borrower starts with empty boxes, and officers serve no sector.
        w->ComboBox1->setCurrentText("Pendeta");
        QVERIFY(w->Edit3->text().isEmpty() && w->Edit4->text().isEmpty() && w->Edit5->text().isEmpty());
        // A sector is typed first to show that picking an officer empties it again.
        w->Edit5->setText("4");
        pickBorrower<TFCariNIP>(w, "MARKUS");
        QCOMPARE(w->Edit3->text(), QString("P-1"));
        QCOMPARE(w->Edit4->text(), QString("PDT. MARKUS"));
        QVERIFY(w->Edit5->text().isEmpty());
        w->ComboBox1->setCurrentText("Mahasiswa Praktek");
        // Part of a name is enough for the picker to find the row.
        pickBorrower<TFCariNIMPra>(w, "TIT");
        QCOMPARE(w->Edit3->text(), QString("M-1"));
        QCOMPARE(w->Edit4->text(), QString("TITUS"));
    }

    // An officer has no sector: the form stores sector 0.
    void officerBorrowerIsStoredWithSectorZero() {
        MsgRecorder msgs;
        w->ComboBox1->setCurrentText("Pendeta");
        pickBorrower<TFCariNIP>(w, "MARKUS");
        addLine(w, {"PINJAM", "Proyektor", "1", "Baik"});
        w->save(QDate(2019, 3, 25));
        QCOMPARE(msgs.texts(), QStringList{"Data Peminjaman Barang berhasil di-input"});
        const QSqlRecord form = db->row("select * from pinjam_barang", {});
        QCOMPARE(form.value("sts_peminjam").toString(), QString("Pendeta"));
        QCOMPARE(form.value("nij").toString(), QString("P-1"));
        // Although Edit5 is empty for an officer, the form stores 0 and not NULL.
        QCOMPARE(form.value("sekpel").toInt(), 0);
        QVERIFY(!form.value("sekpel").isNull());
    }

    void incompleteFormsAreRefused() {
        MsgRecorder msgs;
        addLine(w, {"PINJAM", "Meja", "2", "Baik"});
        // The borrower is checked before the lines, so a form with lines but no borrower gets the
        // borrower message.
        w->save(QDate(2019, 3, 25));
        QCOMPARE(msgs.last(), QString("Maaf...Peminjam belum dipilih"));

        w->DBGrid1->selectRecord(0);
        w->Button2->click();
        pickBorrower<TFCariNIJ>(w, "SALAM");
        w->save(QDate(2019, 3, 25));
        QCOMPARE(msgs.last(), QString("Maaf...Data Barang masih kosong, tambahkan barang terlebih dahulu"));
        QCOMPARE(db->count("pinjam_barang"), 0);
        // The window keeps what was typed.
        QCOMPARE(w->Edit3->text(), QString("NJ-10000.10000"));

        // A stored form whose lines were all deleted in the grid is not stored without them.
        w->showModal();
        const QString number = saveChairsForm(QDate(2019, 3, 25));
        inSearch(w, [&](TFCariPinjamBarang* s) { doubleClickRow(s->DBGrid1, searchRowOf(number)); });
        QCOMPARE(w->Edit1->text(), number);
        msgs.answers = {true, true};
        for (int i = 0; i < 2; ++i) {
            w->DBGrid1->selectRecord(0);
            w->Button2->click();
        }
        // The refused save leaves both stored lines in place instead of replacing them with an
        // empty list.
        w->save(QDate(2019, 3, 26));
        QCOMPARE(msgs.last(), QString("Maaf...Data Barang masih kosong, tambahkan barang terlebih dahulu"));
        QCOMPARE(storedLines(*db, number).size(), 2);
    }

    // Lending chairs and taking them back as the secretariat does: the form is found again, the
    // returns are added beside the borrow lines, and "Ya" closes the form.
    void lendAndTakeBack() {
        MsgRecorder msgs;
        const QString number = saveChairsForm(QDate(2019, 3, 25));
        // The form was written on the day of the loan; it keeps that date through every save.
        db->exec("UPDATE pinjam_barang SET tgl='2019-03-25'");

        inSearch(w, [&](TFCariPinjamBarang* s) { doubleClickRow(s->DBGrid1, searchRowOf(number)); });
        QCOMPARE(w->Edit1->text(), number);
        QCOMPARE(w->Edit2->text(), shortDate(QDate(2019, 3, 25)));
        QCOMPARE(w->ComboBox1->currentText(), QString("Jemaat"));
        QCOMPARE(w->Edit3->text(), QString("NJ-10000.10000"));
        QCOMPARE(w->Edit4->text(), QString("ADI  SALAMPESSY"));
        QCOMPARE(w->Edit5->text(), QString("4"));
        QCOMPARE(w->Edit6->text(), QString("Ibadah syukur keluarga"));
        QCOMPARE(workingLines(*db), QStringList({"PINJAM Kursi Plastik 40 Baik ", "PINJAM Meja 2 Baik "}));

        // The chairs come back first; the table is still out.
        doubleClickRow(w->DBGrid1, 0);
        w->ComboBox2->setCurrentText("KEMBALI");
        w->Edit10->setText("Baik");
        w->Button1->click();
        // Saving a form loaded from the search window updates its row, so the message reads
        // "di-ubah" and the form count stays 1.
        w->save(QDate(2019, 3, 28));
        QCOMPARE(msgs.last(), QString("Data Peminjaman Barang berhasil di-ubah"));
        QCOMPARE(db->count("pinjam_barang"), 1);
        QCOMPARE(storedLines(*db, number),
                 QStringList({"PINJAM Kursi Plastik 40 Baik ", "KEMBALI Kursi Plastik 40 Baik Baik",
                              "PINJAM Meja 2 Baik "}));

        // Then the table, and everything is back.
        inSearch(w, [&](TFCariPinjamBarang* s) { doubleClickRow(s->DBGrid1, searchRowOf(number)); });
        // After the reload, row 2 is Meja, because the list follows the stored order shown just
        // above.
        doubleClickRow(w->DBGrid1, 2);
        QCOMPARE(w->Edit7->text(), QString("Meja"));
        w->ComboBox2->setCurrentText("KEMBALI");
        w->Edit10->setText("Satu kaki goyang");
        w->Button1->click();
        w->RadioButton1->setChecked(true);
        // RadioButton1 marks the form complete. With both returns present, no question is asked
        // before saving.
        w->save(QDate(2019, 3, 29));
        QCOMPARE(storedLines(*db, number).size(), 4);
        QCOMPARE(db->scalar("select sts_lengkap from pinjam_barang").toString(), QString("Ya"));
        // The form keeps its own date and number.
        QCOMPARE(db->scalar("select no_blanko from pinjam_barang").toString(), number);
        QCOMPARE(db->scalar("select tgl from pinjam_barang").toDate(), QDate(2019, 3, 25));

        // "Ya" closes the form: the search lists it but no longer opens it.
        msgs.clear();
        bool stayed = false;
        inSearch(w, [&](TFCariPinjamBarang* s) {
            const int row = searchRowOf(number);
            QVERIFY(row >= 0);
            doubleClickRow(s->DBGrid1, row);
            // A complete form is listed but not opened, so the search window stays visible and the
            // entry window stays a new form.
            stayed = s->isVisible();
        });
        QVERIFY(stayed);
        QCOMPARE(msgs.texts(),
                 QStringList{
                     "Maaf...Status Peminjaman barang sudah lengkap, jadi data tidak bisa diakses kembali"});
        QCOMPARE(w->Edit1->text(), QString("[Auto]"));
        QCOMPARE(workingLines(*db), QStringList());
    }

    // "Kembali Lengkap = Ya" with items still out names them and asks before the form closes for
    // good; "No" saves nothing. With everything back nothing is asked.
    void completeWithItemsOutAsksFirst_data() {
        QTest::addColumn<QString>("chairsBack");
        QTest::addColumn<bool>("tableBack");
        QTest::addColumn<QString>("out"); // the listed items; empty: no question
        QTest::addColumn<bool>("goOn");
        QTest::newRow("table out, stopped") << "40" << false << "- Meja (2)" << false;
        QTest::newRow("table out, saved anyway") << "40" << false << "- Meja (2)" << true;
        QTest::newRow("ten chairs and the table out")
            << "30" << false << "- Kursi Plastik (10)\n- Meja (2)" << false;
        QTest::newRow("everything back") << "40" << true << "" << true;
    }
    void completeWithItemsOutAsksFirst() {
        QFETCH(QString, chairsBack);
        QFETCH(bool, tableBack);
        QFETCH(QString, out);
        QFETCH(bool, goOn);
        MsgRecorder msgs;
        const QString number = saveChairsForm(QDate(2019, 3, 25));
        inSearch(w, [&](TFCariPinjamBarang* s) { doubleClickRow(s->DBGrid1, searchRowOf(number)); });
        // Return lines are typed directly, without taking up the borrow line first, so lent is
        // left empty.
        addLine(w, {"KEMBALI", "Kursi Plastik", chairsBack, {}, "Baik"});
        if (tableBack)
            addLine(w, {"KEMBALI", "Meja", "2", {}, "Baik"});
        w->RadioButton1->setChecked(true);
        msgs.clear();
        // One answer is queued for the single confirmation.
        msgs.answers = {goOn};
        w->save(QDate(2019, 3, 28));
        const bool asked = !out.isEmpty();
        if (asked) {
            // The first message must be a confirmation, so the save asks before it writes
            // anything.
            QCOMPARE(msgs.messages.first().first, Msg::Kind::Confirmation);
            QCOMPARE(msgs.texts().first(), "Masih ada barang yang belum kembali:\n" + out +
                                               "\nSetelah Kembali Lengkap = \"Ya\" disimpan, data tidak bisa "
                                               "diubah lagi. Lanjutkan simpan?");
        } else {
            QCOMPARE(msgs.texts(), QStringList{"Data Peminjaman Barang berhasil di-ubah"});
        }
        QCOMPARE(db->scalar("select sts_lengkap from pinjam_barang").toString(),
                 QString(goOn ? "Ya" : "Tidak"));
        // A declined save leaves the two stored borrow lines. An accepted one adds the chairs'
        // return line and, when the table came back, its return line too.
        QCOMPARE(storedLines(*db, number).size(), goOn ? (tableBack ? 4 : 3) : 2);
        if (!goOn)
            QCOMPARE(w->Edit1->text(), number); // the form stays open as it was typed
    }

    void searchFilters_data() {
        // The index selects from the radio list built in the test; index 0 clicks nothing.
        QTest::addColumn<int>("radio"); // 0 none, 1 date, 2 status, 3 number
        QTest::addColumn<QString>("nameFilter");
        // Each entry is the first five characters of the number plus the item name, sorted before
        // the comparison.
        QTest::addColumn<QStringList>("expected"); // form counter and item of each listed line
        QTest::newRow("no filter") << 0 << QString()
                                   << QStringList{"10000 Kursi", "10000 Meja", "10001 Kursi", "10001 Tenda",
                                                  "10002 Tenda"};
        // With no radio chosen, the name filter changes nothing even though its box is ticked.
        QTest::newRow("no filter, name alone does nothing")
            << 0 << "TENDA"
            << QStringList{"10000 Kursi", "10000 Meja", "10001 Kursi", "10001 Tenda", "10002 Tenda"};
        // The dates run from 1 to 5 March inclusive, so only form 10002, dated 6 March, drops out.
        QTest::newRow("dates, both ends included")
            << 1 << QString() << QStringList{"10000 Kursi", "10000 Meja", "10001 Kursi", "10001 Tenda"};
        QTest::newRow("dates and name") << 1 << "ten" << QStringList{"10001 Tenda"};
        // The status filter tests each line's sts_pinjam against KEMBALI, so only the matching
        // lines of a form are listed.
        QTest::newRow("status") << 2 << QString() << QStringList{"10001 Kursi", "10002 Tenda"};
        QTest::newRow("status and name") << 2 << "kur" << QStringList{"10001 Kursi"};
        QTest::newRow("number") << 3 << QString() << QStringList{"10001 Kursi", "10001 Tenda"};
        QTest::newRow("number and name") << 3 << "Tenda" << QStringList{"10001 Tenda"};
    }
    void searchFilters() {
        QFETCH(int, radio);
        QFETCH(QString, nameFilter);
        QFETCH(QStringList, expected);
        // Form 10003 has no lines, which is why only five rows are listed before any filter is
        // applied.
        db->exec("INSERT INTO pinjam_barang(no_blanko,tgl,sts_peminjam,nij,nama,sekpel,sts_lengkap) VALUES "
                 "('10000/01032019/PBA','2019-03-01','Jemaat','NJ-10000.10000','ADI',4,'Tidak'),"
                 "('10001/05032019/PBA','2019-03-05','Jemaat','NJ-10000.10000','ADI',4,'Tidak'),"
                 "('10002/06032019/PBA','2019-03-06','Pendeta','P-1','MARKUS',0,'Ya'),"
                 "('10003/06032019/PBA','2019-03-06','Pendeta','P-1','MARKUS',0,'Tidak')");
        db->exec("INSERT INTO pinjam_barang_detail(no_blanko,nama_barang,qty,sts_pinjam) VALUES "
                 "('10000/01032019/PBA','Kursi',10,'PINJAM'),('10000/01032019/PBA','Meja',1,'PINJAM'),"
                 "('10001/05032019/PBA','Kursi',5,'KEMBALI'),('10001/05032019/PBA','Tenda',1,'PINJAM'),"
                 "('10002/06032019/PBA','Tenda',1,'KEMBALI')");
        inSearch(w, [&](TFCariPinjamBarang* s) {
            // Every line of a form with lines; a form without lines is not listed.
            QCOMPARE(DM->Q3->recordCount(), 5);
            QList<QRadioButton*> radios{nullptr, s->RadioButton1, s->RadioButton2, s->RadioButton3};
            if (radios[radio])
                radios[radio]->click();
            // Every filter input is filled on every data row; only the chosen radio decides which
            // of them applies.
            s->DateTimePicker1->setDate(QDate(2019, 3, 1));
            s->DateTimePicker2->setDate(QDate(2019, 3, 5));
            s->ComboBox1->setCurrentText("KEMBALI");
            if (radio == 3)
                s->Edit1->setText("10001/05032019/PBA");
            if (!nameFilter.isEmpty()) {
                s->CheckBox1->click();
                s->Edit2->setText(nameFilter);
            }
            s->Button1->click();
            QStringList shown;
            for (int i = 0; i < DM->Q3->recordCount(); ++i)
                shown << DM->Q3->value(i, "no_blanko").toString().left(5) + ' ' +
                             DM->Q3->value(i, "nama_barang").toString();
            shown.sort();
            QCOMPARE(shown, expected);
        });
    }

    void searchFilterBoxesFollowTheChoice() {
        inSearch(w, [&](TFCariPinjamBarang* s) {
            // With no radio chosen, every filter box starts locked.
            QVERIFY(!s->DateTimePicker1->isEnabled() && !s->ComboBox1->isEnabled() && s->Edit1->isReadOnly());
            QVERIFY(s->Edit2->isReadOnly());
            s->RadioButton3->click();
            QVERIFY(!s->Edit1->isReadOnly() && !s->DateTimePicker1->isEnabled());
            QCOMPARE(s->StatusBar1->panelText(0), QString("Pencarian Berdasarkan : \"No.Blanko\""));
            s->Edit1->setText("123");
            // Changing the choice clears the number typed for the previous one.
            s->RadioButton2->click();
            QVERIFY(s->Edit1->text().isEmpty() && s->Edit1->isReadOnly() && s->ComboBox1->isEnabled());
            s->CheckBox1->click();
            QVERIFY(!s->Edit2->isReadOnly());
            // Button3 resets the choice, the name filter and the status panel together.
            s->Button3->click();
            QVERIFY(!s->RadioButton2->isChecked() && !s->ComboBox1->isEnabled());
            QVERIFY(!s->CheckBox1->isChecked() && s->Edit2->isReadOnly());
            QVERIFY(s->StatusBar1->panelText(0).isEmpty());
        });
    }

    void deletingAFormRemovesItsLines() {
        MsgRecorder msgs;
        const QString kept = saveChairsForm(QDate(2019, 3, 25));
        const QString gone = saveChairsForm(QDate(2019, 3, 26));
        msgs.clear();
        // The first delete is declined, leaving both forms; the second is accepted.
        msgs.answers = {false, true};
        inSearch(w, [&](TFCariPinjamBarang* s) {
            s->DBGrid1->selectRecord(searchRowOf(gone));
            s->Button2->click();
            QCOMPARE(db->count("pinjam_barang"), 2);
            s->DBGrid1->selectRecord(searchRowOf(gone));
            s->Button2->click();
            // The search list is refreshed after the delete and shows only the two lines of the
            // remaining form.
            QCOMPARE(DM->Q3->recordCount(), 2);
        });
        QCOMPARE(msgs.texts(), QStringList(2, "Apakah anda yakin record ini mau dihapus?"));
        // group_concat over the single remaining row gives just that form's number.
        QCOMPARE(db->scalar("select group_concat(no_blanko) from pinjam_barang").toString(), kept);
        // Deleting a form also deletes its lines.
        QCOMPARE(storedLines(*db, gone), QStringList());
        QCOMPARE(storedLines(*db, kept).size(), 2);
    }

    // A connection lost while a loaded form is edited takes the working list with it: the save
    // does not store an empty list over the stored lines, and the list is loaded again.
    void lostListIsNotSaved() {
        MsgRecorder msgs;
        const QString number = saveChairsForm(QDate(2019, 3, 25));
        inSearch(w, [&](TFCariPinjamBarang* s) { doubleClickRow(s->DBGrid1, searchRowOf(number)); });
        addLine(w, {"PINJAM", "Tenda", "1", "Baik"});
        // CONNECTION_ID() and KILL end this session's own connection from a second connection,
        // while a loaded form has an unsaved extra line.
        const int id = DM->scalar("SELECT CONNECTION_ID()").toInt();
        db->connectAnother()->execDirect(QString("KILL %1").arg(id));
        msgs.clear();
        // SpeedButton2 starts the save that WorkingListGuard refuses with its message.
        w->SpeedButton2->click();
        QCOMPARE(msgs.texts(), QStringList{WorkingListGuard::lostMessage()});
        QCOMPARE(storedLines(*db, number).size(), 2);
        // The list is loaded again from the two stored lines, so the unsaved Tenda line is gone
        // while the form stays open.
        QCOMPARE(workingLines(*db).size(), 2);
        QCOMPARE(w->Edit1->text(), number);
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestLending)
#include "tst_lending.moc"
