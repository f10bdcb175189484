/*
 * Tests for the thanksgiving service form and its search window. Each test drives the widgets
 * directly against a test database that is emptied and reseeded before every case. A User object
 * is set up before a button that opens a picker or the PIN dialog is clicked, and its fields are
 * set before that click. Results are checked in three places: recorded messages, SQL queries on
 * ibadah_syukur, and the documents sent to print preview.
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
#include "worship/ibadahsyukur.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

// Each test fetches the form through single and calls FormActivate before using its widgets.
TFIbadahSyukur* window() {
    return single<TFIbadahSyukur>();
}

QString firstKey() {
    // Key of the first service saved today: the date comes day first, then the counter 10000. For
    // example, on 5 March 2025 the key is IY-05032025-10000.
    return "IY-" + Keys::ddmmyyyy(QDate::currentDate()) + "-10000";
}

// Only the key and the validator vary. Kolekte 300000 plus syukur 200000 gives the 500000 total
// the printout test expects, and MJ-10003-1 and MJ-10000-1 are the elders DANIEL PATTY and ADI
// SALAMPESSY.
void storeRecord(const TestDatabase& db, const QString& key, const QString& validator) {
    db.exec(
        "INSERT INTO ibadah_syukur(kode,tgl,jam,sekpel,tuan_rumah,nij,nama_tuan_rumah,judul_ibadah,sts_pf,pf,"
        "nama_pf,liturgos,pkt,kolekte,syukur,jml_jemaat,validasi,keterangan) VALUES "
        "(?,'2019-07-14','18:00',1,"
        "'Jemaat','NJ-20001.10000','MARIA  NANLOHY','Masuk Rumah Baru','Majelis','MJ-10003-1','DANIEL  "
        "PATTY',"
        "'MJ-10000-1','MJ-10001-2',300000,200000,42,?,'Khidmat')",
        {key, validator});
}

// Goes through the search window as a user would: activate it, select the row whose kode matches,
// then double-click it.
void openFromSearch(const QString& key) {
    worshipdata::openFromSearch(single<TFCariIbadahSyukur>(), key);
}

} // namespace

class TestThanksgiving : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;

private slots:
    // The database is created once for the whole run; init refills its rows before each case.
    void initTestCase() {
        Session::instance()->setUserName("sekretariat");
        QVERIFY(Windows::has("TFIbadahSyukur"));
        db = std::make_unique<TestDatabase>();
    }
    // The tables are emptied first, then the elders, church, pastor and members are seeded, so
    // every case starts from the same rows.
    void init() {
        housedata::empty(*db);
        worshipdata::seed(*db);
        housedata::seedMembers(*db);
    }
    void cleanupTestCase() { db.reset(); }

    // A saved service is reopened and saved again unchanged. The second save must update the one
    // row, not insert another or lose values.
    void savedServiceKeepsItsValuesWhenSavedAgain() {
        MsgRecorder msgs;
        housedata::User user;
        TFIbadahSyukur* w = window();
        w->FormActivate();
        QCOMPARE(w->ComboBox4->currentText(), QString("Ulang Tahun Kelahiran"));
        QVERIFY(chooseItem(w->ComboBox1, "4"));
        QVERIFY(chooseItem(w->ComboBox2, "Jemaat"));
        // Any member may host, whatever the sector.
        user.member = "JOHAN";
        w->SpeedButton1->click();
        QVERIFY(chooseItem(w->ComboBox4, "Syukur Sidi"));
        user.elder = "BETA";
        // The elder typed as BETA is term MJ-10001-2 in the seeded elders, which is why Edit8 must
        // show that number.
        w->SpeedButton2->click();
        QCOMPARE(w->Edit8->text(), QString("MJ-10001-2"));
        w->Edit5->setText("57");
        w->Edit10->setText("410000");
        w->BtnSimpan->click();
        QCOMPARE(msgs.last(), QString("Data Ibadah Syukur berhasil di-input"));
        // Kolekte comes back with two decimals, so 410000 is read as 410000.00.
        QCOMPARE(
            db->scalar("SELECT CONCAT_WS('|',sekpel,tuan_rumah,nij,nama_tuan_rumah,judul_ibadah,liturgos,"
                       "jml_jemaat,kolekte) FROM ibadah_syukur")
                .toString(),
            QString("4|Jemaat|NJ-20000.10000|JOHAN  LEWERISSA|Syukur Sidi|MJ-10001-2|57|410000.00"));

        openFromSearch(firstKey());
        QCOMPARE(w->ComboBox2->currentText(), QString("Jemaat"));
        QCOMPARE(w->Edit2->text(), QString("NJ-20000.10000"));
        QCOMPARE(w->Edit5->text(), QString("57"));
        w->BtnSimpan->click();
        QCOMPARE(msgs.last(), QString("Data Ibadah Syukur berhasil di-ubah"));
        QCOMPARE(
            db->scalar("SELECT CONCAT_WS('|',jml_jemaat,nij,judul_ibadah) FROM ibadah_syukur").toString(),
            QString("57|NJ-20000.10000|Syukur Sidi"));
        // A count of 1 shows the second save went to the existing row.
        QCOMPARE(db->count("ibadah_syukur"), 1);
    }

    void anotherHostKindClearsTheHost() {
        housedata::User user;
        TFIbadahSyukur* w = window();
        w->FormActivate();
        QVERIFY(chooseItem(w->ComboBox2, "Jemaat"));
        user.member = "MARIA";
        w->SpeedButton1->click();
        QCOMPARE(w->Edit3->text(), QString("MARIA  NANLOHY"));
        // Changing the host kind must clear both the host number and the name picked for the old
        // kind.
        QVERIFY(chooseItem(w->ComboBox2, "Pendeta"));
        QVERIFY(w->Edit2->text().isEmpty());
        QVERIFY(w->Edit3->text().isEmpty());
    }

    void validatedServiceOpensWithoutPin() {
        // The stored validator NJ-20000.10000 is the member JOHAN LEWERISSA.
        storeRecord(*db, "IY-15072019-10000", "NJ-20000.10000");
        MsgRecorder msgs;
        worshipdata::User user;
        TFIbadahSyukur* w = window();
        w->FormActivate();
        openFromSearch("IY-15072019-10000");
        // No elder line was recorded, so the PIN dialog never opened while the validated record
        // was loaded.
        QVERIFY(user.elderLines.isEmpty());
        QCOMPARE(w->key(), QString("IY-15072019-10000"));
        // The validator's name is looked up in the whole register.
        QCOMPARE(w->Edit13->text(), QString("JOHAN  LEWERISSA"));
        QCOMPARE(w->ComboBox4->currentText(), QString("Masuk Rumah Baru"));
        QCOMPARE(w->ComboBox3->currentText(), QString("Majelis"));
        QVERIFY(w->Edit7->isReadOnly());
        QCOMPARE(w->Edit8->text(), QString("MJ-10000-1"));
    }

    void printoutShowsTheOccasionAndTheValidator() {
        storeRecord(*db, "IY-15072019-10000", "NJ-20000.10000");
        QList<print::Document> shown;
        // Print preview is redirected into the list and reset right after the click, so later
        // cases are not captured.
        print::Preview::setHook([&](const print::Document& d) { shown << d; });
        TFCariIbadahSyukur* s = single<TFCariIbadahSyukur>();
        s->FormActivate();
        s->Button5->click();
        print::Preview::setHook({});
        QCOMPARE(shown.size(), 1);
        const QStringList texts = shown[0].texts();
        QVERIFY(texts.contains("IBADAH PENGUCAPAN SYUKUR"));
        QVERIFY(texts.contains("Masuk Rumah Baru"));
        QVERIFY(texts.contains("Pnt. DANIEL  PATTY"));
        QVERIFY(texts.contains("Pnt. ADI  SALAMPESSY"));
        // 300000 kolekte plus 200000 syukur from storeRecord.
        QVERIFY(texts.contains(formatMoney(500000)));
        QCOMPARE(shown[0].textOf("validatorName"), QString("JOHAN  LEWERISSA"));
        QCOMPARE(shown[0].textOf("formState"), WorshipPrintout::formState(true));
    }

    void searchFiltersByOccasion() {
        // The first row has the occasion Masuk Rumah Baru and no validator. The second is given
        // only the occasion Pekerjaan Baru, so filtering by occasion leaves one row.
        storeRecord(*db, "IY-15072019-10000", "");
        db->exec("INSERT INTO ibadah_syukur(kode,tgl,sekpel,judul_ibadah) VALUES "
                 "('IY-16072019-10000','2019-07-16',2,'Pekerjaan Baru')");
        TFCariIbadahSyukur* s = single<TFCariIbadahSyukur>();
        s->FormActivate();
        s->chooseFilter(2);
        QVERIFY(chooseItem(s->lists[1], "Pekerjaan Baru"));
        s->Button1Click();
        QCOMPARE(listedValues(DM->Q3, "kode"), QStringList{"IY-16072019-10000"});
    }

    // The time picker shows hours and minutes: a reset sets the minute it shows, and that is what
    // a save stores, without the seconds of the moment.
    void resetTimeIsAWholeMinute() {
        MsgRecorder msgs;
        housedata::User user;
        TFIbadahSyukur* w = window();
        w->FormActivate();
        const QTime shown = w->DateTimePicker2->time();
        // A time equal to its own hour and minute has zero seconds and milliseconds.
        QCOMPARE(shown, QTime(shown.hour(), shown.minute()));
        QVERIFY(chooseItem(w->ComboBox2, "Jemaat"));
        user.member = "JOHAN";
        w->SpeedButton1->click();
        w->BtnSimpan->click();
        QCOMPARE(msgs.last(), QString("Data Ibadah Syukur berhasil di-input"));
        // The seconds must read 00 whatever the clock showed when the form was activated.
        QCOMPARE(db->scalar("SELECT TIME_FORMAT(jam,'%H:%i:%s') FROM ibadah_syukur").toString(),
                 shown.toString("HH:mm:00"));
    }

    // The list comes by date, then by the number's counter: not in the order of the numbers' text,
    // which starts with the day of the month.
    void searchListsByDateThenCounter() {
        // The rows are inserted out of order. As text, IY-29122024-10002 sorts before
        // IY-29122024-9999, but by date and then numeric counter 9999 comes first.
        db->exec("INSERT INTO ibadah_syukur(kode,tgl,sekpel,judul_ibadah) VALUES "
                 "('IY-29122024-10002','2024-12-29',1,'Syukur Sidi'),"
                 "('IY-01032026-10000','2026-03-01',1,'Syukur Sidi'),"
                 "('IY-30032025-10001','2025-03-30',1,'Syukur Sidi'),"
                 "('IY-29122024-10010','2024-12-29',1,'Syukur Sidi'),"
                 "('IY-29122024-9999','2024-12-29',1,'Syukur Sidi')");
        TFCariIbadahSyukur* s = single<TFCariIbadahSyukur>();
        const QStringList expected{"IY-29122024-9999", "IY-29122024-10002", "IY-29122024-10010",
                                   "IY-30032025-10001", "IY-01032026-10000"};
        // Reads the kode of every row the search query now holds, in order.
        const auto listed = [] {
            QStringList out;
            for (int r = 0; r < DM->Q3->recordCount(); ++r)
                out << DM->Q3->value(r, "kode").toString();
            return out;
        };
        s->FormActivate();
        // The order must hold when the window opens, after a plain search, and after a search
        // filtered by occasion.
        QCOMPARE(listed(), expected);
        s->Button1Click();
        QCOMPARE(listed(), expected);
        s->chooseFilter(2);
        QVERIFY(chooseItem(s->lists[1], "Syukur Sidi"));
        s->Button1Click();
        QCOMPARE(listed(), expected);
    }
};

QTEST_MAIN(TestThanksgiving)
#include "tst_thanksgiving.moc"
