/*
 * Drives the member picker dialog, TFCariNIJ, the way a user would and checks what it writes back
 * into a calling window. Each case builds a MemberPick from a select, a name condition, filter
 * lines with their parameters, the writes to make on a choice or on an empty list, and callbacks.
 * It then opens the picker through pickWith, whose drive function types, clicks rows and presses
 * Button1 ("Pilih") to choose or Button2 to close. The rows the picker lists are read back from
 * DM->Q4. The register holds four members in two families; it is set up once, and no case changes
 * it.
 */
#include "data/values.h"
#include "members/carinij.h"
#include "members/memberpicker.h"
#include "registerdata.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/photobox.h"
#include "ui/registry.h"
#include "ui/widgets.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;
using registerdata::Member;

namespace {

// A window that takes a member, as the callers of the picker have them.
struct Caller {
    // The boxes are children of window, so they are deleted with it.
    QWidget window;
    QLineEdit* nij = new QLineEdit(&window);
    QLineEdit* name = new QLineEdit(&window);
    QLineEdit* bornText = new QLineEdit(&window);
    DatePicker* born = new DatePicker(&window);
    QLineEdit* sector = new QLineEdit(&window);
    QLineEdit* church = new QLineEdit(&window);
    PhotoBox* photo = new PhotoBox(&window);

    // Gives every box a known old value, so each case can tell a box that was written from one
    // that was left alone.
    void fillWithOldValues() {
        nij->setText("OLD");
        name->setText("OLD NAME");
        bornText->setText("01/01/2000");
        born->setDate(QDate(2000, 1, 1));
        sector->setText("9");
        church->setText("OLD CHURCH");
        photo->setJpeg(jpeg(Qt::blue));
    }
};

// The select includes tgl_lahir, baptis and foto, so the writes can take them from the listed row.
// The name condition, filter and writes stay at their defaults.
MemberPick allMembers() {
    MemberPick pick;
    pick.select = "select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,baptis,foto from detail_kk";
    return pick;
}

// Opens the picker for the request and lets drive() act as the user.
bool pickWith(const MemberPick& request, const std::function<void(TFCariNIJ*)>& drive) {
    return driveModal<TFCariNIJ>([&] { return pickMember(request); }, drive);
}

} // namespace

