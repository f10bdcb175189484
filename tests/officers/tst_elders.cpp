/*
 * Exercises the officer-term window TFMajelis with its member picker TFCariNIJ, its search window
 * TFCariMajelis and the ElderPin checks, all against a test database. A single TFMajelis instance
 * serves every test. init empties both tables, writes two members and calls showModal again, so
 * each test starts from the state showModal leaves. A modal hook returning 0 makes every showModal
 * return at once, and pickMemberNamed swaps in a hook that drives the picker. Stored rows are read
 * back with term() and compared with what the window showed and with the recorded messages.
 */
#include "data/dm.h"
#include "data/passwords.h"
#include "members/carinij.h"
#include "officerdata.h"
#include "officers/carimajelis.h"
#include "officers/majelis.h"
#include "officers/pin.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/photobox.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/statuspanels.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;
using officerdata::Member;
using officerdata::Term;

namespace {

// The member picker as the user drives it: typed text, then "Pilih" (or "Close" when choose is
// false). Returns what the picker reported.
bool pickMemberNamed(TFMajelis* w, const QString& typed, bool choose = true) {
    // The hook acts only on the picker; any other modal window simply returns.
    bool stayedOpen = false;
    TalwenWindow::setModalHook([&](TalwenWindow* shown) {
        if (auto* picker = qobject_cast<TFCariNIJ*>(shown)) {
            typeAndSearch(picker, typed);
            if (choose) {
                picker->Button1->click();
                // stayedOpen is true when Pilih did not accept the picker, for example when the
                // search found no rows.
                stayedOpen = picker->result() != QDialog::Accepted;
            }
        }
        return 0;
    });
    w->SpeedButton5->click();
    // The initTestCase hook is restored rather than cleared, because the shared window and the
    // search window keep calling showModal later.
    TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
    // With choose false the result is always true, because nothing was pressed.
    return !stayedOpen;
}

QSqlRecord term(const TestDatabase& db, const QString& nimp) {
    // Tests treat an empty record as meaning that no row exists under that nimp.
    return db.row("SELECT * FROM majelis WHERE nimp=?", {nimp});
}

} // namespace

