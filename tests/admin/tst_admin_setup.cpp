/*
 * Tests the administration setup windows for the church record, the default and marriage photos,
 * and the yearly themes. Each test opens a fresh TestDatabase, activates a window, fills its
 * widgets and clicks its buttons, then checks the stored rows, the messages caught by MsgRecorder
 * and the Session signals that were emitted. FileDialogAnswer answers the photo chooser, and the
 * theme list is read through DM->Q3, the shared query the windows list into. One test runs a
 * second connection on its own thread to check that two first-time church saves leave a single
 * row.
 */
#include "admin/fotodefault.h"
#include "admin/gereja.h"
#include "admin/tematahunan.h"
#include "data/dm.h"
#include "data/transaction.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/session.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace talwen;
using namespace talwen::test;

namespace {

// Writes a 48×64 JPEG in one colour and returns its path; tests compare the stored blob with the
// file's bytes.
QString writeJpeg(const QTemporaryDir& dir, const QString& name, Qt::GlobalColor colour) {
    QImage image(48, 64, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path, "JPG");
    return path;
}

// A theme as typed into the window: first year, last year, theme text and the active box.
struct Theme {
    QString from, to, text;
    bool active;
};

// Fills the period, theme and active box, then clicks Button1, the save button.
void saveTheme(TFTemaTahunan& w, const Theme& t) {
    w.Edit1->setText(t.from);
    w.Edit2->setText(t.to);
    w.Edit3->setText(t.text);
    w.CheckBox1->setChecked(t.active);
    w.Button1->click();
}

} // namespace

