#include "data/dm.h"
#include "data/values.h"
#include "officerdata.h"
#include "officers/groupdivision.h"
#include "officers/groupmajelis.h"
#include "officers/officerpicker.h"
#include "officers/printgroupmajelis.h"
#include "officers/qrgroupmajelis.h"
#include "print/preview.h"
#include "support/fixtures.h"
#include "support/recorders.h"
#include "support/testdb.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/photobox.h"
#include "ui/registry.h"
#include "ui/session.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace talwen;
using namespace talwen::test;
using officerdata::Term;

namespace {

// The stored division: group number by term.
QMap<QString, int> division(const TestDatabase& db) {
    QMap<QString, int> groups;
    const int rows = db.count("majelis_group");
    for (int i = 0; i < rows; ++i) {
        const QSqlRecord r =
            db.row("SELECT nimp,grup FROM majelis_group ORDER BY nimp LIMIT 1 OFFSET ?", {i});
        groups.insert(r.value("nimp").toString(), r.value("grup").toInt());
    }
    return groups;
}

// How many terms of an office each group holds, groups 1, 2, ...
QList<int> groupSizes(const TestDatabase& db, const QString& office) {
    QList<int> sizes;
    for (int g = 1;; ++g) {
        const QSqlRecord r =
            db.row("SELECT COUNT(*) AS n FROM majelis_group m JOIN majelis j ON j.nimp=m.nimp "
                   "WHERE m.grup=? AND j.pnt_dkn=?",
                   {g, office});
        const int n = r.value("n").toInt();
        if (n == 0)
            return sizes;
        sizes << n;
    }
}

// The terms in reverse order of their numbers: a known shuffle, so the dealing can be checked.
void reverseOrder(QList<DealtTerm>& terms) {
    std::reverse(terms.begin(), terms.end());
}

print::Document printWith(const std::function<void(TFPrintGroupMajelis*)>& choose) {
    print::Document shown;
    print::Preview::setHook([&](const print::Document& d) { shown = d; });
    auto* p = single<TFPrintGroupMajelis>();
    p->showModal();
    choose(p);
    p->Button1->click();
    print::Preview::setHook({});
    return shown;
}

} // namespace

class TestGroupMajelis : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    QByteArray termPhoto = jpeg(Qt::darkRed, 30, 36);
    QByteArray memberPhoto = jpeg(Qt::darkGreen, 30, 36);
    TFGroupMajelis* w = nullptr;

    // Sets the number of groups through the setup panel, as the user does: the generate button
    // opens it at once while there is no count, and on "No" to its question otherwise.
    void setGroupCount(const QString& typed) {
        MsgRecorder msgs;
        msgs.answers = {false};
        w->Button8->click();
        QVERIFY(!w->Panel1->isHidden());
        w->Edit9->setText(typed);
        w->Button9->click();
    }
    // "Generate Random Group Majelis", answering the question with Yes.
    void generate(MsgRecorder& msgs) {
        msgs.answers = {true};
        w->Button8->click();
    }

