/*
 * Drives the family search window TFCariWargaJemaat against a TestDatabase that init refills
 * before every test with three families, three members and two registrations. Each test opens the
 * one shared search window inside an OpenedWindows scope, clicks its radio buttons, buttons and
 * navigator, and then checks the status panels, the nik values that listedValues reads, and table
 * contents read with scalar queries. Windows opened on top of the search, such as the member
 * picker TFCariNIJ, are steered by the opened.drive callback, which must be set before the click
 * that opens them. MsgRecorder captures message boxes and supplies scripted answers to
 * confirmations.
 */
#include "data/dm.h"
#include "members/carinij.h"
#include "members/cariwargajemaat.h"
#include "members/wargajemaat.h"
#include "registerdata.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/photobox.h"
#include "ui/registry.h"
#include "ui/statuspanels.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;
using registerdata::Member;

namespace {

// single<> yields the same shared instance on every call, so the window a test checks is the one
// it opened here.
TFCariWargaJemaat* openSearch() {
    auto* s = single<TFCariWargaJemaat>();
    s->showModal();
    return s;
}

} // namespace

// Each test function, and each data row, starts from the families inserted by init, so a deletion
// in one test never reaches the next.
class TestFamilySearch : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    // Magenta is stored only with NK-10001, so the photo handed back in
    // doubleClickHandsTheFamilyBack can be told apart from the gray default photo.
    QByteArray photo = jpeg(Qt::magenta);

