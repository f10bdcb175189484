/*
 * Tests the four officer pickers (elders, pastors, vicars, students) against rows seeded once for
 * the whole run, covering which rows each offers, how it opens, and what a choice writes into a
 * caller's widgets. Each test builds an OfficerPick request and opens the modal picker through
 * pickWith. A callback then plays the user on the open window. Afterwards the test reads the
 * shared list DM->Q4 or the widgets of a Caller. No test changes the seeded rows, so every
 * expected list follows from initTestCase alone.
 */
#include "data/dm.h"
#include "officerdata.h"
#include "officers/officerpicker.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/photobox.h"
#include "ui/registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

// A window of the test's own that takes an officer: a number box, a name label, a photo.
struct Caller {
    // The boxes are created with window as their parent, so Qt deletes them together with the
    // window when the Caller goes out of scope.
    QWidget window;
    QLineEdit* number = new QLineEdit(&window);
    QLabel* name = new QLabel(&window);
    QLineEdit* composed = new QLineEdit(&window);
    PhotoBox* photo = new PhotoBox(&window);

    // Known values let a test tell whether the picker wrote each box, cleared it or left it
    // untouched.
    void fillWithOldValues() {
        number->setText("OLD");
        name->setText("OLD NAME");
        composed->setText("OLD");
        photo->setJpeg(jpeg(Qt::blue));
    }
};

using Picker = bool (*)(const OfficerPick&);

// Any kind other than elder, pastor or vicar falls through to the student picker, and that
// includes "student" itself.
Picker pickerOf(const QString& kind) {
    if (kind == "elder")
        return pickElder;
    if (kind == "pastor")
        return pickPastor;
    if (kind == "vicar")
        return pickVicar;
    return pickStudent;
}

// Opens the picker for the request and lets drive() act as the user.
bool pickWith(Picker picker, const OfficerPick& request,
              const std::function<void(OfficerPickerWindow*)>& drive) {
    // The picker's return value is handed back; the tests read true as a choice accepted and false
    // as the picker closed without one.
    return driveModal<OfficerPickerWindow>([&] { return picker(request); }, drive);
}

} // namespace

class TestOfficerPickers : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    QByteArray termPhoto = jpeg(Qt::darkCyan, 20, 24);

