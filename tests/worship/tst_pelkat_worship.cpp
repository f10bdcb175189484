/*
 * Tests the category-ministry service window TFIbadahPelkat, whose meeting places are collected as
 * rows in DM->QTemp2 before the service is stored. Each row lands in ibadah_pelkat_detail, and the
 * totals go in ibadah_pelkat. init empties the shared database and seeds the worship data and the
 * house members again before every test. addPlace fills every box of one place and adds it, and
 * listedPlaces reads the list back as region/place/class/collection. Other tests cover the checks
 * on adding, the class choices, saving and editing through the search window, deleting and the
 * printout.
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
#include "ui/statuspanels.h"
#include "ui/widgets.h"
#include "worship/ibadahpelkat.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

// The same window is used by every test, so each test calls FormActivate first to start from an
// empty list.
TFIbadahPelkat* window() {
    return single<TFIbadahPelkat>();
}

// The counter 10000 holds only because init has emptied ibadah_pelkat, so the first save takes the
// first number of today's date.
QString firstKey() {
    return "IP-" + Keys::ddmmyyyy(QDate::currentDate()) + "-10000";
}

// One meeting place typed in and added to the list.
void addPlace(const QString& region, const QString& place, const QString& group, const QString& collection,
              const QString& thanksgiving = "0") {
    // The member numbers and names typed here match the members seeded by housedata::seedMembers.
    // The host is always "Pengurus" and the preacher "Eksternal". A failing QVERIFY returns only
    // from this helper.
    TFIbadahPelkat* w = window();
    QVERIFY(chooseItem(w->ComboBox2, region));
    QVERIFY(chooseItem(w->ComboBox6, place));
    QVERIFY(chooseItem(w->ComboBox5, group));
    QVERIFY(chooseItem(w->ComboBox4, "Pengurus"));
    QVERIFY(chooseItem(w->ComboBox3, "Eksternal"));
    w->Edit8->setText("SARAH TAHAPARY");
    w->Edit9->setText("NJ-20001.10000");
    w->Edit13->setText("MARIA  NANLOHY");
    w->Edit10->setText("NJ-20000.10000");
    w->Edit14->setText("JOHAN  LEWERISSA");
    w->Edit11->setText(collection);
    w->Edit12->setText(thanksgiving);
    w->Edit15->setText("20");
    w->Button1->click();
}

// The collection is read as a double and truncated, so a stored 120000.00 is listed as 120000.
QStringList listedPlaces() {
    QStringList places;
    for (int r = 0; r < DM->QTemp2->recordCount(); ++r)
        places << DM->QTemp2->value(r, "wilayah").toString() + "/" +
                      DM->QTemp2->value(r, "tempat").toString() + "/" +
                      DM->QTemp2->value(r, "kelas").toString() + "/" +
                      QString::number(qint64(DM->QTemp2->value(r, "kolekte").toDouble()));
    return places;
}

// Button2 removes the current row, so the row is made current first. The removal asks for
// confirmation (see the message checked after removeRow).
void removeRow(int row) {
    DM->QTemp2->setRecNo(row);
    window()->Button2->click();
}

} // namespace

class TestPelkat : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;

private slots:
    // No seeding here, because init wipes and reseeds before each test.
    void initTestCase() {
        Session::instance()->setUserName("sekretariat");
        QVERIFY(Windows::has("TFIbadahPelkat"));
        db = std::make_unique<TestDatabase>();
    }
    // housedata::empty deletes the members, elders and worship tables, so both seeds must follow
    // it in this order for every test.
    void init() {
        housedata::empty(*db);
        worshipdata::seed(*db);
        housedata::seedMembers(*db);
    }
    void cleanupTestCase() { db.reset(); }

    // Two places with collections 100000 and 150000 give 250000. Only the first has thanksgiving,
    // giving 5000. Adding the same region, place and class again replaces that row: 120000 +
    // 100000 gives 220000. Removing row 0 (Kecil A, listed first) leaves 100000.
    void totalsFollowTheList() {
        MsgRecorder msgs;
        TFIbadahPelkat* w = window();
        w->FormActivate();
        QCOMPARE(w->Memo1->toPlainText(), QString("Evaluasi Ibadah"));
        addPlace("Utara", "Rumah", "TK", "100000", "5000");
        QCOMPARE(w->Edit4->text(), QString("Pengurus"));
        QCOMPARE(w->Edit5->text(), QString("Pengurus"));
        // Same region and place, another class: a second meeting place.
        addPlace("Utara", "Rumah", "Kecil A", "150000");
        QCOMPARE(w->totalCollection(), 250000);
        QCOMPARE(w->Label19->text(), formatMoney(250000));
        QCOMPARE(w->Label21->text(), formatMoney(5000));
        // Same region, place and class: the place is changed after the warning.
        msgs.clear();
        addPlace("Utara", "Rumah", "Kecil A", "120000");
        QCOMPARE(msgs.texts(),
                 (QStringList{"Ibadah di Wilayah : Utara dan Tempat : Rumah dan Kelas : Kecil A sudah ada. "
                              "Perubahan akan dilakukan",
                              "Tuan Rumah di Wilayah: Utara sudah di-ubah"}));
        QCOMPARE(listedPlaces(), (QStringList{"Utara/Rumah/Kecil A/120000", "Utara/Rumah/TK/100000"}));
        QCOMPARE(w->totalCollection(), 220000);
        removeRow(0);
        QCOMPARE(msgs.last(), QString("Anda yakin mau batalkan record ini ?"));
        QCOMPARE(w->totalCollection(), 100000);
        QCOMPARE(w->Label19->text(), formatMoney(100000));
        // FormActivate resets both labels to "0" and empties the list.
        w->FormActivate();
        QCOMPARE(w->Label19->text(), QString("0"));
        QCOMPARE(w->Label21->text(), QString("0"));
        QVERIFY(listedPlaces().isEmpty());
    }

    // Each row blanks one box of an otherwise complete place. The PKT row uses a single space, so
    // a blank name counts as empty. An empty collection gets its own message naming "Kolekte".
    void addNeedsEveryNameAndNumbers_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString incomplete = "Maaf...Silahkan lengkapi dahulu DATA yang mau di-input";
        QTest::newRow("host") << "Edit5"
                              << "" << incomplete;
        QTest::newRow("preacher") << "Edit8"
                                  << "" << incomplete;
        QTest::newRow("liturgist") << "Edit13"
                                   << "" << incomplete;
        QTest::newRow("PKT") << "Edit14"
                             << " " << incomplete;
        QTest::newRow("collection") << "Edit11"
                                    << ""
                                    << "\"Kolekte\"";
    }
    // The class is changed to Kecil B so that the add would be a new place rather than a
    // replacement. Exactly one message and an unchanged list show it was refused.
    void addNeedsEveryNameAndNumbers() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        MsgRecorder msgs;
        TFIbadahPelkat* w = window();
        w->FormActivate();
        addPlace("Gabung", "Gereja", "TK", "1000");
        w->findChild<QLineEdit*>(box)->setText(text);
        QVERIFY(chooseItem(w->ComboBox5, "Kecil B"));
        msgs.clear();
        w->Button1->click();
        QCOMPARE(msgs.messages.size(), 1);
        QVERIFY2(msgs.last().contains(message), qPrintable(msgs.last()));
        QCOMPARE(listedPlaces(), QStringList{"Gabung/Gereja/TK/1000"});
    }

    // After FormActivate there are five classes starting at TK. PT narrows them to three starting
    // at Eka Junior, PKLU selects PKLU, and a new FormActivate restores TK.
    void ministryChoosesItsClasses() {
        TFIbadahPelkat* w = window();
        w->FormActivate();
        QCOMPARE(w->ComboBox5->count(), 5);
        QVERIFY(chooseItem(w->ComboBox1, "PT"));
        QCOMPARE(w->ComboBox5->currentText(), QString("Eka Junior"));
        QCOMPARE(w->ComboBox5->count(), 3);
        QVERIFY(chooseItem(w->ComboBox1, "PKLU"));
        QCOMPARE(w->ComboBox5->currentText(), QString("PKLU"));
        w->FormActivate();
        QCOMPARE(w->ComboBox5->currentText(), QString("TK"));
    }

    // Saving with an empty list gives only the missing-places message and stores nothing.
    void serviceWithoutPlacesIsRefused() {
        MsgRecorder msgs;
        TFIbadahPelkat* w = window();
        w->FormActivate();
        w->BtnSimpan->click();
        QCOMPARE(msgs.texts(), QStringList{TFIbadahPelkat::missingPlacesMessage()});
        QCOMPARE(db->count("ibadah_pelkat"), 0);
    }

    // While the meeting places of a service load, the status bar says so; afterwards it is empty.
    void loadingThePlacesShowsTheWait() {
        TFIbadahPelkat* w = window();
        QStringList seen;
        // The lambda captures locals by reference, so it is disconnected before they go out of
        // scope.
        const auto connection =
            QObject::connect(DM->QTemp2, &TQuery::changed, w, [&] { seen << w->StatusBar1->panelText(0); });
        w->FormActivate();
        QObject::disconnect(connection);
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.last(), QString("Update Data...Mohon Menunggu"));
        QCOMPARE(w->StatusBar1->panelText(0), QString());
    }

    // Thanksgiving 1000 + 2000 is stored as 3000.00, and the collection total as 250000.00.
    void savedServiceStoresItsListInFull() {
        MsgRecorder msgs;
        TFIbadahPelkat* w = window();
        w->FormActivate();
        QVERIFY(chooseItem(w->ComboBox1, "PA"));
        addPlace("Utara", "Rumah", "TK", "100000", "1000");
        addPlace("Selatan", "POS", "TK", "150000", "2000");
        w->BtnSimpan->click();
        QCOMPARE(msgs.last(), QString("Data Ibadah Pelkat berhasil di-input"));
        QCOMPARE(db->scalar("SELECT CONCAT(total_kolekte,'|',total_syukur) FROM ibadah_pelkat").toString(),
                 QString("250000.00|3000.00"));
        QCOMPARE(db->count("ibadah_pelkat_detail"), 2);
        // The board as host is stored as the word is spelled.
        QCOMPARE(db->scalar("SELECT GROUP_CONCAT(DISTINCT CONCAT(tuan_rumah,'|',nama_tuan_rumah)) "
                            "FROM ibadah_pelkat_detail")
                     .toString(),
                 QString("Pengurus|Pengurus"));

        // The search lists one row per meeting place.
        TFCariIbadahPelkat* s = single<TFCariIbadahPelkat>();
        s->FormActivate();
        // The search returns one row per meeting place, so this one service gives two rows.
        QCOMPARE(DM->Q3->recordCount(), 2);
        worshipdata::openFromSearch(s, firstKey());
        QCOMPARE(w->key(), firstKey());
        QCOMPARE(w->Label19->text(), formatMoney(250000));
        QCOMPARE(listedPlaces().size(), 2);
        // A place added and a place removed while editing reach the stored service.
        addPlace("Gabung", "Gereja", "Pra PT", "30000");
        // The row to remove is found by its text because the list order is set by the window, not
        // by the order of adding.
        removeRow(listedPlaces().indexOf("Selatan/POS/TK/150000"));
        w->BtnSimpan->click();
        QCOMPARE(msgs.last(), QString("Data Ibadah Pelkat berhasil di-ubah"));
        QCOMPARE(db->scalar("SELECT GROUP_CONCAT(CONCAT(wilayah,'/',kelas) ORDER BY wilayah) FROM "
                            "ibadah_pelkat_detail")
                     .toString(),
                 QString("Gabung/Pra PT,Utara/TK"));
        // After the edit the places are Utara/TK (100000) and Gabung/Pra PT (30000), so the stored
        // total must equal their sum of 130000. The comparison returns 1 when it does.
        QCOMPARE(db->scalar("SELECT i.total_kolekte=(SELECT SUM(kolekte) FROM ibadah_pelkat_detail d WHERE "
                            "d.kode=i.kode) FROM ibadah_pelkat i")
                     .toInt(),
                 1);

        // The filter on the host's name, then "Hapus" on one place deletes the whole service.
        s->FormActivate();
        // Filter 2 is on the host's name. The lower-case "pengurus" still finds both places stored
        // as "Pengurus".
        s->chooseFilter(2);
        s->Edit1->setText("pengurus");
        s->Button1Click();
        QCOMPARE(DM->Q3->recordCount(), 2);
        s->Edit1->setText("nobody");
        s->Button1Click();
        QCOMPARE(DM->Q3->recordCount(), 0);
        // FormActivate reloads the full list before "Hapus", and the delete removes the service
        // together with both of its places.
        s->FormActivate();
        s->Button2Click();
        QCOMPARE(db->count("ibadah_pelkat"), 0);
        QCOMPARE(db->count("ibadah_pelkat_detail"), 0);
    }

    // The service is written directly, with a Vikaris place in Utara and a Pendeta place in
    // Selatan. The printout is expected to show only the Selatan row: "Pdt." before the preacher's
    // name and its 100000 collection.
    void printoutShowsOnePlace() {
        db->exec("INSERT INTO ibadah_pelkat(kode,tgl,jam,pelkat,validasi,total_kolekte,total_syukur) VALUES "
                 "('IP-01082019-10000','2019-08-01','16:00','PT','NJ-20001.10000',180000,20000)");
        db->exec(
            "INSERT INTO ibadah_pelkat_detail(kode,wilayah,tempat,kelas,tuan_rumah,nama_tuan_rumah,sts_pf,pf,"
            "nama_pf,nama_liturgos,nama_pkt,kolekte,syukur,jml_jemaat,keterangan) VALUES "
            "('IP-01082019-10000','Utara','Rumah','Dwi','Pengurus','Pengurus','Vikaris','NIV-1','ANA',"
            "'MARIA  NANLOHY','JOHAN  LEWERISSA',80000,20000,15,'Baik'),"
            "('IP-01082019-10000','Selatan','POS','Dwi','Pengurus','Pengurus','Pendeta','NIP-001','PDT. "
            "MARKUS',"
            "'MARIA  NANLOHY','JOHAN  LEWERISSA',100000,0,15,'Baik')");
        QList<print::Document> shown;
        print::Preview::setHook([&](const print::Document& d) { shown << d; });
        TFCariIbadahPelkat* s = single<TFCariIbadahPelkat>();
        s->FormActivate();
        s->Button5->click();
        print::Preview::setHook({});
        QCOMPARE(shown.size(), 1);
        const QStringList texts = shown[0].texts();
        QVERIFY(texts.contains("IBADAH PELAYANAN KATEGORIAL"));
        QVERIFY(texts.contains("Pengurus PelKat"));
        // The first row of the ordered list: the Selatan place.
        QVERIFY2(texts.contains("Pdt. PDT. MARKUS"), qPrintable(texts.join('|')));
        QVERIFY(!texts.contains("Vik. ANA"));
        QVERIFY(texts.contains(formatMoney(100000)));
        // The validator's name comes from looking up validasi NJ-20001.10000 among the seeded
        // members.
        QCOMPARE(shown[0].textOf("validatorName"), QString("MARIA  NANLOHY"));
    }
};

QTEST_MAIN(TestPelkat)
#include "tst_pelkat_worship.moc"
