/*
 * Qt Test cases fill the catechism and confirmation (Katekisasi/Sidi) registration window, save
 * through its button, and check daftar_katekisasi_sidi, the member's sidi marks in detail_kk, the
 * messages caught, the printed form and the barcode label. init() clears the registrations,
 * churches and pastors, adds one church and three members, and shows the single shared window
 * again; cleanup() always runs FormActivate() on it. The barcode case grabs the label as a picture
 * and reads it with the external zbarimg program, so that case needs the program to be installed.
 */
#include "data/dm.h"
#include "data/keys.h"
#include "data/values.h"
#include "sacramentdata.h"
#include "sacraments/code39.h"
#include "sacraments/daftarkawin.h"
#include "sacraments/katekisasi.h"
#include "support/recorders.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

// What a scanner reads from a picture of a barcode.
QString scanned(const QImage& image) {
    // The directory and its file are removed when dir leaves scope, which is after zbarimg has
    // finished.
    QTemporaryDir dir;
    const QString path = dir.filePath("code.png");
    image.save(path);
    QProcess zbar;
    // --raw prints only the decoded text and -q silences other output, so standard output holds
    // just the code.
    zbar.start("zbarimg", {"--raw", "-q", path});
    // If the program cannot start or does not finish within 30 s, the result is empty and any
    // comparison with a code fails.
    if (!zbar.waitForFinished(30000))
        return {};
    return QString::fromLatin1(zbar.readAllStandardOutput()).trimmed();
}

// A widget's picture on white with room around it, as it would lie on paper.
QImage onPaper(QWidget* widget) {
    const QImage shot = widget->grab().toImage();
    // Adds 40 white pixels on every side (80 to each dimension), so the bars lie on a plain margin
    // the way they would on paper.
    QImage paper(shot.width() + 80, shot.height() + 80, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(40, 40, shot);
    return paper;
}

} // namespace

