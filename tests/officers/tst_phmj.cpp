/*
 * Tests the board window that seats an elder's term, a `majelis` row, in a board position,
 * together with its elder picker and its search window. One window, `w`, is created in
 * `initTestCase` and shown again by `init` after `phmj`, `majelis` and `detail_kk` are emptied and
 * two members and three terms are seeded. `pickTerm` drives the picker through `SpeedButton5`,
 * `takeBack` reloads a stored seat from the search grid, and `seat` reads a `phmj` row by term
 * number. The tests cover these rules: a save needs a picked term; an active seat is updated in
 * place; a position holds one active seat per period; an ended seat is frozen; a deletion targets
 * a seat by both its term and its period.
 */
#include "data/dm.h"
#include "officerdata.h"
#include "officers/cariphmj.h"
#include "officers/officerpicker.h"
#include "officers/phmj.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/photobox.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;
using officerdata::Term;

namespace {

// The elder picker as the user drives it from the board window: typed text, then "Pilih".
// Returns the names the picker listed; stayedOpen tells whether "Pilih" was refused.
QStringList pickTerm(TFPhmj* w, const QString& typed, bool* stayedOpen = nullptr) {
    QStringList listed;
    driveModal<OfficerPickerWindow>(
        [&] {
            // `SpeedButton5` on the board window opens the picker; the second lambda then acts
            // inside it.
            w->SpeedButton5->click();
            return true;
        },
        [&](OfficerPickerWindow* picker) {
            typeAndSearch(picker, typed);
            // `DM->Q4` holds the picker's search result; it is read before "Pilih" so the test
            // sees what the user was offered.
            listed = listedValues(DM->Q4, "nimp");
            picker->Button1->click();
            // Any result other than `Accepted` means "Pilih" refused and the picker stayed open.
            if (stayedOpen)
                *stayedOpen = picker->result() != QDialog::Accepted;
        });
    // Puts back the hook that returns 0 at once, so later `showModal` calls do not block.
    TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
    return listed;
}

// Opens the search window, optionally filtered, and takes (or leaves) the row of a term.
TFCariPHMJ* search() {
    auto* s = single<TFCariPHMJ>();
    s->showModal();
    return s;
}

void takeBack(const QString& nimp) {
    TFCariPHMJ* s = search();
    // Scans the unfiltered list for the term number; the test fails if no listed row has it.
    for (int row = 0; row < DM->Q3->recordCount(); ++row) {
        if (DM->Q3->value(row, "nimp").toString() == nimp) {
            s->DBGrid1->selectRecord(row);
            s->DBGrid1DblClick();
            return;
        }
    }
    QFAIL("seat not listed");
}

// Returns an empty record when the term has no seat.
QSqlRecord seat(const TestDatabase& db, const QString& nimp) {
    return db.row("SELECT * FROM phmj WHERE nimp=?", {nimp});
}

} // namespace

