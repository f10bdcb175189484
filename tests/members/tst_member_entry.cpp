/*
 * Exercises the member entry window TFPenambahanJemaat as the family detail window TFDetailJemaat
 * opens it: showFamily loads one family, its SpeedButton1 opens a blank entry, and its
 * SpeedButton2 opens the selected member. Tests fill the entry's boxes and lists and press
 * SpeedButton1 to save. They then check the rows written to detail_kk and registrasi, the numbers
 * shown back in Edit7 and Edit4, and the messages captured by MsgRecorder. Every test starts from
 * two families and a gray default photo, and the session user is set once so that saved rows carry
 * it.
 */
#include "data/dm.h"
#include "data/values.h"
#include "members/detailjemaat.h"
#include "members/penambahanjemaat.h"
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

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;
using registerdata::Member;

namespace {

// The family detail of a family, opened as the family window opens it.
TFDetailJemaat* openDetail(const QString& nik, const QString& head) {
    auto* d = single<TFDetailJemaat>();
    // Only nik and head vary; every test passes the same remaining arguments, including the
    // registration date 05/03/2019.
    d->showFamily(nik, head, "BPK", "", "05/03/2019", "1", {});
    d->showModal();
    return d;
}

// "Tambah" in the family detail: the member entry for a new member.
TFPenambahanJemaat* addMember(TFDetailJemaat* detail) {
    detail->SpeedButton1->click();
    return single<TFPenambahanJemaat>();
}

QSqlRecord memberRow(const TestDatabase& db, const QString& nij) {
    return db.row("SELECT * FROM detail_kk WHERE nij=?", {nij});
}

// Ends a save the way the user would: the entry closes (here without waiting for its timer).
void closeEntry(TFPenambahanJemaat* entry) {
    // Closing by hand also stops the entry's close timer, as
    // closesAfterTheSaveAndTheDetailListsTheMember shows, so tests need not wait kCloseDelayMs
    // after a save.
    entry->SpeedButton5->click();
}

} // namespace

