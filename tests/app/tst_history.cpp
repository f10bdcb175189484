/*
 * These tests drive the member entry, the receipt and worship windows, the category assignment and
 * the history window against a shared test database, then read what landed in riwayat_perubahan.
 * historyOf turns a table's history rows into comparable text lines. Each test takes lastHistoryId
 * before acting so it compares only the rows its own action wrote. init clears the affected tables
 * before every test function and logs in a user with the "Tools" right. Every recorded row carries
 * the session user that logInAs set last, which is why the expected lines end in "[sekretariat]",
 * "[budi]" or "[kasir]".
 */
#include "admin/riwayat.h"
#include "app/pelkat.h"
#include "contributions/mpag.h"
#include "data/dberror.h"
#include "data/dm.h"
#include "data/history.h"
#include "data/keys.h"
#include "members/detailjemaat.h"
#include "members/penambahanjemaat.h"
#include "members/registerdata.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/boxes.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/recordhistory.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/widgets.h"
#include "worship/ibadahsektor.h"
#include "worship/worshipdata.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

// The history rows of a table as "action key line column: old -> new [user]", oldest first.
QStringList historyOf(const TestDatabase& db, const QString& table, qint64 afterId = 0) {
    // The query runs on the test database's own connection and keeps only ids strictly above
    // afterId. Passing an id taken before an action therefore yields just the rows that action
    // wrote, in the order they were written.
    QSqlQuery q(db.dm()->database());
    q.prepare("SELECT aksi, kunci, baris, kolom, lama, baru, username FROM riwayat_perubahan "
              "WHERE tabel=? AND id>? ORDER BY id");
    q.addBindValue(table);
    q.addBindValue(afterId);
    q.exec();
    QStringList out;
    while (q.next()) {
        QString line = q.value(0).toString() + " " + q.value(1).toString();
        // Row and column are optional parts of the line, and a null one is left out. An insert
        // thus reads "INSERT NJ-1:  -> ANA [user]": the two spaces come from the empty old value
        // between ": " and " -> ".
        if (!q.value(2).isNull())
            line += " " + q.value(2).toString();
        if (!q.value(3).isNull())
            line += " " + q.value(3).toString();
        line += ": " + q.value(4).toString() + " -> " + q.value(5).toString() + " [" + q.value(6).toString() +
                "]";
        out << line;
    }
    return out;
}

// COALESCE turns the MAX of an empty history table into 0, so a test that starts with no history
// still gets a usable starting id.
qint64 lastHistoryId(const TestDatabase& db) {
    return db.scalar("SELECT COALESCE(MAX(id), 0) FROM riwayat_perubahan").toLongLong();
}

// The member entry for a new member "ANA" of the family NK-10000, as its family detail opens it.
TFPenambahanJemaat* newMemberAna() {
    // The family shown is NK-10000, which init registers before each test. Clicking SpeedButton1
    // on the family detail makes the member entry available, and single then fetches it.
    auto* d = single<TFDetailJemaat>();
    d->showFamily("NK-10000", "ANTON WATTIMENA", "BPK", "", "05/03/2019", "1", {});
    d->showModal();
    d->SpeedButton1->click();
    auto* e = single<TFPenambahanJemaat>();
    e->Edit8->setText("ANA");
    return e;
}

// A user of the given category with or without the "Tools" right, logged in.
void logInAs(const TestDatabase& db, const QString& user, bool tools) {
    // Every user logged in here gets category '70'. Its rights are deleted first so that a call
    // with tools=false really leaves the category without "Tools", even after an earlier call
    // granted it. ON DUPLICATE KEY UPDATE lets the same user be logged in again (init does this
    // before each test) without the insert failing.
    db.exec("DELETE FROM hak_akses WHERE id_kategori='70'");
    db.exec("INSERT INTO `user`(nama,username,id_kategori,active) VALUES (?,?,'70','T') "
            "ON DUPLICATE KEY UPDATE id_kategori='70'",
            {user.toUpper(), user});
    if (tools)
        db.exec("INSERT INTO hak_akses(id_kategori,menu) VALUES ('70','Tools')");
    // The session user set here is the name that later history rows show in brackets, e.g.
    // "[budi]" after logInAs(db, "budi", ...).
    Session::instance()->setUserName(user);
}

} // namespace

