/*
 * Tests the sector-service entry window TFIbadahSektor and its search window TFCariIbadahSektor
 * against one test database kept for the whole run. init empties and reseeds it before each test.
 * A test may also write rows directly with storeRecord or storeSimple, then drives the window's
 * boxes and buttons and checks three things: the messages MsgRecorder caught, the stored
 * ibadah_sektor row, and what the widgets show afterwards. Picker and PIN dialogs are answered
 * through the fields a test sets on a housedata::User or worshipdata::User object (member, elder,
 * pins) before clicking, and what those dialogs listed is read back from the same object.
 * Printouts are caught with print::Preview::setHook instead of being shown.
 */
#include "data/dm.h"
#include "data/keys.h"
#include "data/values.h"
#include "housedata.h"
#include "print/preview.h"
#include "support/recorders.h"
#include "ui/boxes.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/widgets.h"
#include "worship/ibadahsektor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;
using worshipdata::elders;

namespace {

// Returns the window single<> gives for this type. Tests call it again and again and rely on
// getting the same object, so whatever one step leaves in the boxes stays there until FormActivate
// or a load replaces it.
TFIbadahSektor* window() {
    return single<TFIbadahSektor>();
}

// Key expected for the first record saved today: "IS-", the saving date as ddmmyyyy and the
// counter 10000. For example, a save on 2 May 2019 gives IS-02052019-10000, whatever date the
// service itself has.
QString firstKey() {
    return "IS-" + Keys::ddmmyyyy(QDate::currentDate()) + "-10000";
}

// A sector record as an earlier save or another workstation left it.
void storeRecord(const TestDatabase& db, const QString& key, const QVariantList& values) {
    // The key is bound first and the list supplies the other 14 placeholders, in the column order
    // from tgl through validasi; keterangan is always written as the fixed text. A list of a
    // different length or order leaves values in the wrong columns.
    db.exec(
        "INSERT INTO ibadah_sektor(kode,tgl,jam,sekpel,tuan_rumah,nama_tuan_rumah,sts_pf,pf,nama_pf,liturgos,"
        "pkt,kolekte,syukur,jml_jemaat,validasi,keterangan) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'Baik')",
        QVariantList{key} + values);
}

// A pastor-led record: preacher NIP-001, liturgist MJ-10000-1, PKT MJ-10001-2, kolekte 250000,
// syukur 100000 and 35 attendants. It is in sector 2 and has no validator unless one is passed.
void storeSimple(const TestDatabase& db, const QString& key, const QString& host, const QString& hostName,
                 const QString& validator = {}, int sector = 2) {
    storeRecord(db, key,
                {QDate(2019, 5, 2), "19:30", sector, host, hostName, "Pendeta", "NIP-001", "PDT. MARKUS",
                 "MJ-10000-1", "MJ-10001-2", 250000, 100000, 35, validator});
}

// Loads a record the way a user would, by picking its key in the search window, so the entry
// window's loading rules (host kind, PIN checks) run.
void openFromSearch(const QString& key) {
    worshipdata::openFromSearch(single<TFCariIbadahSektor>(), key);
}

} // namespace

// The database object outlives every test; each test gets fresh rows from init instead of a new
// connection.
class TestSector : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;

