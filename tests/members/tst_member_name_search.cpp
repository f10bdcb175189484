/*
 * Checks that the member name search, which looks names up through the pieces kept in cari_nama,
 * lists exactly the rows a plain "like" on nama_gabung gives, and in the same order. The register
 * is filled once from kNames plus one member whose name is NULL. Each check runs the same
 * MemberPick two ways: byLike opens the caller's statement on DM->Q1 in one go, and byPieces lets
 * MemberNameSearch prepare DM->Q2 and reads it three rows a page. The slots share one database and
 * run in order, so each one sees the rows and renames the earlier ones left.
 */
#include "data/schema.h"
#include "members/carinij.h"
#include "members/memberpicker.h"
#include "members/namesearch.h"
#include "registerdata.h"
#include "support/fixtures.h"
#include "support/testdb.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"

#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

// Names that test the pieces: case, accents, spaces, the characters "like" treats specially,
// names shorter than a piece, and a member without a name.
const QStringList kNames{"ANNA MARIA SANTOSO",
                         "anna maria lekatompessy",
                         "BUDI  SANTOSO",
                         "\u00c9LISE PATTY",
                         "O'NEIL PATTY",
                         "100% JAYA",
                         "A_B SIWABESSY",
                         "AXB NANLOHY",
                         "C\\D MATULESSY",
                         "CD MATULESSY",
                         "X%Y",
                         "Q",
                         "QZ",
                         "ANTON  ",
                         "",
                         "SANTOSO ANNA",
                         "ANNA ANNA ANNA"};

// nij is the only column the checks compare; the other two are there so the statement looks like a
// caller's select.
const QString kSelect = "select nij,nama_gabung,sekpel from detail_kk";

// Gives each name in kNames its own member, numbered from NJ-10000.10000. For example i=4 gives
// NJ-10000.10004 in sector 2 with "BELUM", and i=7 gives sector 2 with "SUDAH". The sectors cycle
// 1, 2, 3 and the baptis value alternates, so the filtered requests keep some rows and drop
// others.
void fillRegister(const TestDatabase& db) {
    registerdata::empty(db);
    for (int i = 0; i < kNames.size(); ++i)
        registerdata::member(db, {"NK-10000", QString("NJ-10000.%1").arg(10000 + i), kNames[i], 1 + i % 3,
                                  "Anak", i % 2 ? "SUDAH" : "BELUM"});
    // This row is inserted with raw SQL and has a NULL name. "like" never matches NULL, so
    // NJ-10000.19999 must never appear in either list, whatever is typed.
    db.exec("INSERT INTO detail_kk(nik,nij,nama_gabung,sekpel) VALUES ('NK-10000','NJ-10000.19999',NULL,1)");
}

// The name condition must bind :ng, because byLike always sets that parameter. Filter lines come
// after the condition, so each one starts with "and".
MemberPick request(const QString& nameCondition = "where nama_gabung like :ng",
                   const QStringList& filter = {}, const QList<QPair<QString, QString>>& params = {}) {
    MemberPick pick;
    pick.select = kSelect;
    pick.nameCondition = nameCondition;
    pick.filter = filter;
    pick.params = params;
    return pick;
}

// The list as the caller's own statement gives it, every row at once.
QStringList byLike(const MemberPick& pick, const QString& pattern) {
    TQuery* q = DM->Q1;
    // The statement is the select, the name condition and the filter lines in that order, the same
    // order the picker joins them.
    q->setSql(QStringList{pick.select, pick.nameCondition} + pick.filter);
    // The pattern is bound as it is. So "%" and "_" typed by the user act as wildcards here too,
    // and that is the behaviour the pieces must reproduce.
    q->setText("ng", pattern);
    for (const auto& [name, value] : pick.params)
        q->setText(name, value);
    q->open();
    return listedValues(q, "nij");
}

// The list as the member picker reads it, page after page.
QStringList byPieces(const MemberPick& pick, const QString& pattern) {
    MemberNameSearch search;
    TQuery* q = DM->Q2;
    // Q2 is used again on every call, so it is cleared before MemberNameSearch prepares it.
    q->clear();
    search.prepare(q, pick, pattern);
    // A page of three rows means even short lists cross page boundaries. A row dropped or repeated
    // at a boundary then shows up as a difference from byLike.
    q->openPaged(3);
    // Reads the remaining pages, so the comparison sees the whole list and not only the first
    // page.
    q->fetchAll();
    return listedValues(q, "nij");
}

} // namespace

