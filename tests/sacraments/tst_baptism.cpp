/*
 * Qt Test cases drive the baptism registration window TFDaftarBaptis and its search window through
 * their buttons, radio buttons and boxes, then check the daftar_baptis and detail_kk tables and
 * the messages caught by MsgRecorder. One database, one recorder and one window serve every case.
 * initTestCase() creates them, init() wipes the registrations, rebuilds three members and shows
 * the window again, and cleanup() deals with a window still busy after a save. Cases that reload a
 * row open the search window, move DM->Q3 to a record and hand it to the window, so the search
 * must have filled Q3 first.
 */
#include "data/dm.h"
#include "data/keys.h"
#include "sacramentdata.h"
#include "sacraments/daftarbaptis.h"
#include "support/recorders.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/statuspanels.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

// Fetches the whole daftar_baptis row for one registration number, so a case can check any column
// the window wrote.
QSqlRecord registration(const TestDatabase& db, const QString& noReg) {
    return db.row("SELECT * FROM daftar_baptis WHERE no_reg=?", {noReg});
}

// Reads only the member's three baptism marks (state, place, date), which are what a validated
// internal save may change.
QSqlRecord memberRow(const TestDatabase& db, const QString& nij) {
    return db.row("SELECT baptis,tmpt_baptis,tgl_baptis FROM detail_kk WHERE nij=?", {nij});
}

} // namespace

