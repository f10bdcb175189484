/*
 * Tests the Sunday service entry window TFIbadahMinggu, its search window TFCariIbadahMinggu, the
 * PIN dialog TFValidasiIbadah and the Sunday printout against one database seeded once. Officers
 * are added through the window's duty panel into a working table, ibadah_minggu_detail_temp, on
 * DM's connection. Only a click on Simpan writes the service to ibadah_minggu and the list to
 * ibadah_minggu_detail. Validation needs P5 first and then P1, each confirmed with an elder's PIN.
 * Dialogs are answered through worshipdata::User fields or through TalwenWindow::setModalHook. The
 * lockout and lost-connection tests swap or kill DM's connection to act as a second workstation.
 */
#include "data/dberror.h"
#include "data/dm.h"
#include "data/keys.h"
#include "data/values.h"
#include "print/preview.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/boxes.h"
#include "ui/dbgrid.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/statuspanels.h"
#include "ui/widgets.h"
#include "ui/workinglist.h"
#include "worship/ibadahminggu.h"
#include "worship/validasiibadah.h"
#include "worship/worshipprint.h"
#include "worshipdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;
using worshipdata::elders;

namespace {

// Same window object on every call, so each test calls FormActivate or loads a record before
// relying on its boxes.
TFIbadahMinggu* window() {
    return single<TFIbadahMinggu>();
}

// SpeedButton5 adds the elder term to the working list under the chosen position, or replaces the
// elder if that position is already listed; its message goes to any active MsgRecorder.
void addOfficer(const QString& position, const QString& nimp) {
    TFIbadahMinggu* w = window();
    QVERIFY(chooseItem(w->duty->ComboBox3, position));
    w->duty->Edit18->setText(nimp);
    w->duty->SpeedButton5->click();
}

// A filled-in Sunday service with one officer, ready for "Simpan".
void fillService(const QDate& held = QDate(2019, 3, 31)) {
    TFIbadahMinggu* w = window();
    w->FormActivate();
    w->DateTimePicker1->setDate(held);
    w->Edit2->setText("Yohanes 3:16");
    w->Edit3->setText("Kasih Allah");
    w->Edit4->setText("PDT. MARKUS");
    w->Edit10->setText("150000");
    addOfficer("P1", elders()[0].nimp);
}

QString today() {
    return Keys::ddmmyyyy(QDate::currentDate());
}

// A stored Sunday record, as an earlier save or another workstation left it.
void storeRecord(const TestDatabase& db, const QString& key, const QString& v1, const QString& v2,
                 const QString& kind = "Pendeta") {
    // The five regular bags hold 1000 to 5000, the "other" bag 700000, and attendance is 120.
    // nip_pf is "Eksternal" for the external kind and NIP-001 for every other kind. v1 goes to
    // validasi_1 (the P1 validator) and v2 to validasi_2 (the P5 validator).
    db.exec("INSERT INTO ibadah_minggu(kode,tgl,jam,tempat,pf,nip_pf,nama_pf,nama_gereja,kantong_rutin,"
            "kantong_pembangunan,persepuluhan,syukur,sbu,kantong_lainlain,jml_jemaat,validasi_1,validasi_2,"
            "keterangan) VALUES (?,?,?,?,?,?,?,?,1000,2000,3000,4000,5000,700000,120,?,?,'Baik')",
            {key, QDate(2019, 3, 31), "08:00", "SLM", kind, kind == "Eksternal" ? "Eksternal" : "NIP-001",
             "PDT. MARKUS", "GOKR JEMAAT SORAN", v1, v2});
}

QStringList storedOfficers(const TestDatabase& db, const QString& key) {
    QStringList rows;
    // Rows come in id order, i.e. the order the save inserted them. Each row reads "position nimp
    // sequence".
    DM->Q9->setSql({"select petugas,nimp,urut from ibadah_minggu_detail where kode=:ko order by id"});
    DM->Q9->setText("ko", key);
    DM->Q9->open();
    for (int r = 0; r < DM->Q9->recordCount(); ++r)
        rows << DM->Q9->value(r, 0).toString() + " " + DM->Q9->value(r, 1).toString() + " " +
                    DM->Q9->value(r, 2).toString();
    Q_UNUSED(db)
    return rows;
}

// Lists the working list's positions in the order DM->QTemp currently holds them, which is the
// order the grid shows.
QStringList gridPositions() {
    QStringList shown;
    for (int r = 0; r < DM->QTemp->recordCount(); ++r)
        shown << DM->QTemp->value(r, "petugas").toString();
    return shown;
}

void openFromSearch(const QString& key) {
    worshipdata::openFromSearch(single<TFCariIbadahMinggu>(), key);
}

} // namespace