class TestAdminSetup : public QObject {
    Q_OBJECT
private slots:
    void churchSetupInsertsOnceThenUpdates() {
        TestDatabase db;
        MsgRecorder messages;
        QSignalSpy changed(Session::instance(), &Session::churchChanged);
        TFGereja w;
        w.FormActivate();
        QVERIFY(w.Edit1->text().isEmpty());
        // Activating the window on an empty table emits churchChanged once.
        QCOMPARE(changed.count(), 1); // the main window clears its church name
        // The boxes take no more than the columns hold.
        QCOMPARE(w.Edit1->maxLength(), 150);
        QCOMPARE(w.Edit2->maxLength(), 255);
        // Text longer than the limit is cut: 300 characters become 255.
        w.Edit2->setText(QString(300, QLatin1Char('x')));
        QCOMPARE(w.Edit2->text().size(), 255);

        // Typed in lower case; the check below shows the name is stored upper case.
        w.Edit1->setText("gereja orna kalindra");
        w.Edit2->setText("Jl. Merdeka 12, Kalindra");
        w.Button1->click();
        QCOMPARE(messages.last(), QString("Data Gereja sudah berhasil di-input"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM gereja").toInt(), 1);
        QCOMPARE(db.scalar("SELECT nama_gereja FROM gereja").toString(), QString("GEREJA ORNA KALINDRA"));
        // Each successful save emits churchChanged once more.
        QCOMPARE(changed.count(), 2);
        // The activation after the save shows the stored record.
        QCOMPARE(w.Edit1->text(), QString("GEREJA ORNA KALINDRA"));
        QCOMPARE(w.Edit2->text(), QString("Jl. Merdeka 12, Kalindra"));

        w.Edit2->setText("Jl. Pelita 3");
        w.Button1->click();
        QCOMPARE(messages.last(), QString("Data Gereja sudah berhasil di-update"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM gereja").toInt(), 1);
        QCOMPARE(db.scalar("SELECT alamat FROM gereja").toString(), QString("Jl. Pelita 3"));
        QCOMPARE(changed.count(), 3);

        // Clearing the name is refused: the stored church stays as it was.
        w.Edit1->clear();
        w.Button1->click();
        QCOMPARE(messages.last(), QString("Maaf...Nama Gereja belum diisi!"));
        QCOMPARE(db.scalar("SELECT nama_gereja FROM gereja").toString(), QString("GEREJA ORNA KALINDRA"));
        // A refused save emits no signal, so the count stays at 3.
        QCOMPARE(changed.count(), 3);
    }

    // Two workstations set the church up for the first time at the same moment: the other one has
    // looked and found no church, and writes its own while this one saves. The table still holds
    // one church, and the second save updates it.
    void churchSetUpOnTwoWorkstationsAtOnceStaysOneRow() {
        TestDatabase db;
        MsgRecorder messages;
        TFGereja w;
        w.FormActivate();
        std::atomic<bool> looked = false, saved = false;
        // The other workstation runs on its own thread with its own TDM connection, because DM
        // belongs to this thread.
        std::thread other([&] {
            TDM dm;
            QString error;
            if (!dm.connectTo(db.settings(), &error))
                return;
            Transaction tx(&dm);
            // The table lock makes this window's save wait until the other transaction commits.
            tx.lockTable(QStringLiteral("gereja"));
            dm.scalar(QStringLiteral("SELECT COUNT(*) FROM gereja"));
            looked = true;
            // Holds the lock long enough for the click below to start its save while the table is
            // still locked.
            QThread::msleep(500);
            dm.scalar(
                QStringLiteral("INSERT INTO gereja(nama_gereja,alamat) VALUES ('GEREJA LAIN','Jl. Lain')"));
            tx.commit();
            saved = true;
        });
        QElapsedTimer waited;
        waited.start();
        // Waits up to 10 seconds for the other thread to take the lock before clicking.
        while (!looked && waited.elapsed() < 10000)
            QThread::msleep(10);
        QVERIFY(looked);
        w.Edit1->setText("gereja orna kalindra");
        w.Edit2->setText("Jl. Merdeka 12, Kalindra");
        w.Button1->click();
        other.join();
        QVERIFY(saved);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM gereja").toInt(), 1);
        // The save finds the row committed by the other thread and updates it, so "di-update"
        // appears and the name is overwritten.
        QCOMPARE(messages.last(), QString("Data Gereja sudah berhasil di-update"));
        QCOMPARE(db.scalar("SELECT nama_gereja FROM gereja").toString(), QString("GEREJA ORNA KALINDRA"));
    }

    void marriagePhotoFirstLeavesTheDefaultPhotoEmpty() {
        TestDatabase db;
        QTemporaryDir dir;
        const QString couple = writeJpeg(dir, "nikah.jpg", Qt::darkRed);
        const QString person = writeJpeg(dir, "orang.jpg", Qt::darkBlue);
        MsgRecorder messages;
        TFFotoDefault w;
        w.FormActivate();
        QVERIFY(!w.Image1->hasPicture());

        {
            FileDialogAnswer answer(couple);
            // Button4 loads the marriage photo from the chooser; Button5 then saves it.
            w.Button4->click();
        }
        w.Button5->click();
        QCOMPARE(messages.last(), QString("Foto Nikah berhasil di-input"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM foto_default").toInt(), 1);
        // The default photo column stays NULL, not an empty blob.
        QVERIFY(db.scalar("SELECT foto FROM foto_default").isNull());
        QCOMPARE(db.scalar("SELECT foto_nikah FROM foto_default").toByteArray(), fileBytes(couple));
        // Reloaded: the empty column gives an empty picture, the other one shows.
        QVERIFY(!w.Image1->hasPicture());
        QVERIFY(w.Image2->hasPicture());

        {
            FileDialogAnswer answer(person);
            w.Button1->click();
        }
        // Button1 loads the default photo and Button2 saves it into the same row; the marriage
        // photo is kept.
        w.Button2->click();
        QCOMPARE(messages.last(), QString("Foto berhasil di-ubah"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM foto_default").toInt(), 1);
        QCOMPARE(db.scalar("SELECT foto FROM foto_default").toByteArray(), fileBytes(person));
        QCOMPARE(db.scalar("SELECT foto_nikah FROM foto_default").toByteArray(), fileBytes(couple));
        QVERIFY(w.Image1->hasPicture());
    }

    void photoSaveAndUploadRefusals() {
        TestDatabase db;
        QTemporaryDir dir;
        QFile notPicture(dir.filePath("surat.jpg"));
        QVERIFY(notPicture.open(QIODevice::WriteOnly));
        notPicture.write("bukan gambar");
        notPicture.close();
        MsgRecorder messages;
        TFFotoDefault w;
        w.FormActivate();

        // Saving with no photo loaded is refused and inserts no row.
        w.Button2->click();
        QCOMPARE(messages.last(),
                 QString("Maaf...Belum ada Foto yang dipilih! Silahkan Upload Foto terlebih dahulu."));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM foto_default").toInt(), 0);

        FileDialogAnswer answer(notPicture.fileName());
        // A file that is not a readable picture is refused and leaves Image2 empty, so the save
        // after it stores nothing.
        w.Button4->click();
        QCOMPARE(messages.last(), QString("Maaf...File tersebut bukan Foto (Jpg) yang bisa dibuka!"));
        QVERIFY(!w.Image2->hasPicture());
        w.Button5->click();
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM foto_default").toInt(), 0);

        // A cancelled chooser changes nothing and says nothing.
        messages.clear();
        // An empty answer stands for a cancelled chooser.
        answer.set(QString());
        w.Button1->click();
        QVERIFY(messages.messages.isEmpty());
    }

    void themePeriodIsStoredAndFilledBack() {
        TestDatabase db;
        // The session user is stored in the username column of each saved theme.
        Session::instance()->setUserName("admin");
        MsgRecorder messages;
        TFTemaTahunan w;
        w.show();
        w.FormActivate();
        QVERIFY(!w.ComboBox1->isEnabled());
        QVERIFY(!w.Edit5->isEnabled());
        // Neither filter is chosen after activation, so the period list and text box are disabled.
        QVERIFY(!w.RadioButton1->isChecked() && !w.RadioButton2->isChecked());

        saveTheme(w, {"2023", "2024", "Hidup dalam Kasih", false});
        QCOMPARE(messages.last(), QString("Data Tema Tahunan berhasil di-input"));
        // The two years are stored joined by a hyphen, and an unchecked active box stores NULL.
        QCOMPARE(db.scalar("SELECT periode FROM tema_tahunan").toString(), QString("2023-2024"));
        QVERIFY(db.scalar("SELECT aktif FROM tema_tahunan").isNull());
        QCOMPARE(db.scalar("SELECT username FROM tema_tahunan").toString(), QString("admin"));
        // The form is cleared after a successful save.
        QVERIFY(w.Edit1->text().isEmpty());

        doubleClickRow(w.DBGrid1, 0);
        QCOMPARE(w.Edit1->text(), QString("2023"));
        QCOMPARE(w.Edit2->text(), QString("2024"));
        QCOMPARE(w.Edit3->text(), QString("Hidup dalam Kasih"));
        // After a double-click the whole theme text is selected.
        QCOMPARE(w.Edit3->selectedText(), w.Edit3->text());
        QVERIFY(!w.CheckBox1->isChecked());

        // Saved again under the same period: the theme is changed, not added.
        w.Edit3->setText("Hidup dalam Kasih Kristus");
        w.CheckBox1->setChecked(true);
        // The same period updates the existing row rather than inserting a second one.
        w.Button1->click();
        QCOMPARE(messages.last(), QString("Data Tema Tahunan berhasil di-ubah"));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tema_tahunan").toInt(), 1);
        QCOMPARE(db.scalar("SELECT aktif FROM tema_tahunan").toString(), QString("Ya"));
        doubleClickRow(w.DBGrid1, 0);
        QVERIFY(w.CheckBox1->isChecked());
    }

    void activatingAThemeClearsThePreviousMark() {
        TestDatabase db;
        MsgRecorder messages;
        QSignalSpy changed(Session::instance(), &Session::themeChanged);
        TFTemaTahunan w;
        w.FormActivate();
        saveTheme(w, {"2022", "2023", "Bersatu", true});
        saveTheme(w, {"2023", "2024", "Bertumbuh", false});
        // Only saves marked active emit themeChanged: one after the first theme, none after the
        // inactive one.
        QCOMPARE(changed.count(), 1);
        saveTheme(w, {"2024", "2025", "Berbuah", true});
        QCOMPARE(changed.count(), 2);
        // Activating a theme clears the mark on the earlier one, leaving one 'Ya' row.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tema_tahunan WHERE aktif='Ya'").toInt(), 1);
        QCOMPARE(db.scalar("SELECT periode FROM tema_tahunan WHERE aktif='Ya'").toString(),
                 QString("2024-2025"));
        // The list shows the active theme first, and the period list holds every period.
        QCOMPARE(DM->Q3->recordCount(), 3);
        // The list starts with the active theme.
        QCOMPARE(DM->Q3->value(0, "periode").toString(), QString("2024-2025"));
        QCOMPARE(w.ComboBox1->count(), 3);
    }

    void badPeriodsAreRefused_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Expected for every empty, non-numeric or short year.
        const QString digits = "Maaf...Periode Tahun dan Hingga Tahun harus diisi 4 digit angka!";
        QTest::newRow("empty") << ""
                               << ""
                               << "Tema" << digits;
        QTest::newRow("second year missing") << "2023"
                                             << ""
                                             << "Tema" << digits;
        QTest::newRow("letters") << "20a3"
                                 << "2024"
                                 << "Tema" << digits;
        QTest::newRow("short year") << "202"
                                    << "2024"
                                    << "Tema" << digits;
        // Four-digit years, but the last is earlier than the first.
        QTest::newRow("descending") << "2024"
                                    << "2023"
                                    << "Tema"
                                    << "Maaf...Hingga Tahun tidak boleh lebih kecil dari Periode Tahun!";
        // A theme of spaces only counts as empty.
        QTest::newRow("no theme") << "2023"
                                  << "2024"
                                  << "  "
                                  << "Maaf...Tema Tahunan belum diisi!";
    }
    void badPeriodsAreRefused() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TestDatabase db;
        db.exec("INSERT INTO tema_tahunan(periode,tema,aktif) VALUES ('2020-2021','Lama','Ya')");
        MsgRecorder messages;
        TFTemaTahunan w;
        w.FormActivate();
        saveTheme(w, {from, to, text, true});
        QCOMPARE(messages.texts(), QStringList{message});
        // Each refusal shows exactly one message and inserts nothing.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tema_tahunan").toInt(), 1);
        // Nothing was cleared either: the old theme is still the active one.
        QCOMPARE(db.scalar("SELECT aktif FROM tema_tahunan").toString(), QString("Ya"));
    }

    void searchByPeriodOrThemeAndDelete() {
        TestDatabase db;
        MsgRecorder messages;
        TFTemaTahunan w;
        w.FormActivate();

        // No themes yet: the period filter says so and the window is reset.
        w.RadioButton1->click();
        QCOMPARE(messages.last(), QString("Maaf...Belum ada Tema Tahunan yang diinput"));
        QVERIFY(!w.RadioButton1->isChecked());
        QVERIFY(!w.ComboBox1->isEnabled());

        db.exec("INSERT INTO tema_tahunan(periode,tema,aktif) VALUES ('2021-2022','Setia Melayani',NULL),"
                "('2022-2023','Bersyukur','Ya'),('2023-2024','Melayani dengan Sukacita','')");
        // Activated again so the period list is reloaded with the inserted themes.
        w.FormActivate();
        // With neither filter chosen, "Cari" leaves the list alone.
        w.Button4->click();
        QCOMPARE(DM->Q3->recordCount(), 3);

        w.RadioButton1->click();
        QVERIFY(w.ComboBox1->isEnabled());
        QVERIFY(!w.Edit5->isEnabled());
        QCOMPARE(w.ComboBox1->count(), 3);
        // The first period is preselected when the filter opens.
        QCOMPARE(w.ComboBox1->currentIndex(), 0);
        w.ComboBox1->setCurrentText("2021-2022");
        w.Button4->click();
        QCOMPARE(DM->Q3->recordCount(), 1);
        QCOMPARE(DM->Q3->value(0, "tema").toString(), QString("Setia Melayani"));

        w.RadioButton2->click();
        QVERIFY(!w.ComboBox1->isEnabled());
        QVERIFY(w.Edit5->isEnabled());
        w.Edit5->setText("layani");
        // A substring match: "layani" occurs in two of the three themes.
        w.Button4->click();
        QCOMPARE(DM->Q3->recordCount(), 2);

        w.DBGrid1->selectRecord(1);
        // The period of the selected row is read from DM->Q3, which the grid shows.
        const QString doomed = DM->Q3->field("periode").asString();
        // The recorder answers the confirmation question with yes.
        messages.answers = {true};
        w.Button2->click();
        QCOMPARE(messages.last(), QString("Apakah anda yakin mau hapus record ini?"));
        QCOMPARE(
            db.scalar(QString("SELECT COUNT(*) FROM tema_tahunan WHERE periode='%1'").arg(doomed)).toInt(),
            0);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tema_tahunan").toInt(), 2);
        // Two rows remain and the list is reloaded with all of them.
        QCOMPARE(DM->Q3->recordCount(), 2); // the activation lists all themes again
    }
};

QTEST_MAIN(TestAdminSetup)
#include "tst_admin_setup.moc"