class TestMemberPicker : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    // A 30 by 30 dark red JPEG stored in Anna's row. The cases compare its bytes exactly.
    QByteArray annaPhoto = jpeg(Qt::darkRed, 30, 30);

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        registerdata::empty(*db);
        registerdata::family(*db, "NK-10000", "BUDI SANTOSO");
        registerdata::family(*db, "NK-10001", "YOHANES LEKATOMPESSY", 2);
        // The double space in "BUDI  SANTOSO" is kept as stored, and the listed names must show
        // it.
        registerdata::member(*db, {"NK-10000", "NJ-10000.10000", "BUDI  SANTOSO", 1, "Kepala Keluarga"});
        registerdata::member(*db, {"NK-10000", "NJ-10000.10001", "ANNA MARIA SANTOSO", 1, "Istri"});
        // The two "BELUM" values give Daniel baptis and sidi of BELUM, which the filter rows below
        // rely on.
        registerdata::member(*db,
                             {"NK-10000", "NJ-10000.10002", "DANIEL  SANTOSO", 1, "Anak", "BELUM", "BELUM"});
        registerdata::member(*db, {"NK-10001", "NJ-10001.10000", "YOHANES  LEKATOMPESSY", 2,
                                   "Kepala Keluarga", "SUDAH", "BELUM"});
        // The photo goes in through a bound parameter because it is binary.
        db->exec("UPDATE detail_kk SET foto=? WHERE nij='NJ-10000.10001'", {annaPhoto});
    }
    void cleanupTestCase() { db.reset(); }

    // Each caller sees only the members its select and filter allow; an empty search box lists
    // all of them.
    void listsWhatTheCallerAllows_data() {
        QTest::addColumn<QString>("nameCondition");
        QTest::addColumn<QStringList>("filter");
        // The parameters are given flat, name then value, for example {"ba", "BELUM"}.
        QTest::addColumn<QStringList>("params"); // name, value, name, value ...
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        const QString byName = "where nama_gabung like :ng";
        QTest::newRow("empty search lists everyone")
            << byName << QStringList{} << QStringList{} << ""
            << QStringList{"NJ-10000.10000", "NJ-10000.10001", "NJ-10000.10002", "NJ-10001.10000"};
        // The search ignores case: "santoso" lists the three upper-case SANTOSO members.
        QTest::newRow("name contains the text, any case")
            << byName << QStringList{} << QStringList{} << "santoso"
            << QStringList{"NJ-10000.10000", "NJ-10000.10001", "NJ-10000.10002"};
        QTest::newRow("not yet baptised, empty search")
            << byName << QStringList{"and baptis=:ba"} << QStringList{"ba", "BELUM"} << ""
            << QStringList{"NJ-10000.10002"};
        // Of the four members only Yohanes has sidi BELUM and baptis SUDAH.
        QTest::newRow("baptised, not yet confirmed")
            << byName << QStringList{"and sidi=:si and baptis=:ba"}
            << QStringList{"si", "BELUM", "ba", "SUDAH"} << "" << QStringList{"NJ-10001.10000"};
        QTest::newRow("members of the chosen sector only")
            << "where nama_gabung like :ng and sekpel=:se" << QStringList{} << QStringList{"se", "2"} << ""
            << QStringList{"NJ-10001.10000"};
        QTest::newRow("no match") << byName << QStringList{} << QStringList{} << "TIDAK ADA" << QStringList{};
    }
    void listsWhatTheCallerAllows() {
        QFETCH(QString, nameCondition);
        QFETCH(QStringList, filter);
        QFETCH(QStringList, params);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        MemberPick request = allMembers();
        request.nameCondition = nameCondition;
        request.filter = filter;
        // Pairs the flat list back up; an odd last entry is dropped.
        for (int i = 0; i + 1 < params.size(); i += 2)
            request.params.append({params[i], params[i + 1]});
        QStringList listed;
        pickWith(request, [&](TFCariNIJ* picker) {
            typeAndSearch(picker, typed);
            listed = listedValues(DM->Q4, "nij");
            // Closes without choosing, so nothing is written and only the listed rows are checked.
            picker->Button2->click();
        });
        QCOMPARE(listed, expected);
    }

    void opensWithThePromptSelected() {
        MemberPick request = allMembers();
        request.prompt = "[Ketik Nama Pengurus Disini]";
        QString shown;
        QString selected;
        int listed = -1;
        pickWith(request, [&](TFCariNIJ* picker) {
            shown = picker->Edit1->text();
            selected = picker->Edit1->selectedText();
            listed = DM->Q4->recordCount();
            picker->Button2->click();
        });
        // The box upper-cases what it holds, the prompt included.
        QCOMPARE(shown, QString("[KETIK NAMA PENGURUS DISINI]")); // an upper-case box
        QCOMPARE(selected, shown);                                // typing replaces it
        QCOMPARE(listed, 0);                                      // the list follows the box, prompt included
    }

    void choiceWritesTheRowIntoTheCaller() {
        Caller caller;
        caller.fillWithOldValues();
        MemberPick request = allMembers();
        // tgl_lahir feeds both a text box, which gets "02/01/1990", and a DatePicker, which gets
        // the date itself. Pick::number writes sekpel as "1", and Pick::fixed writes "Internal"
        // whatever the row holds.
        request.onChoice = {Pick::column("nij", caller.nij),
                            Pick::column("nama_gabung", caller.name),
                            Pick::column("tgl_lahir", caller.bornText),
                            Pick::column("tgl_lahir", caller.born),
                            Pick::number("sekpel", caller.sector),
                            Pick::fixed(caller.church, "Internal"),
                            Pick::column("foto", caller.photo)};
        // "ANNA" matches only Anna Maria Santoso, so Button1 takes that row without any click.
        const bool chosen = pickWith(request, [&](TFCariNIJ* picker) {
            typeAndSearch(picker, "ANNA");
            picker->Button1->click();
        });
        QVERIFY(chosen);
        QCOMPARE(caller.nij->text(), QString("NJ-10000.10001"));
        QCOMPARE(caller.name->text(), QString("ANNA MARIA SANTOSO"));
        QCOMPARE(caller.bornText->text(), QString("02/01/1990"));
        QCOMPARE(caller.born->date(), QDate(1990, 1, 2));
        QCOMPARE(caller.sector->text(), QString("1"));
        QCOMPARE(caller.church->text(), QString("Internal"));
        QCOMPARE(caller.photo->jpeg(), annaPhoto);
    }

    void choiceTakesTheSelectedRow() {
        Caller caller;
        MemberPick request = allMembers();
        request.onChoice = {Pick::column("nij", caller.nij)};
        pickWith(request, [&](TFCariNIJ* picker) {
            typeAndSearch(picker, "SANTOSO");
            // "SANTOSO" lists three members, and index 2 is the third of them. The expected value
            // is read back from Q4 rather than written into the test.
            picker->DBGrid1->selectRecord(2);
            picker->Button1->click();
        });
        QCOMPARE(caller.nij->text(), DM->Q4->value(2, "nij").toString());
    }

    // A list without photos still gives the chosen member's photo.
    void photoIsReadForTheChosenMemberAlone() {
        Caller caller;
        MemberPick request;
        request.select = "select nij,nama_gabung,sekpel from detail_kk";
        // Neither foto nor tgl_lahir is in this select, so the picker has to read them for the
        // chosen row itself.
        request.onChoice = {Pick::column("nij", caller.nij), Pick::column("foto", caller.photo),
                            Pick::column("tgl_lahir", caller.born)};
        pickWith(request, [&](TFCariNIJ* picker) {
            typeAndSearch(picker, "ANNA");
            picker->Button1->click();
        });
        QCOMPARE(caller.nij->text(), QString("NJ-10000.10001"));
        QCOMPARE(caller.photo->jpeg(), annaPhoto);
        QCOMPARE(caller.born->date(), QDate(1990, 1, 2));
    }

    void emptyListOnChoice() {
        Caller caller;
        caller.fillWithOldValues();
        MemberPick request = allMembers();
        request.onChoice = {Pick::column("nij", caller.nij), Pick::column("nama_gabung", caller.name),
                            Pick::column("tgl_lahir", caller.born), Pick::number("sekpel", caller.sector),
                            Pick::column("foto", caller.photo)};
        // An empty list still counts as a choice and returns true.
        QVERIFY(pickWith(request, [&](TFCariNIJ* picker) {
            typeAndSearch(picker, "TIDAK ADA");
            picker->Button1->click();
        }));
        // Nothing to write: empty boxes, "0" in the number box, the zero date.
        QCOMPARE(caller.nij->text(), QString());
        QCOMPARE(caller.name->text(), QString());
        QCOMPARE(caller.born->date(), ZeroDate);
        QCOMPARE(caller.sector->text(), QString("0"));
        QVERIFY(!caller.photo->hasPicture());

        // A registration slot says who the person is instead: not a member of this church.
        caller.fillWithOldValues();
        // onEmpty replaces the default empty writes. Only the boxes named here change, and each
        // gets the value its write gives.
        request.onEmpty = QList<PickWrite>{Pick::fixed(caller.nij, "Internal"), Pick::clear(caller.name),
                                           Pick::today(caller.born)};
        QVERIFY(pickWith(request, [&](TFCariNIJ* picker) {
            typeAndSearch(picker, "TIDAK ADA");
            picker->Button1->click();
        }));
        QCOMPARE(caller.nij->text(), QString("Internal"));
        QCOMPARE(caller.name->text(), QString());
        QCOMPARE(caller.born->date(), QDate::currentDate());
        QCOMPARE(caller.sector->text(), QString("9")); // not named, so untouched
    }

    void refusedEmptyListKeepsThePickerOpen() {
        MsgRecorder messages;
        Caller caller;
        caller.fillWithOldValues();
        MemberPick request = allMembers();
        request.onChoice = {Pick::column("nij", caller.nij)};
        // With refuseEmpty set, Pilih on an empty list shows this message instead of choosing.
        request.refuseEmpty = "Maaf...Tidak ada data yang dicari";
        int choices = 0;
        request.chosen = [&](const PickedRow&) {
            ++choices;
        };
        bool stillOpen = false;
        const bool chosen = pickWith(request, [&](TFCariNIJ* picker) {
            typeAndSearch(picker, "TIDAK ADA");
            picker->Button1->click();
            // After the refused click the chosen callback has not run and the dialog has not been
            // accepted, so it is still open to search again.
            stillOpen = choices == 0 && picker->result() != QDialog::Accepted;
            typeAndSearch(picker, "YOHANES");
            picker->Button1->click();
        });
        QVERIFY(stillOpen);
        QVERIFY(chosen);
        QCOMPARE(choices, 1);
        // Exactly one message, so the second, successful Pilih showed none.
        QCOMPARE(messages.texts(), QStringList{"Maaf...Tidak ada data yang dicari"});
        QCOMPARE(caller.nij->text(), QString("NJ-10001.10000"));
    }

    void closeWritesNothing() {
        Caller caller;
        caller.fillWithOldValues();
        MemberPick request = allMembers();
        request.onChoice = {Pick::column("nij", caller.nij), Pick::column("tgl_lahir", caller.born),
                            Pick::column("foto", caller.photo)};
        bool called = false;
        request.chosen = [&](const PickedRow&) {
            called = true;
        };
        const QByteArray oldPhoto = caller.photo->jpeg();
        // Button2 closes the picker. pickWith returns false, and neither the writes nor chosen
        // run.
        QVERIFY(!pickWith(request, [&](TFCariNIJ* picker) {
            typeAndSearch(picker, "ANNA");
            picker->Button2->click();
        }));
        QVERIFY(!called);
        QCOMPARE(caller.nij->text(), QString("OLD"));
        QCOMPARE(caller.born->date(), QDate(2000, 1, 1));
        QCOMPARE(caller.photo->jpeg(), oldPhoto);
    }

    // A caller that resets its window before taking the member still gets the member's values.
    void callerResetComesBeforeTheValues() {
        Caller caller;
        MemberPick request = allMembers();
        request.onChoice = {Pick::column("nij", caller.nij)};
        // beforeChoice runs before the writes. Closing Q4 here means the values can no longer come
        // from the open list, so they must already have been taken from the chosen row.
        request.beforeChoice = [&] {
            caller.nij->setText("[Auto]");
            caller.name->setText("[Auto]");
            DM->Q4->close(); // the reset may reuse the picker's query
        };
        PickedRow chosenRow;
        request.chosen = [&](const PickedRow& row) {
            chosenRow = row;
        };
        pickWith(request, [&](TFCariNIJ* picker) {
            typeAndSearch(picker, "YOHANES");
            picker->Button1->click();
        });
        QCOMPARE(caller.nij->text(), QString("NJ-10001.10000"));
        // The name is not in onChoice, so it keeps the reset's "[Auto]". That shows the reset ran
        // first and was not written over.
        QCOMPARE(caller.name->text(), QString("[Auto]"));
        // chosen gets the whole row, including columns that no write uses.
        QCOMPARE(chosenRow.field("nama_gabung").asString(), QString("YOHANES  LEKATOMPESSY"));
    }

    // A row the user clicks while typed text still waits for its search is the row taken; "Pilih"
    // without a click searches the typed text first.
    void clickedRowWinsOverThePendingSearch_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("double-click on a row") << "double-click"
                                               << "NJ-10000.10002";
        QTest::newRow("double-click on the first row") << "double-click"
                                                       << "NJ-10000.10000";
        QTest::newRow("click on a row, then Pilih") << "click"
                                                    << "NJ-10000.10001";
        QTest::newRow("Pilih without a click") << "pilih"
                                               << "NJ-10001.10000";
    }
    void clickedRowWinsOverThePendingSearch() {
        QFETCH(QString, action);
        QFETCH(QString, chosen);
        Caller caller;
        MemberPick request = allMembers();
        request.onChoice = {Pick::column("nij", caller.nij)};
        QStringList listed;
        pickWith(request, [&](TFCariNIJ* picker) {
            picker->show();
            typeAndSearch(picker, "SANTOSO");
            // Records the SANTOSO list while it is still shown; it has three rows.
            for (int row = 0; row < DM->Q4->recordCount(); ++row)
                listed << DM->Q4->value(row, "nij").toString();
            // setText skips the pause, so the search for "YOHA" is still pending when the row is
            // clicked.
            picker->Edit1->setText("YOHA"); // not searched yet
            QVERIFY(picker->searchPending());
            // For "pilih" the chosen nij is not in the SANTOSO list, so row is -1. No row is
            // clicked in that case; Pilih searches "YOHA" first and takes Yohanes.
            const int row = listed.indexOf(chosen);
            if (action == "double-click") {
                doubleClickRow(picker->DBGrid1, row);
            } else {
                if (action == "click") {
                    // The click lands on the centre of the row's first cell, which selects that
                    // row before Pilih.
                    const QRect cell = picker->DBGrid1->visualRect(picker->DBGrid1->model()->index(row, 0));
                    QTest::mouseClick(picker->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
                }
                picker->Button1->click();
            }
            picker->hide();
        });
        QCOMPARE(listed.size(), 3);
        QCOMPARE(caller.nij->text(), chosen);
    }

    // Typing does not run a search per key: the search waits for a pause, and "Pilih" pressed
    // before the pause acts on what was typed.
    void typingBurstCostsOneSearch() {
        Caller caller;
        MemberPick request = allMembers();
        request.onChoice = {Pick::column("nij", caller.nij)};
        int searchesWhileTyping = -1;
        int searchesAfterPause = -1;
        QStringList listed;
        pickWith(request, [&](TFCariNIJ* picker) {
            const int before = picker->searchCount();
            // Typing all six letters at once must not start a search on any key.
            QTest::keyClicks(picker->Edit1, "daniel");
            searchesWhileTyping = picker->searchCount() - before;
            // Waits until the pause has passed and the pending search has run.
            QTRY_VERIFY(!picker->searchPending());
            searchesAfterPause = picker->searchCount() - before;
            listed = listedValues(DM->Q4, "nij");
            // Typing starts a new pending search, and setText then replaces the text. Pilih
            // pressed before the pause searches "YOHA" and takes Yohanes.
            QTest::keyClicks(picker->Edit1, "X", Qt::NoModifier);
            picker->Edit1->setText("YOHA");
            picker->Button1->click();
        });
        QCOMPARE(searchesWhileTyping, 0);
        QCOMPARE(searchesAfterPause, 1);
        QCOMPARE(listed, QStringList{"NJ-10000.10002"});
        QCOMPARE(caller.nij->text(), QString("NJ-10001.10000"));
    }
};

QTEST_MAIN(TestMemberPicker)
#include "tst_member_picker.moc"
