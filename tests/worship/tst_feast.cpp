/*
 * Tests the church-feast service window TFIbadahHariRayaGerejawi and its search window against one
 * test database that lives for the whole run. initTestCase seeds it once, and init clears the
 * feast tables before each test. Tests either start from the window's reset state or from a record
 * written straight into the tables by storeFeast and opened through the search window. They drive
 * the widgets and then check the stored rows, the recorded messages or the captured print
 * document.
 */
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
#include "worship/ibadahhariraya.h"
#include "worshipdata.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;
using worshipdata::elders;

namespace {

// The tests expect the same window on every call, so state left by one test stays until
// FormActivate or a load resets it.
TFIbadahHariRayaGerejawi* window() {
    return single<TFIbadahHariRayaGerejawi>();
}

// QVERIFY inside this void helper returns only from the helper on failure, so the calling test
// goes on and fails at a later check.
void addOfficer(const QString& position, const QString& nimp) {
    QVERIFY(chooseItem(window()->duty->ComboBox3, position));
    window()->duty->Edit18->setText(nimp);
    window()->duty->SpeedButton5->click();
}

// Writes a record dated 21 April 2019 titled "Paskah" with offerings 100 to 500. pf is "Eksternal"
// only for the kind "Eksternal", otherwise "NIP-001". The second validator is set to elders()[1]
// only when v1 is given, otherwise it is left null.
void storeFeast(const TestDatabase& db, const QString& key, const QString& hour, const QString& kind,
                const QString& v1) {
    db.exec("INSERT INTO "
            "ibadah_hariraya_gerejawi(kode,tgl,jam,tempat,ayat,judul_ibadah,sts_pf,pf,nama_pf,nama_gereja,"
            "kantong_rutin,kantong_pembangunan,persepuluhan,syukur,sbu,jml_jemaat,validasi_1,validasi_2) "
            "VALUES (?,?,?,'SRN','Lukas 24',?,?,?,'PDT. TAMU','GPIB TAMU',100,200,300,400,500,900,?,?)",
            {key, QDate(2019, 4, 21), hour, "Paskah", kind, kind == "Eksternal" ? "Eksternal" : "NIP-001", v1,
             v1.isEmpty() ? QString() : elders()[1].nimp});
    // Three officer lines with urut 1, 2 and 3 in the order P2, P10, P1. The printout test expects
    // P1, P10, P2, which is their text order rather than urut.
    db.exec("INSERT INTO ibadah_hariraya_gerejawi_detail(kode,nimp,petugas,urut) VALUES "
            "(?,'MJ-10000-1','P2',1),(?,'MJ-10001-2','P10',2),(?,'MJ-10002-1','P1',3)",
            {key, key, key});
}

void openFromSearch(const QString& key) {
    worshipdata::openFromSearch(single<TFCariIbadahHariRayaGerejawi>(), key);
}

} // namespace

class TestFeast : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;