// One TestDatabase serves the whole test case: it is created in initTestCase and destroyed in
// cleanupTestCase, while init resets the tables each test depends on.
class TestHistory : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        logInAs(*db, "sekretariat", true);
    }
    void cleanupTestCase() {
        // The hook is cleared before the database goes, so a test that failed between setting and
        // clearing its own hook leaves nothing behind.
        TalwenWindow::setModalHook({});
        db.reset();
    }
    void init() {
        logInAs(*db, "sekretariat", true);
        // After the register is emptied, receipts, worship records and all history are deleted
        // too. The family is then registered again, so newMemberAna and registerdata::member
        // always find NK-10000.
        registerdata::empty(*db);
        for (const char* table : {"mpag", "mpag_detail", "ibadah_sektor", "riwayat_perubahan"})
            db->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        setDefaultPhoto(*db, jpeg(Qt::gray));
        registerdata::family(*db, "NK-10000", "ANTON WATTIMENA");
    }

    // A new member, then a changed address, then a save that changes nothing.
    void memberSavesAreRecordedColumnByColumn() {
        OpenedWindows opened;
        MsgRecorder messages;
        const qint64 start = lastHistoryId(*db);
        TFPenambahanJemaat* e = newMemberAna();
        e->Edit12->setText("JL. MAWAR 1");
        e->SpeedButton1->click();
        // The save fills Edit7 with the number it assigned, and the rest of the test keys its
        // history lines by that number.
        const QString nij = e->Edit7->text();
        QCOMPARE(nij.left(3), QString("NJ-"));
        const QString name =
            db->row("SELECT nama_gabung FROM detail_kk WHERE nij=?", {nij}).value(0).toString();
        // An insert is recorded once, keyed by the new number, with the stored joined name as its
        // new value and no column.
        QCOMPARE(historyOf(*db, "detail_kk", start),
                 QStringList{"INSERT " + nij + ":  -> " + name + " [sekretariat]"});
        const QStringList registration = historyOf(*db, "registrasi", start);
        QCOMPARE(registration.size(), 1);
        // Only the ending is checked, since the registration row's own key and old value are not
        // known to the test.
        QVERIFY2(registration[0].endsWith("-> " + nij + " [sekretariat]"), qPrintable(registration[0]));

        // Switching to budi before the next save shows that an update is attributed to whoever is
        // logged in at save time, not to the member's creator.
        logInAs(*db, "budi", true);
        const qint64 afterInsert = lastHistoryId(*db);
        e->Edit12->setText("JL. KENARI 7");
        e->SpeedButton1->click();
        // Only the changed column appears, and the registration gets no row of its own for an
        // address change.
        QCOMPARE(historyOf(*db, "detail_kk", afterInsert),
                 QStringList{"UPDATE " + nij + " alamat: JL. MAWAR 1 -> JL. KENARI 7 [budi]"});
        QCOMPARE(historyOf(*db, "registrasi", afterInsert), QStringList{});

        // Saved again as it stands: nothing changed, nothing recorded.
        const qint64 afterUpdate = lastHistoryId(*db);
        // A save with no changes must add no history row at all, yet the window still reports a
        // successful change.
        e->SpeedButton1->click();
        QCOMPARE(lastHistoryId(*db), afterUpdate);
        QCOMPARE(messages.last(), QString("Data Warga Jemaat [Detail] berhasil di-ubah"));
        e->SpeedButton5->click();
    }

    // The member cannot be written after its registration was: the rolled-back save leaves no
    // history either.
    void failedSaveLeavesNoHistory() {
        OpenedWindows opened;
        MsgRecorder messages;
        const qint64 start = lastHistoryId(*db);
        TFPenambahanJemaat* e = newMemberAna();
        // Raising the length limit lets 80 digits reach the save. The error message, an empty
        // registrasi table and an unchanged history id together show that the registration write
        // and its history rows were rolled back with the member.
        e->Edit15->setMaxLength(32767);
        e->Edit15->setText(QString(80, QLatin1Char('9')));
        e->SpeedButton1->click();
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages[0].first, Msg::Kind::Error);
        QCOMPARE(db->count("registrasi"), 0);
        QCOMPARE(lastHistoryId(*db), start);
        e->Edit15->setText("");
        e->SpeedButton5->click();
    }

    void receiptWithLinesIsRecordedUnderItsNumber() {
        logInAs(*db, "kasir", false);
        MsgRecorder messages;
        // The hook answers every modal window with 0 at once, so nothing the receipt window opens
        // can block the test.
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        registerdata::member(*db, {"NK-10000", "NJ-10000.10000", "ADI SALAMPESSY"});
        registerdata::member(*db, {"NK-10000", "NJ-10000.10001", "BETA SALAMPESSY"});
        const qint64 start = lastHistoryId(*db);
        auto* w = single<TFMPAG>();
        w->FormActivate();
        // Each member number with "X" in Edit4 is added as one receipt line by Button1, giving two
        // lines before the save.
        for (const QString& nij : {QString("NJ-10000.10000"), QString("NJ-10000.10001")}) {
            w->Edit3->setText(nij);
            w->Edit4->setText("X");
            w->Button1->click();
        }
        w->SpeedButton1->click();
        TalwenWindow::setModalHook({});
        QCOMPARE(messages.texts(), QStringList{"Data Pembayaran MPAG berhasil di-input"});
        const QString number = db->scalar("SELECT no_kwitansi FROM mpag").toString();
        // The total is read as text so it can be compared with the text the history row holds.
        const QString total = db->scalar("SELECT CAST(total_nominal AS CHAR) FROM mpag").toString();
        QCOMPARE(historyOf(*db, "mpag", start),
                 QStringList{"INSERT " + number + ":  -> " + total + " [kasir]"});
        QStringList lines = historyOf(*db, "mpag_detail", start);
        // Sorting compares the two detail lines by member number, whatever order they were written
        // in.
        lines.sort();
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith("INSERT " + number + " NJ-10000.10000:  -> ") &&
                     lines[0].endsWith("[kasir]"),
                 qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith("INSERT " + number + " NJ-10000.10001:  -> "), qPrintable(lines[1]));
        // Every row of the receipt was written by this save, at a moment no later than now.
        QCOMPARE(db->scalar(QString("SELECT COUNT(*) FROM riwayat_perubahan WHERE kunci='%1' "
                                    "AND (id <= %2 OR waktu > NOW(3))")
                                .arg(number)
                                .arg(start))
                     .toInt(),
                 0);
    }

    void worshipRecordIsRecorded() {
        logInAs(*db, "sekretariat", true);
        // The seed supplies the rows the window's lists need, and chooseItem fails if "3" is not
        // among the choices in ComboBox1.
        worshipdata::seed(*db);
        MsgRecorder messages;
        const qint64 start = lastHistoryId(*db);
        auto* w = single<TFIbadahSektor>();
        w->FormActivate();
        w->DateTimePicker1->setDate(QDate(2019, 5, 2));
        QVERIFY(chooseItem(w->ComboBox1, "3"));
        w->Edit10->setText("125000");
        w->BtnSimpan->click();
        QCOMPARE(messages.last(), QString("Data Ibadah Sektor berhasil di-input"));
        const QString key = db->scalar("SELECT kode FROM ibadah_sektor").toString();
        QCOMPARE(historyOf(*db, "ibadah_sektor", start),
                 QStringList{"INSERT " + key + ":  -> 2019-05-02 [sekretariat]"});

        const qint64 afterInsert = lastHistoryId(*db);
        // Assigning jml_jemaat to itself touches the column without changing it, so only kolekte
        // may appear. Both values are recorded with two decimals, e.g. 125000 as "125000.00".
        db->exec("UPDATE ibadah_sektor SET kolekte=150000, jml_jemaat=jml_jemaat WHERE kode=?", {key});
        QCOMPARE(historyOf(*db, "ibadah_sektor", afterInsert),
                 QStringList{"UPDATE " + key + " kolekte: 125000.00 -> 150000.00 [sekretariat]"});
        db->exec("DELETE FROM ibadah_sektor");
        // The delete is the last row written. It records the date as the old value and leaves the
        // new value empty.
        QCOMPARE(historyOf(*db, "ibadah_sektor", afterInsert).last(),
                 "DELETE " + key + ": 2019-05-02 ->  [sekretariat]");
    }

    // Photos and passwords are recorded as changed, never copied; the logged-in marker of an
    // account and the stamp of the last user are no change of the record.
    void hiddenAndIgnoredColumns() {
        const qint64 start = lastHistoryId(*db);
        // foto and username change in one statement, yet only foto is recorded. Its value is never
        // copied: the history shows "(diubah)" when the photo is set and "(dihapus)" when it is
        // set to NULL.
        db->exec("UPDATE header_kk SET foto=?, username='budi' WHERE nik='NK-10000'", {jpeg(Qt::red)});
        db->exec("UPDATE header_kk SET foto=NULL WHERE nik='NK-10000'");
        QCOMPARE(historyOf(*db, "header_kk", start),
                 (QStringList{"UPDATE NK-10000 foto:  -> (diubah) [sekretariat]",
                              "UPDATE NK-10000 foto:  -> (dihapus) [sekretariat]"}));
        db->exec("UPDATE `user` SET active='Y' WHERE username='sekretariat'");
        db->exec("UPDATE `user` SET pswd='$argon2id$geheim' WHERE username='sekretariat'");
        QCOMPARE(historyOf(*db, "user", start),
                 QStringList{"UPDATE sekretariat pswd:  -> (diubah) [sekretariat]"});
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM riwayat_perubahan WHERE baru LIKE '%geheim%'").toInt(), 0);
    }

    // The user is the session's: a lost connection is reopened with it; a session without a
    // program user (a SQL client, a maintenance tool) is named by its database account.
    void userSurvivesAReconnect() {
        logInAs(*db, "budi", true);
        // A second connection kills the test connection by its id. checkConnection must then
        // reopen it, raising the connection generation.
        auto other = db->connectAnother();
        other->execDirect(QStringLiteral("KILL %1").arg(db->scalar("SELECT CONNECTION_ID()").toLongLong()));
        const quint64 generation = DM->connectionGeneration();
        QVERIFY(DM->checkConnection());
        QVERIFY(DM->connectionGeneration() > generation);
        const qint64 start = lastHistoryId(*db);
        // The update runs on the reopened connection, yet it is still credited to budi, and the
        // workstation column holds the program's workstation name.
        db->exec("UPDATE header_kk SET alamat='JL. BARU' WHERE nik='NK-10000'");
        QCOMPARE(historyOf(*db, "header_kk", start).value(0),
                 QString("UPDATE NK-10000 alamat: JL. ANTON WATTIMENA "
                         "-> JL. BARU [budi]"));
        QCOMPARE(db->scalar("SELECT workstation FROM riwayat_perubahan ORDER BY id DESC LIMIT 1").toString(),
                 TDM::workstationName());

        QSqlQuery raw(other->database());
        // With @talwen_user cleared on the other connection, its update is credited to a non-empty
        // name in square brackets instead of a program user.
        QVERIFY(raw.exec("SET @talwen_user = NULL"));
        QVERIFY(raw.exec("UPDATE header_kk SET alamat='JL. LAIN' WHERE nik='NK-10000'"));
        const QString account =
            db->scalar("SELECT username FROM riwayat_perubahan ORDER BY id DESC LIMIT 1").toString();
        QVERIFY2(account.startsWith('[') && account.endsWith(']') && account.size() > 2, qPrintable(account));
    }

    // The daily assignment writes only the members whose category changes, so a second run
    // leaves no history.
    void categoryAssignmentRecordsOnlyRealChanges() {
        // Both members start as PA. ADI is 8 and BETA is 15, so only BETA moves, to PT, and the
        // assignment returns 1. A second run finds nothing to change and returns 0.
        registerdata::member(*db, {"NK-10000", "NJ-10000.10000", "ADI", 1, "Anak", "SUDAH", "SUDAH", "Hidup",
                                   QDate::currentDate().addYears(-8)});
        registerdata::member(*db, {"NK-10000", "NJ-10000.10001", "BETA", 1, "Anak", "SUDAH", "SUDAH", "Hidup",
                                   QDate::currentDate().addYears(-15)});
        db->exec("UPDATE detail_kk SET pelkat='PA'");
        const qint64 start = lastHistoryId(*db);
        QCOMPARE(runPelkatAssignment(), 1);
        QCOMPARE(historyOf(*db, "detail_kk", start),
                 QStringList{"UPDATE NJ-10000.10001 pelkat: PA -> PT [sekretariat]"});
        const qint64 afterFirst = lastHistoryId(*db);
        QCOMPARE(runPelkatAssignment(), 0);
        QCOMPARE(lastHistoryId(*db), afterFirst);

        // The assignment records its changes itself while the row triggers stand aside; afterwards
        // they record every change of this connection again.
        db->exec("UPDATE detail_kk SET alamat='JL. BARU' WHERE nij='NJ-10000.10000'");
        QCOMPARE(historyOf(*db, "detail_kk", afterFirst),
                 QStringList{"UPDATE NJ-10000.10000 alamat: JL. MAWAR -> JL. BARU [sekretariat]"});
    }

    // An assignment whose update the server refuses leaves neither its own history nor the
    // triggers standing aside.
    void failedCategoryAssignmentLeavesNoHistory() {
        registerdata::member(*db, {"NK-10000", "NJ-10000.10000", "ADI", 1, "Anak", "SUDAH", "SUDAH", "Hidup",
                                   QDate::currentDate().addYears(-8)});
        db->exec("UPDATE detail_kk SET pelkat='PT'");
        // This trigger makes every update of detail_kk fail. ADI is 8 and set to PT, so the
        // assignment has a real change to attempt and throws DbError. The trigger is dropped
        // before the checks so the closing update can go through.
        db->exec("CREATE TRIGGER tolak_pelkat BEFORE UPDATE ON detail_kk FOR EACH ROW "
                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ditolak'");
        const qint64 start = lastHistoryId(*db);
        QVERIFY_THROWS_EXCEPTION(DbError, runPelkatAssignment());
        db->exec("DROP TRIGGER tolak_pelkat");
        QCOMPARE(lastHistoryId(*db), start);
        QCOMPARE(db->scalar("SELECT pelkat FROM detail_kk").toString(), QStringLiteral("PT"));
        // This address update being recorded proves the failed assignment left the row triggers in
        // force.
        db->exec("UPDATE detail_kk SET alamat='JL. BARU'");
        QCOMPARE(historyOf(*db, "detail_kk", start),
                 QStringList{"UPDATE NJ-10000.10000 alamat: JL. MAWAR -> JL. BARU [sekretariat]"});
    }

    // A database whose triggers went (loaded from a backup without them) gets them back when the
    // program connects.
    void missingTriggersAreRestoredOnConnect() {
        // Triggers belong to the database, so a fresh TDM connecting with the same settings
        // restores them, and the check can run on the test connection.
        db->exec("DROP TRIGGER riwayat_detail_kk_upd");
        QVERIFY(!History::triggersComplete(db->dm()->database()));
        TDM other;
        QString error;
        QVERIFY2(other.connectTo(db->settings(), &error), qPrintable(error));
        QVERIFY(History::triggersComplete(db->dm()->database()));
    }

    void windowFilters_data() {
        QTest::addColumn<int>("fromDaysAgo");
        QTest::addColumn<int>("toDaysAgo");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("shown"); // the rows' lama, newest first

        // Five rows stand at 10:00 on the days 20, 10, 5, 2 and 0 before today, holding "a" to
        // "e". The range 12 to 5 days ago catches b and c, listed newest first as "c", "b"; "one
        // day" shows that the end day counts in full.
        QTest::newRow("everything") << 30 << 0 << ""
                                    << ""
                                    << "" << QStringList{"e", "d", "c", "b", "a"};
        QTest::newRow("date range") << 12 << 5 << ""
                                    << ""
                                    << "" << QStringList{"c", "b"};
        QTest::newRow("one day") << 5 << 5 << ""
                                 << ""
                                 << "" << QStringList{"c"};
        QTest::newRow("user") << 30 << 0 << "budi"
                              << ""
                              << "" << QStringList{"d", "b"};
        QTest::newRow("table") << 30 << 0 << ""
                               << "header_kk"
                               << "" << QStringList{"e", "c"};
        QTest::newRow("key") << 30 << 0 << ""
                             << ""
                             << "NJ-1" << QStringList{"d", "b", "a"};
        QTest::newRow("key ignores case") << 30 << 0 << ""
                                          << ""
                                          << "nj-1" << QStringList{"d", "b", "a"};
        QTest::newRow("user, table and key") << 30 << 0 << "budi"
                                             << "detail_kk"
                                             << "NJ-1" << QStringList{"d", "b"};
        QTest::newRow("nothing") << 30 << 0 << "budi"
                                 << "header_kk"
                                 << "" << QStringList{};
    }
    void windowFilters() {
        QFETCH(int, fromDaysAgo);
        QFETCH(int, toDaysAgo);
        QFETCH(QString, user);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QStringList, shown);
        // The table is emptied so that the five rows below are the only history the window can
        // show.
        db->exec("DELETE FROM riwayat_perubahan");
        const QList<std::tuple<int, QString, QString, QString, QString>> rows{
            {20, "siti", "detail_kk", "NJ-1", "a"},
            {10, "budi", "detail_kk", "NJ-1", "b"},
            {5, "siti", "header_kk", "NK-1", "c"},
            {2, "budi", "detail_kk", "NJ-1", "d"},
            {0, "sekretariat", "header_kk", "NK-1", "e"}};
        for (const auto& [daysAgo, who, tbl, k, old] : rows)
            db->exec("INSERT INTO riwayat_perubahan(waktu,username,tabel,kunci,aksi,kolom,lama,baru) "
                     "VALUES (?,?,?,?,'UPDATE','alamat',?,'x')",
                     {QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(10, 0)), who, tbl, k, old});

        TFRiwayat w;
        w.FormActivate();
        w.DatePicker1->setDate(QDate::currentDate().addDays(-fromDaysAgo));
        w.DatePicker2->setDate(QDate::currentDate().addDays(-toDaysAgo));
        if (!user.isEmpty()) {
            if (w.ComboBox1->findText(user) < 0)
                w.ComboBox1->addItem(user); // a user without history in the window's list
            w.ComboBox1->setCurrentText(user);
        }
        if (!table.isEmpty())
            w.ComboBox2->setCurrentIndex(w.ComboBox2->findData(table));
        w.Edit1->setText(key);
        w.Button1->click();
        QStringList actual;
        // The shown list is read from the window's query in its own order. Label1 must count the
        // same rows, e.g. "2 perubahan".
        for (int row = 0; row < w.query()->recordCount(); ++row)
            actual << w.query()->value(row, "lama").toString();
        QCOMPARE(actual, shown);
        QCOMPARE(w.Label1->text(), QString("%1 perubahan").arg(shown.size()));
    }

    void windowRefusesAReversedDateRange() {
        MsgRecorder messages;
        TFRiwayat w;
        w.FormActivate();
        w.DatePicker1->setDate(QDate::currentDate());
        w.DatePicker2->setDate(QDate::currentDate().addDays(-1));
        // The query is closed before the click, so finding it still inactive afterwards proves the
        // refused range ran no query.
        w.query()->close();
        w.Button1->click();
        QCOMPARE(messages.texts(), QStringList{"Tanggal awal tidak boleh sesudah tanggal akhir."});
        QVERIFY(!w.query()->isActive());
    }

    // "Riwayat" on the member entry's number opens the history of that member only, from its
    // first change on; without the "Tools" right, or before the first save, it says why.
    void memberEntryOpensItsHistory() {
        registerdata::member(*db, {"NK-10000", "NJ-10000.10000", "ADI"});
        registerdata::member(*db, {"NK-10000", "NJ-10000.10001", "BETA"});
        // ADI's history is moved 40 days back. Opened from the entry, the window starts at the
        // member's first change, so DatePicker1 must show 40 days ago.
        db->exec("UPDATE riwayat_perubahan SET waktu = waktu - INTERVAL 40 DAY WHERE kunci='NJ-10000.10000'");
        auto* e = single<TFPenambahanJemaat>();
        auto* action = e->Edit7->findChild<QAction*>("Riwayat");
        QVERIFY(action);

        QStringList keys;
        QDate from;
        // look clears keys, triggers the action, and captures the listed keys and start date from
        // the history window that opens. If no window opens, keys stay empty.
        auto look = [&] {
            keys.clear();
            driveModal<TFRiwayat>(
                [&] {
                    action->trigger();
                    return true;
                },
                [&](TFRiwayat* w) {
                    keys = listedValues(w->query(), "kunci");
                    from = w->DatePicker1->date();
                });
        };
        e->Edit7->setText("NJ-10000.10000");
        look();
        QCOMPARE(keys, QStringList{"NJ-10000.10000"});
        QCOMPARE(from, QDate::currentDate().addDays(-40));

        MsgRecorder messages;
        // "[Auto]" stands in the number field before the first save, and the action then only
        // explains why there is no history.
        e->Edit7->setText("[Auto]");
        look();
        QVERIFY(keys.isEmpty());
        QCOMPARE(messages.texts(), QStringList{"Data ini belum disimpan, jadi belum ada riwayatnya."});

        // kasir's category has no "Tools" row, so the action shows NoRightText instead of the
        // window.
        logInAs(*db, "kasir", false);
        messages.clear();
        e->Edit7->setText("NJ-10000.10000");
        look();
        QVERIFY(keys.isEmpty());
        QCOMPARE(messages.texts(), QStringList{NoRightText});
    }
};

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