class TestMemberEntry : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    // A new member saved without a chosen photo gets this photo, both in Image2 and in the foto
    // column.
    QByteArray defaultPhoto = jpeg(Qt::gray);

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        // Every saved member row carries this name in its username column.
        Session::instance()->setUserName("sekretariat");
    }
    void cleanupTestCase() { db.reset(); }
    void init() {
        registerdata::empty(*db);
        setDefaultPhoto(*db, defaultPhoto);
        registerdata::family(*db, "NK-10000", "ANTON WATTIMENA");
        registerdata::family(*db, "NK-10001", "BUDI SANTOSO");
    }
    // Runs after every test: a save keeps a busy override cursor until the entry closes, so an
    // entry left mid-save shows up here.
    void cleanup() { QCOMPARE(QApplication::overrideCursor(), nullptr); }

    void newMemberIsPreparedFromTheFamily() {
        OpenedWindows opened;
        TFPenambahanJemaat* e = addMember(openDetail("NK-10000", "ANTON WATTIMENA"));
        // The entry is the last window opened, on top of the detail.
        QCOMPARE(opened.windows.last(), e);
        QCOMPARE(e->Edit1->text(), QString("NK-10000"));
        QCOMPARE(e->Edit2->text(), QString("ANTON WATTIMENA"));
        // Both numbers read [Auto] until a save assigns them, as
        // membersAndRegistrationsAreNumbered shows.
        QCOMPARE(e->Edit7->text(), QString("[Auto]"));
        QCOMPARE(e->Edit4->text(), QString("[Auto]"));
        // The registration date starts at today, in the short date form that parseShortDate reads
        // back.
        QCOMPARE(e->Edit5->text(), shortDate(QDate::currentDate()));
        const QList<QPair<QComboBox*, QString>> defaults{
            {e->ComboBox1, "KTP"},    {e->ComboBox2, "Kepala Keluarga"},
            {e->ComboBox3, "Pria"},   {e->ComboBox4, "A"},
            {e->ComboBox5, "SD"},     {e->ComboBox6, "1"},
            {e->ComboBox7, "PA"},     {e->ComboBox8, "SUDAH"},
            {e->ComboBox9, "SUDAH"},  {e->ComboBox10, "SUDAH"},
            {e->ComboBox11, "Hidup"}, {e->ComboBox12, "WNI"}};
        for (const auto& [list, item] : defaults)
            QCOMPARE(list->currentText(), item);
        // The event lists start at SUDAH, so their places are editable and their dates enabled.
        for (QLineEdit* place : {e->Edit22, e->Edit23, e->Edit24})
            QVERIFY(!place->isReadOnly());
        for (DatePicker* date : {e->DateTimePicker3, e->DateTimePicker4, e->DateTimePicker5})
            QVERIFY(date->isEnabled());
        // The life status starts at Hidup, so the death place is read-only and the death date
        // disabled.
        QVERIFY(e->Edit25->isReadOnly());
        QVERIFY(!e->DateTimePicker6->isEnabled());
        QCOMPARE(e->Image2->jpeg(), defaultPhoto);
        QCOMPARE(e->Edit8->text(), QString());
    }

    // The member number is the family number followed by a sequence that counts within that
    // family, while the registration number runs across families and ends in the registration date
    // without slashes. For example, the third save is the first member of NK-10001, so it restarts
    // at NJ-10001.10000, while registration continues to 10002 and 10/11/2020 becomes 10112020.
    void membersAndRegistrationsAreNumbered() {
        OpenedWindows opened;
        MsgRecorder messages;
        const struct {
            QString nik;
            QString name;
            QString registered;
            QString nij;
            QString noReg;
        } saves[] = {{"NK-10000", "ANTON", "05/03/2019", "NJ-10000.10000", "REG-10000-05032019"},
                     {"NK-10000", "MARIA", "05/03/2019", "NJ-10000.10001", "REG-10001-05032019"},
                     {"NK-10001", "BUDI", "10/11/2020", "NJ-10001.10000", "REG-10002-10112020"}};
        for (const auto& s : saves) {
            TFPenambahanJemaat* e = addMember(openDetail(s.nik, "KK"));
            e->Edit8->setText(s.name);
            e->Edit5->setText(s.registered);
            e->SpeedButton1->click();
            // Each save reports the input message; exactly three are counted after the loop, one
            // per save.
            QCOMPARE(messages.last(), QString("Data Warga Jemaat [Detail] berhasil di-input"));
            QCOMPARE(e->Edit7->text(), s.nij);
            QCOMPARE(e->Edit4->text(), s.noReg);
            closeEntry(e);
            // The registration row ties together family, member and date, the date being stored as
            // yyyy-MM-dd after parsing the dd/MM/yyyy text from Edit5.
            QCOMPARE(
                db->scalar(QString("SELECT CONCAT(nik,'/',nij,'/',tgl_reg) FROM registrasi WHERE no_reg='%1'")
                               .arg(s.noReg))
                    .toString(),
                s.nik + "/" + s.nij + "/" + parseShortDate(s.registered).toString("yyyy-MM-dd"));
            QCOMPARE(memberRow(*db, s.nij).value("nik").toString(), s.nik);
        }
        QCOMPARE(messages.messages.size(), 3);
    }

    void savedMemberHoldsWhatWasEntered() {
        OpenedWindows opened;
        MsgRecorder messages;
        TFPenambahanJemaat* e = addMember(openDetail("NK-10000", "ANTON WATTIMENA"));
        // The name is typed in lower case and stored in upper case, as the expected nama_dpn and
        // nama_blkg show.
        QTest::keyClicks(e->Edit8, "ana");
        QTest::keyClicks(e->Edit10, "sapulette"); // no middle name
        e->Edit11->setText("Ambon");
        e->DateTimePicker1->setDate(QDate(2001, 2, 3));
        e->Edit12->setText("Jl. Mawar 1");
        e->Edit13->setText("0812");
        e->Edit14->setText("Ambon");
        // DateTimePicker2 is what ends up in tgl_input, not the registration date in Edit5.
        e->DateTimePicker2->setDate(QDate(2019, 3, 5));
        e->ComboBox1->setCurrentText("SIM");
        e->Edit15->setText("SIM-77");
        e->ComboBox2->setCurrentText("Anak");
        e->ComboBox3->setCurrentText("Wanita");
        e->ComboBox4->setCurrentText("AB");
        e->ComboBox12->setCurrentText("WNA");
        e->ComboBox5->setCurrentText("S1");
        e->Edit17->setText("S.Kom");
        e->Edit18->setText("Informatika");
        e->Edit19->setText("Guru");
        e->Edit20->setText("Inggris");
        e->Edit21->setText("Musik");
        e->Edit3->setText("ana@example.org");
        // The sector list holds text, but its choice is stored as the integer 7 in sekpel.
        e->ComboBox6->setCurrentText("7");
        e->ComboBox7->setCurrentText("GP");
        e->SpeedButton1->click();
        closeEntry(e);

        // The first member of NK-10000 gets NJ-10000.10000.
        const QSqlRecord r = memberRow(*db, "NJ-10000.10000");
        QVERIFY(!r.isEmpty());
        const QList<QPair<QString, QVariant>> expected{{"nama_dpn", "ANA"},
                                                       {"nama_tengah", ""},
                                                       {"nama_blkg", "SAPULETTE"},
                                                       {"nama_gabung", "ANA  SAPULETTE"},
                                                       {"tmpt_lahir", "Ambon"},
                                                       {"tgl_lahir", QDate(2001, 2, 3)},
                                                       {"alamat", "Jl. Mawar 1"},
                                                       {"no_hp", "0812"},
                                                       {"suku", "Ambon"},
                                                       {"tgl_input", QDate(2019, 3, 5)},
                                                       {"id_card", "SIM"},
                                                       {"no_id_card", "SIM-77"},
                                                       {"sts_kel", "Anak"},
                                                       {"sex", "Wanita"},
                                                       {"sekpel", 7},
                                                       {"pelkat", "GP"},
                                                       {"gol_darah", "AB"},
                                                       {"pend_akhir", "S1"},
                                                       {"jurusan", "Informatika"},
                                                       {"gelar", "S.Kom"},
                                                       {"pekerjaan", "Guru"},
                                                       {"email", "ana@example.org"},
                                                       {"bhs_asing_1", "Inggris"},
                                                       {"skill", "Musik"},
                                                       {"sts_hidup", "Hidup"},
                                                       {"suku_bangsa", "WNA"},
                                                       {"username", "sekretariat"},
                                                       {"foto", defaultPhoto}};
        // Each expected value's type picks how the column is converted before comparing: int, date
        // and byte columns are compared as such, and every other column as text.
        for (const auto& [column, value] : expected) {
            if (value.typeId() == QMetaType::Int)
                QCOMPARE(r.value(column).toInt(), value.toInt());
            else if (value.typeId() == QMetaType::QDate)
                QCOMPARE(r.value(column).toDate(), value.toDate());
            else if (value.typeId() == QMetaType::QByteArray)
                QCOMPARE(r.value(column).toByteArray(), value.toByteArray());
            else
                QCOMPARE(r.value(column).toString(), value.toString());
        }
    }

    // Each event date is stored only when its list says "SUDAH", the death date only for
    // "Meninggal"; otherwise the zero date. A place keeps the text shown.
    void eventAndDeathDates_data() {
        QTest::addColumn<QString>("baptis");
        QTest::addColumn<QString>("sidi");
        QTest::addColumn<QString>("nikah");
        QTest::addColumn<QString>("status");
        QTest::newRow("all done, living") << "SUDAH"
                                          << "SUDAH"
                                          << "SUDAH"
                                          << "Hidup";
        QTest::newRow("not baptised") << "BELUM"
                                      << "SUDAH"
                                      << "SUDAH"
                                      << "Hidup";
        QTest::newRow("not confirmed, not married") << "SUDAH"
                                                    << "BELUM"
                                                    << "BELUM"
                                                    << "Hidup";
        QTest::newRow("deceased") << "SUDAH"
                                  << "SUDAH"
                                  << "BELUM"
                                  << "Meninggal";
        QTest::newRow("moved away") << "SUDAH"
                                    << "SUDAH"
                                    << "SUDAH"
                                    << "Attestasi";
    }
    void eventAndDeathDates() {
        QFETCH(QString, baptis);
        QFETCH(QString, sidi);
        QFETCH(QString, nikah);
        QFETCH(QString, status);
        OpenedWindows opened;
        MsgRecorder messages;
        TFPenambahanJemaat* e = addMember(openDetail("NK-10000", "ANTON WATTIMENA"));
        e->Edit8->setText("ANA");
        // Each entry pairs an event list with its place box, date picker, chosen item and the
        // detail_kk columns its values go to.
        const struct {
            QComboBox* list;
            QLineEdit* place;
            DatePicker* date;
            QString choice;
            QString placeText;
            QDate day;
            const char* dateColumn;
            const char* placeColumn;
        } events[] = {{e->ComboBox8,
                       e->Edit22,
                       e->DateTimePicker3,
                       baptis,
                       "GPM Rehoboth",
                       {2001, 5, 6},
                       "tgl_baptis",
                       "tmpt_baptis"},
                      {e->ComboBox9,
                       e->Edit23,
                       e->DateTimePicker4,
                       sidi,
                       "GPM Silo",
                       {2017, 4, 9},
                       "tgl_sidi",
                       "tmpt_sidi"},
                      {e->ComboBox10,
                       e->Edit24,
                       e->DateTimePicker5,
                       nikah,
                       "GPM Maranatha",
                       {2020, 8, 1},
                       "tgl_nikah",
                       "tmpt_nikah"}};
        for (const auto& ev : events) {
            // For BELUM, this text stays in the now read-only box and is still stored, as the
            // check on placeColumn below shows.
            ev.place->setText(ev.placeText);
            ev.list->setCurrentText(ev.choice);
            if (ev.choice == "SUDAH") {
                // Choosing SUDAH empties the place box, as choosingInTheLists shows, so the place
                // is typed again after the choice.
                ev.place->setText(ev.placeText);
                ev.date->setDate(ev.day);
            }
        }
        e->ComboBox11->setCurrentText(status);
        // The death place is read-only for every other status, so it is filled only for Meninggal.
        if (status == "Meninggal") {
            e->Edit25->setText("Ambon");
            e->DateTimePicker6->setDate(QDate(2023, 1, 15));
        }
        e->SpeedButton1->click();
        closeEntry(e);

        const QSqlRecord r = memberRow(*db, "NJ-10000.10000");
        for (const auto& ev : events) {
            // A list left at anything but SUDAH stores ZeroDate, whatever the date picker showed.
            QCOMPARE(r.value(ev.dateColumn).toDate(), ev.choice == "SUDAH" ? ev.day : ZeroDate);
            QCOMPARE(r.value(ev.placeColumn).toString(), ev.placeText);
        }
        QCOMPARE(r.value("sts_hidup").toString(), status);
        QCOMPARE(r.value("tgl_meninggal").toDate(), status == "Meninggal" ? QDate(2023, 1, 15) : ZeroDate);
        // For any status but Meninggal, the death place is stored empty.
        QCOMPARE(r.value("tmpt_meninggal").toString(), status == "Meninggal" ? QString("Ambon") : QString());
    }

    void choosingInTheLists_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("placeKept");
        QTest::newRow("baptism not yet") << "ComboBox8"
                                         << "Edit22"
                                         << "DateTimePicker3"
                                         << "BELUM" << false << true;
        QTest::newRow("baptism done") << "ComboBox8"
                                      << "Edit22"
                                      << "DateTimePicker3"
                                      << "SUDAH" << true << false;
        QTest::newRow("confirmation not yet") << "ComboBox9"
                                              << "Edit23"
                                              << "DateTimePicker4"
                                              << "BELUM" << false << true;
        QTest::newRow("marriage done") << "ComboBox10"
                                       << "Edit24"
                                       << "DateTimePicker5"
                                       << "SUDAH" << true << false;
        QTest::newRow("deceased") << "ComboBox11"
                                  << "Edit25"
                                  << "DateTimePicker6"
                                  << "Meninggal" << true << true;
        QTest::newRow("living") << "ComboBox11"
                                << "Edit25"
                                << "DateTimePicker6"
                                << "Hidup" << false << false;
        QTest::newRow("moved away") << "ComboBox11"
                                    << "Edit25"
                                    << "DateTimePicker6"
                                    << "Attestasi" << false << false;
    }
    void choosingInTheLists() {
        QFETCH(QString, list);
        QFETCH(QString, place);
        QFETCH(QString, date);
        QFETCH(QString, choice);
        QFETCH(bool, open);
        QFETCH(bool, placeKept);
        OpenedWindows opened;
        TFPenambahanJemaat* e = addMember(openDetail("NK-10000", "ANTON WATTIMENA"));
        auto* l = e->findChild<QComboBox*>(list);
        auto* p = e->findChild<QLineEdit*>(place);
        auto* d = e->findChild<DatePicker*>(date);
        QVERIFY(l && p && d);
        // Start from the other state so that the choice is a change.
        l->setCurrentIndex(l->findText(choice) == 0 ? 1 : 0);
        p->setText("TEKS");
        // A date far from today shows that every choice, open or closed, resets the picker to the
        // current date.
        d->setDate(QDate(2000, 1, 1));
        l->setCurrentText(choice);
        QCOMPARE(p->isReadOnly(), !open);
        QCOMPARE(d->isEnabled(), open);
        QCOMPARE(d->date(), QDate::currentDate());
        // The two kinds of list keep the place box's text in opposite cases: an event list keeps
        // it for BELUM and clears it for SUDAH, while the status list keeps it for Meninggal and
        // clears it for Hidup and Attestasi.
        QCOMPARE(p->text(), placeKept ? QString("TEKS") : QString());
        // An open place box is white, a closed one the grey given here.
        QCOMPARE(p->palette().color(QPalette::Base), open ? QColor(Qt::white) : QColor(0xd4, 0xd0, 0xc8));
    }

    void existingMemberKeepsItsNumbers() {
        Member m{"NK-10000", "NJ-10000.10003", "MARIA  WATTIMENA", 4, "Istri", "SUDAH", "BELUM", "Meninggal"};
        registerdata::member(*db, m);
        // SMK is not an item of the education list, so loading this member leaves ComboBox5
        // unchanged.
        db->exec(
            "UPDATE detail_kk SET pend_akhir='SMK', tmpt_meninggal='Ambon', "
            "tgl_meninggal='2022-02-02', nama_tengah='', nama_blkg='WATTIMENA' WHERE nij='NJ-10000.10003'");
        db->exec("INSERT INTO registrasi(no_reg,tgl_reg,nik,nij) VALUES "
                 "('REG-10007-01022019','2019-02-01','NK-10000','NJ-10000.10003')");
        OpenedWindows opened;
        MsgRecorder messages;
        TFDetailJemaat* d = openDetail("NK-10000", "ANTON WATTIMENA");
        // The previous use of the entry chose other items; a stored value outside the items
        // leaves the list as it was.
        single<TFPenambahanJemaat>()->ComboBox5->setCurrentText("S2");
        d->DBGrid1->selectRecord(0);
        // SpeedButton2 opens the selected member, row 0, the family's only member.
        d->SpeedButton2->click();
        auto* e = single<TFPenambahanJemaat>();
        QCOMPARE(opened.windows.last(), e);
        QCOMPARE(e->Edit7->text(), QString("NJ-10000.10003"));
        QCOMPARE(e->Edit8->text(), QString("MARIA"));
        QCOMPARE(e->ComboBox2->currentText(), QString("Istri"));
        QCOMPARE(e->ComboBox6->currentText(), QString("4"));
        QCOMPARE(e->ComboBox5->currentText(), QString("S2"));
        QCOMPARE(e->ComboBox9->currentText(), QString("BELUM"));
        QVERIFY(e->Edit23->isReadOnly());
        QVERIFY(!e->DateTimePicker4->isEnabled());
        QCOMPARE(e->ComboBox11->currentText(), QString("Meninggal"));
        QVERIFY(!e->Edit25->isReadOnly());
        QCOMPARE(e->Edit25->text(), QString("Ambon"));
        QCOMPARE(e->DateTimePicker6->date(), QDate(2022, 2, 2));
        QCOMPARE(e->Edit4->text(), QString("REG-10007-01022019"));
        // Edit5 shows the existing registration's date in dd/MM/yyyy, not today.
        QCOMPARE(e->Edit5->text(), QString("01/02/2019"));

        e->Edit9->setText("MAGDALENA");
        // Saving an existing member updates it: the message says di-ubah instead of di-input.
        e->SpeedButton1->click();
        QCOMPARE(messages.texts(), QStringList{"Data Warga Jemaat [Detail] berhasil di-ubah"});
        closeEntry(e);
        // Still one member row, so the save updated the row in place instead of adding another.
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM detail_kk").toInt(), 1);
        // With a middle name, the joined name has single spaces: MARIA MAGDALENA WATTIMENA.
        QCOMPARE(memberRow(*db, "NJ-10000.10003").value("nama_gabung").toString(),
                 QString("MARIA MAGDALENA WATTIMENA"));
        QCOMPARE(memberRow(*db, "NJ-10000.10003").value("tgl_meninggal").toDate(), QDate(2022, 2, 2));
        // No new registration is made for an existing member.
        QCOMPARE(db->scalar("SELECT GROUP_CONCAT(no_reg) FROM registrasi").toString(),
                 QString("REG-10007-01022019"));
        QCOMPARE(e->Edit7->text(), QString("NJ-10000.10003"));
    }

    // The registration and the member are one save: when the member cannot be written, no
    // registration is left behind and no number is used up.
    void failedMemberSaveLeavesNoRegistration() {
        OpenedWindows opened;
        MsgRecorder messages;
        TFPenambahanJemaat* e = addMember(openDetail("NK-10000", "ANTON WATTIMENA"));
        e->Edit8->setText("ANA");
        // Longer than the column; the box would not take it from a user, so a value of another
        // workstation's making stands in for a failing statement.
        e->Edit15->setMaxLength(32767);
        e->Edit15->setText(QString(80, QLatin1Char('9')));
        e->SpeedButton1->click();
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages[0].first, Msg::Kind::Error);
        // The server's refusal in the system's words, naming the field.
        QVERIFY2(messages.last().contains("terlalu panjang") && messages.last().contains("no_id_card"),
                 qPrintable(messages.last()));
        // Neither table holds a row, so the registration written for this save was undone together
        // with the member.
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM registrasi").toInt(), 0);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM detail_kk").toInt(), 0);
        // The numbers go back to [Auto] while the typed name stays, so the user can correct and
        // save again.
        QCOMPARE(e->Edit7->text(), QString("[Auto]"));
        QCOMPARE(e->Edit4->text(), QString("[Auto]"));
        QCOMPARE(e->Edit8->text(), QString("ANA"));

        e->Edit15->setText("1234");
        e->SpeedButton1->click();
        closeEntry(e);
        // The retry still gets registration 10000, so the failed save used up no number; only the
        // prefix is compared because the suffix is today's date from Edit5.
        QCOMPARE(db->scalar("SELECT no_reg FROM registrasi").toString().left(10), QString("REG-10000-"));
        QCOMPARE(db->scalar("SELECT nij FROM detail_kk").toString(), QString("NJ-10000.10000"));
    }

    void printsTheSavedMember() {
        OpenedWindows opened;
        MsgRecorder messages;
        TFPenambahanJemaat* e = addMember(openDetail("NK-10000", "ANTON WATTIMENA"));
        e->Edit8->setText("ANA");
        e->Edit20->setText("Belanda");
        e->Edit5->setText("05/03/2019");
        e->SpeedButton1->click();
        QList<print::Document> shown;
        // The hook collects each document instead of showing a preview; it is cleared again right
        // after printing so it does not outlive this test.
        print::Preview::setHook([&](const print::Document& d) { shown << d; });
        e->SpeedButton4->click();
        print::Preview::setHook({});
        closeEntry(e);
        QCOMPARE(shown.size(), 1);
        // The card holds the family, the registration, the member's number and the texts entered.
        const QStringList card = shown[0].texts();
        for (const char* text : {"Kartu Jemaat", "NK-10000", "ANTON WATTIMENA", "REG-10000-05032019",
                                 "05/03/2019", "NJ-10000.10000", "ANA", "Belanda"})
            QVERIFY2(card.contains(text), text);
    }

    // Only a member without any name is refused; a member known by a single name is real.
    void memberWithoutAnyNameIsRefused_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("saved");
        // A last name of only spaces counts as no name at all.
        QTest::newRow("no name at all") << ""
                                        << ""
                                        << "  " << false;
        QTest::newRow("last name only") << ""
                                        << ""
                                        << "SAPULETTE" << true;
        QTest::newRow("middle name only") << ""
                                          << "MARTHEN"
                                          << "" << true;
        QTest::newRow("first name only") << "YAKOBUS"
                                         << ""
                                         << "" << true;
    }
    void memberWithoutAnyNameIsRefused() {
        QFETCH(QString, first);
        QFETCH(QString, middle);
        QFETCH(QString, last);
        QFETCH(bool, saved);
        OpenedWindows opened;
        MsgRecorder messages;
        TFPenambahanJemaat* e = addMember(openDetail("NK-10000", "ANTON WATTIMENA"));
        e->Edit8->setText(first);
        e->Edit9->setText(middle);
        e->Edit10->setText(last);
        e->SpeedButton1->click();
        if (saved) {
            QCOMPARE(messages.texts(), QStringList{"Data Warga Jemaat [Detail] berhasil di-input"});
        } else {
            // The refusal names the first name, although any one name is enough to save.
            QCOMPARE(messages.texts(), QStringList{"Maaf...Data Nama Depan belum dimasukkan"});
            // After a refusal the entry stays open for correction.
            QVERIFY(e->isVisible());
        }
        closeEntry(e);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM detail_kk").toInt(), saved ? 1 : 0);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM registrasi").toInt(), saved ? 1 : 0);
    }

    // Opening a member and pressing "Simpan" stores every text exactly as it was, also texts that
    // look like numbers.
    void reopenedMemberIsStoredUnchanged() {
        Member m{"NK-10000", "NJ-10000.10003", "MARIA  WATTIMENA", 4, "Istri", "SUDAH", "BELUM", "Hidup"};
        registerdata::member(*db, m);
        // Each of these values would change if read as a number, for example 007 to 7 or 12.50 to
        // 12.5, so an unchanged row shows they were kept as text.
        db->exec("UPDATE detail_kk SET no_hp='0812.3400', no_id_card='3201.10', skill='12.50', gelar='007' "
                 "WHERE nij='NJ-10000.10003'");
        // The member registered twice; the entry shows the newest registration.
        db->exec("INSERT INTO registrasi(no_reg,tgl_reg,nik,nij) VALUES "
                 "('REG-10003-01022018','2018-02-01','NK-10000','NJ-10000.10003'), "
                 "('REG-10007-01022019','2019-02-01','NK-10000','NJ-10000.10003')");
        const QString before =
            db->scalar("SELECT CONCAT_WS('|', no_hp, no_id_card, skill, gelar) FROM detail_kk").toString();
        OpenedWindows opened;
        MsgRecorder messages;
        TFDetailJemaat* d = openDetail("NK-10000", "ANTON WATTIMENA");
        d->DBGrid1->selectRecord(0);
        d->SpeedButton2->click();
        auto* e = single<TFPenambahanJemaat>();
        QCOMPARE(e->Edit13->text(), QString("0812.3400"));
        QCOMPARE(e->Edit15->text(), QString("3201.10"));
        QCOMPARE(e->Edit21->text(), QString("12.50"));
        QCOMPARE(e->Edit17->text(), QString("007"));
        // Of the two registrations, the one from 2019 is shown.
        QCOMPARE(e->Edit4->text(), QString("REG-10007-01022019"));
        e->SpeedButton1->click();
        closeEntry(e);
        QCOMPARE(messages.texts(), QStringList{"Data Warga Jemaat [Detail] berhasil di-ubah"});
        QCOMPARE(
            db->scalar("SELECT CONCAT_WS('|', no_hp, no_id_card, skill, gelar) FROM detail_kk").toString(),
            before);
    }

    // A box takes no more than its column holds.
    void boxesTakeNoMoreThanTheirColumns() {
        OpenedWindows opened;
        TFPenambahanJemaat* e = addMember(openDetail("NK-10000", "ANTON WATTIMENA"));
        QCOMPARE(e->Edit21->maxLength(), 100); // skill
        QCOMPARE(e->Edit13->maxLength(), 30);  // no_hp
        QCOMPARE(e->Edit8->maxLength(), 60);   // nama_dpn
        // Of 120 characters typed, only 100 are kept.
        QTest::keyClicks(e->Edit21, QString(120, QLatin1Char('a')));
        QCOMPARE(e->Edit21->text().size(), 100);
        closeEntry(e);
    }

    void closesAfterTheSaveAndTheDetailListsTheMember() {
        OpenedWindows opened;
        MsgRecorder messages;
        TFDetailJemaat* d = openDetail("NK-10000", "ANTON WATTIMENA");
        // The family has no members yet, so the grid starts empty.
        QCOMPARE(d->DBGrid1->gridModel()->rowCount(), 0);
        TFPenambahanJemaat* e = addMember(d);
        e->Edit8->setText("ANA");
        e->SpeedButton1->click();
        // Right after saving, the entry is still open with its timer running and the busy cursor
        // set.
        QVERIFY(QApplication::overrideCursor()); // busy until the window closes
        QVERIFY(e->isVisible());
        QVERIFY(e->Timer1.isActive());
        // Waits for the close timer, with 3000 ms of slack beyond kCloseDelayMs.
        QTRY_VERIFY_WITH_TIMEOUT(!e->isVisible(), TFPenambahanJemaat::kCloseDelayMs + 3000);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // Once the entry closes, the detail grid is reloaded and lists the new member.
        QCOMPARE(d->DBGrid1->gridModel()->rowCount(), 1);
        QCOMPARE(d->DBGrid1->gridModel()->text(0, 0), QString("NJ-10000.10000"));

        // Closed by hand before the timer: the list is reloaded all the same.
        e = addMember(d);
        e->Edit8->setText("MARIA");
        e->SpeedButton1->click();
        closeEntry(e);
        // Closing by hand stops the timer, and the grid is reloaded all the same, now with two
        // rows.
        QVERIFY(!e->Timer1.isActive());
        QCOMPARE(d->DBGrid1->gridModel()->rowCount(), 2);
    }

    void photoResetWithoutDefaultPhotoClosesTheEntry() {
        OpenedWindows opened;
        MsgRecorder messages;
        TFDetailJemaat* d = openDetail("NK-10000", "ANTON WATTIMENA");
        // The member is added after the detail opened and the grid is refreshed, so the detail
        // lists one member before the entry opens.
        registerdata::member(*db, {"NK-10000", "NJ-10000.10000", "ANA  SAPULETTE"});
        DM->Q4->refresh();
        TFPenambahanJemaat* e = addMember(d);
        // The default photo is removed only after the entry opened, so Button2's reset finds no
        // default to load.
        db->exec("DELETE FROM foto_default");
        e->Button2->click();
        QCOMPARE(messages.texts(),
                 QStringList{"Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih "
                             "dahulu. Form Penambahan Jemaat akan tertutup"});
        // The entry closes itself after the message.
        QVERIFY(!e->isVisible());
        QCOMPARE(d->DBGrid1->gridModel()->rowCount(), 1); // the family's list is untouched
    }
};

// QTEST_MAIN supplies main() with the application object the widgets need; the .moc include is
// required because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestMemberEntry)
#include "tst_member_entry.moc"