class TestSunday : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;

private slots:
    void initTestCase() {
        Session::instance()->setUserName("sekretariat");
        db = std::make_unique<TestDatabase>();
        // Seeded once only; init removes worship rows, PIN failures and counters but keeps elders
        // and members.
        worshipdata::seed(*db);
        QVERIFY(Windows::has("TFIbadahMinggu"));
    }

    // The windows live for the whole run and keep their grids on the first data module, so the
    // program keeps one database and empties the worship tables before each test.
    void init() {
        db->exec("DELETE FROM ibadah_minggu");
        db->exec("DELETE FROM ibadah_minggu_detail");
        db->exec("DELETE FROM majelis_pin_gagal");
        // Clearing key_counter makes each test's first key depend only on what is stored in
        // ibadah_minggu.
        db->exec("DELETE FROM key_counter");
    }
    void cleanupTestCase() { db.reset(); }

    void keysCountOnFromTheHighestStoredCounter_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("expected");
        // With nothing stored the counter starts at 10000. After IM-03032019-10041, from another
        // day, it goes on at 10042 instead of restarting.
        QTest::newRow("first record ever") << QString() << QStringList{"10000", "10001"};
        QTest::newRow("after a record of another day")
            << "IM-03032019-10041" << QStringList{"10042", "10043"};
    }
    void keysCountOnFromTheHighestStoredCounter() {
        QFETCH(QString, stored);
        QFETCH(QStringList, expected);
        if (!stored.isEmpty())
            storeRecord(*db, stored, {}, {});
        MsgRecorder msgs;
        for (const QString& counter : expected) {
            fillService();
            window()->BtnSimpan->click();
            QCOMPARE(msgs.last(), QString("Data Ibadah Minggu berhasil di-input"));
            // The key carries the day of saving, not the day the service was held.
            const QString key = "IM-" + today() + "-" + counter;
            // The reset window still names the record it saved.
            QCOMPARE(window()->StatusBar1->panelText(0), "Data tersimpan : " + key);
            QCOMPARE(db->scalar("SELECT tgl FROM ibadah_minggu WHERE kode='" + key + "'").toDate(),
                     QDate(2019, 3, 31));
            // Each saved record has its single officer with sequence 1.
            QCOMPARE(storedOfficers(*db, key), QStringList{"P1 MJ-10000-1 1"});
        }
        // After the last save the window is back on an unsaved key with amounts reset to "0".
        QCOMPARE(window()->key(), WorshipEntryWindow::autoKey());
        QCOMPARE(window()->Edit10->text(), QString("0"));
    }

    void officerListKeepsOnePositionEach() {
        MsgRecorder msgs;
        window()->FormActivate();
        addOfficer("P1", elders()[0].nimp);
        addOfficer("P2", elders()[1].nimp);
        addOfficer("P3", elders()[2].nimp);
        QCOMPARE(msgs.last(), QString("Majelis di Petugas: P3 sudah di-input"));
        // Another workstation editing its own Sunday record sees none of these officers.
        QCOMPARE(db->connectAnother()->scalar("SELECT COUNT(*) FROM ibadah_minggu_detail_temp").toInt(), 0);
        // Officers get sequence numbers in the order they are added: P3, added third, has 3.
        QCOMPARE(DM->scalar("SELECT urut FROM ibadah_minggu_detail_temp WHERE petugas='P3'").toInt(), 3);

        // Row 1 of the grid, counted from 0, is P2; the queued "yes" answers the delete question.
        DM->QTemp->setRecNo(1);
        msgs.answers << true;
        window()->duty->deleteClick();
        QCOMPARE(msgs.last(), QString("Apakah anda yakin mau menghapus petugas P2 ?"));
        addOfficer("P4", elders()[3].nimp);
        // With P1 (1) and P3 (3) left, the newly added P4 gets sequence 3.
        QCOMPARE(DM->scalar("SELECT urut FROM ibadah_minggu_detail_temp WHERE petugas='P4'").toInt(), 3);

        // A listed position gets its new elder and keeps its sequence number.
        addOfficer("P1", elders()[3].nimp);
        QCOMPARE(msgs.last(), QString("Majelis di Petugas: P1 sudah di-ubah"));
        QCOMPARE(DM->scalar("SELECT CONCAT(nimp,' ',urut) FROM ibadah_minggu_detail_temp WHERE petugas='P1'")
                     .toString(),
                 QString("MJ-10003-1 1"));
        // The replaced P1 keeps its place in the grid. The position box keeps P1 while the number
        // box is cleared for the next entry.
        QCOMPARE(gridPositions(), (QStringList{"P1", "P3", "P4"}));
        QCOMPARE(window()->duty->ComboBox3->currentText(), QString("P1"));
        QVERIFY(window()->duty->Edit18->text().isEmpty());

        // "No" keeps the officer.
        msgs.answers << false;
        window()->duty->deleteClick();
        QCOMPARE(gridPositions().size(), 3);

        // An empty number is not looked up and gives the not-found message.
        window()->duty->Edit18->clear();
        window()->duty->SpeedButton5->click();
        QCOMPARE(msgs.last(), QString("NIMP tidak ditemukan"));
    }

    void saveStoresTheGridOrder() {
        MsgRecorder msgs;
        fillService();
        addOfficer("P2", elders()[2].nimp);
        addOfficer("P10", elders()[1].nimp);
        addOfficer("P3", elders()[3].nimp);
        // While adding, the grid keeps insertion order, so P10 stands between P2 and P3.
        QCOMPARE(gridPositions(), (QStringList{"P1", "P2", "P10", "P3"}));
        // After a delete the grid stands in the text order of the positions, and the save keeps it.
        DM->QTemp->setRecNo(3);
        window()->duty->deleteClick();
        QCOMPARE(gridPositions(), (QStringList{"P1", "P10", "P2"}));
        window()->BtnSimpan->click();
        // Officers are saved in grid order and each keeps the sequence it got when added: P1 1,
        // P10 3, P2 2.
        QCOMPARE(storedOfficers(*db, "IM-" + today() + "-10000"),
                 (QStringList{"P1 MJ-10000-1 1", "P10 MJ-10001-2 3", "P2 MJ-10002-1 2"}));
    }

    void emptyOfficerListIsRefused() {
        MsgRecorder msgs;
        window()->FormActivate();
        window()->BtnSimpan->click();
        // Saving with no officers gives this single message and writes nothing.
        QCOMPARE(msgs.texts(), QStringList{"Maaf...Petugas Pelayanan masih kosong"});
        QCOMPARE(db->count("ibadah_minggu"), 0);
    }

    void boxesThatAreNoNumberStopTheSave_data() {
        // Columns: the box's object name, the text typed into it, and the caption the error must
        // name in quotes.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("caption");
        QTest::newRow("letter pasted into an amount") << "Edit10"
                                                      << "15O000"
                                                      << "Rutin";
        QTest::newRow("Kantong Lainnya has no key filter") << "Edit22"
                                                           << "lima ribu"
                                                           << "Kantong Lainnya";
        QTest::newRow("empty attendance") << "Edit15"
                                          << ""
                                          << "Jumlah Jemaat Hadir";
        QTest::newRow("space inside an amount") << "Edit14"
                                                << "10 000"
                                                << "Sabda Bina Umat";
    }
    void boxesThatAreNoNumberStopTheSave() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, caption);
        MsgRecorder msgs;
        fillService();
        // Messages raised while filling the service are dropped, so only the save's own messages
        // are counted.
        msgs.clear();
        // The box is found by object name, so these names must match the window's child widgets.
        window()->findChild<QLineEdit*>(box)->setText(typed);
        window()->BtnSimpan->click();
        // Exactly one error is expected, and neither the service table nor the officer table gets
        // a row.
        QCOMPARE(msgs.messages.size(), 1);
        QCOMPARE(msgs.messages[0].first, Msg::Kind::Error);
        QVERIFY2(msgs.last().contains("\"" + caption + "\""), qPrintable(msgs.last()));
        QCOMPARE(db->count("ibadah_minggu"), 0);
        QCOMPARE(db->count("ibadah_minggu_detail"), 0);
        // The window keeps what the user typed.
        QCOMPARE(window()->findChild<QLineEdit*>(box)->text(), typed);
        // The failed save leaves the window's key, its boxes and its officer list as they were.
        QCOMPARE(window()->key(), WorshipEntryWindow::autoKey());
        QCOMPARE(gridPositions(), QStringList{"P1"});
    }

    void hourChoosesThePlace() {
        window()->FormActivate();
        // The hour sets the place: 08:00 gives SLM Selo Marind and 18:00 gives SRN Soran.
        chooseItem(window()->ComboBox4, "08:00");
        QCOMPARE(window()->ComboBox1->currentText(), QString("SLM Selo Marind"));
        chooseItem(window()->ComboBox4, "18:00");
        QCOMPARE(window()->ComboBox1->currentText(), QString("SRN Soran"));
    }

    void validationNeedsP5FirstAndTwoElders() {
        MsgRecorder msgs;
        worshipdata::User user;
        TFIbadahMinggu* w = window();
        w->FormActivate();
        // SpeedButton1 asks for the P1 validation, which is refused before any PIN dialog while P5
        // is still empty.
        w->validation->SpeedButton1->click();
        QCOMPARE(msgs.texts(), QStringList{"Maaf...Yang Validasi terlebih dahulu adalah P5"});
        QCOMPARE(user.elderLines.size(), 0);

        user.elder = "ADI";
        // The first answer is wrong and the second right. The dialog counts two tries, clears the
        // PIN box after the wrong one, and shows the wrong-PIN message.
        user.pins = {"99999", elders()[0].pin};
        w->validation->SpeedButton2->click();
        QCOMPARE(user.elderLines, QStringList{"Pnt. ADI  SALAMPESSY"});
        QCOMPARE(user.pinTries, 2);
        QVERIFY(user.pinBoxClearedAfterWrong);
        QVERIFY(msgs.contains("Maaf...PIN anda salah!"));
        // SpeedButton2 filled the P5 number box. Its check box is left partly checked, and the P1
        // box stays unchecked.
        QCOMPARE(w->validation->Edit17->text(), elders()[0].nimp);
        QCOMPARE(w->validation->CheckBox2->checkState(), Qt::PartiallyChecked);
        QCOMPARE(w->validation->CheckBox1->checkState(), Qt::Unchecked);

        // The same elder cannot confirm twice; the PIN is not even asked.
        msgs.clear();
        user.pins = {elders()[0].pin};
        // Choosing ADI again for P1 is refused with the same-elder message, and no new dialog line
        // is recorded.
        w->validation->SpeedButton1->click();
        QCOMPARE(msgs.texts(), QStringList{ValidationPair::sameElderMessage()});
        QVERIFY(w->validation->Edit16->text().isEmpty());
        QCOMPARE(user.elderLines.size(), 1);

        user.elder = "BETA";
        user.pins = {elders()[1].pin};
        w->validation->SpeedButton1->click();
        QCOMPARE(w->validation->Edit16->text(), elders()[1].nimp);

        // An officer is added only because a save with no officers is refused.
        addOfficer("P1", elders()[0].nimp);
        w->BtnSimpan->click();
        // P1 (BETA) goes to validasi_1 and P5 (ADI) to validasi_2.
        QCOMPARE(db->scalar("SELECT CONCAT(validasi_1,'/',validasi_2) FROM ibadah_minggu").toString(),
                 QString("MJ-10001-2/MJ-10000-1"));
    }

    // One member holding two terms (elder, later deacon) still counts as one person: with P5 given
    // through one term, P1 through the other is refused before the PIN is asked.
    void oneMemberCannotValidateThroughTwoTerms() {
        // Removes any row with this number first, so the new term can be inserted.
        db->exec("DELETE FROM majelis WHERE nimp='MJ-10009-2'");
        // A deacon term for the same member (nij) as the first seeded elder, with its own PIN
        // 99998.
        officerdata::term(*db, {"MJ-10009-2", elders()[0].nij, "Dkn", "Aktif", "2012-2017"});
        ElderPin::set("MJ-10009-2", "99998");
        TFIbadahMinggu* w = window();
        w->FormActivate();
        // P5 is filled directly with the member's elder term, without a PIN dialog.
        w->validation->Edit17->setText(elders()[0].nimp);
        MsgRecorder msgs;
        int pinDialogs = 0;
        QStringList offered;
        // Answers the modal windows. The officer picker searches "ADI" and selects the deacon term
        // by its place among the offered numbers. A PIN dialog, if one opens, is counted and given
        // the deacon's PIN. Any other window returns 0.
        TalwenWindow::setModalHook([&](TalwenWindow* m) {
            if (auto* picker = qobject_cast<OfficerPickerWindow*>(m)) {
                typeAndSearch(picker, "ADI");
                offered = listedValues(DM->Q4, "nimp");
                picker->DBGrid1->selectRecord(int(offered.indexOf("MJ-10009-2")));
                picker->Button1Click();
                return picker->result();
            }
            if (auto* dialog = qobject_cast<TFValidasiIbadah*>(m)) {
                ++pinDialogs;
                dialog->Edit1->setText("99998");
                dialog->Button1Click();
                return dialog->result();
            }
            return 0;
        });
        w->validation->SpeedButton1->click();
        TalwenWindow::setModalHook({});
        // The extra term is removed so later tests see only the seeded terms.
        db->exec("DELETE FROM majelis WHERE nimp='MJ-10009-2'");
        QVERIFY(offered.contains("MJ-10009-2"));
        QCOMPARE(msgs.texts(), QStringList{ValidationPair::sameElderMessage()});
        // The refusal comes from the shared member, not from the term number, and before any PIN
        // dialog opens.
        QCOMPARE(pinDialogs, 0);
        QVERIFY(w->validation->Edit16->text().isEmpty());
    }

    void fiveWrongPinsLockTheTermOnEveryWorkstation() {
        MsgRecorder msgs;
        const QString nimp = elders()[2].nimp;
        const QString line = "Pnt. CORNELIS  TUHUMURY";
        {
            worshipdata::User user;
            user.pins = {"1", "2", "3", "4", "5"};
            // Five wrong answers fail the confirmation and show the lock message for
            // PinLockout::LockMinutes.
            QVERIFY(!TFValidasiIbadah::confirm(nimp, line));
            QCOMPARE(msgs.last(), PinLockout::lockedMessage(PinLockout::LockMinutes));
        }
        // Another workstation, with its own connection: the right PIN is refused while the lock lasts.
        std::unique_ptr<TDM> other = db->connectAnother();
        TDM* mine = DM;
        DM = other.get();
        {
            worshipdata::User user;
            user.pins = {elders()[2].pin};
            QVERIFY(!TFValidasiIbadah::confirm(nimp, line));
            QVERIFY(msgs.last().startsWith("Maaf...PIN majelis ini sudah 5 kali salah"));
            // Other elders are not locked.
            user.pins = {elders()[3].pin};
            QVERIFY(TFValidasiIbadah::confirm(elders()[3].nimp, "Pnt. DANIEL  PATTY"));
        }
        DM = mine;
        // Moves the lock's end one second into the past, so the right PIN is taken again without
        // waiting.
        db->exec("UPDATE majelis_pin_gagal SET terkunci_sampai = NOW() - INTERVAL 1 SECOND");
        {
            worshipdata::User user;
            user.pins = {elders()[2].pin};
            QVERIFY(TFValidasiIbadah::confirm(nimp, line));
        }
        // A right PIN starts the count again.
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM majelis_pin_gagal WHERE nimp='" + nimp + "'").toInt(), 0);
    }

    void searchOpensValidatedRecordsOnlyWithTheP1Pin() {
        storeRecord(*db, "IM-01042019-10000", elders()[0].nimp, elders()[1].nimp);
        // No P1 validator and an external preacher: this record counts as validated by P5 only.
        storeRecord(*db, "IM-01042019-10001", {}, elders()[1].nimp, "Eksternal");
        MsgRecorder msgs;
        worshipdata::User user;
        window()->FormActivate();

        // Validated by P5 only: opens without a PIN, with the kind's rules applied.
        openFromSearch("IM-01042019-10001");
        QCOMPARE(user.elderLines.size(), 0);
        QCOMPARE(window()->key(), QString("IM-01042019-10001"));
        QCOMPARE(window()->ComboBox2->currentText(), QString("Eksternal"));
        // For the external kind the preacher name stays editable and the preacher picker is
        // disabled.
        QVERIFY(!window()->Edit4->isReadOnly());
        QVERIFY(!window()->SpeedButton4->isEnabled());
        QCOMPARE(window()->ComboBox1->currentText(), QString("SLM Selo Marind"));
        // The "other" bag is loaded too, not only the five regular bags.
        QCOMPARE(window()->Edit22->text(), QString("700000"));

        // Validated by P1: the P1 validator's PIN; the P5 validator's does not open it.
        window()->FormActivate();
        // The P5 validator's PIN is answered, but the dialog asks for ADI, the P1 validator, so
        // the load is refused.
        user.pins = {elders()[1].pin};
        openFromSearch("IM-01042019-10000");
        QCOMPARE(user.elderLines, QStringList{"Pnt. ADI  SALAMPESSY"});
        QCOMPARE(window()->key(), WorshipEntryWindow::autoKey());
        user.pins = {elders()[0].pin};
        openFromSearch("IM-01042019-10000");
        QCOMPARE(window()->key(), QString("IM-01042019-10000"));
        QCOMPARE(window()->validation->Edit16->text(), elders()[0].nimp);
        // With a pastor preacher the stored NIP is shown and the preacher name becomes read-only.
        QCOMPARE(window()->Edit21->text(), QString("NIP-001"));
        QVERIFY(window()->Edit4->isReadOnly());
    }

    void savingAnExistingRecordReplacesItsOfficers() {
        storeRecord(*db, "IM-01042019-10000", {}, {});
        // P3's term MJ-09999-1 has no row in majelis.
        db->exec("INSERT INTO ibadah_minggu_detail(kode,nimp,petugas,urut) VALUES "
                 "('IM-01042019-10000','MJ-10000-1','P1',1),('IM-01042019-10000','MJ-10001-2','P2',2),"
                 "('IM-01042019-10000','MJ-09999-1','P3',3)");
        MsgRecorder msgs;
        openFromSearch("IM-01042019-10000");
        // The officer whose elder term was deleted stays on the list, marked.
        QCOMPARE(gridPositions(), (QStringList{"P1", "P2", "P3"}));
        // Row 2 of the working list is P3; its name column holds the term number followed by the
        // missing-term note.
        QCOMPARE(DM->QTemp->value(2, "nama_gabung").toString(),
                 "MJ-09999-1" + OfficerDuty::missingTermNote());
        // Deletes P2. The P4 added next gets sequence 3, as in the officer-list test.
        DM->QTemp->setRecNo(1);
        window()->duty->deleteClick();
        addOfficer("P4", elders()[3].nimp);
        window()->Edit3->setText("Tema baru");
        window()->BtnSimpan->click();
        QCOMPARE(msgs.last(), QString("Data Ibadah Minggu berhasil di-ubah"));
        QCOMPARE(db->count("ibadah_minggu"), 1);
        // The stored list is replaced by the working list: P2 is gone, P3 is kept although its
        // term is missing, and P4 is added.
        QCOMPARE(storedOfficers(*db, "IM-01042019-10000"),
                 (QStringList{"P1 MJ-10000-1 1", "P3 MJ-09999-1 3", "P4 MJ-10003-1 3"}));
        QCOMPARE(db->scalar("SELECT tema_kotbah FROM ibadah_minggu").toString(), QString("Tema baru"));
        // The other bag keeps 700000 through the load and save, though nothing was typed into it.
        QCOMPARE(db->scalar("SELECT kantong_lainlain FROM ibadah_minggu").toDouble(), 700000.0);
    }

    void aListLostWithTheConnectionIsNotSaved() {
        storeRecord(*db, "IM-01042019-10000", {}, {});
        db->exec("INSERT INTO ibadah_minggu_detail(kode,nimp,petugas,urut) VALUES "
                 "('IM-01042019-10000','MJ-10000-1','P1',1),('IM-01042019-10000','MJ-10001-2','P2',2)");
        MsgRecorder msgs;
        openFromSearch("IM-01042019-10000");
        addOfficer("P3", elders()[2].nimp);
        // Killing DM's own connection from another one drops the working list with it. The next
        // query on DM then throws DbError.
        const int id = DM->scalar("SELECT CONNECTION_ID()").toInt();
        db->connectAnother()->execDirect(QString("KILL %1").arg(id));
        QVERIFY_THROWS_EXCEPTION(DbError, DM->scalar("SELECT 1"));

        window()->BtnSimpan->click();
        // The save is refused with the lost-list message, and the stored officers keep their two
        // earlier rows.
        QCOMPARE(msgs.last(), WorkingListGuard::lostMessage());
        QCOMPARE(storedOfficers(*db, "IM-01042019-10000"),
                 (QStringList{"P1 MJ-10000-1 1", "P2 MJ-10001-2 2"}));
        // The list was read again from the stored record; the user may add the officer again and save.
        QCOMPARE(gridPositions(), (QStringList{"P1", "P2"}));
        addOfficer("P3", elders()[2].nimp);
        window()->BtnSimpan->click();
        QCOMPARE(msgs.last(), QString("Data Ibadah Minggu berhasil di-ubah"));
        QCOMPARE(storedOfficers(*db, "IM-01042019-10000").size(), 3);
    }

    void printoutShowsTheFormStateAndTheFiveBags_data() {
        QTest::addColumn<QString>("p1");
        QTest::addColumn<QString>("p5");
        QTest::addColumn<QString>("state");
        // Columns: P1 validator, P5 validator, and the form-state text expected on the printout.
        QTest::newRow("draft") << QString() << QString() << "Form : DRAFT Ibadah";
        // Validation by P5 alone still prints as a draft; only a record with a P1 validator prints
        // as final.
        QTest::newRow("validated by P5") << QString() << "MJ-10001-2"
                                         << "Form : DRAFT Ibadah";
        QTest::newRow("final") << "MJ-10000-1"
                               << "MJ-10001-2"
                               << "Form : REALISASI Ibadah";
    }
    void printoutShowsTheFormStateAndTheFiveBags() {
        QFETCH(QString, p1);
        QFETCH(QString, p5);
        QFETCH(QString, state);
        storeRecord(*db, "IM-01042019-10000", p1, p5);
        db->exec("INSERT INTO ibadah_minggu_detail(kode,nimp,petugas,urut) VALUES "
                 "('IM-01042019-10000','MJ-10002-1','P2',1),('IM-01042019-10000','MJ-10000-1','P10',2)");
        QList<print::Document> shown;
        print::Preview::setHook([&](const print::Document& d) { shown << d; });
        TFCariIbadahMinggu* s = single<TFCariIbadahMinggu>();
        s->FormActivate();
        s->Button5->click();
        print::Preview::setHook({});
        QCOMPARE(shown.size(), 1);
        const print::Document& doc = shown[0];
        QCOMPARE(doc.textOf("formState"), state);
        const QStringList texts = doc.texts();
        QVERIFY(texts.contains("IBADAH HARI MINGGU"));
        // The five regular bags add up to 1000 + 2000 + 3000 + 4000 + 5000 = 15000. The "other"
        // bag's 700000 and its caption are not printed.
        QVERIFY(texts.contains(formatMoney(15000)));
        QVERIFY(!texts.contains(formatMoney(700000)));
        QVERIFY(!texts.join('|').contains("Lainnya"));
        // Each detail line has the term number, position, elder name and title. P2 comes before
        // P10 here, matching both the stored order and the sequence numbers.
        QCOMPARE(doc.bandLines("detail"),
                 (QList<QStringList>{{"MJ-10002-1", "P2", "CORNELIS  TUHUMURY", "Pnt"},
                                     {"MJ-10000-1", "P10", "ADI  SALAMPESSY", "Pnt"}}));
        QCOMPARE(doc.textOf("validatorP1"), p1.isEmpty() ? QString() : QString("ADI  SALAMPESSY"));
        QCOMPARE(doc.textOf("validatorP5"), p5.isEmpty() ? QString() : QString("BETA  RUMAHORBO"));
        // The preacher's church is printed in square brackets.
        QCOMPARE(doc.textOf("churchOfPreacher"), QString("[GOKR JEMAAT SORAN]"));
    }

    // An officer kept on the record after their elder term was deleted is still printed, with the
    // number and the note the window shows.
    void printoutKeepsAnOfficerWhoseTermIsGone() {
        storeRecord(*db, "IM-01042019-10000", {}, {});
        // MJ-19999-1 has no majelis row, so P3's name cannot be looked up.
        db->exec("INSERT INTO ibadah_minggu_detail(kode,nimp,petugas,urut) VALUES "
                 "('IM-01042019-10000','MJ-10002-1','P2',1),('IM-01042019-10000','MJ-19999-1','P3',2)");
        QList<print::Document> shown;
        print::Preview::setHook([&](const print::Document& d) { shown << d; });
        TFCariIbadahMinggu* s = single<TFCariIbadahMinggu>();
        s->FormActivate();
        s->Button5->click();
        print::Preview::setHook({});
        QCOMPARE(shown.size(), 1);
        const QList<QStringList> lines = shown[0].bandLines("detail");
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], (QStringList{"MJ-10002-1", "P2", "CORNELIS  TUHUMURY", "Pnt"}));
        QVERIFY2(lines[1].contains("MJ-19999-1") && lines[1].contains("P3") &&
                     lines[1].contains("(data majelis tidak ditemukan)"),
                 qPrintable(lines[1].join('|')));
    }
};

QTEST_MAIN(TestSunday)
#include "tst_sunday.moc"
