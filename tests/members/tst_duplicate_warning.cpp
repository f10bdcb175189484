/*
 * Tests the duplicate question asked when a new member or a new family matches an entry already in
 * the register. init rebuilds the same register before every test: living entries stored with
 * untidy spacing and case, namesakes who died or moved away, and two living namesakes. Each test
 * sets the answers to the question through MsgRecorder, presses the save button, then checks the
 * recorded messages, the row counts and the window's boxes. Updates of existing rows are checked
 * to save without asking.
 */
#include "data/dm.h"
#include "members/detailjemaat.h"
#include "members/penambahanjemaat.h"
#include "members/wargajemaat.h"
#include "registerdata.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;
using registerdata::Member;

namespace {

// Birth date shared by the seeded namesakes; it equals the Member default.
const QDate kBorn(1990, 1, 2);

// numbers is the comma-separated list of matching member numbers, e.g. the two living RUTH PATTY
// rows give "NJ-10001.10001, NJ-10001.10002".
QString memberQuestion(const QString& numbers) {
    return "Data jemaat dengan nama dan tanggal lahir yang sama sudah ada (" + numbers + "). Tetap simpan?";
}

// Same form for families, listing the matching family numbers.
QString familyQuestion(const QString& numbers) {
    return "Data keluarga dengan nama kepala keluarga dan alamat yang sama sudah ada (" + numbers +
           "). Tetap simpan?";
}

// The member entry for a new member of NK-10000, opened from the family detail.
TFPenambahanJemaat* newMemberEntry() {
    // Fills the detail window for NK-10000 with an empty address and no photo; SpeedButton1 there
    // opens the member entry, which is then fetched with single.
    auto* d = single<TFDetailJemaat>();
    d->showFamily("NK-10000", "ANTON WATTIMENA", "BPK", "", "05/03/2019", "1", {});
    d->showModal();
    d->SpeedButton1->click();
    return single<TFPenambahanJemaat>();
}

// Fills the three name boxes, the birth date and the birthplace; the data rows expect the joined
// name boxes to match, whichever box holds the name.
void enterMember(TFPenambahanJemaat* e, const QString& first, const QString& middle, const QString& last,
                 const QDate& born) {
    e->Edit8->setText(first);
    e->Edit9->setText(middle);
    e->Edit10->setText(last);
    e->DateTimePicker1->setDate(born);
    e->Edit11->setText("AMBON");
}

// The family window as opened here starts as a new family.
TFWargaJemaat* newFamilyWindow() {
    auto* w = single<TFWargaJemaat>();
    w->showModal();
    return w;
}

} // namespace

class TestDuplicateWarning : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;