class TestElders : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    QByteArray defaultPhoto = jpeg(Qt::gray);
    // The two photos differ in colour and size, so comparing bytes tells which one the window
    // loaded or a row stored.
    QByteArray adiPhoto = jpeg(Qt::darkBlue, 30, 36);
    TFMajelis* w = nullptr;

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        // Saved terms take their username from this session name.
        Session::instance()->setUserName("tester");
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        w = single<TFMajelis>();
    }
    void cleanupTestCase() {
        TalwenWindow::setModalHook({});
        db.reset();
    }
    void init() {
        // Each test sees only the two members below plus any terms it writes itself.
        db->exec("DELETE FROM majelis");
        db->exec("DELETE FROM detail_kk");
        setDefaultPhoto(*db, defaultPhoto);
        // The first member is born on a leap day, to check that the date shows as 29/02/1968, and
        // has a photo of their own. The second member has no photo and falls back to the default.
        officerdata::member(*db, {"NJ-10000.10000", "ADI  SALAMPESSY", "Pria", 3, "PKB", "Hidup",
                                  QDate(1968, 2, 29), adiPhoto});
        officerdata::member(*db, {"NJ-10001.10000", "BETA  RUMAHORBO", "Wanita", 7, "PKP"});
        w->showModal();
    }

    void opensEmpty() {
        QCOMPARE(w->Edit1->text(), QString("[Auto]"));
        QCOMPARE(w->Edit8->text(), QString("[Auto]"));
        QVERIFY(w->Edit2->text().isEmpty());
        QVERIFY(w->RadioButton1->isChecked());
        QCOMPARE(w->ComboBox1->currentText(), QString("Aktif"));
        QVERIFY(w->Edit9->isHidden() && w->Label1->isHidden());
        QCOMPARE(w->DateTimePicker1->date(), QDate::currentDate());
        QCOMPARE(w->DateTimePicker2->date(), QDate::currentDate());
        QCOMPARE(w->Image1->jpeg(), defaultPhoto);
        // The PIN box takes at most 5 characters and masks them. The typed text is cleared again
        // so that no PIN stays in the shared window.
        QCOMPARE(w->Edit10->maxLength(), 5);
        QCOMPARE(w->Edit10->echoMode(), QLineEdit::Password);
        w->Edit10->setText("123");
        QCOMPARE(w->Edit10->displayText(), QString("***"));
        w->Edit10->clear();
    }

    // Picking a member starts the term afresh and fills the member's data and photo.
    void pickingAMemberResetsTheTerm() {
        // Non-default choices are set first so that the reset after picking can be seen.
        w->RadioButton2->setChecked(true);
        w->ComboBox1->setCurrentText("Selesai");
        w->Edit9->setText("PINDAH");
        w->DateTimePicker1->setDate(QDate(2010, 1, 1));
        // SALAM matches only the first member, so Pilih takes that row.
        QVERIFY(pickMemberNamed(w, "SALAM"));
        QCOMPARE(w->Edit2->text(), QString("NJ-10000.10000"));
        QCOMPARE(w->Edit3->text(), QString("ADI  SALAMPESSY"));
        QCOMPARE(w->Edit4->text(), QString("29/02/1968"));
        QCOMPARE(w->Edit5->text(), QString("Pria"));
        QCOMPARE(w->Edit6->text(), QString("PKB"));
        QCOMPARE(w->Edit7->text(), QString("3"));
        QCOMPARE(w->Image1->jpeg(), adiPhoto);
        QVERIFY(w->RadioButton1->isChecked());
        QCOMPARE(w->ComboBox1->currentText(), QString("Aktif"));
        QVERIFY(w->Edit9->text().isEmpty());
        QCOMPARE(w->DateTimePicker1->date(), QDate::currentDate());

        // A member without a photo of his own keeps the default one.
        QVERIFY(pickMemberNamed(w, "BETA"));
        QCOMPARE(w->Image1->jpeg(), defaultPhoto);
    }

    void emptyPickerListIsRefused() {
        MsgRecorder msgs;
        // No member matches, so Pilih leaves the picker open with a message and the window gets no
        // NIJ.
        QVERIFY(!pickMemberNamed(w, "TIDAK ADA"));
        QCOMPARE(msgs.texts(), QStringList{"Maaf...Tidak ada data yang dicari"});
        QVERIFY(w->Edit2->text().isEmpty());
        // "Close" writes nothing either.
        pickMemberNamed(w, "ADI", false);
        QVERIFY(w->Edit2->text().isEmpty());
    }

    // One counter for all terms, the suffix from the member's sex.
    void newTermsAreNumberedBySex() {
        MsgRecorder msgs;
        // What the number box shows while each success message is up.
        QStringList shownAtMessage;
        // This handler replaces the recorder's own, so it appends to msgs itself to keep
        // msgs.texts() complete.
        Msg::setHandler([&](Msg::Kind kind, const QString& text) {
            msgs.messages.append({kind, text});
            shownAtMessage << w->Edit1->text();
            return true;
        });
        QStringList numbers;
        // Worked numbers: ADI, BETA and ADI get 10000, 10001 and 10002, with suffixes 1, 2 and 1.
        for (const QString who : {"ADI", "BETA", "ADI"}) {
            pickMemberNamed(w, who);
            w->DateTimePicker1->setDate(QDate(2017, 3, 1));
            // Dates of 1 March 2017 and 28 February 2022 give periode 2017-2022, as checked for
            // the second term below.
            w->DateTimePicker2->setDate(QDate(2022, 2, 28));
            if (who == "BETA")
                w->RadioButton2->setChecked(true);
            w->SpeedButton1->click();
            // The newest row by id is the term just saved.
            numbers << db->scalar("SELECT nimp FROM majelis ORDER BY id DESC LIMIT 1").toString();
            QCOMPARE(w->Edit1->text(), QString("[Auto]")); // reset for the next term
        }
        QCOMPARE(numbers, (QStringList{"MJ-10000-1", "MJ-10001-2", "MJ-10002-1"}));
        QCOMPARE(msgs.texts(), QStringList(3, "Data Majelis berhasil di-input"));
        // Each new number is shown in Edit1 while its success message is up, and only afterwards
        // replaced by [Auto].
        QCOMPARE(shownAtMessage, numbers);
        const QSqlRecord beta = term(*db, "MJ-10001-2");
        QCOMPARE(beta.value("nij").toString(), QString("NJ-10001.10000"));
        QCOMPARE(beta.value("pnt_dkn").toString(), QString("Dkn"));
        QCOMPARE(beta.value("periode").toString(), QString("2017-2022"));
        QCOMPARE(beta.value("sts_aktif").toString(), QString("Aktif"));
        QVERIFY(beta.value("alasan_selesai").isNull());
        QVERIFY(beta.value("pswd").isNull());
        QCOMPARE(beta.value("username").toString(), QString("tester"));
        // A term copies the member's photo at save time. A member without a photo gives the
        // default one.
        QCOMPARE(beta.value("foto").toByteArray(), defaultPhoto);
        QCOMPARE(term(*db, "MJ-10000-1").value("foto").toByteArray(), adiPhoto);
        QCOMPARE(term(*db, "MJ-10000-1").value("pnt_dkn").toString(), QString("Pnt"));
    }

    // The counter continues from the highest stored number, whatever its suffix; a row under
    // another key takes no part.
    void counterContinuesFromTheHighestNumber() {
        // MJ-10007-2 holds the highest number, so the next term for a Pria member is MJ-10008-1.
        officerdata::term(*db, {"MJ-10007-2", "NJ-10001.10000"});
        officerdata::term(*db, {"[Auto]", "NJ-10001.10000"});
        pickMemberNamed(w, "ADI");
        MsgRecorder msgs;
        w->SpeedButton1->click();
        QCOMPARE(msgs.texts(), QStringList{"Data Majelis berhasil di-input"});
        QVERIFY(!term(*db, "MJ-10008-1").isEmpty());
    }

    void saveWithoutMemberIsRefused() {
        MsgRecorder msgs;
        // With no member picked, the save is refused before any row is written.
        w->SpeedButton1->click();
        QCOMPARE(
            msgs.texts(),
            QStringList{
                "Maaf...Jemaat belum dipilih! Silahkan pilih Jemaat dengan tombol \"...\" terlebih dahulu"});
        QCOMPARE(db->count("majelis"), 0);
    }

    // A term taken back from the search window is updated under its number while active, can
    // be ended with a reason, and is closed for changes once ended.
    void activeTermChangesUntilEnded() {
        // The helper's fixed start date of 1 January 2017 is what the window must show.
        officerdata::term(*db, {"MJ-10000-1", "NJ-10000.10000", "Pnt", "Aktif", "2017-2022"});
        auto* search = single<TFCariMajelis>();
        search->showModal();
        search->DBGrid1->selectRecord(0);
        // A double click on the first grid row loads that term into the shared TFMajelis.
        search->DBGrid1DblClick();
        QCOMPARE(w->Edit1->text(), QString("MJ-10000-1"));
        QCOMPARE(w->Edit3->text(), QString("ADI  SALAMPESSY"));
        QCOMPARE(w->Edit4->text(), QString("29/02/1968"));
        QCOMPARE(w->Edit8->text(), QString("2017-2022"));
        QCOMPARE(w->DateTimePicker1->date(), QDate(2017, 1, 1));

        MsgRecorder msgs;
        // A new end year of 2027, with the start still in 2017, makes periode 2017-2027. The row
        // is updated under its number, not added.
        w->DateTimePicker2->setDate(QDate(2027, 12, 31));
        w->RadioButton2->setChecked(true);
        w->SpeedButton1->click();
        QCOMPARE(msgs.texts(), QStringList{"Data Majelis berhasil di-ubah"});
        QCOMPARE(db->count("majelis"), 1);
        QSqlRecord row = term(*db, "MJ-10000-1");
        QCOMPARE(row.value("periode").toString(), QString("2017-2027"));
        QCOMPARE(row.value("pnt_dkn").toString(), QString("Dkn"));
        QVERIFY(row.value("alasan_selesai").isNull());
        QCOMPARE(w->Edit1->text(), QString("[Auto]"));

        // Ended with a reason.
        search->showModal();
        search->DBGrid1->selectRecord(0);
        search->DBGrid1DblClick();
        // Choosing Selesai shows the reason box, and the reason is stored in alasan_selesai.
        w->ComboBox1->setCurrentText("Selesai");
        QVERIFY(!w->Edit9->isHidden());
        w->Edit9->setText("PINDAH DOMISILI");
        w->SpeedButton1->click();
        row = term(*db, "MJ-10000-1");
        QCOMPARE(row.value("sts_aktif").toString(), QString("Selesai"));
        QCOMPARE(row.value("alasan_selesai").toString(), QString("PINDAH DOMISILI"));

        // Taken back ended, with its reason shown, and refused.
        search->showModal();
        search->DBGrid1->selectRecord(0);
        search->DBGrid1DblClick();
        QCOMPARE(w->ComboBox1->currentText(), QString("Selesai"));
        QVERIFY(!w->Edit9->isHidden());
        QCOMPARE(w->Edit9->text(), QString("PINDAH DOMISILI"));
        // The refusal below holds even with the combo switched back to Aktif.
        w->ComboBox1->setCurrentText("Aktif");
        QVERIFY(w->Edit9->isHidden());
        QCOMPARE(w->Edit9->text(), QString("PINDAH DOMISILI")); // hidden, not cleared
        msgs.clear();
        w->SpeedButton1->click();
        QCOMPARE(msgs.texts(),
                 QStringList{"Maaf...Statusnya sudah \"Selesai\" jadi data tidak boleh diubah"});
        // The refusal comes as an error message, and neither the row nor the window changes.
        QCOMPARE(msgs.messages.first().first, Msg::Kind::Error);
        QCOMPARE(term(*db, "MJ-10000-1").value("sts_aktif").toString(), QString("Selesai"));
        QCOMPARE(w->Edit1->text(), QString("MJ-10000-1")); // the window keeps its contents
        QCOMPARE(db->count("majelis"), 1);
    }

    void searchListsTermsOfExistingMembers_data() {
        QTest::addColumn<int>("radio");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all") << 0 << "" << QStringList{"MJ-10000-1", "MJ-10001-2", "MJ-10002-1"};
        QTest::newRow("name") << 1 << "BETA" << QStringList{"MJ-10001-2"};
        QTest::newRow("deacons") << 2 << "Dkn" << QStringList{"MJ-10002-1"};
    }
    void searchListsTermsOfExistingMembers() {
        QFETCH(int, radio);
        QFETCH(QString, value);
        QFETCH(QStringList, expected);
        // MJ-10001-2 has ended yet is still listed, so the search does not filter by status.
        officerdata::term(*db, {"MJ-10000-1", "NJ-10000.10000"});
        officerdata::term(*db, {"MJ-10001-2", "NJ-10001.10000", "Pnt", "Selesai"});
        officerdata::term(*db, {"MJ-10002-1", "NJ-10000.10000", "Dkn"});
        // No member NJ-99999.10000 exists, so this term appears in no list.
        officerdata::term(*db, {"MJ-10003-1", "NJ-99999.10000"}); // the member is gone
        auto* s = single<TFCariMajelis>();
        s->showModal();
        if (radio == 1) {
            s->RadioButton1->click();
            s->Edit1->setText(value);
        } else if (radio == 2) {
            s->RadioButton2->click();
            s->ComboBox1->setCurrentText(value);
        }
        s->Button1->click();
        // The values are compared as a list, so the rows must also come in the order given.
        QCOMPARE(listedValues(DM->Q3, "nimp"), expected);
    }

    void pinIsStoredHashed() {
        MsgRecorder msgs;
        w->Edit10->setText("12345");
        // With no term loaded, Edit1 holds [Auto], which matches no nimp, so the PIN change is
        // refused.
        w->Button1->click();
        QCOMPARE(msgs.texts(), QStringList{"NIMP tidak ditemukan. PIN anda tidak dapat di-ubah"});

        // A PIN can still be changed on a term that has ended.
        officerdata::term(*db, {"MJ-10000-1", "NJ-10000.10000", "Pnt", "Selesai"});
        auto* search = single<TFCariMajelis>();
        search->showModal();
        search->DBGrid1->selectRecord(0);
        search->DBGrid1DblClick();
        w->Edit10->setText("4711");
        msgs.clear();
        w->Button1->click();
        QCOMPARE(msgs.texts(), QStringList{"PIN anda sudah berhasil di-ubah!"});
        QCOMPARE(w->Edit1->text(), QString("[Auto]"));
        QVERIFY(w->Edit10->text().isEmpty());
        // The stored value does not contain the PIN, yet ElderPin::verify accepts the right PIN
        // and rejects a near miss.
        const QString stored = term(*db, "MJ-10000-1").value("pswd").toString();
        QVERIFY(!stored.isEmpty());
        QVERIFY(!stored.contains("4711"));
        QVERIFY(ElderPin::verify("MJ-10000-1", "4711"));
        QVERIFY(!ElderPin::verify("MJ-10000-1", "4712"));

        // A term deleted meanwhile has no PIN to change.
        search->showModal();
        search->DBGrid1->selectRecord(0);
        search->DBGrid1DblClick();
        // The term is deleted after it was loaded, so the window still shows its nimp. The lookup
        // when Button1 is pressed finds no row.
        db->exec("DELETE FROM majelis");
        msgs.clear();
        w->Button1->click();
        QCOMPARE(msgs.texts(), QStringList{"NIMP tidak ditemukan. PIN anda tidak dapat di-ubah"});
    }

    void pinVerification_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("hashedAfterwards");
        // With nothing stored, even an empty PIN is refused, while a stored hash of the empty PIN
        // accepts it.
        QTest::newRow("never set") << QVariant() << "" << false << false;
        QTest::newRow("hashed, right") << QVariant(Passwords::hash("777")) << "777" << true << true;
        QTest::newRow("hashed, wrong") << QVariant(Passwords::hash("777")) << "778" << false << true;
        QTest::newRow("hashed empty PIN, empty typed") << QVariant(Passwords::hash("")) << "" << true << true;
        // A correct plain-text PIN is accepted and rewritten as a hash. A wrong one leaves the
        // plain value as it was.
        QTest::newRow("legacy plain, right") << QVariant("A1b2C") << "A1b2C" << true << true;
        QTest::newRow("legacy plain, wrong") << QVariant("A1b2C") << "99999" << false << false;
    }
    void pinVerification() {
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(bool, hashedAfterwards);
        // pswd is the sixth Term field, so status and periode are given explicitly to reach it.
        officerdata::term(*db, {"MJ-10000-1", "NJ-10000.10000", "Pnt", "Aktif", "2017-2022", stored});
        QCOMPARE(ElderPin::verify("MJ-10000-1", typed), accepted);
        const QVariant now = term(*db, "MJ-10000-1").value("pswd");
        QCOMPARE(Passwords::isHash(now.toString()), hashedAfterwards);
        // An upgraded legacy PIN still matches, now through its hash.
        if (accepted)
            QVERIFY(ElderPin::verify("MJ-10000-1", typed));
        // A nimp with no row is refused whatever is typed.
        QVERIFY(!ElderPin::verify("MJ-99999-1", typed));
    }
};

QTEST_MAIN(TestElders)
#include "tst_elders.moc"