private slots:
    void initTestCase() {
        db = std::make_unique<TestDatabase>();
        Session::instance()->setUserName("tester");
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        w = single<TFGroupMajelis>();
    }
    void cleanupTestCase() {
        TalwenWindow::setModalHook({});
        db.reset();
    }
    void init() {
        db->exec("DROP TRIGGER IF EXISTS refuse_one");
        for (const char* table : {"majelis_group", "majelis", "detail_kk"})
            db->exec(QStringLiteral("DELETE FROM ") + table);
        setDefaultPhoto(*db, jpeg(Qt::gray));
        // Seven active elders and four active deacons, and one ended term of each office.
        for (int i = 0; i < 13; ++i) {
            const QString nij = QStringLiteral("NJ-1%1.10000").arg(i, 4, 10, QLatin1Char('0'));
            officerdata::member(*db, {nij, QStringLiteral("ANGGOTA %1").arg(QChar('A' + i)),
                                      i % 2 ? "Wanita" : "Pria", 1 + i % 10, "PKB", "Hidup",
                                      QDate(1970, 1, 1), memberPhoto});
            const bool elder = i < 8;
            const bool ended = i == 7 || i == 12;
            officerdata::term(*db,
                              {QStringLiteral("MJ-1%1-%2").arg(i, 4, 10, QLatin1Char('0')).arg(i % 2 + 1),
                               nij, elder ? "Pnt" : "Dkn", ended ? "Selesai" : "Aktif"});
        }
        w->setShuffle(reverseOrder);
        w->showModal();
    }

    // Elders then deacons, each in shuffled order round groups 1 to N from group 1.
    void divisionDealsRoundTheGroups() {
        // A manual placement that the division replaces.
        db->exec("INSERT INTO majelis_group(nimp,grup,foto,username) VALUES ('MJ-10000-1',9,?,'admin')",
                 {memberPhoto});
        setGroupCount("3");
        QCOMPARE(w->groupCount(), 3);
        MsgRecorder msgs;
        generate(msgs);
        QCOMPARE(
            msgs.texts(),
            (QStringList{"Jumlah Group Majelis sudah disetting sebanyak : 3",
                         "Pilih \"YES\" untuk Random Group Majelis dan Pilih \"NO\" untuk ubah jumlah group "
                         "majelis",
                         "Random Group Majelis Selesai"}));
        QCOMPARE(msgs.messages.first().first, Msg::Kind::Plain);

        // Elders MJ-10000-1 … MJ-10006-1 dealt from the last, then deacons MJ-10008-1 …
        // MJ-10011-2 likewise from group 1 again; the ended MJ-10007-2 and MJ-10012-1 are not dealt.
        const QMap<QString, int> expected{{"MJ-10006-1", 1}, {"MJ-10005-2", 2}, {"MJ-10004-1", 3},
                                          {"MJ-10003-2", 1}, {"MJ-10002-1", 2}, {"MJ-10001-2", 3},
                                          {"MJ-10000-1", 1}, {"MJ-10011-2", 1}, {"MJ-10010-1", 2},
                                          {"MJ-10009-2", 3}, {"MJ-10008-1", 1}};
        QCOMPARE(division(*db), expected);
        QCOMPARE(groupSizes(*db, "Pnt"), (QList<int>{3, 2, 2}));
        QCOMPARE(groupSizes(*db, "Dkn"), (QList<int>{2, 1, 1}));

        const QSqlRecord row = db->row("SELECT g.*, j.id AS term_id FROM majelis_group g JOIN majelis j "
                                       "ON j.nimp=g.nimp WHERE g.nimp=?",
                                       {"MJ-10000-1"});
        QCOMPARE(row.value("id"), row.value("term_id"));
        QVERIFY(row.value("foto").isNull());
        QCOMPARE(row.value("lastupdate").toDate(), QDate::currentDate());
        QCOMPARE(row.value("username").toString(), QString("tester"));
        // The working tables are empty again.
        QCOMPARE(DM->scalar("select count(*) from majelis_group_temp").toInt(), 0);
        QCOMPARE(DM->scalar("select count(*) from majelis_group_temp2").toInt(), 0);
        // The window shows the new division.
        QCOMPARE(DM->Q5->recordCount(), 11);
        QCOMPARE(w->ComboBox1->count(), 3);
        QVERIFY(w->ProgressBar1->isHidden());
    }

    // Each run deals afresh and replaces the previous division whole; a seed gives its order again.
    void eachRunReplacesThePrevious() {
        setGroupCount("4");
        MsgRecorder msgs;
        w->setShuffle(seededShuffle(1));
        generate(msgs);
        const QMap<QString, int> first = division(*db);
        w->setShuffle(seededShuffle(2));
        generate(msgs);
        const QMap<QString, int> second = division(*db);
        w->setShuffle(seededShuffle(1));
        generate(msgs);
        QCOMPARE(division(*db), first);
        QVERIFY(second != first);
        QCOMPARE(second.keys(), first.keys());
        QCOMPARE(groupSizes(*db, "Pnt"), (QList<int>{2, 2, 2, 1}));
        QCOMPARE(groupSizes(*db, "Dkn"), (QList<int>{1, 1, 1, 1}));
    }

    // The window keeps one shuffle for the whole run: two generations in a row, through the
    // window's own path, deal two different orders, with a seeded shuffle and with the window's
    // own random one alike.
    void generationsInARowDifferAfresh_data() {
        QTest::addColumn<bool>("seeded");
        QTest::newRow("seeded shuffle") << true;
        QTest::newRow("the window's random shuffle") << false;
    }
    void generationsInARowDifferAfresh() {
        QFETCH(bool, seeded);
        w->setShuffle(seeded ? seededShuffle(5) : randomShuffle());
        setGroupCount("4");
        MsgRecorder msgs;
        QList<QMap<QString, int>> runs;
        for (int run = 0; run < 3; ++run) {
            generate(msgs);
            QCOMPARE(msgs.last(), QString("Random Group Majelis Selesai"));
            runs << division(*db);
            QCOMPARE(runs.last().size(), 11);
        }
        // Three equal random divisions in a row of these eleven terms have a chance far below
        // one in a million.
        QVERIFY2(runs[0] != runs[1] || runs[1] != runs[2], "each generation repeats the previous division");
        if (seeded)
            QVERIFY(runs[0] != runs[1] && runs[1] != runs[2]);
    }

    // A term of an elder who moved out by attestation, or who died, is not dealt although the term
    // is still marked active.
    void membersWhoLeftAreNotDealt() {
        db->exec("UPDATE detail_kk SET sts_hidup='Attestasi' WHERE nij='NJ-10002.10000'");
        db->exec("UPDATE detail_kk SET sts_hidup='Meninggal' WHERE nij='NJ-10009.10000'");
        setGroupCount("2");
        MsgRecorder msgs;
        generate(msgs);
        const QMap<QString, int> dealt = division(*db);
        QCOMPARE(dealt.size(), 9);
        QVERIFY(!dealt.contains("MJ-10002-1"));
        QVERIFY(!dealt.contains("MJ-10009-2"));
    }

    // A division that fails half-way leaves the previous one as it was, and the next run after the
    // cause is gone deals every term once.
    void failedDivisionKeepsThePrevious() {
        setGroupCount("2");
        MsgRecorder msgs;
        generate(msgs);
        const QMap<QString, int> before = division(*db);
        QCOMPARE(before.size(), 11);

        db->exec("CREATE TRIGGER refuse_one BEFORE INSERT ON majelis_group FOR EACH ROW "
                 "BEGIN IF NEW.nimp='MJ-10009-2' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='ditolak'; "
                 "END IF; END");
        w->setShuffle(reverseOrder);
        msgs.clear();
        generate(msgs);
        QCOMPARE(msgs.last(), QString("Proses Random Group Majelis gagal!"));
        QCOMPARE(msgs.messages.last().first, Msg::Kind::Error);
        QCOMPARE(division(*db), before);
        QCOMPARE(DM->scalar("select count(*) from majelis_group_temp").toInt(), 0);
        QCOMPARE(DM->scalar("select count(*) from majelis_group_temp2").toInt(), 0);
        QVERIFY(w->ProgressBar1->isHidden());

        db->exec("DROP TRIGGER refuse_one");
        msgs.clear();
        generate(msgs);
        QCOMPARE(msgs.last(), QString("Random Group Majelis Selesai"));
        QCOMPARE(groupSizes(*db, "Pnt"), (QList<int>{4, 3}));
        QCOMPARE(groupSizes(*db, "Dkn"), (QList<int>{2, 2}));
    }

    // The number of groups is asked for before the first division, and again on "No".
    void setupPanel() {
        // A new count is asked for whenever the count is 0.
        setGroupCount("0");
        MsgRecorder msgs;
        QCOMPARE(w->groupCount(), 0);
        QVERIFY(w->Panel1->isHidden());
        w->Button8->click();
        QVERIFY(!w->Panel1->isHidden());
        QVERIFY(msgs.texts().isEmpty());

        w->Edit9->clear();
        w->Button9->click();
        QCOMPARE(msgs.texts(), QStringList{"Maaf...Jumlah Group tidak boleh kosong"});
        w->Edit9->setText("1 2");
        w->Button9->click();
        QCOMPARE(msgs.last(), QString("Maaf...Jumlah Group harus berupa angka!"));
        QVERIFY(!w->Panel1->isHidden());
        w->Edit9->setText("5");
        w->Button10->click(); // "Cancel" changes nothing
        QCOMPARE(w->groupCount(), 0);
        w->Button8->click();
        w->Edit9->setText("5");
        w->Button9->click();
        QCOMPARE(w->groupCount(), 5);
        QVERIFY(w->Panel1->isHidden());
        QCOMPARE(db->count("majelis_group"), 0); // setting the count does not divide

        // "No" opens the panel for another count and divides nothing.
        msgs.answers = {false};
        w->Button8->click();
        QVERIFY(!w->Panel1->isHidden());
        QVERIFY(w->Edit9->text().isEmpty());
        QCOMPARE(db->count("majelis_group"), 0);
    }

    // The picker offers active terms and fills the term, its member's data with the age in years
    // as counted by birthdays, and the term's own photo (not the member's).
    void placingATermByHand() {
        setGroupCount("8");
        const QDate born = QDate::currentDate().addYears(-40).addDays(5);
        db->exec("UPDATE detail_kk SET tgl_lahir=? WHERE nij='NJ-10003.10000'", {born});
        db->exec("UPDATE majelis SET foto=? WHERE nimp='MJ-10003-2'", {termPhoto});
        QStringList listed;
        driveModal<OfficerPickerWindow>(
            [&] {
                w->SpeedButton1->click();
                return true;
            },
            [&](OfficerPickerWindow* p) {
                typeAndSearch(p, "");
                listed = listedValues(DM->Q4, "nimp");
                typeAndSearch(p, "ANGGOTA D");
                p->Button1->click();
            });
        TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
        QCOMPARE(listed.size(), 11);
        QVERIFY(!listed.contains("MJ-10007-2") && !listed.contains("MJ-10012-1"));
        QCOMPARE(w->Edit1->text(), QString("MJ-10003-2"));
        QCOMPARE(w->Edit7->text(), QString("Pnt"));
        QCOMPARE(w->Edit2->text(), QString("ANGGOTA D"));
        QCOMPARE(w->Edit3->text(), QString("4"));
        QCOMPARE(w->Edit4->text(), QString("39"));
        QCOMPARE(w->Edit5->text(), QString("Wanita"));
        QCOMPARE(w->Image1->jpeg(), termPhoto);

        MsgRecorder msgs;
        w->Edit6->setText("2");
        w->Button1->click();
        QCOMPARE(msgs.texts(), QStringList{"Data Group Majelis berhasil di-input"});
        QSqlRecord row = db->row("SELECT * FROM majelis_group WHERE nimp=?", {"MJ-10003-2"});
        QCOMPARE(row.value("grup").toInt(), 2);
        QCOMPARE(row.value("foto").toByteArray(), termPhoto);
        QVERIFY(row.value("id").isNull());
        QVERIFY(row.value("lastupdate").isNull());
        QVERIFY(w->Edit1->text().isEmpty());

        // Taken again from the grid: the same placement is updated and keeps its own photo.
        QCOMPARE(DM->Q5->recordCount(), 1);
        w->DBGrid1->selectRecord(0);
        w->DBGrid1DblClick();
        QCOMPARE(w->Edit1->text(), QString("MJ-10003-2"));
        QCOMPARE(w->Edit4->text(), QString("39"));
        QCOMPARE(w->Edit6->text(), QString("2"));
        QCOMPARE(w->Image1->jpeg(), termPhoto);
        w->Edit6->setText(" 7 ");
        msgs.clear();
        w->Button1->click();
        QCOMPARE(msgs.texts(), QStringList{"Data Group Majelis berhasil di-ubah"});
        row = db->row("SELECT * FROM majelis_group WHERE nimp=?", {"MJ-10003-2"});
        QCOMPARE(row.value("grup").toInt(), 7);
        QCOMPARE(row.value("foto").toByteArray(), termPhoto);
        QCOMPARE(db->count("majelis_group"), 1);
    }

    // A placement of a term that is no longer active shows only its group; such input, an empty or
    // a non-number group are refused and nothing is written.
    void badPlacementsAreRefused_data() {
        QTest::addColumn<QString>("nimp");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("count"); // the group count set first, when not empty
        QTest::newRow("term no longer active")
            << "MJ-10007-2"
            << ""
            << "Maaf...Majelis belum dipilih! Silahkan pilih Majelis yang aktif dengan tombol \"...\" "
               "terlebih dahulu"
            << "";
        QTest::newRow("empty group") << "MJ-10000-1"
                                     << ""
                                     << "Maaf...Group Majelis tidak boleh kosong"
                                     << "";
        QTest::newRow("not a number") << "MJ-10000-1"
                                      << "1 2"
                                      << "Maaf...Group Majelis harus berupa angka! (Ex. 1,2,3,4,dsb)"
                                      << "";
        QTest::newRow("above the group count") << "MJ-10000-1"
                                               << "5"
                                               << "Maaf...Group Majelis hanya bisa 1 sampai 4!"
                                               << "4";
        QTest::newRow("group zero") << "MJ-10000-1"
                                    << "0"
                                    << "Maaf...Group Majelis hanya bisa 1 sampai 4!"
                                    << "4";
        QTest::newRow("no count: above the stored groups") << "MJ-10000-1"
                                                           << "4"
                                                           << "Maaf...Group Majelis hanya bisa 1 sampai 3!"
                                                           << "0";
    }
    void badPlacementsAreRefused() {
        QFETCH(QString, nimp);
        QFETCH(QString, group);
        QFETCH(QString, message);
        QFETCH(QString, count);
        if (!count.isEmpty())
            setGroupCount(count);
        db->exec("INSERT INTO majelis_group(nimp,grup,username) VALUES (?,3,'admin')", {nimp});
        w->showModal();
        w->DBGrid1->selectRecord(0);
        w->DBGrid1DblClick();
        if (nimp == "MJ-10007-2") {
            for (QLineEdit* box :
                 {w->Edit1, w->Edit7, static_cast<QLineEdit*>(w->Edit2), w->Edit3, w->Edit4, w->Edit5})
                QVERIFY(box->text().isEmpty());
            QCOMPARE(w->Edit6->text(), QString("3"));
        } else {
            w->Edit6->setText(group);
        }
        MsgRecorder msgs;
        w->Button1->click();
        QCOMPARE(msgs.texts(), QStringList{message});
        QCOMPARE(msgs.messages.first().first, Msg::Kind::Error);
        QCOMPARE(db->count("majelis_group"), 1);
        QCOMPARE(db->scalar("SELECT grup FROM majelis_group").toInt(), 3);
    }

    void typedGroupTakesDigitsOnly() {
        MsgRecorder msgs;
        QTest::keyClicks(w->Edit6, "1a 2");
        QCOMPARE(w->Edit6->text(), QString("1 2"));
        QCOMPARE(msgs.texts(), QStringList{"Maaf...Hanya bisa masukan angka!"});
    }

    void filterDeleteAndClearAll() {
        db->exec(
            "INSERT INTO majelis_group(nimp,grup,username) VALUES ('MJ-10000-1',1,'a'),('MJ-10001-2',2,'a'),"
            "('MJ-10002-1',2,'a'),('MJ-10099-1',2,'a')");
        w->showModal();
        QCOMPARE(listedValues(DM->Q5, "nimp"), (QStringList{"MJ-10000-1", "MJ-10001-2", "MJ-10002-1"}));
        QVERIFY(!w->ComboBox1->isEnabled() && !w->Edit8->isEnabled());
        QCOMPARE(w->ComboBox1->count(), 2);

        w->RadioButton1->click();
        QVERIFY(w->ComboBox1->isEnabled() && !w->Edit8->isEnabled());
        w->ComboBox1->setCurrentText("2");
        w->Button7->click();
        QCOMPARE(listedValues(DM->Q5, "nimp"), (QStringList{"MJ-10001-2", "MJ-10002-1"}));
        w->RadioButton2->click();
        QVERIFY(!w->ComboBox1->isEnabled() && w->Edit8->isEnabled());
        w->Edit8->setText("anggota c");
        w->Button7->click();
        QCOMPARE(listedValues(DM->Q5, "nimp"), QStringList{"MJ-10002-1"});

        MsgRecorder msgs;
        msgs.answers = {false};
        w->Button2->click();
        QCOMPARE(db->count("majelis_group"), 4);
        w->Button2->click();
        QCOMPARE(msgs.texts(), QStringList(2, "Apakah anda yakin record ini mau dihapus?"));
        QCOMPARE(db->count("majelis_group"), 3);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM majelis_group WHERE nimp='MJ-10002-1'").toInt(), 0);

        msgs.clear();
        msgs.answers = {false};
        w->Button3->click();
        QCOMPARE(db->count("majelis_group"), 3);
        w->Button3->click();
        QCOMPARE(msgs.texts(), QStringList(2, "Apakah anda yakin seluruh Data Group Majelis mau dihapus?"));
        QCOMPARE(db->count("majelis_group"), 0);
        QCOMPARE(w->ComboBox1->count(), 0);

        // With no groups the group filter has nothing to choose.
        w->RadioButton1->click();
        msgs.clear();
        w->Button7->click();
        QCOMPARE(msgs.texts(), QStringList{"Maaf...Belum ada Group Majelis yang dapat dipilih"});
    }

    // One "Group :" band per group with the column titles under it; one group prints alone.
    void printout() {
        setGroupCount("3");
        MsgRecorder msgs;
        generate(msgs);

        print::Document all = printWith([](TFPrintGroupMajelis* p) { p->RadioButton1->click(); });
        QCOMPARE(all.textOf("QRLabel5"), QString("Cetak Berdasarkan : Semua Group"));
        QVERIFY(all.texts().contains("PEMBAGIAN KELOMPOK PELAYANAN MAJELIS"));
        QCOMPARE(all.bandLines("groupHeader0"),
                 (QList<QStringList>{{"Group :", "1"}, {"Group :", "2"}, {"Group :", "3"}}));
        QCOMPARE(all.bandLines("groupHeader0.1").first(),
                 (QStringList{"NIMP", "Pnt/Dkn.", "Nama Majelis", "Sex", "Sektor Pelayanan"}));
        QCOMPARE(all.bandLines("detail").size(), 11);

        print::Document two = printWith([](TFPrintGroupMajelis* p) {
            p->RadioButton2->click();
            p->ComboBox1->setCurrentText("2");
        });
        QCOMPARE(two.textOf("QRLabel5"), QString("Cetak Berdasarkan : Group 2"));
        QCOMPARE(two.bandLines("groupHeader0"), (QList<QStringList>{{"Group :", "2"}}));
        // Group 2: elders MJ-10002-1 and MJ-10005-2, deacon MJ-10010-1 (dealt from the last).
        QCOMPARE(two.bandLines("detail"),
                 (QList<QStringList>{{"MJ-10002-1", "Pnt", "ANGGOTA C", "Pria", "3"},
                                     {"MJ-10005-2", "Pnt", "ANGGOTA F", "Wanita", "6"},
                                     {"MJ-10010-1", "Dkn", "ANGGOTA K", "Pria", "1"}}));
        // The window's grid shows what was printed until it opens again.
        QCOMPARE(DM->Q5->recordCount(), 3);
    }
};

QTEST_MAIN(TestGroupMajelis)
#include "tst_group_majelis.moc"