private slots:
    // One database serves the whole test case; init only empties and refills it.
    void initTestCase() { db = std::make_unique<TestDatabase>(); }
    void cleanupTestCase() { db.reset(); }
    void init() {
        registerdata::empty(*db);
        setDefaultPhoto(*db, jpeg(Qt::gray));
        // The fourth argument is the sector: ANTON in 1, the other two in 2, which the sector rows
        // of search rely on.
        registerdata::family(*db, "NK-10000", "ANTON WATTIMENA", 1, "BPK");
        registerdata::family(*db, "NK-10001", "BUDI SANTOSO", 2, "SDR", photo);
        registerdata::family(*db, "NK-10002", "CICI PATTY", 2, "IBU");
        // Names are stored with two spaces where a middle name is empty, and the picker's message
        // in memberOfTheFamily repeats them that way.
        registerdata::member(*db, {"NK-10001", "NJ-10001.10000", "BUDI  SANTOSO", 2, "Kepala Keluarga"});
        registerdata::member(*db, {"NK-10001", "NJ-10001.10001", "DANIEL  SANTOSO", 2, "Anak"});
        registerdata::member(*db, {"NK-10002", "NJ-10002.10000", "CICI  PATTY", 2, "Kepala Keluarga"});
        // Both registrations belong to NK-10001, so deleting that family shows whether
        // registrations go with it.
        db->exec("INSERT INTO registrasi(no_reg,tgl_reg,nik,nij) VALUES "
                 "('REG-10000-05032019','2019-03-05','NK-10001','NJ-10001.10000'),"
                 "('REG-10001-05032019','2019-03-05','NK-10001','NJ-10001.10001')");
    }

    void activationListsAllFamilies() {
        OpenedWindows opened;
        TFCariWargaJemaat* s = openSearch();
        // A sector search is run first so that the reset has a filter and a status text to undo.
        s->RadioButton2->click();
        s->Button1->click();
        s->Button3->click(); // "Reset" is the activation again
        QVERIFY(!s->RadioButton1->isChecked());
        QVERIFY(!s->RadioButton2->isChecked());
        QVERIFY(!s->Edit1->isEnabled());
        QVERIFY(!s->SpeedButton1->isEnabled());
        QVERIFY(!s->ComboBox1->isEnabled());
        QCOMPARE(s->ComboBox1->currentText(), QString("1"));
        QCOMPARE(s->StatusBar1->panelText(0), QString());
        // Panel 1 counts the listed families: three after the reset, two once a family is deleted.
        QCOMPARE(s->StatusBar1->panelText(1), QString("Jumlah Kepala Keluarga : 3"));
        // The list is in nik order, which doubleClickHandsTheFamilyBack relies on when it picks
        // row 1.
        QCOMPARE(listedValues(DM->Q3, "nik"), QStringList({"NK-10000", "NK-10001", "NK-10002"}));
        QCOMPARE(s->DBGrid1->gridModel()->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("Tgl-Input"));
    }

    void search_data() {
        QTest::addColumn<QString>("filter"); // "", "name", "sector"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sector");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("expected");
        // An empty filter clicks neither radio button: searching then lists every family and
        // leaves panel 0 empty.
        QTest::newRow("neither radio: all families") << ""
                                                     << ""
                                                     << ""
                                                     << "" << QStringList{"NK-10000", "NK-10001", "NK-10002"};
        // Typed in lower case, "san" still matches BUDI SANTOSO, so the match ignores case;
        // neither ANTON WATTIMENA nor CICI PATTY contains it.
        QTest::newRow("head's name contains")
            << "name"
            << "san"
            << ""
            << "Pencarian Berdasarkan : \"Nama Kepala Keluarga\"" << QStringList{"NK-10001"};
        QTest::newRow("empty name: everyone") << "name"
                                              << ""
                                              << ""
                                              << "Pencarian Berdasarkan : \"Nama Kepala Keluarga\""
                                              << QStringList{"NK-10000", "NK-10001", "NK-10002"};
        QTest::newRow("sector") << "sector"
                                << ""
                                << "2"
                                << "Pencarian Berdasarkan : \"Sektor Pelayanan\""
                                << QStringList{"NK-10001", "NK-10002"};
        // Sector 10 holds no family, so the list comes back empty while the status still names the
        // sector filter.
        QTest::newRow("sector without families")
            << "sector"
            << ""
            << "10"
            << "Pencarian Berdasarkan : \"Sektor Pelayanan\"" << QStringList{};
    }
    void search() {
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QFETCH(QString, sector);
        QFETCH(QString, status);
        QFETCH(QStringList, expected);
        OpenedWindows opened;
        TFCariWargaJemaat* s = openSearch();
        // The name path searches with the Return key instead of Button1; the other paths press
        // Button1.
        if (filter == "name") {
            s->RadioButton1->click();
            QVERIFY(s->Edit1->isEnabled());
            QVERIFY(s->SpeedButton1->isEnabled());
            QVERIFY(!s->ComboBox1->isEnabled());
            QTest::keyClicks(s->Edit1, typed);
            QTest::keyClick(s->Edit1, Qt::Key_Return); // Enter searches like "Cari"
        } else {
            if (filter == "sector") {
                s->RadioButton2->click();
                QVERIFY(!s->Edit1->isEnabled());
                QVERIFY(s->ComboBox1->isEnabled());
                s->ComboBox1->setCurrentText(sector);
            }
            s->Button1->click();
        }
        QCOMPARE(s->StatusBar1->panelText(0), status);
        QCOMPARE(listedValues(DM->Q3, "nik"), expected);
    }

    void deletingAFamilyDeletesItsMembers() {
        OpenedWindows opened;
        MsgRecorder messages;
        TFCariWargaJemaat* s = openSearch();
        s->RadioButton1->click();
        s->Edit1->setText("BUDI");
        s->Button1->click();
        QCOMPARE(listedValues(DM->Q3, "nik"), QStringList{"NK-10001"});

        // The first confirmation is answered no, so header_kk still holds all three families.
        messages.answers = {false};
        s->Button2->click();
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM header_kk").toInt(), 3);

        // No scripted answer is left for the second confirmation, and this time the family is
        // deleted.
        s->Button2->click();
        const QString question =
            "Apabila anda menghapus data Header maka data Detail akan ikut terhapus. Apakah "
            "anda yakin record Header yang dipilih ini mau dihapus?";
        QCOMPARE(messages.texts(), QStringList({question, question}));
        QCOMPARE(db->scalar("SELECT GROUP_CONCAT(nik ORDER BY nik) FROM header_kk").toString(),
                 QString("NK-10000,NK-10002"));
        // Both members of NK-10001 went with their family; only CICI PATTY's member is left.
        QCOMPARE(db->scalar("SELECT GROUP_CONCAT(nij) FROM detail_kk").toString(), QString("NJ-10002.10000"));
        // Registrations are not removed with the family: both rows for NK-10001 remain.
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM registrasi").toInt(), 2);
        // Back to the full list.
        QVERIFY(!s->RadioButton1->isChecked());
        QCOMPARE(s->StatusBar1->panelText(1), QString("Jumlah Kepala Keluarga : 2"));
    }

    void doubleClickHandsTheFamilyBack() {
        OpenedWindows opened;
        opened.drive = [](TalwenWindow* w) {
            // "Cari" of the family window: choose the second family with a double click.
            if (auto* s = qobject_cast<TFCariWargaJemaat*>(w)) {
                // Row 1 is NK-10001, the second family in the nik-ordered list.
                s->DBGrid1->selectRecord(1);
                emit s->DBGrid1->recordDoubleClicked();
            }
        };
        auto* w = single<TFWargaJemaat>();
        w->showModal();
        w->SpeedButton3->click();
        auto* s = single<TFCariWargaJemaat>();
        // Handing the family back also hides the search window.
        QVERIFY(!s->isVisible());
        QCOMPARE(w->Edit1->text(), QString("NK-10001"));
        QCOMPARE(w->Edit2->text(), QString("BUDI SANTOSO"));
        QCOMPARE(w->ComboBox1->currentText(), QString("SDR"));
        QCOMPARE(w->ComboBox2->currentText(), QString("2"));
        QCOMPARE(w->Edit3->text(), QString("JL. BUDI SANTOSO"));
        QCOMPARE(w->DateTimePicker1->date(), QDate(2019, 3, 5));
        // The magenta photo proves that the family's own photo was loaded, not the gray default.
        QCOMPARE(w->Image1->jpeg(), photo);
    }

    // "...": find the family through one of its members, then "Cari" finds the family.
    void memberOfTheFamily() {
        OpenedWindows opened;
        MsgRecorder messages;
        TFCariWargaJemaat* s = openSearch();
        // The picker button is enabled only while the name filter is chosen, as search() checks.
        s->RadioButton1->click();
        QString prompt;
        // The prompt is read before typing so the check below sees the text the picker opened
        // with.
        opened.drive = [&](TalwenWindow* w) {
            if (auto* picker = qobject_cast<TFCariNIJ*>(w)) {
                prompt = picker->Edit1->text();
                picker->Edit1->setText("daniel");
                picker->Button1->click();
            }
        };
        s->SpeedButton1->click();
        QCOMPARE(prompt, QString("[KETIK NAMA JEMAAT DISINI]"));
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages[0].first, Msg::Kind::Plain);
        // The message joins the member's stored name, with its double space, the member's family
        // status and the head's name.
        QCOMPARE(messages.messages[0].second, QString("DANIEL  SANTOSO adalah Anak dari BUDI SANTOSO"));
        QCOMPARE(s->Edit1->text(), QString("BUDI SANTOSO"));
        s->Button1->click();
        QCOMPARE(listedValues(DM->Q3, "nik"), QStringList{"NK-10001"});

        // Nobody found: the message with empty names.
        messages.clear();
        opened.drive = [](TalwenWindow* w) {
            if (auto* picker = qobject_cast<TFCariNIJ*>(w)) {
                picker->Edit1->setText("TIDAK ADA");
                picker->Button1->click();
            }
        };
        s->SpeedButton1->click();
        // With no match, the same message is built from empty values, so only the fixed words and
        // their spaces remain, and the search box is emptied.
        QCOMPARE(messages.texts(), QStringList{" adalah  dari "});
        QCOMPARE(s->Edit1->text(), QString());

        // "Close" leaves the search box as it was.
        s->Edit1->setText("CICI");
        opened.drive = [](TalwenWindow* w) {
            if (auto* picker = qobject_cast<TFCariNIJ*>(w))
                picker->Button2->click();
        };
        messages.clear();
        s->SpeedButton1->click();
        // Closing the picker with Button2 shows no message and keeps the text already typed.
        QCOMPARE(messages.messages.size(), 0);
        QCOMPARE(s->Edit1->text(), QString("CICI"));
    }

    void navigatorMovesThroughTheList() {
        OpenedWindows opened;
        TFCariWargaJemaat* s = openSearch();
        // QVERIFY inside the lambda only returns from the lambda; the failure is still recorded,
        // but the test continues after it.
        auto press = [s](const char* name) {
            auto* b = s->DBNavigator1->findChild<QToolButton*>(name);
            QVERIFY(b);
            b->click();
        };
        press("nbLast");
        QCOMPARE(s->DBGrid1->currentIndex().row(), 2);
        press("nbPrior");
        // After Last (row 2), Prior gives record number 1, the second row.
        QCOMPARE(DM->Q3->recNo(), 1);
        press("nbFirst");
        QCOMPARE(s->DBGrid1->currentIndex().row(), 0);
        // The row is deleted behind the window's back, so only Refresh can bring the count from 3
        // down to 2.
        db->exec("DELETE FROM header_kk WHERE nik='NK-10002'");
        press("nbRefresh");
        QCOMPARE(DM->Q3->recordCount(), 2);
    }
};

// QTEST_MAIN supplies main() with the application object the widgets need; the .moc include is
// required because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestFamilySearch)
#include "tst_family_search.moc"
