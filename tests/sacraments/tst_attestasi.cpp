/*
 * Drives the attestation entry window and its search window against a test database. One instance
 * of each window is shared by all tests. Before each test, init empties the register and
 * attestation tables, seeds five members and one church, and reopens the entry window. pick
 * answers the member picker through the modal hook, stored writes rows as a save leaves them, and
 * state reads a member's sts_hidup. The working follower list lives in DM->QTemp3 and the search
 * list in DM->Q3.
 */
#include "data/dberror.h"
#include "data/dm.h"
#include "data/keys.h"
#include "members/carinij.h"
#include "members/registerdata.h"
#include "print/preview.h"
#include "sacraments/attestasi.h"
#include "sacraments/cariattestasi.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/statuspanels.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;
using registerdata::Member;

namespace {

// Member numbers seeded in init. The first three form family NK-10000 in sector 3. kMaria2 has
// kMaria1's name in another family and sector 8, so a MARIA search lists two rows, and marking
// members by name would touch both.
const QString kAdi = QStringLiteral("NJ-10000.10000");
const QString kRina = QStringLiteral("NJ-10000.10001");
const QString kMaria1 = QStringLiteral("NJ-10000.10002");
const QString kMaria2 = QStringLiteral("NJ-10001.10000");
const QString kOther = QStringLiteral("NJ-10002.10000");

// The date part that a new number gets, as in "100000/" + today() + "/ATT".
QString today() {
    return Keys::ddmmyyyy(QDate::currentDate());
}

// The member picker as the user drives it: the typed text, then the chosen row and "Pilih".
void pick(QPushButton* button, const QString& typed, int row = 0) {
    // The hook acts only on the picker, so other windows opened meanwhile return at once. It
    // captures the arguments by reference, which holds because it is replaced before pick returns.
    // It is replaced with a do-nothing hook rather than none, so later modal windows keep
    // returning at once.
    TalwenWindow::setModalHook([&](TalwenWindow* shown) {
        if (auto* picker = qobject_cast<TFCariNIJ*>(shown)) {
            typeAndSearch(picker, typed);
            picker->DBGrid1->selectRecord(row);
            picker->Button1->click();
        }
        return 0;
    });
    button->click();
    TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
}

// Empty when the member has no row.
QString state(const TestDatabase& db, const QString& nij) {
    return db.row("SELECT sts_hidup FROM detail_kk WHERE nij=?", {nij}).value(0).toString();
}

// Runs on the program's own connection and sorts the first column, so comparisons do not depend on
// row order.
QStringList column(const TestDatabase& db, const QString& statement) {
    QStringList values;
    QSqlQuery q(db.dm()->database());
    q.exec(statement);
    while (q.next())
        values << q.value(0).toString();
    values.sort();
    return values;
}

// An attestation as an earlier save left it.
void stored(const TestDatabase& db, const QString& number, const QString& status, const QDate& day,
            const QString& name, const QStringList& followers = {}) {
    // Incoming rows get a letter number, the "Jemaat Masuk" placeholder and sector 0; outgoing
    // rows name kAdi in sector 3. Followers get the matching placeholder or kRina, sector 7 or 3,
    // relation Anak, birthplace AMBON and birth date 3 February 2001, which printedForm expects to
    // see printed.
    const bool incoming = status == QLatin1String("MASUK");
    db.exec("INSERT INTO attestasi(no_att,sts_att,tgl,no_srt_masuk,nij_nik,nama,alamat_lama,sekpel,"
            "pindah_ke_dari_jemaat,alamat_baru,username) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
            {number, status, day, incoming ? "12/SM/2019" : "", incoming ? "Jemaat Masuk" : kAdi, name,
             "JL. LAMA 1", incoming ? 0 : 3, "ORNA SION", "JL. BARU 2", "admin"});
    for (const QString& follower : followers)
        db.exec("INSERT INTO attestasi_detail(no_att,nij,nama,hubungan_keluarga,tmpt_lahir,tgl_lahir,sekpel,"
                "keterangan) VALUES (?,?,?,?,?,?,?,?)",
                {number, incoming ? "Jemaat Masuk" : kRina, follower, "Anak", "AMBON",
                 QDateTime(QDate(2001, 2, 3), QTime(0, 0)), incoming ? 7 : 3, "-"});
}

} // namespace

// The database is created in initTestCase and reset in cleanupTestCase after the hooks are
// cleared; w and search are the single shared instances.
class TestAttestasi : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    TFAttestasi* w = nullptr;
    TFCariAttestasi* search = nullptr;

    // Fills the follower boxes directly, whether they are read-only or not, then clicks Add; an
    // empty remark clears Memo1.
    void addFollower(const QString& nij, const QString& name, const QString& relation, const QString& place,
                     const QDate& born, const QString& remark = {}) {
        w->Edit8->setText(nij);
        w->Edit9->setText(name);
        w->ComboBox2->setCurrentText(relation);
        w->Edit10->setText(place);
        w->DateTimePicker2->setDate(born);
        w->Memo1->setPlainText(remark);
        w->Button1->click();
    }
    // setCurrentText does not emit activated, which Qt sends only for user choices, so the signal
    // is emitted by hand to run the window's status handling.
    void chooseStatus(const QString& status) {
        w->ComboBox1->setCurrentText(status);
        emit w->ComboBox1->activated(w->ComboBox1->currentIndex());
    }
    // An outgoing family: ADI with RINA and one of the MARIAs picked as followers.
    void outgoingFamily() {
        // Row 0 of the MARIA search is expected to be kMaria1, as outgoingSaveMarksTheFamily
        // checks.
        pick(w->SpeedButton1, "ADI SAL");
        pick(w->SpeedButton2, "RINA");
        w->ComboBox2->setCurrentText("Istri");
        w->Button1->click();
        pick(w->SpeedButton2, "MARIA");
        w->ComboBox2->setCurrentText("Anak");
        w->Button1->click();
    }
    QStringList workingNames() const { return listedValues(DM->QTemp3, "nama"); }