// One TestDatabase, built and filled in initTestCase, serves every slot.
class TestMemberNameSearch : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        fillRegister(*db);
    }
    void cleanupTestCase() { db.reset(); }

    // The pieces only narrow the search: the list is exactly what the caller's "like" gives, in
    // the same order, for every kind of text a user may type.
    void findsWhatLikeFinds_data() {
        QTest::addColumn<QString>("typed");
        // Each typed text is also its row name. The texts cover empty input, spaces, wildcard and
        // quote characters, backslashes, an accented letter, mixed case and text longer than any
        // name.
        for (const char* text : {"",
                                 "A",
                                 "Q",
                                 "QZ",
                                 "SO",
                                 " ",
                                 "  ",
                                 "A ",
                                 "ANN",
                                 "anN",
                                 "NNA",
                                 "ANNA MARIA",
                                 "ANNA ANNA ANNA",
                                 "MARIA SANTOSO",
                                 "BUDI  SAN",
                                 "ELI",
                                 "\u00e9lise",
                                 "'",
                                 "O'N",
                                 "%",
                                 "100%",
                                 "_",
                                 "A_B",
                                 "X%Y",
                                 "\\",
                                 "C\\D",
                                 "\\\\",
                                 "Y\\",
                                 "TIDAK ADA",
                                 "ANTON  ",
                                 "SSY",
                                 "_ANN_",
                                 "%SAN%SO"})
            QTest::newRow(text) << QString::fromUtf8(text);
    }
    void findsWhatLikeFinds() {
        QFETCH(QString, typed);
        // Wraps the text the way a contains search does. For example "A_B" becomes "%A_B%", and
        // because "_" matches any one character this matches both "A_B SIWABESSY" and "AXB
        // NANLOHY".
        const QString pattern = "%" + typed + "%";
        const MemberPick everyone = request();
        QCOMPARE(byPieces(everyone, pattern), byLike(everyone, pattern));
        // The filter arrives as an extra line with its own parameter, after the name condition.
        const MemberPick notBaptised =
            request("where nama_gabung like :ng", {"and baptis=:ba"}, {{"ba", "BELUM"}});
        QCOMPARE(byPieces(notBaptised, pattern), byLike(notBaptised, pattern));
        // Here the extra test sits inside the name condition itself. Sector 2 keeps only the names
        // at i = 1, 4, 7, 10, 13 and 16.
        const MemberPick sector = request("where nama_gabung like :ng and sekpel=:se", {}, {{"se", "2"}});
        QCOMPARE(byPieces(sector, pattern), byLike(sector, pattern));
    }

    // The pieces follow every insert, change of name and delete, whichever way it is written.
    void followsTheRegister() {
        const MemberPick everyone = request();
        auto found = [&](const QString& typed) {
            return byPieces(everyone, "%" + typed + "%");
        };
        // Counts the cari_nama rows for a member's id; the nij is pasted into the SQL as it is.
        auto pieces = [&](const QString& nij) {
            return db
                ->scalar("SELECT COUNT(*) FROM cari_nama WHERE id=(SELECT id FROM detail_kk WHERE nij='" +
                         nij + "')")
                .toInt();
        };
        // Inserted with raw SQL and not through registerdata, so only the database itself can give
        // this row its pieces.
        db->exec("INSERT INTO detail_kk(nik,nij,nama_gabung,sekpel) VALUES ('NK-10001','NJ-10001.10000',"
                 "'KORNELIS TAHYA',1)");
        QCOMPARE(found("TAHYA"), QStringList{"NJ-10001.10000"});

        db->exec("UPDATE detail_kk SET nama_gabung='KORNELIS SIAHAYA' WHERE nij='NJ-10001.10000'");
        // After a rename the old name's pieces must be gone, not just the new ones added.
        QCOMPARE(found("TAHYA"), QStringList{});
        QCOMPARE(found("SIAHAYA"), QStringList{"NJ-10001.10000"});
        // "IS SI" crosses the space between two words, so the search is not confined to single
        // words.
        QCOMPARE(found("IS SI"), QStringList{"NJ-10001.10000"});

        // Other columns leave the pieces as they are.
        const int before = pieces("NJ-10001.10000");
        db->exec("UPDATE detail_kk SET sekpel=4, pelkat='PKB' WHERE nij='NJ-10001.10000'");
        QCOMPARE(pieces("NJ-10001.10000"), before);
        QCOMPARE(found("SIAHAYA"), QStringList{"NJ-10001.10000"});

        // A change of trailing spaces only is a change of name too.
        db->exec("UPDATE detail_kk SET nama_gabung='KORNELIS SIAHAYA  ' WHERE nij='NJ-10001.10000'");
        // "YA  " with two trailing spaces matches only if the stored pieces kept those spaces.
        QCOMPARE(found("YA  "), QStringList{"NJ-10001.10000"});
        db->exec("UPDATE detail_kk SET nama_gabung=NULL WHERE nij='NJ-10001.10000'");
        // A NULL name leaves no pieces at all.
        QCOMPARE(pieces("NJ-10001.10000"), 0);
        db->exec("UPDATE detail_kk SET nama_gabung='KORNELIS' WHERE nij='NJ-10001.10000'");
        // A name set after NULL must get its pieces again.
        QCOMPARE(found("KORNELIS"), QStringList{"NJ-10001.10000"});

        db->exec("DELETE FROM detail_kk WHERE nij='NJ-10001.10000'");
        QCOMPARE(found("KORNELIS"), QStringList{});
        // No pieces may be left behind for an id that no longer exists in detail_kk.
        QCOMPARE(
            db->scalar("SELECT COUNT(*) FROM cari_nama WHERE id NOT IN (SELECT id FROM detail_kk)").toInt(),
            0);
    }

    // A database that had members before the pieces existed gets them for every member.
    void upgradeFillsThePiecesOfExistingMembers() {
        // Dropping the four triggers, cari_nama and the version 5 row makes the database look as
        // it did before the pieces existed, so Schema::ensure runs that step again.
        for (const char* trigger :
             {"cari_detail_kk_ai", "cari_detail_kk_bu", "cari_detail_kk_au", "cari_detail_kk_ad"})
            db->exec(QString("DROP TRIGGER %1").arg(trigger));
        db->exec("DROP TABLE cari_nama");
        db->exec("DELETE FROM schema_version WHERE version=5");
        QString error;
        QVERIFY2(Schema::ensure(db->dm()->database(), &error), qPrintable(error));
        const MemberPick everyone = request();
        for (const QString& typed : QStringList{"ANNA", "SANTOSO", "\u00c9LI", "Q"})
            QCOMPARE(byPieces(everyone, "%" + typed + "%"), byLike(everyone, "%" + typed + "%"));
        // The triggers are back as well.
        db->exec("UPDATE detail_kk SET nama_gabung='QUIRINUS' WHERE nama_gabung='Q'");
        QCOMPARE(byPieces(everyone, "%QUIRI%"), byLike(everyone, "%QUIRI%"));
        // Only the member renamed from "Q" contains QUIRI. A size of 1 shows the rebuilt triggers
        // did not add duplicate pieces.
        QCOMPARE(byPieces(everyone, "%QUIRI%").size(), 1);
    }

    // The picker reads the first page of a long list at once and the rest as the user scrolls;
    // "Pilih" takes a row of a later page, and saving the grid holds every row.
    void longListArrivesAsTheGridScrolls() {
        // Two full pages plus 7 rows, so the list ends on a partly filled page.
        const int members = MemberNameSearch::kPageRows * 2 + 7;
        for (int i = 0; i < members; ++i)
            db->exec(
                QString("INSERT INTO detail_kk(nik,nij,nama_gabung,sekpel) VALUES ('NK-10002','NJ-10002.%1',"
                        "'JEMAAT KE %1',1)")
                    .arg(10000 + i));
        MemberPick pick = request();
        QLineEdit chosen;
        pick.onChoice = {Pick::column("nij", &chosen)};
        int firstPage = -1;
        QStringList scrolled;
        int sheetRows = -1;
        driveModal<TFCariNIJ>([&] { return pickMember(pick); },
                              [&](TFCariNIJ* picker) {
                                  picker->show();
                                  QVERIFY(QTest::qWaitForWindowExposed(picker));
                                  typeAndSearch(picker, "JEMAAT KE");
                                  // Q4 is the query behind the picker's grid. Right after the
                                  // search it must hold just one page.
                                  firstPage = DM->Q4->recordCount();
                                  // Each round scrolls to the bottom and lets events run so the
                                  // grid asks for the next page. The loop stops when nothing is
                                  // left to fetch, and 20 rounds bound it if fetching stalls.
                                  for (int i = 0; i < 20 && DM->Q4->canFetchMore(); ++i) {
                                      picker->DBGrid1->scrollToBottom();
                                      QCoreApplication::processEvents();
                                      picker->DBGrid1->verticalScrollBar()->setValue(
                                          picker->DBGrid1->verticalScrollBar()->maximum());
                                      QCoreApplication::processEvents();
                                  }
                                  scrolled = listedValues(DM->Q4, "nij");
                                  // Counts the rows the grid's sheet holds for saving. This must
                                  // be every member, not just the rows fetched at first.
                                  sheetRows = int(picker->DBGrid1->gridModel()->sheet("x").rows.size());
                                  // members - 2 falls on the last page, which is only there after
                                  // scrolling.
                                  picker->DBGrid1->selectRecord(members - 2);
                                  picker->Button1->click();
                              });
        QCOMPARE(firstPage, MemberNameSearch::kPageRows);
        QCOMPARE(scrolled, byLike(pick, "%JEMAAT KE%"));
        QCOMPARE(scrolled.size(), members);
        QCOMPARE(sheetRows, members);
        QCOMPARE(chosen.text(), QString("NJ-10002.%1").arg(10000 + members - 2));
    }
};

QTEST_MAIN(TestMemberNameSearch)
#include "tst_member_name_search.moc"
