// Member picker on a large register: how long one search takes for typical texts, and how many
// searches a burst of keystrokes costs. Prints its figures; checks nothing.
#include "data/dm.h"
#include "members/carinij.h"
#include "members/memberpicker.h"
#include "support/testdb.h"
#include "ui/edits.h"
#include "ui/window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>
#include <cstdio>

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

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int members : {5000, 20000, 100000}) {
        test::TestDatabase db;
        fill(db, members);
        auto* picker = new TFCariNIJ;
        MemberPick request;
        request.select = "select nij,nama_gabung,sekpel from detail_kk";
        std::printf("register of %d members\n", members);
        TalwenWindow::setModalHook([&](TalwenWindow*) {
            for (const char* text : {"", "A", "WATTI", "ANTON  SAPU", "TIDAK ADA"}) {
                constexpr int runs = 5;
                QElapsedTimer t;
                t.start();
                for (int r = 0; r < runs; ++r) {
                    picker->Edit1->setText(text);
                    picker->searchNow();
                }
                std::printf("  search \"%s\": %d rows, %.1f ms per search\n", text, DM->Q4->recordCount(),
                            double(t.nsecsElapsed()) / 1e6 / runs);
            }
            // A user typing a name at about 8 keys a second.
            picker->Edit1->clear();
            picker->searchNow();
            const int before = picker->searchCount();
            for (QChar c : QStringLiteral("sapulette")) {
                QTest::keyClick(picker->Edit1, c.toLatin1());
                QTest::qWait(120);
            }
            const int whileTyping = picker->searchCount() - before;
            QTest::qWait(TFCariNIJ::kTypingPauseMs + 100);
            std::printf(
                "  typing \"sapulette\" (9 keys, 120 ms apart): %d search(es) while typing, %d in all, "
                "%d rows\n",
                whileTyping, picker->searchCount() - before, DM->Q4->recordCount());
            return 0;
        });
        picker->pick(request);
        TalwenWindow::setModalHook({});
        delete picker;
    }
    return 0;
}