class TestBaptism : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    // Fetched once in initTestCase() and used by every case; init() shows it again before each
    // one.
    TFDaftarBaptis* w = nullptr;
    // Cases clear it just before the step whose message they check, then compare last() or the
    // whole list.
    std::unique_ptr<MsgRecorder> msgs;

    // Saves the window and returns the number it was given.
    QString save() {
        // After a successful save the number box shows the new or kept registration number, so
        // callers compare the returned text with the number they expect.
        w->SaveButton->click();
        return w->numberBox()->text();
    }

    // The search window with the registrations listed, as "Cari" opens it.
    TFCariDaftarBaptis* search() {
        // FormActivate() runs before show() so that DM->Q3 already holds the listed registrations
        // when the caller reads it.
        auto* s = single<TFCariDaftarBaptis>();
        s->FormActivate();
        s->show();
        return s;
    }

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        Session::instance()->setUserName("tester");
        msgs = std::make_unique<MsgRecorder>();
        // The hook answers 0 for every modal show of a TalwenWindow, so showModal() in init()
        // returns and the case carries on.
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        w = single<TFDaftarBaptis>();
    }
    void cleanupTestCase() {
        // The hook is removed before the recorder and the database are released.
        TalwenWindow::setModalHook({});
        msgs.reset();
        db.reset();
    }
    void init() {
        // Only registrations are wiped here; registerdata::empty() and the member() calls rebuild
        // the register that the pickers read.
        db->exec("DELETE FROM daftar_baptis");
        registerdata::empty(*db);
        // The child is the only member marked "BELUM", which is why the child picker offers only
        // NJ-10000.10002; BUDI's birth date is the one unpickedParentHasNoBirthDate reads back.
        sacramentdata::member(*db, "NJ-10000.10002", "ANAK  SANTOSO", "BELUM", "BELUM");
        sacramentdata::member(*db, "NJ-10000.10000", "BUDI  SANTOSO", "SUDAH", "SUDAH", QDate(1980, 1, 2));
        sacramentdata::member(*db, "NJ-10000.10001", "SUSANA  SANTOSO", "SUDAH", "SUDAH", QDate(1982, 3, 4));
        // driveModal() leaves no hook behind.
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        w->showModal();
        msgs->clear();
    }
    void cleanup() {
        // The override cursor is up only while a reset is still pending after a save; in that case
        // FormActivate() runs on the window before the next case starts.
        if (QApplication::overrideCursor())
            w->FormActivate();
    }

    void opensInternalAndEmpty() {
        QCOMPARE(w->numberBox()->text(), QString("[Auto]"));
        QVERIFY(w->RadioButton1->isChecked());
        for (QLineEdit* nij : {w->Edit1, w->Edit10, w->Edit16})
            QCOMPARE(nij->text(), QString("Internal"));
        QVERIFY(w->Edit2->isReadOnly() && w->Edit7->isReadOnly());
        QVERIFY(!w->Edit5->isReadOnly());
        // An internal registration takes its birth date from the member picker, so the date picker
        // is off and the picker button on; the external case below flips both.
        QVERIFY(!w->DateTimePicker4->isEnabled() && w->SpeedButton1->isEnabled());
        QVERIFY(!w->RadioButton3->isChecked() && !w->RadioButton4->isChecked());
        QCOMPARE(w->ComboBox1->currentText(), QString("07:00 Soran"));
        // The boxes hold no more than their columns.
        QCOMPARE(w->Edit13->maxLength(), 10);
        QCOMPARE(w->Edit2->maxLength(), 100);
    }

    // The counter continues from the highest stored number, whatever day that was saved on.
    void numbersFromTheHighestCounter_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("counter");
        // With an empty table the counter starts at 10000.
        QTest::newRow("empty table") << QStringList{} << "10000";
        // 10007 carries the later day, yet the counter follows the larger 10041, so the new number
        // is 10042 with today's date.
        QTest::newRow("after 10041") << QStringList{"10041/30122019/BPT", "10007/01012020/BPT"} << "10042";
    }
    void numbersFromTheHighestCounter() {
        QFETCH(QStringList, stored);
        QFETCH(QString, counter);
        for (const QString& no : stored)
            db->exec("INSERT INTO daftar_baptis(no_reg,nama_baptis) VALUES (?,'LAMA')", {no});
        msgs->clear();
        const QString no = save();
        // A new number is counter/ddmmyyyy/BPT, using the day of saving: here 10000 or 10042, then
        // today, then BPT.
        QCOMPARE(no, counter + "/" + Keys::ddmmyyyy(QDate::currentDate()) + "/BPT");
        QCOMPARE(msgs->last(), QString("Data Pendaftaran Baptis berhasil di-input"));
        // The fresh window's "Internal" choice is stored as it is, and username takes the name set
        // on Session in initTestCase().
        QCOMPARE(registration(*db, no).value("internal_eksternal").toString(), QString("Internal"));
        QCOMPARE(registration(*db, no).value("username").toString(), QString("tester"));
    }

    // A second "Simpan" before the reset updates the row it just inserted; the reset comes three
    // seconds later with the busy cursor meanwhile.
    void secondSaveUpdatesAndTheWindowResetsLater() {
        msgs->clear();
        const QString no = save();
        // Right after the first save the reset is only scheduled: the number is still shown and
        // the wait cursor is up.
        QVERIFY(w->resetPending());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        w->Edit5->setText("AKTE-77");
        // The second click finds the number already set and updates that row, so the number and
        // the row count stay the same.
        QCOMPARE(save(), no);
        QCOMPARE(msgs->last(), QString("Data Pendaftaran Baptis berhasil di-ubah"));
        QCOMPARE(db->count("daftar_baptis"), 1);
        QCOMPARE(registration(*db, no).value("no_akte_kelahiran").toString(), QString("AKTE-77"));
        // Waits up to 6000 ms, twice the three-second delay, for the reset; after it the cursor is
        // restored and Edit5, stored as no_akte_kelahiran, is empty.
        QTRY_COMPARE_WITH_TIMEOUT(w->numberBox()->text(), QString("[Auto]"), 6000);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(w->Edit5->text().isEmpty());
    }

    // An external registration is typed, stores its word in the three member numbers and touches
    // no member, even when the baptism is recorded as done.
    void externalRegistrationTouchesNoMember() {
        // The external radio writes "Eksternal" into the three member-number boxes, opens the name
        // and the birth date for typing, and switches the member picker off.
        w->RadioButton2->setChecked(true);
        for (QLineEdit* nij : {w->Edit1, w->Edit10, w->Edit16})
            QCOMPARE(nij->text(), QString("Eksternal"));
        QVERIFY(!w->Edit2->isReadOnly() && w->DateTimePicker4->isEnabled() && !w->SpeedButton1->isEnabled());
        w->Edit2->setText("yosua tamaela");
        w->Edit7->setText("GPM SILOAM");
        w->RadioButton3->setChecked(true);
        // One string holds every member's number, mark and place; it is taken before the save and
        // compared after it, so a change to any member row shows.
        const QString before =
            db->scalar("SELECT GROUP_CONCAT(nij,baptis,IFNULL(tmpt_baptis,'')) FROM detail_kk").toString();
        const QString no = save();
        const QSqlRecord r = registration(*db, no);
        for (const char* column : {"nij", "nij_ayah", "nij_ibu", "internal_eksternal"})
            QCOMPARE(r.value(column).toString(), QString("Eksternal"));
        // The name typed in lower case is stored in upper case.
        QCOMPARE(r.value("nama_baptis").toString(), QString("YOSUA TAMAELA"));
        QCOMPARE(r.value("nama_gereja").toString(), QString("GPM SILOAM"));
        QCOMPARE(
            db->scalar("SELECT GROUP_CONCAT(nij,baptis,IFNULL(tmpt_baptis,'')) FROM detail_kk").toString(),
            before);
    }

    // The child's picker offers only unbaptised members; the baptism marks come with "Sudah".
    void baptismMarksOnlyWhenDone() {
        // pickFrom() returns the numbers the picker offered for "SANTOSO"; only the unbaptised
        // child is among them, and the child is then taken into the window.
        QCOMPARE(sacramentdata::pickFrom(w->SpeedButton1, "SANTOSO"), QStringList{"NJ-10000.10002"});
        QCOMPARE(w->Edit1->text(), QString("NJ-10000.10002"));
        QCOMPARE(w->Edit2->text(), QString("ANAK  SANTOSO"));
        // The child's birth date arrives from the register with the pick, as does the father's
        // address below.
        QCOMPARE(w->DateTimePicker4->date(), QDate(2008, 4, 9));
        sacramentdata::pickFrom(w->SpeedButton2, "BUDI");
        QCOMPARE(w->Edit10->text(), QString("NJ-10000.10000"));
        QCOMPARE(w->Edit15->text(), QString("JL. MAWAR"));
        // Held a fortnight ago: "Sudah" is taken only for a service that has been held.
        const QDate held = QDate::currentDate().addDays(-14);
        w->DateTimePicker3->setDate(held);
        const QString no = save();
        // Saved without a validation, the registration leaves the child at "BELUM" and validasi
        // NULL; the unpicked mother keeps the word "Internal".
        QCOMPARE(memberRow(*db, "NJ-10000.10002").value("baptis").toString(), QString("BELUM"));
        QVERIFY(registration(*db, no).value("validasi").isNull());
        QCOMPARE(registration(*db, no).value("nij_ibu").toString(), QString("Internal"));

        // Loaded again and recorded as done.
        w->FormActivate();
        // Q3 holds the only registration; takeRecord() loads its first row back into the emptied
        // window.
        auto* s = search();
        DM->Q3->first();
        QVERIFY(w->takeRecord(DM->Q3));
        QCOMPARE(w->Edit2->text(), QString("ANAK  SANTOSO"));
        w->RadioButton3->setChecked(true);
        // The reloaded record saves under its own number; with "Sudah" the save now also writes
        // the child's marks.
        QCOMPARE(save(), no);
        const QSqlRecord m = memberRow(*db, "NJ-10000.10002");
        QCOMPARE(m.value("baptis").toString(), QString("SUDAH"));
        QCOMPARE(m.value("tmpt_baptis").toString(), QString("ORNA Marvosta KELPAS"));
        // The stored date is the service date set above, not the day of saving.
        QCOMPARE(m.value("tgl_baptis").toDate(), held);

        // Deleting the registration keeps the marks.
        msgs->clear();
        // Activating the search window again refreshes Q3; Button2 asks for confirmation and then
        // deletes the current row.
        s->FormActivate();
        DM->Q3->first();
        s->Button2->click();
        QCOMPARE(msgs->last(), QString("Apakah anda yakin record ini mau dihapus?"));
        QCOMPARE(db->count("daftar_baptis"), 0);
        QCOMPARE(memberRow(*db, "NJ-10000.10002").value("baptis").toString(), QString("SUDAH"));
        s->hide();
    }

    // "Sudah" and "Batal" lock the row; without either it loads again.
    void validationLocksTheRow_data() {
        QTest::addColumn<int>("radio"); // 0 none, 3 "Sudah", 4 "Batal"
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("none") << 0 << QVariant();
        QTest::newRow("Sudah") << 3 << QVariant("Sudah");
        QTest::newRow("Batal") << 4 << QVariant("Batal");
    }
    void validationLocksTheRow() {
        QFETCH(int, radio);
        QFETCH(QVariant, stored);
        w->RadioButton2->setChecked(true);
        w->Edit2->setText("MARKUS");
        if (radio == 3)
            w->RadioButton3->setChecked(true);
        if (radio == 4)
            w->RadioButton4->setChecked(true);
        const QString no = save();
        const QVariant validasi = registration(*db, no).value("validasi");
        // Both the NULL-ness and the text are compared, so an empty string stored for "none" would
        // fail.
        QCOMPARE(validasi.isNull(), stored.isNull());
        QCOMPARE(validasi.toString(), stored.toString());
        // The window is emptied first, so the number box shows the saved number only if the
        // double-click loads the row.
        w->FormActivate();

        msgs->clear();
        auto* s = search();
        s->DBGrid1->selectRecord(0);
        doubleClickRow(s->DBGrid1, 0);
        if (radio == 0) {
            QVERIFY(msgs->messages.isEmpty());
            QCOMPARE(w->numberBox()->text(), no);
            // The status switch ran before the boxes were filled.
            QVERIFY(w->RadioButton2->isChecked());
            QCOMPARE(w->Edit2->text(), QString("MARKUS"));
            QVERIFY(!w->Edit2->isReadOnly());
        } else {
            // A validated row is refused with this message; the window stays at "[Auto]" and the
            // search window stays open.
            QCOMPARE(msgs->last(),
                     QString("Maaf...Sakramen Baptisan untuk record ini telah dibatalkan atau sudah "
                             "dilaksanakan,tidak dapat dirubah"));
            QCOMPARE(w->numberBox()->text(), QString("[Auto]"));
            QVERIFY(s->isVisible());
        }
        s->hide();
    }

    void nameSearchFindsTheTextAnywhere() {
        // The rows get counters 10000 to 10002 on one day; "ana" matches ANAK at the start and
        // SUSANA inside the name, regardless of case, and not BUDI.
        const QStringList names = {"SUSANA", "ANAK", "BUDI"};
        for (int i = 0; i < names.size(); ++i)
            db->exec(
                "INSERT INTO daftar_baptis(no_reg,nama_baptis,internal_eksternal) VALUES (?,?,'Internal')",
                {QString("1000%1/01012026/BPT").arg(i), names[i]});
        auto* s = search();
        s->RadioButton1->click();
        QCOMPARE(s->StatusBar1->panelText(0), QString("Pencarian Berdasarkan : \"Nama Baptis\""));
        s->Edit1->setText("ana");
        s->Button1->click();
        QCOMPARE(listedValues(DM->Q3, "nama_baptis"), (QStringList{"ANAK", "SUSANA"}));
        s->hide();
    }

    // The list comes by the registration's day, then by its counter, both read from the number:
    // not in the number's text order, which starts with the counter and puts a later day first.
    void searchListsByDayThenCounter() {
        // Three numbers share 29-12-2024 with counters 09999, 10003 and 10010; the 2025 and 2026
        // rows have counters smaller than some of those.
        const QStringList numbers{"10003/29122024/BPT", "10000/01032026/BPT", "10001/30032025/BPT",
                                  "10010/29122024/BPT", "09999/29122024/BPT"};
        for (const QString& no : numbers)
            db->exec("INSERT INTO daftar_baptis(no_reg,nama_baptis,internal_eksternal) VALUES "
                     "(?,'ANAK','Internal')",
                     {no});
        // The day comes first: the three 2024 rows by counter, then 30-03-2025, then 01-03-2026.
        // In text order 09999/29122024 would still lead, but 10000/01032026 would follow it.
        const QStringList expected{"09999/29122024/BPT", "10003/29122024/BPT", "10010/29122024/BPT",
                                   "10001/30032025/BPT", "10000/01032026/BPT"};
        const auto listed = [] {
            QStringList out;
            for (int r = 0; r < DM->Q3->recordCount(); ++r)
                out << DM->Q3->value(r, "no_reg").toString();
            return out;
        };
        auto* s = search();
        // The order holds both for the list the search window opens with and after a search by the
        // second criterion.
        QCOMPARE(listed(), expected);
        s->RadioButton2->click();
        s->Button1->click();
        QCOMPARE(listed(), expected);
        s->hide();
    }

    // The form prints the church's lines, the registration and the ticked documents; the other
    // church's lines only for an external registration.
    // An internal registration whose mother was not picked stores no birth date for her; the
    // picked father's date is his own. A second open registration of the child is refused.
    void unpickedParentHasNoBirthDate() {
        // Only the child and the father are picked, so the mother's box keeps "Internal".
        sacramentdata::pickFrom(w->SpeedButton1, "ANAK");
        sacramentdata::pickFrom(w->SpeedButton2, "BUDI");
        QCOMPARE(w->Edit16->text(), QString("Internal"));
        const QString no = save();
        const QSqlRecord r = registration(*db, no);
        QCOMPARE(r.value("tgl_lahir_ayah").toDate(), QDate(1980, 1, 2));
        // If the check fails, the stored value is printed to show which date was written for the
        // mother.
        QVERIFY2(r.value("tgl_lahir_ibu").isNull(), qPrintable(r.value("tgl_lahir_ibu").toString()));
        QCOMPARE(r.value("tgl_lahir_baptis").toDate(), QDate(2008, 4, 9));

        w->FormActivate();
        // The same child is picked again for a new registration while the first one has no
        // validation.
        sacramentdata::pickFrom(w->SpeedButton1, "ANAK");
        msgs->clear();
        save();
        // Exactly one message, the refusal, which names the open registration's number; no row is
        // added.
        QCOMPARE(msgs->messages.size(), 1);
        QVERIFY2(msgs->last().startsWith("Maaf...Warga Jemaat tersebut sudah terdaftar di Pendaftaran Baptis "
                                         "No.Registrasi : " +
                                         no),
                 qPrintable(msgs->last()));
        QCOMPARE(db->count("daftar_baptis"), 1);
    }

    void printsTheForm() {
        // The church table is left with one row, so its name is the one printed.
        db->exec("DELETE FROM gereja");
        db->exec("INSERT INTO gereja VALUES ('GEREJA ORNA KALINDRA','JL. PANTAI 1')");
        w->RadioButton2->setChecked(true);
        w->Edit2->setText("MARKUS");
        w->Edit6->setText("SRT-9");
        w->CheckBox2->setChecked(true);
        const QString no = save();
        auto* s = search();
        DM->Q3->first();
        // PrintedPages keeps what is printed while it exists, so it is created just before Button5
        // prints the current Q3 row.
        sacramentdata::PrintedPages printed;
        s->Button5->click();
        QCOMPARE(printed.documents.size(), 1);
        QCOMPARE(printed.documents.first().pageCount(), 1);
        const QStringList texts = printed.texts();
        for (const QString& t :
             {QString("GEREJA ORNA KALINDRA"), QString("FORM PERMOHONAN PELAYANAN BAPTISAN"), no,
              QString("[Eksternal] MARKUS"), QString("[Eksternal]"), QString("SRT-9"),
              QString("No.Surat Gereja")})
            QVERIFY2(texts.contains(t), qPrintable(t));
        // One "*" appears, matching the single ticked box, CheckBox2.
        QCOMPARE(texts.count("*"), 1);
        s->hide();
    }
};

QTEST_MAIN(TestBaptism)
#include "tst_baptism.moc"
