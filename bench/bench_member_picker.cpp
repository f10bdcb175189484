// Member picker on a large register: keystroke to list shown for the texts a user types on the way
// to a name, against the same statement opened with every row; the longest the window waits for
// its list (a search, or a further page as the grid is scrolled); how many searches and statements
// a burst of keystrokes costs; and how long the upgrade takes to cut every name of the register
// into its search pieces. Prints its figures; checks nothing.
//
// Usage (against a throwaway server, see bench/CMakeLists.txt): bench_member_picker [members ...]
// (default one register of 100000 members).
#include "data/dm.h"
#include "data/schema.h"
#include "members/carinij.h"
#include "members/memberpicker.h"
#include "support/testdb.h"
#include "ui/edits.h"
#include "ui/window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <cstdio>

#include "figure.h"

using namespace talwen;

namespace {

const QStringList kFirst{"ANTON",  "MARIA", "DANIEL",  "YOHANES",  "RUTH",     "PAULUS", "SARA",
                         "MARKUS", "ESTER", "LUKAS",   "AGUSTINA", "JEREMIAS", "NOVITA", "SAMUEL",
                         "DEBORA", "ELIA",  "FREDRIK", "GRACE",    "HENDRIK"};
const QStringList kLast{"WATTIMENA", "SAPULETTE", "PATTIPEILOHY", "LATUHARHARY", "SAHETAPY", "TUHUMURY",
                        "SOUMOKIL",  "PATTY",     "LEIWAKABESSY", "SIWABESSY",   "NANLOHY",  "MATULESSY"};

void fill(const test::TestDatabase& db, int members) {
    auto* rng = QRandomGenerator::global();
    QStringList rows;
    for (int i = 0; i < members; ++i) {
        const int family = 10000 + i / 4;
        const QString name = kFirst[rng->bounded(kFirst.size())] + "  " + kLast[rng->bounded(kLast.size())];
        rows << QStringLiteral("('NK-%1','NJ-%1.%2','%3','%4',%5,'SUDAH','SUDAH','Hidup')")
                    .arg(family)
                    .arg(10000 + i % 4)
                    .arg(name.section(' ', 0, 0), name)
                    .arg(1 + rng->bounded(10));
        if (rows.size() == 2000 || i == members - 1) {
            db.exec(
                "INSERT INTO detail_kk(nik,nij,nama_dpn,nama_gabung,sekpel,baptis,sidi,sts_hidup) VALUES " +
                rows.join(','));
            rows.clear();
        }
    }
}

// The same statement the picker sends for a text, opened directly with every row, as a picker
// without a typing pause and without any bound would send it at every keystroke.
double unbounded(const QString& text) {
    return bench::milliseconds([&] {
        TQuery* q = DM->Q1;
        q->setSql({"select nij,nama_gabung,sekpel from detail_kk", "where nama_gabung like :ng"});
        q->setText("ng", "%" + text + "%");
        q->open();
    });
}

// Statements the server received on this connection so far (the asking itself counts one).
int statementsSoFar() {
    return DM
        ->scalar("select variable_value from information_schema.session_status "
                 "where variable_name='QUESTIONS'")
        .toInt();
}

// The upgrade of a register that had no search pieces yet: the pieces of every name.
double upgradeFill(const test::TestDatabase& db) {
    for (const char* trigger :
         {"cari_detail_kk_ai", "cari_detail_kk_bu", "cari_detail_kk_au", "cari_detail_kk_ad"})
        db.exec(QString("DROP TRIGGER %1").arg(trigger));
    db.exec("DROP TABLE cari_nama");
    db.exec("DELETE FROM schema_version WHERE version=5");
    return bench::milliseconds([&] {
        QString error;
        if (!Schema::ensure(db.dm()->database(), &error))
            std::printf("  upgrade failed: %s\n", qPrintable(error));
    });
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes << 100000;
    // What a user types on the way to a name, one prefix per keystroke, and a text found nowhere.
    const QStringList typed{"",      "W",     "WA",          "WAT",  "WATT",
                            "WATTI", "ANTON", "ANTON  SAPU", "SARA", "TIDAK ADA"};
    for (int members : sizes) {
        test::TestDatabase db;
        fill(db, members);
        auto* picker = new TFCariNIJ;
        MemberPick request;
        request.select = "select nij,nama_gabung,sekpel from detail_kk";
        std::printf("register of %d members\n", members);
        std::vector<double> shown;
        std::vector<double> direct;
        int burstSearches = 0;
        std::vector<double> hard;
        std::vector<double> hardDirect;
        std::vector<double> pages;
        int burstStatements = 0;
        TalwenWindow::setModalHook([&](TalwenWindow*) {
            picker->show();
            for (int run = 0; run < 3; ++run) {
                for (const QString& text : typed) {
                    // Keystroke to list shown: the search and the grid painting its rows.
                    shown.push_back(bench::milliseconds([&] {
                        picker->Edit1->setText(text);
                        picker->searchNow();
                        picker->repaint();
                    }));
                    direct.push_back(unbounded(text));
                    if (run == 0)
                        std::printf("  search \"%s\": %d rows, %.1f ms\n", qPrintable(text),
                                    DM->Q4->recordCount(), shown.back());
                }
            }
            // Texts that few names have, alone or with a caller's filter: short ones, and long ones
            // whose pieces are each common.
            for (int run = 0; run < 3; ++run) {
                for (const QString& text :
                     QStringList{"Q", "ZX", "Y  W", "ANTON  PATTY", "ESTER  SIWA", "ELIA  TUHUMURYX"}) {
                    hard.push_back(bench::milliseconds([&] {
                        picker->Edit1->setText(text);
                        picker->searchNow();
                        picker->repaint();
                    }));
                    hardDirect.push_back(unbounded(text));
                    if (run == 0)
                        std::printf("  search \"%s\": %d rows, %.1f ms\n", qPrintable(text),
                                    DM->Q4->recordCount(), hard.back());
                }
            }
            // Scrolling down a long list: each further page as the grid reaches its end.
            picker->Edit1->setText("A");
            picker->searchNow();
            for (int page = 0; page < 20 && DM->Q4->canFetchMore(); ++page) {
                pages.push_back(bench::milliseconds([&] {
                    auto* bar = picker->DBGrid1->verticalScrollBar();
                    bar->setValue(bar->maximum());
                    QCoreApplication::processEvents();
                    picker->repaint();
                }));
            }
            std::printf("  scrolling \"A\": %d rows after %zu pages\n", DM->Q4->recordCount(),
                        pages.size() + 1);

            // A user typing a name at about 8 keys a second: a burst of 10 keys.
            picker->Edit1->clear();
            picker->searchNow();
            const int before = picker->searchCount();
            const int statementsBefore = statementsSoFar();
            for (QChar c : QStringLiteral("anton  sap")) {
                QTest::keyClick(picker->Edit1, c.toLatin1());
                QTest::qWait(120);
            }
            QTest::qWait(TFCariNIJ::kTypingPauseMs + 100);
            burstSearches = picker->searchCount() - before;
            burstStatements = statementsSoFar() - statementsBefore - 1;
            std::printf("  typing \"anton  sap\" (10 keys, 120 ms apart): %d search(es), %d rows\n",
                        burstSearches, DM->Q4->recordCount());
            return 0;
        });
        picker->pick(request);
        TalwenWindow::setModalHook({});
        delete picker;
        bench::figure("picker_keystroke_to_list_p95", bench::percentile(shown, 95), "ms",
                      "picker_unbounded_query_p95", bench::percentile(direct, 95), "ms");
        std::vector<double> blocks = shown;
        blocks.insert(blocks.end(), hard.begin(), hard.end());
        blocks.insert(blocks.end(), pages.begin(), pages.end());
        bench::figure("picker_longest_block", bench::percentile(blocks, 100), "ms",
                      "picker_unbounded_query_longest", bench::percentile(direct, 100), "ms");
        bench::figure("picker_queries_per_10_key_burst", burstSearches, "queries",
                      "picker_queries_one_per_key", 10, "queries");
        bench::figure("picker_statements_per_10_key_burst", burstStatements, "statements",
                      "picker_queries_one_per_key", 10, "statements");
        bench::figure("picker_hard_texts_p95", bench::percentile(hard, 95), "ms",
                      "picker_hard_texts_unbounded_p95", bench::percentile(hardDirect, 95), "ms");
        bench::figure("picker_hard_texts_longest", bench::percentile(hard, 100), "ms",
                      "picker_hard_texts_unbounded_longest", bench::percentile(hardDirect, 100), "ms");
        bench::figure("picker_next_page_longest", bench::percentile(pages, 100), "ms",
                      "picker_unbounded_query_longest", bench::percentile(direct, 100), "ms");
        const double readAll = unbounded("");
        const double fill = upgradeFill(db);
        bench::figure("upgrade_cut_names_into_pieces", fill / 1000.0, "s", "read_every_name_once",
                      readAll / 1000.0, "s");
    }
    return 0;
}