private slots:
    // The database is made and seeded once, because the windows keep the data module they were
    // first made with.
    void initTestCase() {
        Session::instance()->setUserName("sekretariat");
        db = std::make_unique<TestDatabase>();
        worshipdata::seed(*db);
        QVERIFY(Windows::has("TFIbadahHariRayaGerejawi"));
    }
    // The windows live for the whole run and keep their grids on the first data module, so the
    // program keeps one database and empties the worship tables before each test.
    void init() {
        db->exec("DELETE FROM ibadah_hariraya_gerejawi");
        db->exec("DELETE FROM ibadah_hariraya_gerejawi_detail");
        db->exec("DELETE FROM majelis_pin_gagal");
    }
    void cleanupTestCase() { db.reset(); }

    // With the tables emptied by init, the first key gets the counter 10000 after today's date.
    // The typed preacher "Pdt. Tamu" is expected back upper-cased, and no officer lines means no
    // detail rows.
    void savesAfterAResetWithoutOfficers() {
        MsgRecorder msgs;
        TFIbadahHariRayaGerejawi* w = window();
        w->FormActivate();
        QCOMPARE(w->ComboBox4->currentText(), QString("07:00"));
        QCOMPARE(w->ComboBox1->currentText(), QString("SRN Soran"));
        QCOMPARE(w->ComboBox5->currentText(), QString("Tahun Baru"));
        QCOMPARE(w->Edit15->text(), QString("0"));
        QCOMPARE(w->duty->ComboBox3->count(), 30);
        chooseItem(w->ComboBox2, "Eksternal");
        w->Edit4->setText("Pdt. Tamu");
        w->BtnSimpan->click();
        QCOMPARE(msgs.texts(), QStringList{"Data Ibadah Hari Raya Gerejawi berhasil di-input"});
        const QString key = "IG-" + Keys::ddmmyyyy(QDate::currentDate()) + "-10000";
        QCOMPARE(
            db->scalar(
                  "SELECT CONCAT(kode,'|',jam,'|',judul_ibadah,'|',sts_pf,'|',pf,'|',nama_pf,'|',jml_jemaat) "
                  "FROM ibadah_hariraya_gerejawi")
                .toString(),
            key + "|07:00|Tahun Baru|Eksternal|Eksternal|PDT. TAMU|0");
        QCOMPARE(db->count("ibadah_hariraya_gerejawi_detail"), 0);
    }

    // This record has no validator, so no elder picker is shown on opening (elderLines stays
    // empty).
    void loadsBackAndStoresTheOfficerListInFull() {
        storeFeast(*db, "IG-01042019-10000", "04:00", "Eksternal", {});
        MsgRecorder msgs;
        worshipdata::User user;
        openFromSearch("IG-01042019-10000");
        TFIbadahHariRayaGerejawi* w = window();
        QCOMPARE(user.elderLines.size(), 0);
        QCOMPARE(w->ComboBox4->currentText(), QString("04:00"));
        QCOMPARE(w->ComboBox1->currentText(), QString("SRN Soran"));
        QCOMPARE(w->ComboBox5->currentText(), QString("Paskah"));
        QCOMPARE(w->ComboBox2->currentText(), QString("Eksternal"));
        QCOMPARE(w->Edit21->text(), QString("Eksternal"));
        // With an external preacher Edit5 stays editable, while the validated "Pendeta" record
        // below makes Edit4 read-only.
        QVERIFY(!w->Edit5->isReadOnly());
        // A position added while editing reaches the stored record as well.
        addOfficer("P2", elders()[3].nimp);
        addOfficer("P30", elders()[0].nimp);
        // The expected rows show that the added P2 line keeps the first place but takes the new
        // number, and the new P30 line comes last.
        w->BtnSimpan->click();
        QCOMPARE(msgs.last(), QString("Data Ibadah Hari Raya Gerejawi berhasil di-ubah"));
        QStringList stored;
        // Ordered by id, so the list follows the order in which the lines were written.
        DM->Q9->setSql(
            {"select concat(petugas,' ',nimp) as r from ibadah_hariraya_gerejawi_detail order by id"});
        DM->Q9->open();
        for (int r = 0; r < DM->Q9->recordCount(); ++r)
            stored << DM->Q9->value(r, 0).toString();
        QCOMPARE(stored, (QStringList{"P2 MJ-10003-1", "P10 MJ-10001-2", "P1 MJ-10002-1", "P30 MJ-10000-1"}));
    }

    // A validated record asks for a PIN before it loads. The wrong PIN "00000" leaves the window
    // on autoKey, and only the right PIN for elders()[0] loads the record.
    void validatedRecordAsksForTheP1Pin() {
        storeFeast(*db, "IG-01042019-10000", "07:00", "Pendeta", elders()[0].nimp);
        MsgRecorder msgs;
        worshipdata::User user;
        window()->FormActivate();
        user.pins = {"00000"};
        openFromSearch("IG-01042019-10000");
        QCOMPARE(user.elderLines, QStringList{"Pnt. ADI  SALAMPESSY"});
        QCOMPARE(window()->key(), WorshipEntryWindow::autoKey());
        user.pins = {elders()[0].pin};
        openFromSearch("IG-01042019-10000");
        QCOMPARE(window()->key(), QString("IG-01042019-10000"));
        QCOMPARE(window()->Edit21->text(), QString("NIP-001"));
        QVERIFY(window()->Edit4->isReadOnly());
    }

    // The hook captures each previewed document instead of showing it. It is cleared straight
    // after the click so later tests preview normally.
    void printoutNamesTheServiceAndListsOfficersByPosition() {
        storeFeast(*db, "IG-01042019-10000", "09:00", "Pendeta", elders()[0].nimp);
        QList<print::Document> shown;
        print::Preview::setHook([&](const print::Document& d) { shown << d; });
        TFCariIbadahHariRayaGerejawi* s = single<TFCariIbadahHariRayaGerejawi>();
        s->FormActivate();
        s->Button5->click();
        print::Preview::setHook({});
        QCOMPARE(shown.size(), 1);
        const print::Document& doc = shown[0];
        QCOMPARE(doc.textOf("subtitle"), QString("Ibadah : Paskah"));
        QCOMPARE(doc.textOf("formState"), QString("Form : REALISASI Ibadah"));
        QVERIFY(doc.texts().contains("IBADAH HARI RAYA GEREJAWI"));
        // 1500 is the sum of the five stored offerings: 100+200+300+400+500.
        QVERIFY(doc.texts().contains(formatMoney(1500)));
        QCOMPARE(doc.textOf("preacherKind"), QString("Pendeta"));
        QStringList positions;
        for (const QStringList& line : doc.bandLines("detail"))
            positions << line.value(1);
        QCOMPARE(positions, (QStringList{"P1", "P10", "P2"}));
    }

    // Radio 1 switches the search to the kind of service, which enables the list and disables the
    // date picker. Radio 0 goes back to the date range, and April 2019 holds only the first
    // record.
    void searchFiltersByKindOfService() {
        storeFeast(*db, "IG-01042019-10000", "09:00", "Pendeta", {});
        db->exec("INSERT INTO ibadah_hariraya_gerejawi(kode,tgl,judul_ibadah) VALUES "
                 "('IG-01042019-10001','2019-12-25','Hari Natal I')");
        TFCariIbadahHariRayaGerejawi* s = single<TFCariIbadahHariRayaGerejawi>();
        s->FormActivate();
        QCOMPARE(DM->Q3->recordCount(), 2);
        s->radios[1]->click();
        QVERIFY(s->lists[0]->isEnabled());
        QVERIFY(!s->DateTimePicker1->isEnabled());
        QCOMPARE(s->StatusBar1->panelText(0), QString("Pencarian Berdasarkan : \"Jenis Ibadah\""));
        chooseItem(s->lists[0], "Hari Natal I");
        s->Button1->click();
        QCOMPARE(listedValues(DM->Q3, "kode"), QStringList{"IG-01042019-10001"});
        s->radios[0]->click();
        s->DateTimePicker1->setDate(QDate(2019, 4, 1));
        s->DateTimePicker2->setDate(QDate(2019, 4, 30));
        s->Button1->click();
        QCOMPARE(listedValues(DM->Q3, "kode"), QStringList{"IG-01042019-10000"});

        MsgRecorder msgs;
        // The delete goes ahead after the question. The Natal record remains, and the three detail
        // lines of the deleted record are gone with it.
        s->Button2->click();
        QCOMPARE(msgs.last(), QString("Apakah anda yakin record ini mau dihapus?"));
        QCOMPARE(db->count("ibadah_hariraya_gerejawi"), 1);
        QCOMPARE(db->count("ibadah_hariraya_gerejawi_detail"), 0);
    }
};

QTEST_MAIN(TestFeast)
#include "tst_feast.moc"