class TestCatechism : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<MsgRecorder> msgs;
    TFKatekisasi* w = nullptr;

    QString save() {
        w->SaveButton->click();
        return w->numberBox()->text();
    }
    QSqlRecord memberRow(const QString& nij) {
        return db->row("SELECT sidi,tmpt_sidi,tgl_sidi,baptis FROM detail_kk WHERE nij=?", {nij});
    }

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        Session::instance()->setUserName("tester");
        msgs = std::make_unique<MsgRecorder>();
        w = single<TFKatekisasi>();
    }
    void cleanupTestCase() {
        TalwenWindow::setModalHook({});
        msgs.reset();
        db.reset();
    }
    void init() {
        db->exec("DELETE FROM daftar_katekisasi_sidi");
        db->exec("DELETE FROM gereja");
        db->exec("DELETE FROM pendeta");
        db->exec("INSERT INTO gereja VALUES ('GEREJA ORNA KALINDRA','JL. PANTAI 1')");
        registerdata::empty(*db);
        // Of the three members only NJ-10000.10002 is baptised but not yet confirmed, so it is the
        // only one the confirmation picker offers.
        sacramentdata::member(*db, "NJ-10000.10002", "ANAK  SANTOSO", "SUDAH", "BELUM");
        sacramentdata::member(*db, "NJ-10000.10003", "BAYI  SANTOSO", "BELUM", "BELUM");
        sacramentdata::member(*db, "NJ-10000.10000", "BUDI  SANTOSO", "SUDAH", "SUDAH", QDate(1980, 1, 2));
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        w->showModal();
        msgs->clear();
    }
    void cleanup() { w->FormActivate(); }

    // Ages count only the whole years that have passed by the given day.
    void calendarAge_data() {
        QTest::addColumn<QDate>("born");
        QTest::addColumn<QDate>("on");
        QTest::addColumn<int>("age");
        QTest::newRow("day before the 40th birthday") << QDate(1986, 12, 13) << QDate(2026, 12, 12) << 39;
        QTest::newRow("on the birthday") << QDate(1986, 12, 12) << QDate(2026, 12, 12) << 40;
        QTest::newRow("day after") << QDate(1986, 12, 11) << QDate(2026, 12, 12) << 40;
        QTest::newRow("364 days old") << QDate(2025, 12, 13) << QDate(2026, 12, 12) << 0;
        // A person born on 29 February is still 25 on 28 February 2026 and turns 26 on 1 March,
        // because that common year has no 29th.
        QTest::newRow("29 Feb, 28 Feb of a common year") << QDate(2000, 2, 29) << QDate(2026, 2, 28) << 25;
        QTest::newRow("29 Feb, 1 Mar of a common year") << QDate(2000, 2, 29) << QDate(2026, 3, 1) << 26;
        QTest::newRow("29 Feb, 29 Feb of a leap year") << QDate(2000, 2, 29) << QDate(2028, 2, 29) << 28;
        // When the birth is after the day, only the sign of the result is checked.
        QTest::newRow("not born yet") << QDate(2027, 1, 1) << QDate(2026, 12, 12) << -1;
    }
    void calendarAge() {
        QFETCH(QDate, born);
        QFETCH(QDate, on);
        QFETCH(int, age);
        if (age < 0)
            QVERIFY(talwen::calendarAge(born, on) < 0);
        else
            QCOMPARE(talwen::calendarAge(born, on), age);
    }

    // The label shows a sample until the first save, then the compact code, which a scanner reads
    // back from the label as the window draws it.
    void barcodeLabelDecodesToTheCompactCode() {
        // Before any save the label shows the sample code.
        QCOMPARE(w->LabelKode->text(), QString("12345678900"));
        // compactCode() keeps the counter and date digits and drops the slashes and the suffix:
        // 10000/05032019/KTS gives 1000005032019.
        QCOMPARE(compactCode("10000/05032019/KTS"), QString("1000005032019"));
        const QString no = save();
        const QString code = compactCode(no);
        QCOMPARE(code, "10000" + Keys::ddmmyyyy(QDate::currentDate()));
        QCOMPARE(w->LabelKode->text(), code);
        QCOMPARE(w->LabelBarcode->text(), code);
        // The label gets a fixed size before it is grabbed, so the bars are drawn at that size.
        w->LabelBarcode->resize(420, 40);
        QCOMPARE(scanned(onPaper(w->LabelBarcode)), code);
    }

    // Only baptised, unconfirmed members are offered; a confirmation recorded as done takes the
    // member off that list and onto the marriage list.
    void confirmationMovesTheMemberToTheMarriageList() {
        QCOMPARE(sacramentdata::pickFrom(w->SpeedButton1, "SANTOSO"), QStringList{"NJ-10000.10002"});
        QCOMPARE(w->Edit1->text(), QString("NJ-10000.10002"));
        QCOMPARE(w->Edit7->text(), QString("Internal"));
        QCOMPARE(w->Edit8->text(), QString("Kristen Protestan"));
        // The member's birth date arrives with the pick.
        QCOMPARE(w->DateTimePicker7->date(), QDate(1990, 5, 6));
        // The service was four days ago, so "Sudah" is accepted.
        const QDate held = QDate::currentDate().addDays(-4);
        w->DateTimePicker3->setDate(held);
        w->RadioButton3->setChecked(true);
        save();
        const QSqlRecord m = memberRow("NJ-10000.10002");
        QCOMPARE(m.value("sidi").toString(), QString("SUDAH"));
        // The confirmation place is the name of the church row added in init().
        QCOMPARE(m.value("tmpt_sidi").toString(), QString("GEREJA ORNA KALINDRA"));
        QCOMPARE(m.value("tgl_sidi").toDate(), held);

        w->FormActivate();
        // Now that the member is confirmed, the same search returns an empty list.
        QCOMPARE(sacramentdata::pickFrom(w->SpeedButton1, "SANTOSO", false), QStringList{});
        auto* marriage = single<TFDaftarKawin>();
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        marriage->showModal();
        auto* groom = marriage->findChild<QPushButton*>("SpeedButton1");
        // The groom picker lists the already confirmed BUDI and the newly confirmed ANAK, in this
        // order.
        QCOMPARE(sacramentdata::pickFrom(groom, "SANTOSO", false),
                 (QStringList{"NJ-10000.10000", "NJ-10000.10002"}));
    }

    // A member has at most one registration without validation, and "Sudah" waits for the service
    // date: both are refused with a message before anything is written.
    void secondOpenRegistrationAndEarlyDoneAreRefused_data() {
        QTest::addColumn<QVariant>("first"); // validation of an earlier registration; invalid: none
        QTest::addColumn<int>("heldIn");     // days from today to the new service
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("refusal");
        const QString open = "Maaf...Warga Jemaat tersebut sudah terdaftar di Pendaftaran Katekisasi/Sidi "
                             "No.Registrasi : 10000/01122026/KTS (Tgl.Pelaksanaan 20-12-2026) yang belum "
                             "divalidasi! Silahkan buka pendaftaran tersebut dari Pencarian";
        const QString early = "Maaf...Validasi \"Sudah\" belum bisa dipilih karena Tgl.Pelaksanaan (" +
                              QDate::currentDate().addDays(1).toString("dd-MM-yyyy") + ") belum lewat!";
        // A null QString QVariant is still valid, so an earlier row is inserted with NULL validasi
        // (pending), and the new registration is refused.
        QTest::newRow("second pending") << QVariant(QMetaType(QMetaType::QString)) << 7 << false << open;
        // Although a service held yesterday would allow "Sudah", the refusal is the
        // pending-registration one.
        QTest::newRow("second done beside a pending one")
            << QVariant(QMetaType(QMetaType::QString)) << -1 << true << open;
        // A cancelled earlier registration does not block a new one.
        QTest::newRow("first cancelled") << QVariant("Batal") << 7 << false << QString();
        // A service dated tomorrow has not passed, so "Sudah" is refused, with that date in the
        // message.
        QTest::newRow("Sudah dated tomorrow") << QVariant() << 1 << true << early;
        // A service dated today counts as passed.
        QTest::newRow("Sudah dated today") << QVariant() << 0 << true << QString();
    }
    void secondOpenRegistrationAndEarlyDoneAreRefused() {
        QFETCH(QVariant, first);
        QFETCH(int, heldIn);
        QFETCH(bool, done);
        QFETCH(QString, refusal);
        // An invalid QVariant means no earlier registration is inserted.
        if (first.isValid())
            db->exec(
                "INSERT INTO daftar_katekisasi_sidi(no_reg,nij,nama_sidi,internal_eksternal,tgl_pelaksanaan,"
                "validasi) VALUES ('10000/01122026/KTS','NJ-10000.10002','ANAK  SANTOSO','Internal',"
                "'2026-12-20',?)",
                {first});
        const int before = db->count("daftar_katekisasi_sidi");
        sacramentdata::pickFrom(w->SpeedButton1, "ANAK");
        const QDate held = QDate::currentDate().addDays(heldIn);
        w->DateTimePicker3->setDate(held);
        if (done)
            w->RadioButton3->setChecked(true);
        msgs->clear();
        save();
        const QSqlRecord m = memberRow("NJ-10000.10002");
        if (refusal.isEmpty()) {
            QCOMPARE(msgs->texts(), QStringList{"Data Pendaftaran Katekisasi-Sidi berhasil di-input"});
            QCOMPARE(db->count("daftar_katekisasi_sidi"), before + 1);
            QCOMPARE(m.value("sidi").toString(), QString(done ? "SUDAH" : "BELUM"));
            if (done)
                QCOMPARE(m.value("tgl_sidi").toDate(), held);
        } else {
            // A refusal gives exactly one message, of kind Error, writes neither the registration
            // nor the member's marks, and leaves the number at "[Auto]".
            QCOMPARE(msgs->texts(), QStringList{refusal});
            QCOMPARE(msgs->messages.first().first, Msg::Kind::Error);
            QCOMPARE(db->count("daftar_katekisasi_sidi"), before);
            QCOMPARE(m.value("sidi").toString(), QString("BELUM"));
            QCOMPARE(w->numberBox()->text(), QString("[Auto]"));
            QCOMPARE(w->Edit1->text(), QString("NJ-10000.10002")); // the typed registration stays
        }
    }

    // Nothing is written to a member for "Batal", or for an external candidate.
    void memberUnchangedWithoutAnInternalConfirmation_data() {
        QTest::addColumn<bool>("external");
        QTest::addColumn<bool>("done");
        QTest::newRow("internal, Batal") << false << false;
        QTest::newRow("external, Sudah") << true << true;
    }
    void memberUnchangedWithoutAnInternalConfirmation() {
        QFETCH(bool, external);
        QFETCH(bool, done);
        // The member is picked first; for the external row the status is switched afterwards and
        // the name is typed.
        sacramentdata::pickFrom(w->SpeedButton1, "ANAK");
        if (external) {
            w->RadioButton2->setChecked(true);
            w->Edit2->setText("ANAK  SANTOSO");
        }
        (done ? w->RadioButton3 : w->RadioButton4)->setChecked(true);
        save();
        const QSqlRecord m = memberRow("NJ-10000.10002");
        // Either way the member keeps "BELUM" and no confirmation place.
        QCOMPARE(m.value("sidi").toString(), QString("BELUM"));
        QVERIFY(m.value("tmpt_sidi").toString().isEmpty());
    }

    // The seven documents load back exactly as stored and are stored again unchanged.
    void documentsRoundTrip() {
        w->documents[4]->setChecked(true); // "Copy Surat Baptis"
        w->documents[6]->setChecked(true); // "Biaya Administrasi"
        const QString no = save();
        // The seven document columns are joined in the order of w->documents, one Y or N each.
        const QString stored =
            "SELECT CONCAT(cp_kartu_warga_jemaat,cp_akte_lahir,cp_td_pengenal,2_lbr_pas_foto,cp_srt_bpts,"
            "srt_pernyataan,biaya_admin) FROM daftar_katekisasi_sidi";
        // Boxes 4 and 6 ticked give NNNNYNY.
        QCOMPARE(db->scalar(stored).toString(), QString("NNNNYNY"));
        w->FormActivate();
        // Q3 is pointed straight at the table, not filled by the search window, before the record
        // is taken.
        DM->Q3->setSql({"select * from daftar_katekisasi_sidi"});
        DM->Q3->open();
        QVERIFY(w->takeRecord(DM->Q3));
        QString ticked;
        for (QCheckBox* box : w->documents)
            ticked += box->isChecked() ? 'Y' : 'N';
        QCOMPARE(ticked, QString("NNNNYNY"));
        // Saving the loaded record updates it under its own number and leaves the seven flags as
        // they were.
        QCOMPARE(save(), no);
        QCOMPARE(db->scalar(stored).toString(), QString("NNNNYNY"));
    }

    // Parents' ages are calendar ages; the presiding pastor signs an internal registration only.
    void printedFormAgesAndPastor_data() {
        QTest::addColumn<bool>("external");
        QTest::addColumn<QString>("signature");
        QTest::newRow("internal") << false << "PDT. YAKOB MANUPUTTY";
        QTest::newRow("external") << true << "...........................";
    }
    void printedFormAgesAndPastor() {
        QFETCH(bool, external);
        QFETCH(QString, signature);
        // Two pastors hold the same post; only the one marked Aktif is the signer.
        db->exec("INSERT INTO pendeta(nip,nama_pdt,sts_aktif,jabatan) VALUES ('P1','PDT. YAKOB MANUPUTTY',"
                 "'Aktif','KMJ'),('P2','PDT. LAMA','Tidak Aktif','KMJ')");
        const QDate today = QDate::currentDate();
        if (external) {
            w->RadioButton2->setChecked(true);
            // Born one day after this date forty years ago, the father is still 39; the mother,
            // born exactly forty years ago today, is 40.
            w->DateTimePicker5->setDate(today.addYears(-40).addDays(1));
            w->DateTimePicker6->setDate(today.addYears(-40));
        } else {
            // The parents of an internal registration come from the register with their birth dates.
            sacramentdata::member(*db, "NJ-10000.10004", "YOHANES  SANTOSO", "SUDAH", "SUDAH",
                                  today.addYears(-40).addDays(1));
            sacramentdata::member(*db, "NJ-10000.10005", "MARTA  SANTOSO", "SUDAH", "SUDAH",
                                  today.addYears(-40));
            sacramentdata::pickFrom(w->SpeedButton1, "ANAK");
            sacramentdata::pickFrom(w->SpeedButton2, "YOHANES");
            sacramentdata::pickFrom(w->SpeedButton3, "MARTA");
        }
        const QString no = save();

        auto* s = single<TFCariKatekisasi>();
        s->FormActivate();
        DM->Q3->first();
        sacramentdata::PrintedPages printed;
        s->Button5->click();
        QCOMPARE(printed.documents.size(), 1);
        const print::Document& d = printed.documents.first();
        QCOMPARE(d.pageCount(), 1);
        QCOMPARE(d.textOf("umur_ayah"), QString("39 Tahun"));
        QCOMPARE(d.textOf("umur_ibu"), QString("40 Tahun"));
        // The internal form names the active pastor; the external one prints a dotted line for
        // signing.
        QCOMPARE(d.textOf("pendeta"), signature);
        QVERIFY(d.texts().contains(no));
        QVERIFY(d.texts().contains("FORM PERMOHONAN PELAYANAN KATEKISASI SIDI"));
    }
};

QTEST_MAIN(TestCatechism)
#include "tst_catechism.moc"
