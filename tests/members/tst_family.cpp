/*
 * Tests the family window and the family detail window against an emptied register that holds only
 * a default photo. Each test opens windows through the helpers, drives the widgets directly,
 * records the messages and the windows opened, and reads the resulting rows back from the
 * database. The tests cover numbering of new families, refusal of empty names, updating an
 * existing family, the member list with its status colouring, deleting members, photo reset and
 * upload, print previews, and opening the window by name.
 */
#include "data/dm.h"
#include "members/detailjemaat.h"
#include "members/penambahanjemaat.h"
#include "members/wargajemaat.h"
#include "print/preview.h"
#include "registerdata.h"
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
#include <QTemporaryDir>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;
using registerdata::Member;

namespace {

TFWargaJemaat* openFamilyWindow() {
    auto* w = single<TFWargaJemaat>();
    w->showModal();
    return w;
}

// Shorthand for reading the single value a query returns.
QVariant value(const TestDatabase& db, const QString& statement) {
    return db.scalar(statement);
}

} // namespace

class TestFamily : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    // Stored as the default photo in init; tests compare images against these bytes.
    QByteArray defaultPhoto = jpeg(Qt::gray);
    // Holds photo files written by tests and is removed with the test object.
    QTemporaryDir dir;

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        Session::instance()->setUserName("sekretariat");
    }
    void cleanupTestCase() { db.reset(); }
    // Every test starts with empty tables and the gray default photo.
    void init() {
        registerdata::empty(*db);
        setDefaultPhoto(*db, defaultPhoto);
    }

    void newFamiliesAreNumberedFrom10000() {
        OpenedWindows opened;
        MsgRecorder messages;
        TFWargaJemaat* w = openFamilyWindow();
        // A new family shows [Auto] and the default photo until it is saved.
        QCOMPARE(w->Edit1->text(), QString("[Auto]"));
        QCOMPARE(w->Image1->jpeg(), defaultPhoto);

        const QString photoPath = dir.filePath("keluarga.jpg");
        // A different colour and different arguments from the default, so the stored bytes cannot
        // be mistaken for it.
        const QByteArray photo = jpeg(Qt::darkGreen, 60, 80);
        QFile f(photoPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(photo);
        f.close();

        // Typed in lower case; the row read below expects the head name stored in upper case.
        QTest::keyClicks(w->Edit2, "anton wattimena");
        w->ComboBox1->setCurrentText("IBU");
        w->Edit3->setText("Jl. Pattimura 7");
        w->DateTimePicker1->setDate(QDate(2019, 3, 5));
        w->ComboBox2->setCurrentText("3");
        {
            // While answer lives, the file dialog opened by Button1 returns photoPath; the block
            // ends it right after the click.
            FileDialogAnswer answer(photoPath);
            w->Button1->click();
        }
        w->SpeedButton1->click();
        QCOMPARE(messages.texts(), QStringList{"Data Warga Jemaat [Header] berhasil di-input"});

        QSqlQuery row(db->dm()->database());
        QVERIFY(row.exec(
            "SELECT nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel,foto,username FROM header_kk"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QString("NK-10000"));
        QCOMPARE(row.value(1).toString(), QString("ANTON WATTIMENA"));
        QCOMPARE(row.value(2).toString(), QString("IBU"));
        QCOMPARE(row.value(3).toString(), QString("Jl. Pattimura 7"));
        QCOMPARE(row.value(4).toDate(), QDate(2019, 3, 5));
        QCOMPARE(row.value(5).toInt(), 3);
        QCOMPARE(row.value(6).toByteArray(), photo);
        // username is the session user, not the 'admin' that the seeding helper writes.
        QCOMPARE(row.value(7).toString(), QString("sekretariat"));
        QVERIFY(!row.next());

        // The window is an empty new family again, with the default photo.
        QCOMPARE(w->Edit1->text(), QString("[Auto]"));
        QCOMPARE(w->Edit2->text(), QString());
        QCOMPARE(w->ComboBox1->currentText(), QString("BPK"));
        QCOMPARE(w->ComboBox2->currentText(), QString("1"));
        // After a save the date goes back to today.
        QCOMPARE(w->DateTimePicker1->date(), QDate::currentDate());
        QCOMPARE(w->Image1->jpeg(), defaultPhoto);

        // Only a name and no photo: the second family gets NK-10001 and the default photo bytes.
        w->Edit2->setText("BUDI");
        w->SpeedButton1->click();
        QCOMPARE(value(*db, "SELECT MAX(nik) FROM header_kk").toString(), QString("NK-10001"));
        QCOMPARE(value(*db, "SELECT foto FROM header_kk WHERE nik='NK-10001'").toByteArray(), defaultPhoto);
    }

    void familyWithoutNameIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        // A name of only spaces counts as no name.
        QTest::newRow("only spaces") << "   ";
    }
    void familyWithoutNameIsRefused() {
        QFETCH(QString, name);
        OpenedWindows opened;
        MsgRecorder messages;
        TFWargaJemaat* w = openFamilyWindow();
        w->Edit2->setText(name);
        w->Edit3->setText("Jl. Sudirman");
        w->SpeedButton1->click();
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages[0].first, Msg::Kind::Error);
        QCOMPARE(messages.messages[0].second, QString("Maaf...Data Nama Kepala Keluarga belum dimasukkan"));
        QCOMPARE(value(*db, "SELECT COUNT(*) FROM header_kk").toInt(), 0);
        QCOMPARE(w->Edit3->text(), QString("Jl. Sudirman")); // nothing typed is lost
    }

    void savingAnExistingFamilyWarnsThenUpdates() {
        // Two stored families, so the update must change only the one whose number is entered.
        registerdata::family(*db, "NK-10000", "ANTON", 2, "BPK");
        registerdata::family(*db, "NK-10001", "BUDI", 4, "BPK");
        OpenedWindows opened;
        MsgRecorder messages;
        TFWargaJemaat* w = openFamilyWindow();
        // As the family search hands it back.
        w->Edit1->setText("NK-10000");
        w->Edit2->setText("ANTONIUS");
        w->ComboBox1->setCurrentText("SDR");
        w->ComboBox2->setCurrentText("5");
        w->SpeedButton1->click();

        // Exactly two messages: the warning comes first, then the update notice.
        QCOMPARE(messages.messages.size(), 2);
        QCOMPARE(messages.messages[0].first, Msg::Kind::Warning);
        QCOMPARE(messages.messages[0].second,
                 QString("Maaf...NIK Sudah ada!, Anda masuk dalam mode: Perubahan Data"));
        QCOMPARE(messages.messages[1].first, Msg::Kind::Information);
        QCOMPARE(messages.messages[1].second, QString("Data Warga Jemaat [Header] berhasil di-ubah"));
        QCOMPARE(value(*db, "SELECT COUNT(*) FROM header_kk").toInt(), 2);
        QCOMPARE(
            value(*db,
                  "SELECT CONCAT(nama_kk,'/',bpk_ibu_sdr,'/',sekpel) FROM header_kk WHERE nik='NK-10000'")
                .toString(),
            QString("ANTONIUS/SDR/5"));
        // The other family is untouched.
        QCOMPARE(value(*db, "SELECT nama_kk FROM header_kk WHERE nik='NK-10001'").toString(),
                 QString("BUDI"));
        // After the update the window is cleared back to a new family.
        QCOMPARE(w->Edit1->text(), QString("[Auto]"));
        QCOMPARE(w->Edit2->text(), QString());
    }

    void detailOfAnUnsavedFamilyIsRefused() {
        OpenedWindows opened;
        MsgRecorder messages;
        TFWargaJemaat* w = openFamilyWindow();
        w->Edit2->setText("BELUM DISIMPAN");
        // Asking for the detail of a family with no number is refused and clears the name box.
        w->SpeedButton2->click();
        QCOMPARE(messages.texts(), QStringList{"Maaf...NIK tidak ditemukan!"});
        QCOMPARE(opened.windows.size(), 1); // only the family window itself
        QCOMPARE(w->Edit2->text(), QString());
    }

    void detailShowsTheFamilyAndItsMembers() {
        const QByteArray photo = jpeg(Qt::yellow);
        // The family's stored photo is passed to the detail along with the window's boxes.
        registerdata::family(*db, "NK-10000", "ANTON", 2, "BPK", photo);
        registerdata::member(*db, {"NK-10000", "NJ-10000.10000", "ANTON  WATTIMENA", 2, "Kepala Keluarga"});
        // The deceased member is shown in the grid with the status that gets the red background.
        registerdata::member(*db, {"NK-10000", "NJ-10000.10001", "MARIA  WATTIMENA", 2, "Istri", "SUDAH",
                                   "SUDAH", "Meninggal"});
        // A member of another family, which the grid must not show.
        registerdata::member(*db, {"NK-10001", "NJ-10001.10000", "LAIN  KELUARGA"});
        OpenedWindows opened;
        TFWargaJemaat* w = openFamilyWindow();
        // The boxes are set as the family search would fill them; the detail copies them.
        w->Edit1->setText("NK-10000");
        w->Edit2->setText("ANTON");
        w->Edit3->setText("JL. ANTON");
        w->DateTimePicker1->setDate(QDate(2019, 3, 5));
        w->ComboBox2->setCurrentText("2");
        w->Image1->setJpeg(photo);
        w->SpeedButton2->click();

        QCOMPARE(opened.windows.size(), 2);
        auto* d = qobject_cast<TFDetailJemaat*>(opened.windows.last());
        QVERIFY(d);
        QCOMPARE(d->Edit1->text(), QString("NK-10000"));
        QCOMPARE(d->Edit2->text(), QString("ANTON"));
        QCOMPARE(d->Edit3->text(), QString("BPK"));
        QCOMPARE(d->Edit4->text(), QString("JL. ANTON"));
        // The date reaches the detail as day/month/year text.
        QCOMPARE(d->Edit5->text(), QString("05/03/2019"));
        QCOMPARE(d->Edit6->text(), QString("2"));
        QCOMPARE(d->Image1->jpeg(), photo);

        GridModel* grid = d->DBGrid1->gridModel();
        QCOMPARE(grid->rowCount(), 2);
        // Column 5 of the grid holds the status.
        QCOMPARE(grid->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Status"));
        for (int row = 0; row < 2; ++row) {
            // Only a Meninggal row has a red background in column 1; every other row has none.
            const bool deceased = grid->text(row, 5) == "Meninggal";
            const QVariant background = grid->data(grid->index(row, 1), Qt::BackgroundRole);
            QCOMPARE(background.isValid() ? background.value<QColor>() : QColor(),
                     deceased ? QColor(Qt::red) : QColor());
        }
    }

    void deletingAMemberKeepsItsRegistration() {
        registerdata::family(*db, "NK-10000", "ANTON");
        registerdata::member(*db, {"NK-10000", "NJ-10000.10000", "ANTON  WATTIMENA"});
        registerdata::member(*db, {"NK-10000", "NJ-10000.10001", "MARIA  WATTIMENA"});
        // Each member has its own registration row, which the delete must leave in place.
        db->exec("INSERT INTO registrasi(no_reg,tgl_reg,nik,nij) VALUES "
                 "('REG-10000-05032019','2019-03-05','NK-10000','NJ-10000.10000'),"
                 "('REG-10001-05032019','2019-03-05','NK-10000','NJ-10000.10001')");
        OpenedWindows opened;
        MsgRecorder messages;
        auto* d = single<TFDetailJemaat>();
        d->showFamily("NK-10000", "ANTON", "BPK", "", "05/03/2019", "1", {});
        d->showModal();
        d->DBGrid1->selectRecord(1);
        // The number of the selected member, read back to check that exactly this row goes.
        const QString chosen = DM->Q4->field("nij").asString();

        // The first delete is answered No, so both rows stay.
        messages.answers = {false};
        d->SpeedButton3->click();
        QCOMPARE(value(*db, "SELECT COUNT(*) FROM detail_kk").toInt(), 2);

        d->SpeedButton3->click(); // Yes
        QCOMPARE(messages.texts(), QStringList({"Apakah anda yakin mau hapus record ini ?",
                                                "Apakah anda yakin mau hapus record ini ?"}));
        QCOMPARE(value(*db, "SELECT COUNT(*) FROM detail_kk").toInt(), 1);
        QCOMPARE(value(*db, QString("SELECT COUNT(*) FROM detail_kk WHERE nij='%1'").arg(chosen)).toInt(), 0);
        // Both registrations remain, including that of the deleted member.
        QCOMPARE(value(*db, "SELECT COUNT(*) FROM registrasi").toInt(), 2);
        // The grid shows the single remaining member without reopening the window.
        QCOMPARE(d->DBGrid1->gridModel()->rowCount(), 1);
    }

    void emptyMemberListCannotBeEditedOrDeleted() {
        registerdata::family(*db, "NK-10000", "ANTON");
        OpenedWindows opened;
        MsgRecorder messages;
        auto* d = single<TFDetailJemaat>();
        d->showFamily("NK-10000", "ANTON", "BPK", "", "05/03/2019", "1", {});
        d->showModal();
        // Edit and delete on an empty grid each give the same message and open no entry.
        d->SpeedButton2->click();
        d->SpeedButton3->click();
        QCOMPARE(messages.texts(),
                 QStringList({"Maaf...Data Detail masih kosong!", "Maaf...Data Detail masih kosong!"}));
        QCOMPARE(opened.windows.size(), 1); // no member entry opened
    }

    void photoResetNeedsTheDefaultPhoto() {
        OpenedWindows opened;
        MsgRecorder messages;
        TFWargaJemaat* w = openFamilyWindow();
        w->Image1->setJpeg(jpeg(Qt::cyan));
        // Button2 puts the default photo back in place of the cyan one.
        w->Button2->click();
        QCOMPARE(w->Image1->jpeg(), defaultPhoto);
        QVERIFY(w->isVisible());

        // Without a default photo the reset reports it and closes the family window.
        db->exec("DELETE FROM foto_default");
        w->Button2->click();
        QCOMPARE(messages.texts(),
                 QStringList{
                     "Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. Form Warga "
                     "Jemaat akan tertutup"});
        QVERIFY(!w->isVisible());
    }

    void uploadOfAFileThatIsNoPicture() {
        OpenedWindows opened;
        MsgRecorder messages;
        TFWargaJemaat* w = openFamilyWindow();
        const QString path = dir.filePath("bukan-foto.jpg");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Bytes that are no image, under a .jpg name.
        f.write("bukan gambar");
        f.close();
        FileDialogAnswer answer(path);
        w->Button1->click();
        QCOMPARE(messages.texts(), QStringList{"Maaf...File tersebut bukan foto Jpg yang dapat dibaca!"});
        // The refused file leaves the default photo in place.
        QCOMPARE(w->Image1->jpeg(), defaultPhoto);
    }

    void printButtonsOpenTheirPreviews() {
        registerdata::family(*db, "NK-10000", "ANTON");
        registerdata::member(*db, {"NK-10000", "NJ-10000.10000", "ANTON  WATTIMENA", 1, "Kepala Keluarga"});
        registerdata::member(*db, {"NK-10000", "NJ-10000.10001", "MARIA  WATTIMENA", 1, "Istri"});
        registerdata::member(*db, {"NK-10001", "NJ-10001.10000", "LAIN  KELUARGA"});
        QList<print::Document> shown;
        // The hook collects each preview document instead of showing it and is cleared afterwards,
        // so later tests show previews again.
        print::Preview::setHook([&](const print::Document& d) { shown << d; });
        OpenedWindows opened;
        // The family window's SpeedButton6 gives the first document, the detail's SpeedButton4 the
        // second.
        openFamilyWindow()->SpeedButton6->click();
        auto* d = single<TFDetailJemaat>();
        d->showFamily("NK-10000", "ANTON", "BPK", "JL. ANTON", "05/03/2019", "1", {});
        d->showModal();
        d->SpeedButton4->click();
        print::Preview::setHook({});

        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[0].texts().contains("Form Pendaftaran Warga Jemaat"));
        const QStringList card = shown[1].texts();
        QVERIFY(card.contains("Kartu Keluarga Jemaat"));
        for (const char* text : {"NK-10000", "ANTON", "JL. ANTON", "NJ-10000.10000", "NJ-10000.10001"})
            QVERIFY2(card.contains(text), text);
        // A member of another family must not appear on the card.
        QVERIFY(!card.contains("NJ-10001.10000"));
    }

    void openedByNameFromTheMainWindow() {
        OpenedWindows opened;
        // Opening by class name gives exactly one window, the same object that single returns.
        QVERIFY(Windows::open("TFWargaJemaat"));
        QCOMPARE(opened.windows.size(), 1);
        QCOMPARE(opened.windows[0], single<TFWargaJemaat>());
    }
};

QTEST_MAIN(TestFamily)
#include "tst_family.moc"