private slots:
    void initTestCase() {
        // Set before any window saves, so stored rows carry this name in their username column
        // (checked in the first save test).
        Session::instance()->setUserName("sekretariat");
        QVERIFY(Windows::has("TFIbadahSektor"));
        db = std::make_unique<TestDatabase>();
    }
    void init() {
        // The tables are emptied first and then refilled with worship data and members, so every
        // test starts from the same seeded elders, members and sectors.
        housedata::empty(*db);
        worshipdata::seed(*db);
        housedata::seedMembers(*db);
    }
    void cleanupTestCase() { db.reset(); }

    void saveStoresTheServiceAndKeepsTheTime() {
        MsgRecorder msgs;
        TFIbadahSektor* w = window();
        w->FormActivate();
        w->DateTimePicker1->setDate(QDate(2019, 5, 2));
        w->DateTimePicker2->setTime(QTime(7, 30));
        // Sector 10 is chosen so the stored sekpel can be told apart from the default "1" the
        // window returns to after saving.
        QVERIFY(chooseItem(w->ComboBox1, "10"));
        w->Edit4->setText("Mazmur 23");
        w->Edit10->setText("125000");
        w->Edit11->setText("75000");
        w->Edit14->setText("28");
        w->BtnSimpan->click();
        QCOMPARE(msgs.last(), QString("Data Ibadah Sektor berhasil di-input"));
        // The record is found by firstKey because the key carries today's date, not the service
        // date set above.
        const QSqlRecord r = db->row("SELECT * FROM ibadah_sektor WHERE kode=?", {firstKey()});
        QCOMPARE(r.value("sekpel").toInt(), 10);
        // Only the first five characters are compared, since the time column may come back with
        // seconds, e.g. "07:30:00".
        QCOMPARE(r.value("jam").toString().left(5), QString("07:30"));
        QCOMPARE(r.value("kolekte").toDouble(), 125000.0);
        QCOMPARE(r.value("syukur").toDouble(), 75000.0);
        QCOMPARE(r.value("jml_jemaat").toInt(), 28);
        QCOMPARE(r.value("sts_pf").toString(), QString("Pendeta"));
        QCOMPARE(r.value("username").toString(), QString("sekretariat"));
        // The reset leaves the time of the last service for the next one.
        QCOMPARE(w->key(), WorshipEntryWindow::autoKey());
        // The time picker is the one box the reset leaves alone. The sector goes back to "1" and
        // the amount boxes back to "0".
        QCOMPARE(w->DateTimePicker2->time(), QTime(7, 30));
        QCOMPARE(w->ComboBox1->currentText(), QString("1"));
        QCOMPARE(w->Edit10->text(), QString("0"));

        // A box without a number stops the save before anything is written.
        w->Edit11->setText("75.000");
        w->BtnSimpan->click();
        QVERIFY(msgs.last().contains("\"Syukur\""));
        QCOMPARE(db->count("ibadah_sektor"), 1);
    }

    void hostPickerOffersTheMembersOfTheChosenSector() {
        housedata::User user;
        TFIbadahSektor* w = window();
        w->FormActivate();
        QVERIFY(chooseItem(w->ComboBox1, "2"));
        QVERIFY(chooseItem(w->ComboBox2, "Jemaat"));
        // With an empty search text the member picker lists the members of the chosen sector, here
        // the two seeded members of sector 2.
        user.member = "";
        w->SpeedButton1->click();
        QCOMPARE(user.listed, (QStringList{"JOHAN  LEWERISSA", "YOSEF  LATUPEIRISSA"}));
        // The chosen member's number, starting with NJ-, goes into the host box.
        QCOMPARE(w->Edit2->text().left(3), QString("NJ-"));
        // Another sector afterwards keeps the chosen host.
        const QString chosen = w->Edit2->text();
        QVERIFY(chooseItem(w->ComboBox1, "1"));
        QCOMPARE(w->Edit2->text(), chosen);
        // The picker now lists sector 1's members only, although the host chosen from sector 2 is
        // still in the box.
        w->SpeedButton1->click();
        QVERIFY(user.listed.contains("MARIA  NANLOHY"));
        QVERIFY(!user.listed.contains("JOHAN  LEWERISSA"));
    }

    void hostKindIsFoundAgainOnLoading_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("picker");
        // The elder group is stored as the word is spelled; typed names in capitals.
        QTest::newRow("elder group") << "Presbiter"
                                     << "Presbiter"
                                     << "Presbiter" << false;
        QTest::newRow("pastor numbered NIP") << "NIP-001"
                                             << "PDT. MARKUS"
                                             << "Pendeta" << true;
        // PDT-0077 is not an NIP-style number; it is inserted into pendeta at the start of the
        // test so loading can still recognise a pastor.
        QTest::newRow("pastor typed without NIP") << "PDT-0077"
                                                  << "PDT. YOHANA"
                                                  << "Pendeta" << true;
        QTest::newRow("member") << "NJ-20000.10000"
                                << "JOHAN  LEWERISSA"
                                << "Jemaat" << true;
    }
    void hostKindIsFoundAgainOnLoading() {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, picker);
        // Makes the typed-pastor row findable on load; the other rows do not use it.
        db->exec("INSERT INTO pendeta(nip,nama_pdt,sts_aktif) VALUES ('PDT-0077','PDT. YOHANA','Aktif')");
        MsgRecorder msgs;
        TFIbadahSektor* w = window();
        w->FormActivate();
        // Choosing Presbiter disables the picker, and no number or name is typed. The stored pair
        // is then expected to read "Presbiter|Presbiter".
        if (kind == "Presbiter") {
            QVERIFY(chooseItem(w->ComboBox2, "Presbiter"));
            QVERIFY(!w->SpeedButton1->isEnabled());
        } else {
            QVERIFY(chooseItem(w->ComboBox2, kind));
            w->Edit2->setText(number);
            w->Edit3->setText(name);
        }
        w->BtnSimpan->click();
        // The stored host number and name are joined as number|name to compare both in one query.
        QCOMPARE(db->scalar("SELECT CONCAT(tuan_rumah,'|',nama_tuan_rumah) FROM ibadah_sektor").toString(),
                 number + "|" + name);
        // Reloading must work the kind out again from the stored number and name alone.
        openFromSearch(firstKey());
        QCOMPARE(w->ComboBox2->currentText(), kind);
        QCOMPARE(w->Edit2->text(), number);
        QCOMPARE(w->Edit3->text(), name);
        QCOMPARE(w->SpeedButton1->isEnabled(), picker);
    }

    void liturgistAndPktShowTheCurrentNameAndKeepTheNimp() {
        storeSimple(*db, "IS-01052019-10000", "Presbiter", "Presbiter");
        // Renames the liturgist's member after the record was stored, to show the box reads the
        // current name rather than one kept in the record.
        db->exec("UPDATE detail_kk SET nama_gabung='ADI  SALAMPESSY-RUMTHE' WHERE nij='NJ-10000.10000'");
        MsgRecorder msgs;
        worshipdata::User user;
        TFIbadahSektor* w = window();
        openFromSearch("IS-01052019-10000");
        // The liturgist and PKT boxes show "[term number]name", with the name looked up through
        // the member behind the term.
        QCOMPARE(w->Edit8->text(), QString("[MJ-10000-1]ADI  SALAMPESSY-RUMTHE"));
        QCOMPARE(w->Edit9->text(), QString("[MJ-10001-2]BETA  RUMAHORBO"));
        // The PKT chosen anew with the elder picker.
        user.elder = "CORNELIS";
        // The elder picker takes the search text from user.elder and fills the PKT box with the
        // term found, MJ-10002-1.
        w->SpeedButton3->click();
        QCOMPARE(w->Edit9->text(), QString("[MJ-10002-1]CORNELIS  TUHUMURY"));
        w->BtnSimpan->click();
        QCOMPARE(msgs.last(), QString("Data Ibadah Sektor berhasil di-ubah"));
        // Only the term numbers are stored, not the "[...]name" text the boxes show.
        QCOMPARE(db->scalar("SELECT CONCAT(liturgos,'|',pkt) FROM ibadah_sektor").toString(),
                 QString("MJ-10000-1|MJ-10002-1"));
    }

    void coordinatorIsAnElderWhoConfirmsWithThePin() {
        MsgRecorder msgs;
        housedata::User user;
        TFIbadahSektor* w = window();
        w->FormActivate();
        // A member without an elder term cannot validate.
        user.member = "MARIA";
        // Asking to validate checks the member named in user.member, and refuses with a message
        // when that member has no elder term with a PIN.
        w->SpeedButton4->click();
        QVERIFY(msgs.last().contains("bukan majelis yang mempunyai PIN"));
        QVERIFY(w->Edit12->text().isEmpty());
        // An elder with a wrong PIN leaves the boxes as they were.
        user.member = "ADI";
        user.pins = {"99999"};
        w->SpeedButton4->click();
        QVERIFY(w->Edit12->text().isEmpty());
        QVERIFY(w->Edit13->text().isEmpty());
        // The first seeded elder's own PIN fills the number box with the member number (nij) and
        // the name box with the name.
        user.pins = {elders()[0].pin};
        w->SpeedButton4->click();
        QCOMPARE(w->Edit12->text(), elders()[0].nij);
        QCOMPARE(w->Edit13->text(), elders()[0].name);
        // The PIN dialog is shown the elder with the "Pnt." title in front of the name.
        QCOMPARE(user.elderLines.last(), QString("Pnt. ADI  SALAMPESSY"));
    }

    void validatedRecordOpensWithTheCoordinatorsPin_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("pins");
        QTest::addColumn<bool>("opens");
        // Columns: extra SQL run before storing, the PINs answered in turn, and whether the
        // validated record loads.
        QTest::newRow("right PIN") << QString() << QStringList{"11111"} << true;
        QTest::newRow("wrong PIN") << QString() << QStringList{"12345"} << false;
        QTest::newRow("PIN of the active term, an old term exists")
            << "UPDATE majelis SET sts_aktif='Selesai' WHERE nimp='MJ-10000-1'" << QStringList{"55555"}
            << true;
        QTest::newRow("coordinator no longer has a PIN")
            << "UPDATE majelis SET pswd=NULL WHERE nij='NJ-10000.10000'" << QStringList{} << true;
    }
    void validatedRecordOpensWithTheCoordinatorsPin() {
        QFETCH(QString, setup);
        QFETCH(QStringList, pins);
        QFETCH(bool, opens);
        // A second, active term of the same member with its own PIN.
        officerdata::term(*db, {"MJ-10000-2", "NJ-10000.10000"});
        ElderPin::set("MJ-10000-2", "55555");
        db->exec("UPDATE majelis SET sts_aktif='Selesai' WHERE nimp='MJ-10000-2'");
        // For the active-term row the second term is made active again before the setup SQL
        // finishes the first one.
        if (setup.contains("Selesai"))
            db->exec("UPDATE majelis SET sts_aktif='Aktif' WHERE nimp='MJ-10000-2'");
        if (!setup.isEmpty())
            db->exec(setup);
        // The record is stored in sector 1 with the coordinator NJ-10000.10000 as validator, so
        // loading asks for that member's PIN.
        storeSimple(*db, "IS-01052019-10000", "Presbiter", "Presbiter", "NJ-10000.10000", 1);
        MsgRecorder msgs;
        worshipdata::User user;
        user.pins = pins;
        TFIbadahSektor* w = window();
        w->FormActivate();
        openFromSearch("IS-01052019-10000");
        // A refused load leaves the window on the unsaved auto key. On success the name box holds
        // the coordinator's name.
        QCOMPARE(w->key(), opens ? QString("IS-01052019-10000") : WorshipEntryWindow::autoKey());
        if (opens)
            QCOMPARE(w->Edit13->text(), QString("ADI  SALAMPESSY"));
    }

    void coordinatorNameIsLookedUpInTheSector() {
        // Record 10000 is in sector 2 and record 10001 in sector 1, both with the same
        // coordinator.
        storeSimple(*db, "IS-01052019-10000", "Presbiter", "Presbiter", "NJ-20000.10000");
        storeRecord(
            *db, "IS-01052019-10001",
            {QDate(2019, 5, 2), "19:30", 1, "", "", "Pendeta", "", "", "", "", 0, 0, 0, "NJ-20000.10000"});
        // Moves the coordinator's member to sector 2, so the name is found only for the sector-2
        // record.
        db->exec("UPDATE detail_kk SET sekpel=2 WHERE nij='NJ-20000.10000'");
        MsgRecorder msgs;
        TFIbadahSektor* w = window();
        // No PIN term: both open after the notice.
        openFromSearch("IS-01052019-10000");
        QCOMPARE(w->Edit13->text(), QString("JOHAN  LEWERISSA"));
        w->FormActivate();
        openFromSearch("IS-01052019-10001");
        QCOMPARE(w->Edit12->text(), QString("NJ-20000.10000"));
        // In the sector-1 record the coordinator's number is still shown, but no name is found for
        // it.
        QVERIFY(w->Edit13->text().isEmpty());
    }

    void searchFiltersBySector() {
        storeSimple(*db, "IS-01052019-10000", "Presbiter", "Presbiter");
        storeRecord(*db, "IS-01052019-10001",
                    {QDate(2019, 6, 9), "19:30", 7, "", "", "Pendeta", "", "", "", "", 0, 0, 0, ""});
        TFCariIbadahSektor* s = single<TFCariIbadahSektor>();
        s->FormActivate();
        // Without a filter the search lists both stored records.
        QCOMPARE(DM->Q3->recordCount(), 2);
        // Filter 1 takes the sector from the first list, so only the sector-7 record stays.
        s->chooseFilter(1);
        QVERIFY(chooseItem(s->lists[0], "7"));
        s->Button1Click();
        QCOMPARE(listedValues(DM->Q3, "kode"), QStringList{"IS-01052019-10001"});
        MsgRecorder msgs;
        s->FormActivate();
        // After FormActivate lists both records again, Button2Click removes one stored row.
        s->Button2Click();
        QCOMPARE(db->count("ibadah_sektor"), 1);
    }

    void printoutTitlesThePreacher_data() {
        // Columns: preacher kind, preacher number, and the name line expected on the printout.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("printed");
        QTest::newRow("pastor") << "Pendeta"
                                << "NIP-001"
                                << "Pdt. PDT. MARKUS";
        QTest::newRow("vicar") << "Vikaris"
                               << "NIV-01"
                               << "Vik. PDT. MARKUS";
        QTest::newRow("elder") << "Majelis"
                               << "MJ-10003-1"
                               << "Pnt. PDT. MARKUS";
        // Students and external preachers are printed without a title in front of the name.
        QTest::newRow("student") << "Mahasiswa Praktek"
                                 << "NIM-01"
                                 << "PDT. MARKUS";
        QTest::newRow("external") << "Eksternal"
                                  << "Eksternal"
                                  << "PDT. MARKUS";
    }
    void printoutTitlesThePreacher() {
        QFETCH(QString, kind);
        QFETCH(QString, number);
        QFETCH(QString, printed);
        storeRecord(*db, "IS-01052019-10000",
                    {QDate(2019, 5, 2), "19:30", 2, "Presbiter", "Presbiter", kind, number, "PDT. MARKUS",
                     "MJ-10000-1", "MJ-10001-2", 250000, 100000, 35,
                     kind == "Pendeta" ? "NJ-10002.10000" : ""});
        QList<print::Document> shown;
        // Captures each previewed document instead of showing it; the hook is cleared right after,
        // so later tests are not caught.
        print::Preview::setHook([&](const print::Document& d) { shown << d; });
        TFCariIbadahSektor* s = single<TFCariIbadahSektor>();
        s->FormActivate();
        s->Button5->click();
        print::Preview::setHook({});
        QCOMPARE(shown.size(), 1);
        const print::Document& doc = shown[0];
        const QStringList texts = doc.texts();
        QVERIFY2(texts.contains(printed), qPrintable(texts.join('|')));
        QVERIFY(texts.contains("Pnt. ADI  SALAMPESSY"));
        QVERIFY(texts.contains("Pnt. BETA  RUMAHORBO"));
        // The total printed is kolekte plus syukur: 250000 + 100000 = 350000.
        QVERIFY(texts.contains(formatMoney(350000)));
        const bool final = kind == "Pendeta";
        QCOMPARE(doc.textOf("formState"), WorshipPrintout::formState(final));
        // The validator NJ-10002.10000 prints by name only on the validated (final) form;
        // otherwise the field is empty.
        QCOMPARE(doc.textOf("validatorName"), final ? QString("CORNELIS  TUHUMURY") : QString());
        QVERIFY(texts.contains("IBADAH SEKTOR PELAYANAN"));
        QVERIFY(texts.contains("Kordinator Sektor"));
    }
};

QTEST_MAIN(TestSector)
#include "tst_sector.moc"