private slots:
    // The user name set here is what a save writes to username. The do-nothing modal hook makes
    // every showModal return at once, so tests work the windows after they open.
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        Session::instance()->setUserName("tester");
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        w = single<TFAttestasi>();
        search = single<TFCariAttestasi>();
    }
    void cleanupTestCase() {
        TalwenWindow::setModalHook({});
        print::Preview::setHook({});
        db.reset();
    }
    // Runs before each test. The church SION SORAN reappears in the incoming Edit6 text and on the
    // printed form. The entry window is reopened on a new attestation, which
    // opensAsANewOutgoingAttestation checks.
    void init() {
        registerdata::empty(*db);
        for (const char* table : {"attestasi", "attestasi_detail", "gereja", "majelis", "phmj"})
            db->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        db->exec("INSERT INTO gereja(nama_gereja,alamat) VALUES ('SION SORAN','JL. SORAN 1')");
        registerdata::member(*db, {"NK-10000", kAdi, "ADI SALAMPESSY", 3, "Kepala Keluarga"});
        registerdata::member(*db, {"NK-10000", kRina, "RINA SALAMPESSY", 3, "Istri"});
        registerdata::member(*db, {"NK-10000", kMaria1, "MARIA LEKATOMPESSY", 3});
        registerdata::member(*db, {"NK-10001", kMaria2, "MARIA LEKATOMPESSY", 8});
        registerdata::member(*db, {"NK-10002", kOther, "YOHAN PATTY", 5});
        w->showModal();
    }

    void opensAsANewOutgoingAttestation() {
        QCOMPARE(w->Edit1->text(), QString("[Auto]"));
        QCOMPARE(w->ComboBox1->currentText(), QString("KELUAR"));
        QCOMPARE(w->DateTimePicker1->date(), QDate::currentDate());
        QVERIFY(w->Edit1->isReadOnly() && w->Edit3->isReadOnly() && w->Edit4->isReadOnly());
        QVERIFY(w->Edit2->isReadOnly() && w->Edit11->isReadOnly() && w->Edit9->isReadOnly());
        QVERIFY(!w->DateTimePicker2->isEnabled());
        QVERIFY(w->SpeedButton1->isEnabled() && w->SpeedButton2->isEnabled());
        // Twelve relations are offered, with Suami first.
        QCOMPARE(w->ComboBox2->count(), 12);
        QCOMPARE(w->ComboBox2->currentText(), QString("Suami"));
        QVERIFY(DM->QTemp3->isEmpty());
        QVERIFY(Windows::has("TFAttestasi"));
    }

    // Switching to MASUK makes the boxes typed; back to KELUAR they come from the picker again.
    void statusSwitchesBetweenTypedAndPicked() {
        // MASUK fills in the placeholders, sector 0, and "ORNA " followed by the church name; it
        // also clears the picked family name.
        outgoingFamily();
        chooseStatus("MASUK");
        QCOMPARE(w->Edit3->text(), QString("Jemaat Masuk"));
        QCOMPARE(w->Edit8->text(), QString("Jemaat Masuk"));
        QCOMPARE(w->Edit11->text(), QString("0"));
        QCOMPARE(w->Edit6->text(), QString("ORNA SION SORAN"));
        QVERIFY(w->Edit4->text().isEmpty());
        QVERIFY(!w->Edit2->isReadOnly() && !w->Edit4->isReadOnly() && !w->Edit5->isReadOnly());
        QVERIFY(!w->Edit9->isReadOnly() && !w->Edit10->isReadOnly() && w->DateTimePicker2->isEnabled());
        QVERIFY(!w->SpeedButton1->isEnabled() && !w->SpeedButton2->isEnabled());
        // Only the follower's boxes are cleared: the listed followers stay until removed.
        QCOMPARE(workingNames(), (QStringList{"MARIA LEKATOMPESSY", "RINA SALAMPESSY"}));
        MsgRecorder msgs; // every removal is confirmed
        // Removes the first row until the list is empty.
        while (!DM->QTemp3->isEmpty()) {
            w->DBGrid1->selectRecord(0);
            w->Button2->click();
        }
        w->Edit4->setText("KELUARGA NOYA");
        // Choosing MASUK again while already incoming keeps the typed family name.
        chooseStatus("MASUK");
        QCOMPARE(w->Edit4->text(), QString("KELUARGA NOYA"));

        // After "Add" the next incoming follower is typed again.
        addFollower("Jemaat Masuk", "YOSEPH NOYA", "Anak", "TUAL", QDate(2010, 1, 2));
        QCOMPARE(workingNames(), QStringList{"YOSEPH NOYA"});
        // After Add, the follower number goes back to the placeholder and the name box stays
        // writable.
        QCOMPARE(w->Edit8->text(), QString("Jemaat Masuk"));
        QVERIFY(!w->Edit9->isReadOnly() && w->DateTimePicker2->isEnabled());

        // KELUAR clears the placeholders and the church text and makes the boxes picker-only
        // again, but keeps the typed follower in the list.
        chooseStatus("KELUAR");
        QCOMPARE(workingNames(), QStringList{"YOSEPH NOYA"});
        QVERIFY(w->Edit3->text().isEmpty() && w->Edit8->text().isEmpty() && w->Edit6->text().isEmpty());
        QVERIFY(w->Edit4->isReadOnly() && w->Edit9->isReadOnly() && !w->DateTimePicker2->isEnabled());
        QVERIFY(w->SpeedButton1->isEnabled() && w->SpeedButton2->isEnabled());
    }

    // Numbers take the form counter/ddmmyyyy/ATT. The first is 100000, and each later one is the
    // highest stored counter plus one, dated today.
    void numbering_data() {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << QStringList{} << "100000/" + today() + "/ATT";
        QTest::newRow("after 100007")
            << QStringList{"100003/01012019/ATT", "100007/05032019/ATT"} << "100008/" + today() + "/ATT";
        // Text order would put 100007/31... after 100008/01...; the highest counter still wins.
        QTest::newRow("highest counter")
            << QStringList{"100008/01012018/ATT", "100007/31122019/ATT"} << "100009/" + today() + "/ATT";
    }
    void numbering() {
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        for (const QString& number : existing)
            stored(*db, number, "MASUK", QDate(2019, 3, 5), "LAMA");
        chooseStatus("MASUK");
        // The family name alone is typed, and that is enough for an incoming save.
        w->Edit4->setText("KELUARGA BARU");
        MsgRecorder msgs;
        w->SpeedButton3->click();
        QCOMPARE(msgs.texts(), QStringList{"Data Attestasi berhasil di-input"});
        // Exactly one row means the number was given only once.
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM attestasi WHERE nama='KELUARGA BARU'").toInt(), 1);
        QCOMPARE(db->scalar("SELECT no_att FROM attestasi WHERE nama='KELUARGA BARU'").toString(), expected);
        // After the save the window is reset to a new attestation.
        QCOMPARE(w->Edit1->text(), QString("[Auto]"));
        // The reset window still names the number it gave.
        QCOMPARE(w->StatusBar1->panelText(0), "Attestasi tersimpan : " + expected);
    }

    // The main person and both followers leave the register's living members; nobody else does.
    void outgoingSaveMarksTheFamily() {
        // Picking fills in the main person's number and sector 3 from the register.
        outgoingFamily();
        QCOMPARE(w->Edit3->text(), kAdi);
        QCOMPARE(w->Edit11->text(), QString("3"));
        QCOMPARE(workingNames(), (QStringList{"MARIA LEKATOMPESSY", "RINA SALAMPESSY"}));
        w->Edit7->setText("JL. BARU 9, TUAL");
        w->Edit6->setText("GPM TUAL");
        MsgRecorder msgs;
        w->SpeedButton3->click();
        QCOMPARE(msgs.texts(), QStringList{"Data Attestasi berhasil di-input"});

        // Marking goes by member number: kMaria2 shares kMaria1's name but stays Hidup.
        for (const QString& nij : {kAdi, kRina, kMaria1})
            QCOMPARE(state(*db, nij), QString("Attestasi"));
        for (const QString& nij : {kMaria2, kOther})
            QCOMPARE(state(*db, nij), QString("Hidup"));
        // The header stores the picked main person, the sector and the session user set in
        // initTestCase.
        const QSqlRecord head = db->row("SELECT * FROM attestasi", {});
        QCOMPARE(head.value("sts_att").toString(), QString("KELUAR"));
        QCOMPARE(head.value("nij_nik").toString(), kAdi);
        QCOMPARE(head.value("nama").toString(), QString("ADI SALAMPESSY"));
        QCOMPARE(head.value("sekpel").toInt(), 3);
        QCOMPARE(head.value("username").toString(), QString("tester"));
        // Each follower row keeps its number, relation and sector.
        QCOMPARE(column(*db, "SELECT CONCAT(nij,' ',hubungan_keluarga,' ',sekpel) FROM attestasi_detail"),
                 (QStringList{kRina + " Istri 3", kMaria1 + " Anak 3"}));
        QVERIFY2(DM->QTemp3->isEmpty(), "the window starts afresh after the save");
    }

    // A second Add with the same number replaces the row, taking every value from the second call.
    void addingTheSameFollowerTwiceKeepsOneRow() {
        pick(w->SpeedButton1, "ADI");
        addFollower(kRina, "RINA SALAMPESSY", "Anak", "AMBON", QDate(1970, 1, 1), "salah");
        addFollower(kRina, "RINA SALAMPESSY", "Istri", "SAUMLAKI", QDate(1971, 2, 3), "isteri");
        TQuery* list = DM->QTemp3;
        QCOMPARE(list->recordCount(), 1);
        list->first();
        QCOMPARE(list->field("hubungan_keluarga").asString(), QString("Istri"));
        QCOMPARE(list->field("tmpt_lahir").asString(), QString("SAUMLAKI"));
        QCOMPARE(list->field("tgl_lahir").asDate(), QDate(1971, 2, 3));
        QCOMPARE(list->field("keterangan").asString(), QString("isteri"));

        // A double-click puts the follower back into the boxes; "Add" then rewrites the row.
        w->DBGrid1->selectRecord(0);
        // A double-click fills the boxes from the selected row. The next Add, with the same
        // number, rewrites that row instead of adding one.
        w->DBGrid1DblClick();
        QCOMPARE(w->Edit8->text(), kRina);
        QCOMPARE(w->ComboBox2->currentText(), QString("Istri"));
        QCOMPARE(w->DateTimePicker2->date(), QDate(1971, 2, 3));
        QCOMPARE(w->Memo1->toPlainText(), QString("isteri"));
        w->ComboBox2->setCurrentText("Ibu");
        w->Button1->click();
        QCOMPARE(list->recordCount(), 1);
        list->first();
        QCOMPARE(list->field("hubungan_keluarga").asString(), QString("Ibu"));
    }

    // Picks both MARIAs as followers by choosing rows 0 and 1 of the picker.
    void hapusRemovesOnlyTheChosenFollower() {
        pick(w->SpeedButton1, "ADI");
        pick(w->SpeedButton2, "MARIA", 0);
        w->Button1->click();
        pick(w->SpeedButton2, "MARIA", 1);
        w->Button1->click();
        TQuery* list = DM->QTemp3;
        QCOMPARE(listedValues(list, "nij"), (QStringList{kMaria1, kMaria2}));

        MsgRecorder msgs;
        // The first question is answered no, so the list keeps both rows; the second click removes
        // the selected kMaria2.
        msgs.answers = {false};
        list->first();
        // Selects the grid row that holds kMaria2, whatever order the list has.
        w->DBGrid1->selectRecord(list->field("nij").asString() == kMaria2 ? 0 : 1);
        w->Button2->click();
        QCOMPARE(msgs.texts(), QStringList{"Anda yakin mau batalkan record ini ?"});
        QCOMPARE(list->recordCount(), 2);

        w->Button2->click();
        QCOMPARE(listedValues(list, "nij"), QStringList{kMaria1});
    }

    void incompleteInputWritesNothing_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("message");
        QTest::newRow("follower without name") << "add-unnamed"
                                               << "Maaf...Data belum lengkap";
        QTest::newRow("follower before the main person")
            << "add-early"
            << "Maaf...Jemaat yang Attestasi belum dipilih. Silahkan pilih Jemaat dengan tombol "
               "\"...\" terlebih dahulu";
        QTest::newRow("outgoing save without the main person")
            << "save-outgoing"
            << "Maaf...Jemaat yang Attestasi belum dipilih. Silahkan pilih Jemaat dengan tombol "
               "\"...\" terlebih dahulu";
        QTest::newRow("incoming save without a name") << "save-incoming"
                                                      << "Maaf...Data belum lengkap";
    }
    // Each step stops with its message before anything is written, so no follower is listed and no
    // attestation row exists.
    void incompleteInputWritesNothing() {
        QFETCH(QString, step);
        QFETCH(QString, message);
        MsgRecorder msgs;
        if (step == "add-unnamed") {
            // Main person picked, follower number typed without a name.
            pick(w->SpeedButton1, "ADI");
            w->Edit8->setText(kRina);
            w->Button1->click();
        } else if (step == "add-early") {
            // Follower picked while no main person is chosen.
            pick(w->SpeedButton2, "RINA");
            w->Button1->click();
        } else if (step == "save-outgoing") {
            // Save with nothing picked.
            w->SpeedButton3->click();
        } else {
            // Incoming save with the family name left empty.
            chooseStatus("MASUK");
            w->SpeedButton3->click();
        }
        QCOMPARE(msgs.texts(), QStringList{message});
        QVERIFY(DM->QTemp3->isEmpty());
        QCOMPARE(db->count("attestasi"), 0);
    }

    // The attestation, its followers and the members' state go together or not at all.
    void failedSaveLeavesNothingChanged() {
        // Renaming the detail table makes the detail insert fail. The table is renamed back before
        // any check, so later tests find it even when a check fails.
        outgoingFamily();
        db->exec("RENAME TABLE attestasi_detail TO attestasi_detail_away");
        MsgRecorder msgs;
        w->SpeedButton3->click();
        db->exec("RENAME TABLE attestasi_detail_away TO attestasi_detail");
        // One error message. The header, the followers and the member states are all rolled back,
        // and the window still holds the main person and both followers for another try.
        QCOMPARE(msgs.messages.size(), 1);
        QCOMPARE(msgs.messages.first().first, Msg::Kind::Error);
        QCOMPARE(db->count("attestasi"), 0);
        QCOMPARE(db->count("attestasi_detail"), 0);
        for (const QString& nij : {kAdi, kRina, kMaria1})
            QCOMPARE(state(*db, nij), QString("Hidup"));
        QCOMPARE(w->Edit3->text(), kAdi);
        QCOMPARE(workingNames().size(), 2);
    }

    // Back from the search window an incoming attestation has its typed boxes and its sector, and
    // takes another follower; saving it again keeps every follower's sector.
    void loadedIncomingAttestationTakesAFollower() {
        // SpeedButton4 opens the search, which lists the stored row under the do-nothing hook; a
        // double-click then loads it into the entry window.
        stored(*db, "100000/05032019/ATT", "MASUK", QDate(2019, 3, 5), "KELUARGA NOYA", {"YOSEPH NOYA"});
        w->SpeedButton4->click();
        QCOMPARE(DM->Q3->recordCount(), 1);
        search->DBGrid1->selectRecord(0);
        search->DBGrid1DblClick();
        QCOMPARE(w->Edit1->text(), QString("100000/05032019/ATT"));
        QCOMPARE(w->ComboBox1->currentText(), QString("MASUK"));
        QCOMPARE(w->Edit4->text(), QString("KELUARGA NOYA"));
        QCOMPARE(w->Edit2->text(), QString("12/SM/2019"));
        QCOMPARE(w->Edit11->text(), QString("0"));
        QCOMPARE(w->Edit6->text(), QString("ORNA SION"));
        QCOMPARE(w->DateTimePicker1->date(), QDate(2019, 3, 5));
        // A loaded incoming attestation is typed, not picked.
        QVERIFY(!w->Edit4->isReadOnly() && !w->Edit9->isReadOnly());
        QVERIFY(!w->SpeedButton1->isEnabled() && !w->SpeedButton2->isEnabled());
        QCOMPARE(workingNames(), QStringList{"YOSEPH NOYA"});

        MsgRecorder msgs;
        // Adding a follower to a loaded incoming attestation raises no message.
        addFollower("Jemaat Masuk", "MARTHA NOYA", "Istri", "TUAL", QDate(1980, 4, 5));
        QVERIFY(msgs.messages.isEmpty());
        QCOMPARE(workingNames(), (QStringList{"MARTHA NOYA", "YOSEPH NOYA"}));
        // Saving an existing number updates it and the header stays single. The new follower gets
        // sector 0, as Edit11 shows, while the stored one keeps 7.
        w->SpeedButton3->click();
        QCOMPARE(msgs.texts(), QStringList{"Data Attestasi berhasil di-ubah"});
        QCOMPARE(db->count("attestasi"), 1);
        QCOMPARE(column(*db, "SELECT CONCAT(nama,' ',sekpel) FROM attestasi_detail"),
                 (QStringList{"MARTHA NOYA 0", "YOSEPH NOYA 7"}));
        QCOMPARE(state(*db, kAdi), QString("Hidup"));
    }

    // An incoming attestation recorded by mistake becomes outgoing: the picked family replaces the
    // typed one, with its sector, and leaves the register.
    void incomingTurnedOutgoing() {
        stored(*db, "100000/05032019/ATT", "MASUK", QDate(2019, 3, 5), "KELUARGA NOYA", {"YOSEPH NOYA"});
        w->SpeedButton4->click();
        search->DBGrid1->selectRecord(0);
        search->DBGrid1DblClick();
        // Switching to KELUAR keeps the listed follower.
        chooseStatus("KELUAR");
        // The typed newcomer stays listed after the switch; the user takes him off.
        QCOMPARE(workingNames(), QStringList{"YOSEPH NOYA"});
        MsgRecorder msgs;
        w->DBGrid1->selectRecord(0);
        w->Button2->click();
        outgoingFamily();
        // Clears the removal question, so only the save's messages are compared.
        msgs.clear();
        w->SpeedButton3->click();
        QCOMPARE(msgs.texts(), QStringList{"Data Attestasi berhasil di-ubah"});
        // The header now holds the picked main person and sector, and the details hold only the
        // picked followers.
        const QSqlRecord head = db->row("SELECT * FROM attestasi", {});
        QCOMPARE(head.value("sts_att").toString(), QString("KELUAR"));
        QCOMPARE(head.value("nij_nik").toString(), kAdi);
        QCOMPARE(head.value("sekpel").toInt(), 3);
        QCOMPARE(column(*db, "SELECT nij FROM attestasi_detail"), (QStringList{kRina, kMaria1}));
        for (const QString& nij : {kAdi, kRina, kMaria1})
            QCOMPARE(state(*db, nij), QString("Attestasi"));
    }

    // A lost connection takes the private working list with it; the save stops and the stored
    // followers come back instead of an empty list being stored over them.
    void lostListIsReloadedNotSaved() {
        // Two followers are stored, then a third is added to the working list only.
        stored(*db, "100000/05032019/ATT", "MASUK", QDate(2019, 3, 5), "KELUARGA NOYA",
               {"YOSEPH NOYA", "MARTHA NOYA"});
        w->SpeedButton4->click();
        search->DBGrid1->selectRecord(0);
        search->DBGrid1DblClick();
        addFollower("Jemaat Masuk", "DANIEL NOYA", "Anak", "TUAL", QDate(2012, 1, 2));
        // The program's own connection is killed from a second connection.
        const int id = DM->scalar("SELECT CONNECTION_ID()").toInt();
        db->connectAnother()->execDirect(QString("KILL %1").arg(id));
        // The program notices at its next statement (a search, a list refresh).
        DM->Q9->setSql({"select 1"});
        // A first statement on the program's connection throws, so the program has seen the loss
        // before Simpan.
        QVERIFY_THROWS_EXCEPTION(DbError, DM->Q9->open());

        MsgRecorder msgs;
        w->SpeedButton3->click();
        // Simpan stops with the guard's message and reloads the two stored followers, dropping the
        // added third. The stored details and the loaded number stay as they were.
        QCOMPARE(msgs.texts(), QStringList{WorkingListGuard::lostMessage()});
        QCOMPARE(workingNames(), (QStringList{"MARTHA NOYA", "YOSEPH NOYA"}));
        QCOMPARE(column(*db, "SELECT nama FROM attestasi_detail"),
                 (QStringList{"MARTHA NOYA", "YOSEPH NOYA"}));
        QCOMPARE(w->Edit1->text(), QString("100000/05032019/ATT"));

        // The next "Simpan" stores the list as it now stands.
        msgs.clear();
        w->SpeedButton3->click();
        QCOMPARE(msgs.texts(), QStringList{"Data Attestasi berhasil di-ubah"});
        // The second save writes two detail rows, which is the reloaded list.
        QCOMPARE(db->count("attestasi_detail"), 2);
    }

    void outgoingAttestationIsLockedOnLoading() {
        // Edit7 is typed before loading, to show that a refused load leaves the window as it was.
        stored(*db, "100000/05032019/ATT", "KELUAR", QDate(2019, 3, 5), "ADI SALAMPESSY",
               {"RINA SALAMPESSY"});
        w->Edit7->setText("TETAP");
        w->SpeedButton4->click();
        MsgRecorder msgs;
        search->DBGrid1->selectRecord(0);
        search->DBGrid1DblClick();
        QCOMPARE(msgs.texts(),
                 QStringList{
                     "Maaf...Warga Jemaat tersebut sudah Attestasi Keluar, Jadi tidak bisa diakses kembali"});
        // The search closes as accepted even though nothing was loaded. The entry window keeps
        // [Auto], the typed text and an empty list.
        QCOMPARE(search->result(), int(QDialog::Accepted));
        QCOMPARE(w->Edit1->text(), QString("[Auto]"));
        QCOMPARE(w->Edit7->text(), QString("TETAP"));
        QVERIFY(DM->QTemp3->isEmpty());
    }

    void searchFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("expected");
        // Four records are stored, dated 28 February, 1 and 31 March, and 1 April 2019, two of
        // each status. Each row compares the six-digit counters in listed order.
        QTest::newRow("none") << ""
                              << "" << QStringList{"100000", "100001", "100002", "100003"};
        // Lower-case "noya" still finds both NOYA names.
        QTest::newRow("name") << "nama"
                              << "noya" << QStringList{"100001", "100003"};
        QTest::newRow("status") << "status"
                                << "KELUAR" << QStringList{"100000", "100003"};
        // Both bounds of the span are included.
        QTest::newRow("march") << "tanggal"
                               << "" << QStringList{"100001", "100002"};
    }
    // After opening, no criterion is active: the date pickers, the status list and the name box
    // are all off. With no criterion chosen, Button1 lists everything.
    void searchFilters() {
        QFETCH(QString, filter);
        QFETCH(QString, value);
        QFETCH(QStringList, expected);
        stored(*db, "100000/28022019/ATT", "KELUAR", QDate(2019, 2, 28), "ADI SALAMPESSY");
        stored(*db, "100001/01032019/ATT", "MASUK", QDate(2019, 3, 1), "KELUARGA NOYA");
        stored(*db, "100002/31032019/ATT", "MASUK", QDate(2019, 3, 31), "KELUARGA PATTY");
        stored(*db, "100003/01042019/ATT", "KELUAR", QDate(2019, 4, 1), "BENNY NOYA");
        search->showModal();
        QVERIFY(!search->DateTimePicker1->isEnabled() && !search->ComboBox1->isEnabled());
        QVERIFY(search->Edit1->isReadOnly());
        if (filter == "nama") {
            search->RadioButton3->click();
            QCOMPARE(search->StatusBar1->panelText(0),
                     QString("Pencarian Berdasarkan : \"Nama Kepala Keluarga yang Attestasi\""));
            // keyClicks types each character into the name box, as a user would.
            QTest::keyClicks(search->Edit1, value);
        } else if (filter == "status") {
            search->RadioButton2->click();
            search->ComboBox1->setCurrentText(value);
        } else if (filter == "tanggal") {
            search->RadioButton1->click();
            QVERIFY(search->DateTimePicker1->isEnabled() && !search->ComboBox1->isEnabled());
            search->DateTimePicker1->setDate(QDate(2019, 3, 1));
            search->DateTimePicker2->setDate(QDate(2019, 3, 31));
        }
        search->Button1->click();
        QStringList counters;
        for (const QString& number : listedValues(DM->Q3, "no_att"))
            counters << number.left(6);
        QCOMPARE(counters, expected);
    }

    // Deleting an outgoing attestation may give its members back their place in the register;
    // a member who has died since keeps that state.
    void deletingAnOutgoingAttestation_data() {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<QString>("leader");
        QTest::newRow("members back") << true << "Hidup";
        QTest::newRow("members stay away") << false << "Attestasi";
    }
    // kAdi and kOther start as Attestasi and kRina as Meninggal; only kAdi and kRina belong to the
    // deleted attestation.
    void deletingAnOutgoingAttestation() {
        QFETCH(bool, restore);
        QFETCH(QString, leader);
        stored(*db, "100000/05032019/ATT", "KELUAR", QDate(2019, 3, 5), "ADI SALAMPESSY",
               {"RINA SALAMPESSY"});
        stored(*db, "100001/06032019/ATT", "MASUK", QDate(2019, 3, 6), "KELUARGA NOYA", {"YOSEPH NOYA"});
        db->exec("UPDATE detail_kk SET sts_hidup='Attestasi' WHERE nij IN (?,?)", {kAdi, kOther});
        db->exec("UPDATE detail_kk SET sts_hidup='Meninggal' WHERE nij=?", {kRina});
        search->showModal();
        search->DBGrid1->selectRecord(0);
        QCOMPARE(DM->Q3->field("no_att").asString(), QString("100000/05032019/ATT"));
        MsgRecorder msgs;
        // The first answer confirms the delete; the second decides whether the members return to
        // the register.
        msgs.answers = {true, restore};
        search->Button2->click();
        QCOMPARE(msgs.messages.size(), 2);
        QCOMPARE(msgs.messages.first().second, QString("Apakah anda yakin record ini mau dihapus?"));
        QCOMPARE(column(*db, "SELECT no_att FROM attestasi"), QStringList{"100001/06032019/ATT"});
        QCOMPARE(column(*db, "SELECT nama FROM attestasi_detail"), QStringList{"YOSEPH NOYA"});
        // kAdi follows the second answer, and kRina stays Meninggal either way. kOther, who is not
        // in this attestation, stays Attestasi.
        QCOMPARE(state(*db, kAdi), leader);
        QCOMPARE(state(*db, kRina), QString("Meninggal"));
        QCOMPARE(state(*db, kOther), QString("Attestasi"));
        // The search list is refreshed to the one remaining row.
        QCOMPARE(DM->Q3->recordCount(), 1);

        // An incoming attestation touched nobody in the register: one question only.
        msgs.clear();
        search->DBGrid1->selectRecord(0);
        search->Button2->click();
        QCOMPARE(msgs.messages.size(), 1);
        QCOMPARE(db->count("attestasi"), 0);
    }

    // Both pickers of an outgoing attestation offer living members only: not one who already moved
    // out, nor the deceased.
    void outgoingPickersOfferLivingMembersOnly_data() {
        QTest::addColumn<bool>("follower");
        QTest::newRow("main person") << false;
        QTest::newRow("follower") << true;
    }
    void outgoingPickersOfferLivingMembersOnly() {
        QFETCH(bool, follower);
        db->exec("UPDATE detail_kk SET sts_hidup='Attestasi' WHERE nij=?", {kMaria2});
        db->exec("UPDATE detail_kk SET sts_hidup='Meninggal' WHERE nij=?", {kOther});
        QStringList listed;
        TalwenWindow::setModalHook([&](TalwenWindow* shown) {
            if (auto* picker = qobject_cast<TFCariNIJ*>(shown)) {
                // Every seeded name contains an A, so only the status check can keep out kMaria2
                // (Attestasi) and kOther (Meninggal), leaving the three living members.
                typeAndSearch(picker, "A");
                listed = listedValues(picker->DBGrid1->query(), "nij");
            }
            return 0;
        });
        (follower ? w->SpeedButton2 : w->SpeedButton1)->click();
        // The do-nothing hook is put back, not cleared.
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        listed.sort();
        QCOMPARE(listed, (QStringList{kAdi, kRina, kMaria1}));
    }

    // A follower who died while the attestation was being typed stays "Meninggal".
    void deceasedFollowerStaysDeceased() {
        // kRina is marked dead in the register after being listed. The save marks the others
        // Attestasi but leaves kRina Meninggal.
        outgoingFamily();
        db->exec("UPDATE detail_kk SET sts_hidup='Meninggal' WHERE nij=?", {kRina});
        MsgRecorder msgs;
        w->SpeedButton3->click();
        QCOMPARE(msgs.texts(), QStringList{"Data Attestasi berhasil di-input"});
        QCOMPARE(state(*db, kRina), QString("Meninggal"));
        QCOMPARE(state(*db, kMaria1), QString("Attestasi"));
        QCOMPARE(state(*db, kAdi), QString("Attestasi"));
    }

    // A newcomer's birth date that nobody typed is stored as none and printed as nothing; a typed
    // one is kept.
    void untypedFollowerBirthDateIsNone() {
        // The first follower is added straight through Button1 with no birth date set; the second
        // is given one.
        chooseStatus("MASUK");
        w->Edit4->setText("KELUARGA NOYA");
        w->Edit9->setText("YOSEPH NOYA");
        w->Edit10->setText("TUAL");
        w->Button1->click();
        addFollower("Jemaat Masuk", "MARTHA NOYA", "Istri", "TUAL", QDate(1980, 4, 5));
        MsgRecorder msgs;
        w->SpeedButton3->click();
        QCOMPARE(msgs.texts(), QStringList{"Data Attestasi berhasil di-input"});
        // The untouched date is stored as NULL, while the typed date is kept.
        QVERIFY(
            db->row("SELECT tgl_lahir FROM attestasi_detail WHERE nama='YOSEPH NOYA'", {}).value(0).isNull());
        QCOMPARE(
            db->row("SELECT tgl_lahir FROM attestasi_detail WHERE nama='MARTHA NOYA'", {}).value(0).toDate(),
            QDate(1980, 4, 5));

        // The form is printed from the search window's Button5 and captured through the preview
        // hook.
        print::Document printed;
        print::Preview::setHook([&](const print::Document& d) { printed = d; });
        search->showModal();
        search->DBGrid1->selectRecord(0);
        search->Button5->click();
        print::Preview::setHook({});
        bool seen = false;
        for (const QStringList& line : printed.bandLines("detail")) {
            if (!line.contains("YOSEPH NOYA"))
                continue;
            seen = true;
            // The untyped line must show neither today's date nor a year of 1899 or 1900.
            QVERIFY2(!line.join('|').contains(QDate::currentDate().toString("dd/MM/yyyy")),
                     qPrintable(line.join('|')));
            QVERIFY2(!line.join('|').contains("1899") && !line.join('|').contains("1900"),
                     qPrintable(line.join('|')));
        }
        QVERIFY(seen);
    }

    // Moving out an active elder who also holds a board seat: the office is told which terms run
    // on before anything is saved, and may stop there.
    void outgoingActiveElderIsNamed_data() {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("stopped") << false;
        QTest::newRow("saved anyway") << true;
    }
    // Three terms are set up: kAdi active as Pnt with a PHMJ seat, kOther active but not leaving,
    // and kRina's 2012-2017 term finished. The question names only kAdi, listing both posts, and
    // the answer decides whether the save goes on.
    void outgoingActiveElderIsNamed() {
        QFETCH(bool, goOn);
        db->exec("INSERT INTO majelis(nimp,nij,pnt_dkn,periode,sts_aktif,username) VALUES "
                 "('MJ-10000-1',?,'Pnt','2022-2027','Aktif','admin'),('MJ-10001-2',?,'Dkn','2022-2027','"
                 "Aktif','admin'),"
                 "('MJ-10002-1',?,'Pnt','2012-2017','Selesai','admin')",
                 {kAdi, kOther, kRina});
        db->exec("INSERT INTO phmj(nimp,jabatan,sts_aktif,periode,username) VALUES "
                 "('MJ-10000-1','Ketua I','Aktif','2022-2027','admin')");
        outgoingFamily();
        MsgRecorder msgs;
        msgs.answers = {goOn};
        w->SpeedButton3->click();
        QCOMPARE(msgs.messages.first().first, Msg::Kind::Confirmation);
        QCOMPARE(
            msgs.texts().first(),
            QString("Perhatian...Jemaat yang Attestasi Keluar masih memegang jabatan aktif:\n"
                    "- ADI SALAMPESSY : Pnt MJ-10000-1 periode 2022-2027, PHMJ Ketua I periode 2022-2027\n"
                    "Silahkan selesaikan masa jabatannya di Master >> Majelis dan Master >> PHMJ. Lanjutkan "
                    "simpan Attestasi?"));
        // When stopped, nothing is saved and kAdi stays Hidup; when going on, the save runs as
        // usual.
        QCOMPARE(db->count("attestasi"), goOn ? 1 : 0);
        QCOMPARE(state(*db, kAdi), QString(goOn ? "Attestasi" : "Hidup"));
    }

    // Edit4 is an UpperEdit while Edit5, 6, 7, 9 and 10 are plain, so mixed-case text typed into
    // Edit7 is kept as typed.
    void windowTitles() {
        QCOMPARE(w->windowTitle(), QString("File >> Attestasi"));
        QCOMPARE(search->windowTitle(), QString("File >> Attestasi Pindah >> Pencarian"));
        // Only the family's name is written in capitals.
        w->Edit7->setText("Jl. Baru 9");
        QCOMPARE(w->Edit7->text(), QString("Jl. Baru 9"));
        QVERIFY(qobject_cast<UpperEdit*>(w->Edit4));
        for (QLineEdit* box : {w->Edit5, w->Edit6, w->Edit7, w->Edit9, w->Edit10})
            QVERIFY2(!qobject_cast<UpperEdit*>(box), qPrintable(box->objectName()));
    }

    // 80 followers overflow the first page, while 0 and 2 fit on one.
    void printedForm_data() {
        QTest::addColumn<int>("followers");
        QTest::addColumn<int>("pages");
        QTest::newRow("without followers") << 0 << 1;
        QTest::newRow("two followers") << 2 << 1;
        QTest::newRow("many followers") << 80 << 2;
    }
    void printedForm() {
        QFETCH(int, followers);
        QFETCH(int, pages);
        QStringList names;
        for (int i = 1; i <= followers; ++i)
            names << QStringLiteral("ANAK KE %1").arg(i);
        stored(*db, "100000/05032019/ATT", "KELUAR", QDate(2019, 3, 5), "ADI SALAMPESSY", names);
        // An older version stored an empty line for an attestation without followers.
        if (followers == 0)
            db->exec("INSERT INTO attestasi_detail(no_att,nij,nama,tgl_lahir,sekpel) "
                     "VALUES ('100000/05032019/ATT','','','1899-12-30',0)");
        print::Document printed;
        print::Preview::setHook([&](const print::Document& d) { printed = d; });
        search->showModal();
        search->DBGrid1->selectRecord(0);
        search->Button5->click();
        print::Preview::setHook({});

        // The pageNumber item on the last page shows the page count.
        QCOMPARE(printed.pageCount(), pages);
        const QStringList texts = printed.texts();
        QVERIFY(texts.contains("FORM ATTESTASI PINDAH"));
        QVERIFY(texts.contains("Status Attestasi : Pindah KELUAR"));
        QVERIFY(texts.contains("100000/05032019/ATT"));
        QVERIFY(texts.contains("SION SORAN"));
        QCOMPARE(printed.textOf("nama"), QString("ADI SALAMPESSY"));
        QCOMPARE(printed.item("pageNumber", pages - 1)->text, QString::number(pages));
        const QList<QStringList> lines = printed.bandLines("detail");
        // Only lines with visible text are counted, so a blank stored detail line adds nothing to
        // the count.
        int printedLines = 0;
        for (const QStringList& line : lines)
            if (!line.join(QString()).trimmed().isEmpty())
                ++printedLines;
        QCOMPARE(printedLines, followers);
        if (followers > 0) {
            // The first line is numbered 1 and shows the values that stored() gives every
            // follower; the last line's number equals the follower count.
            QCOMPARE(lines.first(), (QStringList{"1", "ANAK KE 1", "Anak", "AMBON", "03/02/2001", "-"}));
            QCOMPARE(lines.last().first(), QString::number(followers));
        }
    }
};

// The moc include is needed for the Q_OBJECT class declared in this file.
QTEST_MAIN(TestAttestasi)
#include "tst_attestasi.moc"
