/*
 * Qt Test cases switch the groom's and bride's sides of the marriage registration window between
 * internal and external and between parents and guardian, type and pick values, and save. They
 * then load the stored row back and check daftar_nikah, the messages caught and the printed form.
 * init() clears the registrations and the register, stores a grey default photo and a green couple
 * photo in foto_default, adds two members, and shows the single shared window; cleanup() runs
 * FormActivate() on it. Boxes are found by column name through textBox(), dateBox() and radio().
 */
#include "data/dm.h"
#include "sacramentdata.h"
#include "sacraments/daftarkawin.h"
#include "support/recorders.h"
#include "ui/photobox.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/widgets.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

class TestMarriage : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<MsgRecorder> msgs;
    TFDaftarKawin* w = nullptr;
    // A green JPEG of 60 by 40 that init() stores as the default couple photo; cases compare the
    // window's picture and the stored foto with these bytes.
    QByteArray couplePhoto = jpeg(Qt::darkGreen, 60, 40);

    QString save() {
        w->SaveButton->click();
        return w->numberBox()->text();
    }
    // Finds the window's text box for a column name, such as "nij_pria".
    QLineEdit* box(const char* column) { return w->textBox(QString::fromLatin1(column)); }
    // Reads a row of daftar_nikah without a filter; each case stores at most one registration, so
    // it is the one just saved.
    QSqlRecord stored() { return db->row("SELECT * FROM daftar_nikah", {}); }
    // Loads the only stored registration back, as a double-click in the search window does.
    bool loadBack() {
        w->FormActivate();
        DM->Q3->setSql({"select * from daftar_nikah"});
        DM->Q3->open();
        // Returns whether the window accepted the row from Q3.
        return w->takeRecord(DM->Q3);
    }

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        Session::instance()->setUserName("tester");
        msgs = std::make_unique<MsgRecorder>();
        w = single<TFDaftarKawin>();
    }
    void cleanupTestCase() {
        TalwenWindow::setModalHook({});
        msgs.reset();
        db.reset();
    }
    void init() {
        db->exec("DELETE FROM daftar_nikah");
        registerdata::empty(*db);
        db->exec("INSERT INTO foto_default(foto,foto_nikah) VALUES (?,?)", {jpeg(Qt::gray), couplePhoto});
        sacramentdata::member(*db, "NJ-10000.10000", "BUDI  SANTOSO", "SUDAH", "SUDAH", QDate(1995, 1, 2));
        // The second member, born in 1960, is the one picked as the groom's father.
        sacramentdata::member(*db, "NJ-10001.10000", "YOHANES  TAMAELA", "SUDAH", "SUDAH", QDate(1960, 1, 2));
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        w->showModal();
        msgs->clear();
    }
    void cleanup() { w->FormActivate(); }

    void opensWithEveryoneInternal() {
        QCOMPARE(w->numberBox()->text(), QString("[Auto]"));
        // A fresh window opens on the first tab, and all four member-number boxes read "Internal".
        QCOMPARE(w->PageControl1->currentIndex(), 0);
        for (const char* nij : {"nij_pria", "nij_wanita", "nij_ayah_pria", "nij_ibu_wanita"})
            QCOMPARE(box(nij)->text(), QString("Internal"));
        // Both sides start with parents rather than a guardian, which is why the guardian name is
        // read-only.
        QVERIFY(w->groomParents.parents->isChecked() && w->brideParents.parents->isChecked());
        QVERIFY(box("nama_wali_pria")->isReadOnly());
        // The picture shown is the couple photo, not the plain default photo.
        QCOMPARE(w->Image1->jpeg(), couplePhoto);
    }

    // Switching the groom to "Eksternal" after picking him clears his boxes.
    void groomSwitchClearsThePickedMember() {
        sacramentdata::pickFrom(w->findChild<QPushButton*>("SpeedButton1"), "BUDI");
        QCOMPARE(box("nij_pria")->text(), QString("NJ-10000.10000"));
        QCOMPARE(box("nama_pria")->text(), QString("BUDI  SANTOSO"));
        QCOMPARE(box("jemaat_pria")->text(), QString("Internal"));
        // The groom's confirmation date arrives from the register with the pick.
        QCOMPARE(w->dateBox("tgl_sidi_pria")->date(), QDate(2006, 7, 8));
        // Switching to external puts "Eksternal" in the number box, empties the name for typing
        // and turns the picker off.
        w->radio("ineks_pria", "Eksternal")->setChecked(true);
        QCOMPARE(box("nij_pria")->text(), QString("Eksternal"));
        QVERIFY(box("nama_pria")->text().isEmpty() && !box("nama_pria")->isReadOnly());
        QVERIFY(!w->findChild<QPushButton*>("SpeedButton1")->isEnabled());
    }

    // A side saved with a guardian loads back with a guardian; its status switch keeps the mode.
    void guardianModeRoundTrip() {
        TFDaftarKawin::Parents& bride = w->brideParents;
        // Guardian mode puts "Wali" in both parent number boxes, locks the father's name, opens
        // the guardian's name and birth date, and turns the father picker off.
        bride.guardian->setChecked(true);
        QCOMPARE(bride.fatherNij->text(), QString("Wali"));
        QCOMPARE(bride.motherNij->text(), QString("Wali"));
        QVERIFY(bride.fatherName->isReadOnly() && !bride.guardianName->isReadOnly());
        QVERIFY(bride.guardianBorn->isEnabled() && !bride.fatherPick->isEnabled());
        // Switching the bride's parents to external keeps guardian mode and its "Wali" numbers.
        bride.external->setChecked(true);
        QVERIFY(bride.guardian->isChecked());
        QCOMPARE(bride.fatherNij->text(), QString("Wali"));
        bride.guardianName->setText("paman markus");
        bride.guardianPlace->setText("AMBON");
        // The groom's side keeps parents mode with a picked father, so one save holds both modes.
        sacramentdata::pickFrom(w->groomParents.fatherPick, "YOHANES");
        const QString no = save();
        QCOMPARE(stored().value("nij_ayah_wanita").toString(), QString("Wali"));
        QCOMPARE(stored().value("ineks_ortu_wanita").toString(), QString("Eksternal"));
        QCOMPARE(stored().value("nij_ayah_pria").toString(), QString("NJ-10001.10000"));

        QVERIFY(loadBack());
        QCOMPARE(w->numberBox()->text(), no);
        QVERIFY(bride.guardian->isChecked() && bride.external->isChecked());
        // The guardian name was stored in upper case and comes back that way, with the same
        // read-only states as before the save.
        QCOMPARE(bride.guardianName->text(), QString("PAMAN MARKUS"));
        QVERIFY(!bride.guardianName->isReadOnly() && bride.fatherName->isReadOnly());
        QVERIFY(w->groomParents.parents->isChecked());
        QCOMPARE(w->groomParents.fatherName->text(), QString("YOHANES  TAMAELA"));
    }

    // A witness's age takes digits only: a typed letter is refused with the message, and a pasted
    // one stops the save before anything is written.
    void witnessAgeRefusesLetters() {
        // keyClicks sends one key at a time, so the x is refused with the message as it is typed,
        // while 4 and 2 stay.
        QTest::keyClicks(w->Edit41, "4x2");
        QCOMPARE(w->Edit41->text(), QString("42"));
        QCOMPARE(msgs->last(), QString("Maaf...Hanya bisa masukan angka!"));
        msgs->clear();
        // setText skips the key check; the letter O in "3O" is only caught by the save, which
        // writes nothing and keeps "[Auto]".
        w->Edit45->setText("3O");
        save();
        QCOMPARE(msgs->texts(), QStringList{"Maaf...Hanya bisa masukan angka!"});
        QCOMPARE(db->count("daftar_nikah"), 0);
        QCOMPARE(w->numberBox()->text(), QString("[Auto]"));
        // Once the other witness's age holds digits, the same save goes through and stores
        // Edit41's 42.
        w->Edit45->setText("37");
        save();
        QCOMPARE(stored().value("umur_saksi_pria").toString(), QString("42"));
        QCOMPARE(msgs->last(), QString("Data Pendaftaran Nikah berhasil di-input"));
        // Saved without an upload, the registration carries the default couple photo.
        QCOMPARE(stored().value("foto").toByteArray(), couplePhoto);
    }

    // "Reset" of the photo brings back the couple's default photo, which a save then stores.
    void photoResetShowsTheCouplePhoto() {
        w->Image1->setJpeg(jpeg(Qt::blue, 20, 20));
        // While a default couple photo exists, Button2 replaces the picture without any message.
        w->Button2->click();
        QVERIFY(msgs->texts().isEmpty());
        QCOMPARE(w->Image1->jpeg(), couplePhoto);
        save();
        QCOMPARE(stored().value("foto").toByteArray(), couplePhoto);
    }

    // The groom's nation takes three characters although its column holds more; the bride's box
    // keeps the column's width.
    void groomNationTakesThreeCharacters() {
        // The boxes of an external groom are typed.
        w->radio("ineks_pria", "Eksternal")->setChecked(true);
        QVERIFY(!box("suku_bangsa_pria")->isReadOnly());
        // Eight letters are typed, and the box keeps the first three in upper case.
        QTest::keyClicks(box("suku_bangsa_pria"), "ambonese");
        QCOMPARE(box("suku_bangsa_pria")->text(), QString("AMB"));
        // The width is read from information_schema for the current database, so the check follows
        // the table's actual column width.
        const int width = db->scalar("SELECT character_maximum_length FROM information_schema.columns WHERE "
                                     "table_schema=database() AND table_name='daftar_nikah' AND "
                                     "column_name='suku_bangsa_wanita'")
                              .toInt();
        QVERIFY(width > 3);
        QCOMPARE(box("suku_bangsa_wanita")->maxLength(), width);
    }

    // Without a default couple photo, "Reset" of the photo says so and closes the window.
    void photoResetWithoutDefaultCloses() {
        // The window is shown so that its hiding can be checked; the default photos are then
        // deleted before the reset.
        w->show();
        db->exec("DELETE FROM foto_default");
        w->Button2->click();
        QCOMPARE(msgs->texts(),
                 QStringList{"Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih "
                             "dahulu. Form Pendaftaran Nikah akan tertutup"});
        // After the message the window is hidden and its result is QDialog::Rejected.
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Rejected));
    }

    void generateButtonOnlyTalks() {
        w->Button3->click();
        QCOMPARE(msgs->texts(), QStringList{"Project Berikutnya ya...!"});
    }

    // The guardian line prints only for a side that named one.
    void printedGuardianOnlyWhenNamed() {
        w->radio("ineks_pria", "Eksternal")->setChecked(true);
        box("nama_pria")->setText("BUDI");
        // Only the groom's side names a guardian.
        w->groomParents.guardian->setChecked(true);
        w->groomParents.guardianName->setText("OM TONI");
        const QString no = save();
        auto* s = single<TFCariDaftarNikah>();
        s->FormActivate();
        DM->Q3->first();
        sacramentdata::PrintedPages printed;
        s->Button5->click();
        QCOMPARE(printed.documents.size(), 1);
        const print::Document& d = printed.documents.first();
        QCOMPARE(d.pageCount(), 1);
        // textOf() finds a printed field by its name; the bride's guardian field prints empty.
        QCOMPARE(d.textOf("12. Nama Wali_pria"), QString("OM TONI"));
        QCOMPARE(d.textOf("12. Nama Wali_wanita"), QString());
        QVERIFY(d.texts().contains("No. " + no));
        QVERIFY(d.texts().contains("FORM PERMOHONAN PEMBERKATAN NIKAH GEREJA"));
    }
};

QTEST_MAIN(TestMarriage)
#include "tst_marriage.moc"