private slots:
    // One database serves every test function; the session user is set once.
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        Session::instance()->setUserName("sekretariat");
    }
    void cleanupTestCase() { db.reset(); }
    // Runs before every test function and every data row, so each starts from the same register
    // with the key counters reset.
    void init() {
        registerdata::empty(*db);
        setDefaultPhoto(*db, jpeg(Qt::gray));
        registerdata::family(*db, "NK-10000", "ANTON WATTIMENA");
        // Leading, doubled and trailing spaces in the stored head name, for the family spacing
        // row.
        registerdata::family(*db, "NK-10001", "  Maria   Sapulette ");
        // The register: one living member stored with untidy spacing and lower case, and members
        // of the same name who died or moved away.
        registerdata::member(*db, {"NK-10000", "NJ-10000.10000", " anton  WATTIMENA", 1, "Anak", "SUDAH",
                                   "SUDAH", "Hidup", kBorn});
        // Same name and birth date as the next row, but deceased: this one must never count as a
        // duplicate.
        registerdata::member(*db, {"NK-10000", "NJ-10000.10001", "BUDI SANTOSO", 1, "Anak", "SUDAH", "SUDAH",
                                   "Meninggal", kBorn});
        // Moved away, so also left out of the check.
        registerdata::member(*db, {"NK-10001", "NJ-10001.10000", "BUDI SANTOSO", 1, "Anak", "SUDAH", "SUDAH",
                                   "Attestasi", kBorn});
        // Two living members of one name and birth date, already in the register.
        for (const char* nij : {"NJ-10001.10001", "NJ-10001.10002"})
            registerdata::member(*db, {"NK-10001", nij, "RUTH PATTY", 1, "Anak", "SUDAH", "SUDAH", "Hidup",
                                       QDate(2001, 5, 6)});
    }

    void newMemberIsCheckedAgainstLivingMembers_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QDate>("born");
        QTest::addColumn<QString>("question"); // empty: saved without a question
        // Only the living " anton  WATTIMENA" matches, despite its stored spacing and case.
        const QString anton = memberQuestion("NJ-10000.10000");
        QTest::newRow("same name and birth date") << "ANTON"
                                                  << ""
                                                  << "WATTIMENA" << kBorn << anton;
        QTest::newRow("spacing and case differ") << "  Anton "
                                                 << ""
                                                 << "  wattimena  " << kBorn << anton;
        // The whole name typed into the middle box must still match.
        QTest::newRow("name in other boxes") << ""
                                             << "ANTON WATTIMENA"
                                             << "" << kBorn << anton;
        // Both living namesakes are listed in one question, joined by a comma and a space.
        QTest::newRow("several found")
            << "RUTH"
            << ""
            << "PATTY" << QDate(2001, 5, 6) << memberQuestion("NJ-10001.10001, NJ-10001.10002");
        // One day later is enough to save without a question.
        QTest::newRow("other birth date") << "ANTON"
                                          << ""
                                          << "WATTIMENA" << kBorn.addDays(1) << QString();
        // The name must match as a whole; one extra letter means no question.
        QTest::newRow("other name") << "ANTON"
                                    << ""
                                    << "WATTIMENAS" << kBorn << QString();
        // Only a deceased and a moved-away namesake exist, so the save goes ahead.
        QTest::newRow("deceased or moved away") << "BUDI"
                                                << ""
                                                << "SANTOSO" << kBorn << QString();
    }

    // "No" throughout: a question stops the save, without a question the member is saved.
    void newMemberIsCheckedAgainstLivingMembers() {
        QFETCH(QString, first);
        QFETCH(QString, middle);
        QFETCH(QString, last);
        QFETCH(QDate, born);
        QFETCH(QString, question);
        // Both recorders live only for this test; the single answer is No.
        OpenedWindows opened;
        MsgRecorder messages;
        messages.answers = {false};
        TFPenambahanJemaat* e = newMemberEntry();
        enterMember(e, first, middle, last, born);
        // Counted after the entry has opened, so only the save's own insert can change it.
        const int before = db->count("detail_kk");
        e->SpeedButton1->click();
        if (question.isEmpty()) {
            QCOMPARE(messages.texts(), QStringList{"Data Warga Jemaat [Detail] berhasil di-input"});
            QCOMPARE(db->count("detail_kk"), before + 1);
        } else {
            QCOMPARE(messages.texts(), QStringList{question});
            // The question must come as a confirmation, not as a warning or error.
            QCOMPARE(messages.messages.first().first, Msg::Kind::Confirmation);
            QCOMPARE(db->count("detail_kk"), before);
        }
        // Pressed at the end so the entry is left before the next data row.
        e->SpeedButton5->click();
    }

    // "No" leaves the window as it was and writes nothing; a second "Simpan" with "Yes" saves.
    void answersDoWhatTheySay() {
        OpenedWindows opened;
        MsgRecorder messages;
        TFPenambahanJemaat* e = newMemberEntry();
        enterMember(e, "ANTON", "", "WATTIMENA", kBorn);
        // Extra boxes that must survive the refused save untouched.
        e->Edit12->setText("JL. PATTIMURA 7");
        e->ComboBox3->setCurrentText("Wanita");
        const int members = db->count("detail_kk");
        // A saved new member also adds a registrasi row, so that count is checked as well.
        const int registrations = db->count("registrasi");

        messages.answers = {false};
        e->SpeedButton1->click();
        QCOMPARE(messages.texts(), QStringList{memberQuestion("NJ-10000.10000")});
        QCOMPARE(db->count("detail_kk"), members);
        QCOMPARE(db->count("registrasi"), registrations);
        QVERIFY(e->isVisible());
        // The refused save must not start Timer1.
        QVERIFY(!e->Timer1.isActive());
        // Both number boxes still read [Auto], so no number was taken by the refused save.
        QCOMPARE(e->Edit7->text(), QString("[Auto]"));
        QCOMPARE(e->Edit4->text(), QString("[Auto]"));
        QCOMPARE(e->Edit8->text(), QString("ANTON"));
        QCOMPARE(e->Edit10->text(), QString("WATTIMENA"));
        QCOMPARE(e->Edit12->text(), QString("JL. PATTIMURA 7"));
        QCOMPARE(e->ComboBox3->currentText(), QString("Wanita"));
        QCOMPARE(e->DateTimePicker1->date(), kBorn);

        // Cleared so the second attempt's messages are checked on their own.
        messages.clear();
        messages.answers = {true};
        e->SpeedButton1->click();
        QCOMPARE(messages.texts(), QStringList({memberQuestion("NJ-10000.10000"),
                                                "Data Warga Jemaat [Detail] berhasil di-input"}));
        // NK-10000 already has .10000 and .10001 stored, so the new member gets .10002 although
        // key_counter was emptied.
        QCOMPARE(e->Edit7->text(), QString("NJ-10000.10002"));
        QCOMPARE(db->count("detail_kk"), members + 1);
        QCOMPARE(db->count("registrasi"), registrations + 1);
        // value(1) is sex; the Wanita chosen before the refused save reached the stored row.
        QCOMPARE(
            db->row("SELECT alamat, sex FROM detail_kk WHERE nij='NJ-10000.10002'", {}).value(1).toString(),
            QString("Wanita"));
        e->SpeedButton5->click();
    }

    // Editing a member who has a living namesake never asks.
    void updatingAMemberNeverAsks() {
        OpenedWindows opened;
        MsgRecorder messages;
        auto* d = single<TFDetailJemaat>();
        d->showFamily("NK-10001", "MARIA SAPULETTE", "BPK", "", "05/03/2019", "1", {});
        d->showModal();
        // Row 1 is expected to be the first RUTH PATTY; the nij check below catches a different
        // row order.
        d->DBGrid1->selectRecord(1); // the first RUTH PATTY, who has a namesake
        QCOMPARE(DM->Q4->field("nij").asString(), QString("NJ-10001.10001"));
        d->SpeedButton2->click();
        auto* e = single<TFPenambahanJemaat>();
        QCOMPARE(e->Edit7->text(), QString("NJ-10001.10001"));
        e->Edit12->setText("JL. BARU");
        // Saving a member who already has a number is an update, so no question comes although
        // another living RUTH PATTY shares name and birth date.
        e->SpeedButton1->click();
        QCOMPARE(messages.texts(), QStringList{"Data Warga Jemaat [Detail] berhasil di-ubah"});
        QCOMPARE(db->scalar("SELECT alamat FROM detail_kk WHERE nij='NJ-10001.10001'").toString(),
                 QString("JL. BARU"));
        e->SpeedButton5->click();
    }

    // Each row gives the head name, the address typed, and the expected question or an empty
    // string for none.
    void newFamilyIsCheckedAgainstFamilies_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("question");
        QTest::newRow("same head and address") << "ANTON WATTIMENA"
                                               << "JL. ANTON WATTIMENA" << familyQuestion("NK-10000");
        // Differs from the stored 'Jl. Maria Sapulette' only in spacing and case.
        QTest::newRow("spacing and case differ") << "MARIA SAPULETTE"
                                                 << "  jl.   maria  sapulette" << familyQuestion("NK-10001");
        QTest::newRow("other address") << "ANTON WATTIMENA"
                                       << "JL. MAWAR 1" << QString();
        QTest::newRow("other head") << "ANTON WATTIMENAS"
                                    << "JL. ANTON WATTIMENA" << QString();
        // ANTON% must not match ANTON WATTIMENA, so the % is taken as a plain character.
        QTest::newRow("wildcards are plain letters") << "ANTON%"
                                                     << "JL. ANTON WATTIMENA" << QString();
    }

    // "No": nothing written and every box kept; without a question the family is saved.
    void newFamilyIsCheckedAgainstFamilies() {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, question);
        // The stored head named with untidy spacing and case, as the data came in.
        db->exec("UPDATE header_kk SET alamat='Jl. Maria Sapulette' WHERE nik='NK-10001'");
        OpenedWindows opened;
        MsgRecorder messages;
        messages.answers = {false};
        TFWargaJemaat* w = newFamilyWindow();
        w->Edit2->setText(name);
        w->Edit3->setText(address);
        // Sector 4 marks the family that the later Yes saves.
        w->ComboBox2->setCurrentText("4");
        w->SpeedButton1->click();
        if (question.isEmpty()) {
            QCOMPARE(messages.texts(), QStringList{"Data Warga Jemaat [Header] berhasil di-input"});
            // The two seeded families plus the new one.
            QCOMPARE(db->count("header_kk"), 3);
            return;
        }
        QCOMPARE(messages.texts(), QStringList{question});
        QCOMPARE(db->count("header_kk"), 2);
        // The refused save keeps [Auto] and every typed value.
        QCOMPARE(w->Edit1->text(), QString("[Auto]"));
        QCOMPARE(w->Edit2->text(), name);
        QCOMPARE(w->Edit3->text(), address);
        QCOMPARE(w->ComboBox2->currentText(), QString("4"));

        messages.clear();
        messages.answers = {true};
        w->SpeedButton1->click();
        QCOMPARE(messages.texts(), QStringList({question, "Data Warga Jemaat [Header] berhasil di-input"}));
        // The new family follows the two seeded ones as NK-10002, and its sector shows the kept
        // combo box value was saved.
        QCOMPARE(db->scalar("SELECT sekpel FROM header_kk WHERE nik='NK-10002'").toInt(), 4);
    }

    // Saving a family found through the search is an update and never asks.
    void updatingAFamilyNeverAsks() {
        OpenedWindows opened;
        MsgRecorder messages;
        TFWargaJemaat* w = newFamilyWindow();
        // A known family number in Edit1 turns the save into an update, announced by a warning
        // before the update message.
        w->Edit1->setText("NK-10000");
        w->Edit2->setText("ANTON WATTIMENA");
        w->Edit3->setText("JL. ANTON WATTIMENA");
        w->SpeedButton1->click();
        QCOMPARE(messages.texts(),
                 QStringList({"Maaf...NIK Sudah ada!, Anda masuk dalam mode: Perubahan Data",
                              "Data Warga Jemaat [Header] berhasil di-ubah"}));
        // Still two families: nothing was inserted.
        QCOMPARE(db->count("header_kk"), 2);
    }
};

QTEST_MAIN(TestDuplicateWarning)
#include "tst_duplicate_warning.moc"