class TestPhmj : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    QByteArray defaultPhoto = jpeg(Qt::gray);
    // Stored on ADI's second term only, so a picked term can be told apart from the member's own
    // photo.
    QByteArray termPhoto = jpeg(Qt::darkRed, 30, 36);
    // ADI's member photo; a seat that stores this photo shows it instead of the term's photo.
    QByteArray memberPhoto = jpeg(Qt::darkGreen, 30, 36);
    // Kept across tests; each `init` shows it again, which brings it back to its opening state.
    TFPhmj* w = nullptr;

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        Session::instance()->setUserName("tester");
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        w = single<TFPhmj>();
    }
    void cleanupTestCase() {
        TalwenWindow::setModalHook({});
        db.reset();
    }
    void init() {
        for (const char* table : {"phmj", "majelis", "detail_kk"})
            db->exec(QStringLiteral("DELETE FROM ") + table);
        setDefaultPhoto(*db, defaultPhoto);
        officerdata::member(*db, {"NJ-10000.10000", "ADI  SALAMPESSY", "Pria", 3, "PKB", "Hidup",
                                  QDate(1960, 1, 1), memberPhoto});
        officerdata::member(*db, {"NJ-10001.10000", "BETA  RUMAHORBO", "Wanita", 7, "PKP"});
        // ADI served two terms; the first has ended.
        officerdata::term(*db, {"MJ-10000-1", "NJ-10000.10000", "Pnt", "Selesai", "2012-2017"});
        officerdata::term(*db, {"MJ-10002-1", "NJ-10000.10000", "Pnt", "Aktif", "2017-2022"});
        officerdata::term(*db, {"MJ-10001-2", "NJ-10001.10000", "Dkn", "Aktif", "2017-2022"});
        // BETA's term keeps no photo, which the picker test relies on.
        db->exec("UPDATE majelis SET foto=? WHERE nimp='MJ-10002-1'", {termPhoto});
        w->showModal();
    }

    void opensEmpty() {
        QVERIFY(w->Edit1->text().isEmpty());
        // Read-only, so a term number can only come from the picker.
        QVERIFY(w->Edit1->isReadOnly());
        // The period shows "[Auto]" until a save derives it from the years of the two dates.
        QCOMPARE(w->Edit6->text(), QString("[Auto]"));
        // Ten positions, from "Ketua I" first to "Bendahara I" last.
        QCOMPARE(w->ComboBox1->count(), 10);
        QCOMPARE(w->ComboBox1->currentText(), QString("Ketua I"));
        QCOMPARE(w->ComboBox1->itemText(9), QString("Bendahara I"));
        QCOMPARE(w->checkedStatus(), QString("Aktif"));
        QCOMPARE(w->dateBox("tgl_mulai")->date(), QDate::currentDate());
        QCOMPARE(w->Image1->jpeg(), defaultPhoto);
    }

    // The picker offers active terms only; the window starts afresh before the chosen term is
    // written, and shows the term's own photo.
    void pickingATermResetsTheSeat() {
        // Non-default values are set so that the reset on picking is visible afterwards.
        w->ComboBox1->setCurrentText("Sekretaris I");
        w->statusButton("Selesai")->setChecked(true);
        w->dateBox("tgl_mulai")->setDate(QDate(2001, 1, 1));
        w->Edit6->setText("2001-2001");
        // ADI's ended term MJ-10000-1 is not offered, so only his active term is listed.
        QCOMPARE(pickTerm(w, "SALAM"), QStringList{"MJ-10002-1"});
        QCOMPARE(w->Edit1->text(), QString("MJ-10002-1"));
        QCOMPARE(w->Edit2->text(), QString("ADI  SALAMPESSY"));
        // The stored rank "Pnt" is shown upper-cased.
        QCOMPARE(w->Edit3->text(), QString("PNT"));
        QCOMPARE(w->Edit4->text(), QString("2017-2022"));
        QCOMPARE(w->Edit5->text(), QString("Aktif"));
        QCOMPARE(w->Image1->jpeg(), termPhoto);
        QCOMPARE(w->ComboBox1->currentText(), QString("Ketua I"));
        QCOMPARE(w->checkedStatus(), QString("Aktif"));
        QCOMPARE(w->Edit6->text(), QString("[Auto]"));
        QCOMPARE(w->dateBox("tgl_mulai")->date(), QDate::currentDate());

        // A term without a photo of its own shows the default photo.
        pickTerm(w, "BETA");
        QCOMPARE(w->Edit1->text(), QString("MJ-10001-2"));
        // A term without a photo falls back to the default photo.
        QCOMPARE(w->Image1->jpeg(), defaultPhoto);

        // An empty list is refused and the picker stays open; the window keeps the term.
        MsgRecorder msgs;
        bool stayedOpen = false;
        // A name that matches no active term gives an empty list.
        QVERIFY(pickTerm(w, "TIDAK ADA", &stayedOpen).isEmpty());
        QVERIFY(stayedOpen);
        QCOMPARE(msgs.texts(), QStringList{"Maaf...Tidak ada data yang dicari"});
        // The refused pick leaves the earlier term in the window.
        QCOMPARE(w->Edit1->text(), QString("MJ-10001-2"));
    }

    void saveBeforePickingIsRefused() {
        MsgRecorder msgs;
        // Nothing has been picked since the window opened, so the save is refused with a single
        // error.
        w->SpeedButton1->click();
        QCOMPARE(msgs.messages.size(), 1);
        QCOMPARE(msgs.messages.first().first, Msg::Kind::Error);
        QCOMPARE(msgs.last(), QString("Maaf...Majelis belum dipilih! Silahkan pilih Majelis dengan tombol "
                                      "\"...\" terlebih dahulu"));
        QCOMPARE(db->count("phmj"), 0);
    }

    // A seat is inserted once and then updated under its term while active; its period follows
    // the dates of the last save.
    void activeSeatIsUpdated() {
        MsgRecorder msgs;
        pickTerm(w, "SALAM");
        // With dates 2019-06-01 and 2022-05-31, the stored period becomes "2019-2022".
        w->ComboBox1->setCurrentText("Sekretaris Umum");
        w->dateBox("tgl_mulai")->setDate(QDate(2019, 6, 1));
        w->dateBox("tgl_selesai")->setDate(QDate(2022, 5, 31));
        w->SpeedButton1->click();
        QCOMPARE(msgs.texts(), QStringList{"Data PHMJ berhasil di-input"});
        QCOMPARE(w->Edit1->text(), QString()); // reset for the next seat
        QSqlRecord row = seat(*db, "MJ-10002-1");
        QCOMPARE(row.value("jabatan").toString(), QString("Sekretaris Umum"));
        QCOMPARE(row.value("sts_aktif").toString(), QString("Aktif"));
        QCOMPARE(row.value("periode").toString(), QString("2019-2022"));
        QCOMPARE(row.value("tgl_mulai").toDate(), QDate(2019, 6, 1));
        // The seat stores the term's own photo.
        QCOMPARE(row.value("foto").toByteArray(), termPhoto);
        QCOMPARE(row.value("username").toString(), QString("tester"));

        // Picking the same active term again leads the next save to update its seat.
        pickTerm(w, "SALAM");
        w->ComboBox1->setCurrentText("Ketua II");
        w->dateBox("tgl_mulai")->setDate(QDate(2020, 1, 1));
        w->dateBox("tgl_selesai")->setDate(QDate(2025, 12, 31));
        msgs.clear();
        w->SpeedButton1->click();
        QCOMPARE(msgs.texts(), QStringList{"Data PHMJ berhasil di-ubah"});
        QCOMPARE(db->count("phmj"), 1);
        row = seat(*db, "MJ-10002-1");
        QCOMPARE(row.value("jabatan").toString(), QString("Ketua II"));
        // The period follows the new dates: 2020 and 2025 give "2020-2025".
        QCOMPARE(row.value("periode").toString(), QString("2020-2025"));
    }

    // One seat per position and period: an active seat of another member in the same position and
    // period refuses the save and names its holder; an ended seat or another period does not.
    void onePositionOneSeatPerPeriod_data() {
        QTest::addColumn<QString>("otherPosition");
        QTest::addColumn<QString>("otherStatus");
        QTest::addColumn<QString>("otherPeriod");
        QTest::addColumn<bool>("refused");
        QTest::newRow("Ketua I twice") << "Ketua I"
                                       << "Aktif"
                                       << "2019-2024" << true;
        QTest::newRow("other seat ended") << "Ketua I"
                                          << "Selesai"
                                          << "2019-2024" << false;
        QTest::newRow("other period") << "Ketua I"
                                      << "Aktif"
                                      << "2014-2019" << false;
        QTest::newRow("other position") << "Ketua II"
                                        << "Aktif"
                                        << "2019-2024" << false;
    }
    void onePositionOneSeatPerPeriod() {
        QFETCH(QString, otherPosition);
        QFETCH(QString, otherStatus);
        QFETCH(QString, otherPeriod);
        QFETCH(bool, refused);
        // BETA's seat, MJ-10001-2, with the position, status and period of the data row.
        db->exec("INSERT INTO phmj(nimp,jabatan,sts_aktif,tgl_mulai,tgl_selesai,periode,username) "
                 "VALUES ('MJ-10001-2',?,?,'2019-01-01','2024-12-31',?,'admin')",
                 {otherPosition, otherStatus, otherPeriod});
        pickTerm(w, "SALAM");
        w->ComboBox1->setCurrentText("Ketua I");
        w->dateBox("tgl_mulai")->setDate(QDate(2019, 6, 1));
        // These dates give "2019-2024", the same period as BETA's seat in the refused rows.
        w->dateBox("tgl_selesai")->setDate(QDate(2024, 5, 31));
        MsgRecorder msgs;
        w->SpeedButton1->click();
        if (refused) {
            // The message names the holder by term number and member name.
            QCOMPARE(msgs.texts(),
                     QStringList{
                         "Maaf...Jabatan Ketua I periode 2019-2024 sudah dipegang oleh MJ-10001-2 "
                         "(BETA  RUMAHORBO)! Satu jabatan PHMJ hanya untuk satu orang dalam satu periode"});
            QCOMPARE(msgs.messages.first().first, Msg::Kind::Error);
            QVERIFY(seat(*db, "MJ-10002-1").isEmpty());
            // A refused save keeps the picked term in the window.
            QCOMPARE(w->Edit1->text(), QString("MJ-10002-1")); // the typed seat stays
        } else {
            QCOMPARE(msgs.texts(), QStringList{"Data PHMJ berhasil di-input"});
            QCOMPARE(seat(*db, "MJ-10002-1").value("jabatan").toString(), QString("Ketua I"));
        }
        // A refused save leaves only BETA's seat; an accepted one adds ADI's.
        QCOMPARE(db->count("phmj"), refused ? 1 : 2);
    }

    // Once stored as "Selesai" a seat cannot be changed, not even back to "Aktif". Taken back, it
    // shows the term's period and status above and the seat's own below.
    void endedSeatIsFrozen() {
        // ADI's second term, already ended, with a stored photo differing from the term's.
        db->exec("INSERT INTO phmj(nimp,jabatan,sts_aktif,tgl_mulai,tgl_selesai,periode,foto,username) "
                 "VALUES ('MJ-10002-1','Bendahara Umum','Selesai','2018-01-01','2020-12-31','2018-2020',?,"
                 "'admin')",
                 {memberPhoto});
        takeBack("MJ-10002-1");
        QCOMPARE(w->Edit1->text(), QString("MJ-10002-1"));
        QCOMPARE(w->Edit2->text(), QString("ADI  SALAMPESSY"));
        // `Edit4` and `Edit5` show the term's period and status; `Edit6` and the radios show the
        // seat's.
        QCOMPARE(w->Edit4->text(), QString("2017-2022"));
        QCOMPARE(w->Edit5->text(), QString("Aktif"));
        QCOMPARE(w->Edit6->text(), QString("2018-2020"));
        QCOMPARE(w->checkedStatus(), QString("Selesai"));
        QCOMPARE(w->ComboBox1->currentText(), QString("Bendahara Umum"));
        QCOMPARE(w->dateBox("tgl_selesai")->date(), QDate(2020, 12, 31));
        // The seat's stored photo is shown, not the term's.
        QCOMPARE(w->Image1->jpeg(), memberPhoto);

        MsgRecorder msgs;
        w->statusButton("Aktif")->setChecked(true);
        w->ComboBox1->setCurrentText("Ketua I");
        // Even switched to "Aktif", the save is refused because the stored status is "Selesai".
        w->SpeedButton1->click();
        QCOMPARE(msgs.texts(),
                 QStringList{"Maaf...Statusnya sudah \"Selesai\" jadi data tidak boleh diubah"});
        QCOMPARE(msgs.messages.first().first, Msg::Kind::Error);
        const QSqlRecord row = seat(*db, "MJ-10002-1");
        QCOMPARE(row.value("sts_aktif").toString(), QString("Selesai"));
        QCOMPARE(row.value("jabatan").toString(), QString("Bendahara Umum"));
        QCOMPARE(w->Edit1->text(), QString("MJ-10002-1")); // the window keeps its contents
        QCOMPARE(w->Edit6->text(), QString("2018-2020"));
    }

    // The same elder seated in two periods (two terms): the list shows both, and deleting one seat
    // by its term and period leaves the other.
    void sameElderInTwoPeriods() {
        // MJ-99999-1 has no `majelis` row, and the unfiltered list below leaves it out.
        db->exec("INSERT INTO phmj(nimp,jabatan,sts_aktif,tgl_mulai,tgl_selesai,periode,username) VALUES "
                 "('MJ-10000-1','Ketua I','Selesai','2012-01-01','2017-12-31','2012-2017','admin'),"
                 "('MJ-10002-1','Ketua II','Aktif','2017-01-01','2022-12-31','2017-2022','admin'),"
                 "('MJ-10001-2','Bendahara I','Aktif','2017-01-01','2022-12-31','2017-2022','admin'),"
                 "('MJ-99999-1','Ketua V','Aktif','2017-01-01','2022-12-31','2017-2022','admin')");
        TFCariPHMJ* s = search();
        QCOMPARE(listedValues(DM->Q3, "nimp"), (QStringList{"MJ-10000-1", "MJ-10001-2", "MJ-10002-1"}));
        s->RadioButton1->click();
        // Lower-case "salam" still finds ADI, so the name filter ignores case.
        s->Edit1->setText("salam");
        s->Button1->click();
        // Both of ADI's seats are listed, told apart by their periods.
        QCOMPARE(listedValues(DM->Q3, "periode"), (QStringList{"2012-2017", "2017-2022"}));
        s->RadioButton2->click();
        s->ComboBox1->setCurrentText("Selesai");
        s->Button1->click();
        QCOMPARE(listedValues(DM->Q3, "nimp"), QStringList{"MJ-10000-1"});

        // A seat changed meanwhile on another workstation (another period) is not deleted from a
        // stale row.
        db->exec("UPDATE phmj SET periode='2012-2018' WHERE nimp='MJ-10000-1'");
        MsgRecorder msgs;
        s->DBGrid1->selectRecord(0);
        s->Button2->click();
        QCOMPARE(msgs.texts(), QStringList{"Apakah anda yakin record yang dipilih ini mau dihapus?"});
        QCOMPARE(db->count("phmj"), 4);

        // Of ADI's two seats, the one of his second term goes.
        s->RadioButton1->click();
        s->Edit1->setText("SALAM");
        s->Button1->click();
        // The order within the filtered list is not fixed, so the row holding MJ-10002-1 is looked
        // up.
        const int row = DM->Q3->value(0, "nimp").toString() == "MJ-10002-1" ? 0 : 1;
        s->DBGrid1->selectRecord(row);
        // Confirms that the grid's current row is the one the deletion will target.
        QCOMPARE(DM->Q3->field("nimp").asString(), QString("MJ-10002-1"));
        msgs.answers = {false};
        // The first confirmation is answered No and nothing changes; the second click removes the
        // seat.
        s->Button2->click();
        QCOMPARE(db->count("phmj"), 4);
        s->Button2->click();
        QCOMPARE(db->count("phmj"), 3);
        QVERIFY(seat(*db, "MJ-10002-1").isEmpty());
        QCOMPARE(seat(*db, "MJ-10000-1").value("jabatan").toString(), QString("Ketua I"));
        // After the deletion the list is reloaded without the name filter, which is why BETA's
        // seat shows again.
        QCOMPARE(listedValues(DM->Q3, "nimp"), (QStringList{"MJ-10000-1", "MJ-10001-2"})); // reloaded
    }
};

// Creates the application object and runs each private slot as a test.
QTEST_MAIN(TestPhmj)
#include "tst_phmj.moc"