private slots:
    // The seeded rows make MJ-10000-1 and MJ-10001-2 the only elder terms offered. MJ-10002-1 is
    // "Selesai", and MJ-10003-1 points at NJ-99999.10000, which has no member row.
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        officerdata::member(*db, {"NJ-10000.10000", "ADI  SALAMPESSY"});
        officerdata::member(*db, {"NJ-10001.10000", "BETA  RUMAHORBO", "Wanita"});
        officerdata::term(*db, {"MJ-10000-1", "NJ-10000.10000", "Pnt", "Aktif"});
        officerdata::term(*db, {"MJ-10001-2", "NJ-10001.10000", "Dkn", "Aktif"});
        officerdata::term(*db, {"MJ-10002-1", "NJ-10000.10000", "Pnt", "Selesai"});
        officerdata::term(*db, {"MJ-10003-1", "NJ-99999.10000", "Pnt", "Aktif"}); // member gone
        // Only this term gets its own photo, so a photo written into a caller can be traced to the
        // term rather than the member.
        db->exec("UPDATE majelis SET foto=? WHERE nimp='MJ-10000-1'", {termPhoto});
        db->exec("INSERT INTO pendeta(nip,nama_pdt,jabatan,sts_aktif) VALUES "
                 "('P-1','PDT. MARKUS','KMJ','Aktif'),('P-2','PDT. YOHANES','PJ','Mutasi'),"
                 "('P-3','PDT. MARIA','HONORER','Emeritus'),('P-4','PDT. DORKAS','PJ','Aktif')");
        db->exec("INSERT INTO vikaris(niv,nama_vik,masa_vik_ke,sts_aktif) VALUES "
                 "('V-1','LUKAS','I','Aktif'),('V-2','PAULUS','II','Peneguhan'),"
                 "('V-3','SILAS','I','Mutasi')");
        db->exec("INSERT INTO mhs_praktek(nim,nama,sts_aktif) VALUES "
                 "('M-1','TITUS','Aktif'),('M-2','YUNUS','Selesai')");
    }
    void cleanupTestCase() { db.reset(); }

    // The expected lists come from the statuses seeded above. Pastors P-2 "Mutasi" and P-3
    // "Emeritus" are left out, and vicars marked "Peneguhan" are offered alongside "Aktif" ones.
    // Students are listed whatever their status. "rumah" finds RUMAHORBO, so the name search
    // ignores case.
    void offersTheOfficersOnDuty_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("active elders and deacons with a member row")
            << "elder"
            << "" << QStringList{"MJ-10000-1", "MJ-10001-2"};
        QTest::newRow("elder by name") << "elder"
                                       << "rumah" << QStringList{"MJ-10001-2"};
        QTest::newRow("active pastors") << "pastor"
                                        << "" << QStringList{"P-1", "P-4"};
        QTest::newRow("pastor by name") << "pastor"
                                        << "DOR" << QStringList{"P-4"};
        QTest::newRow("active and confirmed vicars") << "vicar"
                                                     << "" << QStringList{"V-1", "V-2"};
        QTest::newRow("students of every status") << "student"
                                                  << "" << QStringList{"M-1", "M-2"};
        QTest::newRow("no match") << "student"
                                  << "PETRUS" << QStringList{};
    }
    void offersTheOfficersOnDuty() {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        QStringList shown;
        // The request is empty and Button2 closes the picker, so only the listed values are
        // checked and nothing is written anywhere.
        pickWith(pickerOf(kind), {}, [&](OfficerPickerWindow* p) {
            typeAndSearch(p, typed);
            shown = listedValues(DM->Q4, 0);
            p->Button2->click();
        });
        QCOMPARE(shown, expected);
    }

    void opensWithItsPlaceholder_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("elder") << "elder"
                               << "Cari NIMP"
                               << "[KETIK NAMA MAJELIS DISINI]" << QStringList{"NIMP", "Nama", "Jabatan"};
        QTest::newRow("pastor") << "pastor"
                                << "Cari NIP"
                                << "[KETIK NAMA PENDETA DISINI]" << QStringList{"NIP", "Nama", "Jabatan"};
        QTest::newRow("vicar") << "vicar"
                               << "Cari NIV"
                               << "[KETIK NAMA VIKARIS DISINI]" << QStringList{"NIV", "Nama", "Periode"};
        QTest::newRow("student") << "student"
                                 << "Cari NIM Praktek"
                                 << "[KETIK NAMA MAHASISWA PRAKTEK DISINI]"
                                 << QStringList{"NIM", "Nama", "Status"};
    }
    void opensWithItsPlaceholder() {
        QFETCH(QString, kind);
        QFETCH(QString, header);
        QFETCH(QString, prompt);
        QFETCH(QStringList, titles);
        QString shownHeader, shownPrompt, selected;
        QStringList shownTitles;
        int rows = -1;
        // Whatever another window left in the shared list is replaced.
        DM->Q4->setSql({"select nij from detail_kk"});
        DM->Q4->open();
        pickWith(pickerOf(kind), {}, [&](OfficerPickerWindow* p) {
            shownHeader = p->Label1->text();
            shownPrompt = p->Edit1->text();
            // The prompt is fully selected, so the first key the user types replaces it.
            selected = p->Edit1->selectedText();
            rows = DM->Q4->recordCount();
            for (int c = 0; c < p->DBGrid1->model()->columnCount(); ++c)
                shownTitles << p->DBGrid1->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            p->Button2->click();
        });
        QCOMPARE(shownHeader, header);
        QCOMPARE(shownPrompt, prompt);
        QCOMPARE(selected, prompt);
        QCOMPARE(rows, 0);
        QCOMPARE(shownTitles, titles);
    }

    void choiceWritesIntoTheCaller() {
        Caller caller;
        caller.fillWithOldValues();
        OfficerPick request;
        request.select = TFCariNIM::BoardSelect;
        request.onChoice = {Pick::column("nimp", caller.number), Pick::column("nama_gabung", caller.name),
                            Pick::column("foto", caller.photo)};
        // The callback gets the picked row, so a caller can compose a value from several fields,
        // here "[nimp]name".
        request.chosen = [&](const PickedRow& row) {
            caller.composed->setText("[" + row.field("nimp").asString() + "]" +
                                     row.field("nama_gabung").asString());
        };
        const bool chosen = pickWith(pickElder, request, [](OfficerPickerWindow* p) {
            typeAndSearch(p, "ADI");
            p->Button1->click();
        });
        QVERIFY(chosen);
        QCOMPARE(caller.number->text(), QString("MJ-10000-1"));
        QCOMPARE(caller.name->text(), QString("ADI  SALAMPESSY"));
        QCOMPARE(caller.composed->text(), QString("[MJ-10000-1]ADI  SALAMPESSY"));
        // The photo is the term's own (termPhoto), not the member's, because it was set on
        // MJ-10000-1 in majelis.
        QCOMPARE(caller.photo->jpeg(), termPhoto);
    }

    void choiceTakesTheSelectedRow() {
        Caller caller;
        OfficerPick request;
        request.onChoice = {Pick::column("nip", caller.number), Pick::column("nama_pdt", caller.name)};
        pickWith(pickPastor, request, [](OfficerPickerWindow* p) {
            typeAndSearch(p, "");
            // An empty search lists P-1 then P-4, so record 1 is P-4. A double-click on it counts
            // as a choice, the same as Button1.
            p->DBGrid1->selectRecord(1);
            emit p->DBGrid1->recordDoubleClicked();
        });
        QCOMPARE(caller.number->text(), QString("P-4"));
        QCOMPARE(caller.name->text(), QString("PDT. DORKAS"));
    }

    void closeWritesNothing() {
        Caller caller;
        caller.fillWithOldValues();
        OfficerPick request;
        request.onChoice = {Pick::column("niv", caller.number), Pick::column("nama_vik", caller.name)};
        // Closing with Button2 after a search returns false and leaves the "OLD" values in place.
        const bool chosen = pickWith(pickVicar, request, [](OfficerPickerWindow* p) {
            typeAndSearch(p, "LUKAS");
            p->Button2->click();
        });
        QVERIFY(!chosen);
        QCOMPARE(caller.number->text(), QString("OLD"));
        QCOMPARE(caller.name->text(), QString("OLD NAME"));
    }

    void emptyList() {
        // Most callers take empty boxes.
        Caller caller;
        caller.fillWithOldValues();
        OfficerPick request;
        request.onChoice = {Pick::column("nim", caller.number), Pick::column("nama", caller.name)};
        // No search has run, so the list is empty. Accepting it still returns true and clears
        // every box named in onChoice.
        QVERIFY(pickWith(pickStudent, request, [](OfficerPickerWindow* p) { p->Button1->click(); }));
        QVERIFY(caller.number->text().isEmpty());
        QVERIFY(caller.name->text().isEmpty());

        // A caller whose controls hold fixed values keeps them, or writes its own.
        caller.fillWithOldValues();
        // When onEmpty is set, only its writes happen on an empty list; the onChoice boxes keep
        // their old values.
        request.onEmpty = QList<PickWrite>{Pick::fixed(caller.composed, "GEREJA ORNA")};
        QVERIFY(pickWith(pickStudent, request, [](OfficerPickerWindow* p) { p->Button1->click(); }));
        QCOMPARE(caller.number->text(), QString("OLD"));
        QCOMPARE(caller.name->text(), QString("OLD NAME"));
        QCOMPARE(caller.composed->text(), QString("GEREJA ORNA"));
        // Resetting onEmpty lets the next case exercise refuseEmpty on its own.
        request.onEmpty.reset();

        // A caller that refuses an empty list keeps the picker open.
        caller.fillWithOldValues();
        // With refuseEmpty set, Button1 on an empty list shows the message and leaves the dialog
        // unaccepted. Button2 is then needed to close it, and the picker returns false.
        request.refuseEmpty = "Maaf...Tidak ada data yang dicari";
        MsgRecorder msgs;
        bool stayedOpen = false;
        QVERIFY(!pickWith(pickStudent, request, [&](OfficerPickerWindow* p) {
            p->Button1->click();
            stayedOpen = p->result() != QDialog::Accepted;
            p->Button2->click();
        }));
        QVERIFY(stayedOpen);
        QCOMPARE(msgs.texts(), QStringList{"Maaf...Tidak ada data yang dicari"});
        QCOMPARE(caller.number->text(), QString("OLD"));
    }

    // A choice that needs a further step (a PIN) writes only once that step agrees.
    void confirmedChoice() {
        Caller caller;
        caller.fillWithOldValues();
        QStringList asked;
        bool agree = false;
        OfficerPick request;
        request.onChoice = {Pick::column("nimp", caller.number)};
        // confirm runs on every press of Button1 with the highlighted row, which is why asked ends
        // up holding two entries. While it returns false the picker stays open and writes nothing.
        request.confirm = [&](const PickedRow& row) {
            asked << row.field("pnt_dkn").asString() + ". " + row.field("nama_gabung").asString();
            return agree;
        };
        bool openAfterRefusal = false;
        const bool chosen = pickWith(pickElder, request, [&](OfficerPickerWindow* p) {
            typeAndSearch(p, "BETA");
            p->Button1->click();
            // This is checked between the two presses: after the refusal the dialog is not
            // accepted and the number box still reads "OLD".
            openAfterRefusal = p->result() != QDialog::Accepted && caller.number->text() == "OLD";
            agree = true;
            p->Button1->click();
        });
        QVERIFY(openAfterRefusal);
        QVERIFY(chosen);
        QCOMPARE(asked, (QStringList{"Dkn. BETA  RUMAHORBO", "Dkn. BETA  RUMAHORBO"}));
        QCOMPARE(caller.number->text(), QString("MJ-10001-2"));
    }
};

// QTEST_MAIN supplies main and runs the private slots in order. The moc include is required
// because a Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestOfficerPickers)
#include "tst_officer_pickers.moc"
