// Saves of a record with its detail lines on a server that flushes its log at every commit: an
// MPAG receipt with 20 payers, pressed "Simpan" in the payment window, and a Sunday service with
// 15 officers on duty, pressed "Simpan" in the Sunday window, each against the same rows written
// with one statement and one commit per row, in the same run.
//
// Then the cost of the change history on a member save: "Simpan" in the member entry for a new
// member and for a changed address, on a database with the history and on one without it (the
// schema before the history), the two saves taking turns so that both see the same load.
//
// Usage: start the throwaway server WITHOUT "--for-tests" (see bench/CMakeLists.txt), then
// bench_saves [runs]   (default 20)
#include "contributions/mpag.h"
#include "data/dm.h"
#include "figure.h"
#include "members/penambahanjemaat.h"
#include "nohistory.h"
#include "support/fixtures.h"
#include "support/testdb.h"
#include "ui/edits.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/widgets.h"
#include "worship/ibadahminggu.h"
#include "worship/officerduty.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace talwen;

namespace {

constexpr int kLines = 20;
constexpr int kOfficers = 15;

QString payer(int i) {
    return QStringLiteral("NJ-%1.10000").arg(10000 + i);
}

// The replaced way of writing: every row a statement of its own, each committed by itself.
void oneCommitPerRow(int run) {
    const QString number = QStringLiteral("%1/MPAG-MRV/BENCH").arg(run, 7, 10, QLatin1Char('0'));
    TQuery* q = DM->Q2;
    q->setSql({"insert into mpag(no_kwitansi,periode,tgl_bayar,total_nominal,username)",
               "values(:nk,:pe,:tb,:tn,:un)"});
    q->setText("nk", number);
    q->setText("pe", "2026-2027");
    q->setDate("tb", QDate::currentDate());
    q->setMoney("tn", 50000 * kLines);
    q->setText("un", "bench");
    q->exec();
    for (int i = 0; i < kLines; ++i) {
        q->setSql({"insert into mpag_detail(no_kwitansi,nij,nominal)values(:nk,:ni,:no)"});
        q->setText("nk", number);
        q->setText("ni", payer(i));
        q->setMoney("no", 50000);
        q->exec();
    }
}

QString elder(int i) {
    return QStringLiteral("MJ-%1-1").arg(20000 + i);
}

// The same Sunday record, row by row, each row committed by itself.
void sundayOneCommitPerRow(int run) {
    const QString key = QStringLiteral("IM-BENCH-%1").arg(run, 5, 10, QLatin1Char('0'));
    TQuery* q = DM->Q2;
    q->setSql({"insert into "
               "ibadah_minggu(kode,tgl,jam,tempat,pf,nip_pf,nama_pf,ayat,tema_kotbah,kantong_rutin,username)",
               "values(:ko,:tg,:ja,:te,:pf,:np,:nf,:ay,:tm,:kr,:un)"});
    q->setText("ko", key);
    q->setDate("tg", QDate(2026, 3, 1));
    q->setText("ja", "08:00");
    q->setText("te", "SLM");
    q->setText("pf", "Pendeta");
    q->setText("np", "NIP-001");
    q->setText("nf", "PDT. MARKUS");
    q->setText("ay", "Yohanes 3:16");
    q->setText("tm", "Kasih Allah");
    q->setMoney("kr", 150000);
    q->setText("un", "bench");
    q->exec();
    for (int i = 0; i < kOfficers; ++i) {
        q->setSql({"insert into ibadah_minggu_detail(kode,nimp,petugas,urut)values(:ko,:ni,:pe,:ur)"});
        q->setText("ko", key);
        q->setText("ni", elder(i));
        q->setText("pe", QStringLiteral("P%1").arg(i + 1));
        q->setInteger("ur", i + 1);
        q->exec();
    }
}

// One member save in the entry as the user does it: a new member, then the same member with another
// address. Returns the two times in ms.
std::pair<double, double> memberSaves(test::TestDatabase& db, int run) {
    DM = db.dm();
    auto* e = single<TFPenambahanJemaat>();
    e->prepareNew(QStringLiteral("NK-90000"), QStringLiteral("BENCH KELUARGA"));
    e->showModal();
    e->Edit8->setText(QStringLiteral("ANGGOTA %1").arg(run));
    e->Edit12->setText(QStringLiteral("JL. MAWAR %1").arg(run));
    const double insert = bench::milliseconds([&] { e->SpeedButton1->click(); });
    e->Edit12->setText(QStringLiteral("JL. KENARI %1").arg(run));
    const double update = bench::milliseconds([&] { e->SpeedButton1->click(); });
    return {insert, update};
}

void prepareMembers(const test::TestDatabase& db) {
    test::setDefaultPhoto(db, test::jpeg(Qt::gray));
    db.exec("INSERT INTO header_kk(nik,nama_kk,bpk_ibu_sdr,alamat,sekpel) "
            "VALUES ('NK-90000','BENCH KELUARGA','BPK','JL. MAWAR',1)");
}

void historyCostOfMemberSaves(test::TestDatabase& with, int runs) {
    test::TestDatabase without;
    bench::removeHistory(without);
    prepareMembers(with);
    prepareMembers(without);
    const QString written = QStringLiteral("SELECT COUNT(*) FROM riwayat_perubahan WHERE tabel IN "
                                           "('detail_kk','registrasi')");
    const int before = with.scalar(written).toInt();
    TalwenWindow::setModalHook([](TalwenWindow*) { return 0; });
    std::vector<double> insertWith, insertWithout, updateWith, updateWithout;
    for (int run = 0; run < runs; ++run) {
        // Taking turns at going first, so that neither database gains from the other's warm-up.
        std::pair<double, double> w, wo;
        if (run % 2 == 0) {
            w = memberSaves(with, run);
            wo = memberSaves(without, run);
        } else {
            wo = memberSaves(without, run);
            w = memberSaves(with, run);
        }
        const auto [i1, u1] = w;
        const auto [i2, u2] = wo;
        insertWith.push_back(i1);
        updateWith.push_back(u1);
        insertWithout.push_back(i2);
        updateWithout.push_back(u2);
    }
    TalwenWindow::setModalHook({});
    DM = with.dm();
    std::printf("history rows written: %d (expected %d)\n", with.scalar(written).toInt() - before, 3 * runs);
    const double iw = bench::median(insertWith), io = bench::median(insertWithout);
    const double uw = bench::median(updateWith), uo = bench::median(updateWithout);
    bench::figure("member_save_new_with_history", iw, "ms", "member_save_new_without_history", io, "ms");
    bench::figure("member_save_changed_with_history", uw, "ms", "member_save_changed_without_history", uo,
                  "ms");
    std::printf("history adds %.1f %% to a new member's save and %.1f %% to a changed member's save\n",
                100.0 * (iw - io) / io, 100.0 * (uw - uo) / uo);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    Msg::setHandler([](Msg::Kind kind, const QString& text) {
        if (kind == Msg::Kind::Error || kind == Msg::Kind::Warning)
            std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return true;
    });
    test::TestDatabase db;
    std::printf("server flushes its log at every commit: %s\n",
                db.scalar("SELECT @@innodb_flush_log_at_trx_commit").toInt() == 1 ? "yes" : "no");
    Session::instance()->setUserName("bench");
    for (int i = 0; i < kLines; ++i)
        db.exec(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_gabung,sex,sekpel,sts_hidup) "
                               "VALUES ('NK-%1','%2','JEMAAT %1','Pria',1,'Hidup')")
                    .arg(10000 + i)
                    .arg(payer(i)));

    TFMPAG* w = single<TFMPAG>();
    std::vector<double> saves;
    std::vector<double> perRow;
    for (int run = 0; run < runs; ++run) {
        w->FormActivate();
        for (int i = 0; i < kLines; ++i) {
            w->Edit3->setText(payer(i));
            w->Edit4->setText(QStringLiteral("JEMAAT %1").arg(10000 + i));
            w->Button1->click();
        }
        saves.push_back(bench::milliseconds([&] { w->SpeedButton1->click(); }));
        perRow.push_back(bench::milliseconds([&] { oneCommitPerRow(run); }));
    }
    // The Sunday window: a service with all 15 duty positions filled.
    db.exec(
        "INSERT INTO pendeta(nip,nama_pdt,jabatan,sts_aktif) VALUES ('NIP-001','PDT. MARKUS','KMJ','Aktif')");
    for (int i = 0; i < kOfficers; ++i) {
        db.exec(QStringLiteral("INSERT INTO detail_kk(nik,nij,nama_gabung,sex,sekpel,sts_hidup) "
                               "VALUES ('NK-%1','NJ-%1.20000','MAJELIS %1','Pria',1,'Hidup')")
                    .arg(20000 + i));
        db.exec(QStringLiteral("INSERT INTO majelis(nimp,nij,pnt_dkn,periode,sts_aktif) "
                               "VALUES ('%1','NJ-%2.20000','Pnt','2022-2027','Aktif')")
                    .arg(elder(i))
                    .arg(20000 + i));
    }
    TFIbadahMinggu* sunday = single<TFIbadahMinggu>();
    std::vector<double> sundaySaves;
    std::vector<double> sundayPerRow;
    for (int run = 0; run < runs; ++run) {
        sunday->FormActivate();
        sunday->DateTimePicker1->setDate(QDate(2026, 3, 1));
        sunday->Edit2->setText("Yohanes 3:16");
        sunday->Edit3->setText("Kasih Allah");
        sunday->Edit4->setText("PDT. MARKUS");
        sunday->Edit10->setText("150000");
        for (int i = 0; i < kOfficers; ++i) {
            sunday->duty->ComboBox3->setCurrentIndex(i);
            sunday->duty->Edit18->setText(elder(i));
            sunday->duty->SpeedButton5->click();
        }
        sundaySaves.push_back(bench::milliseconds([&] { sunday->BtnSimpan->click(); }));
        sundayPerRow.push_back(bench::milliseconds([&] { sundayOneCommitPerRow(run); }));
    }
    const int services = db.scalar("SELECT COUNT(*) FROM ibadah_minggu").toInt();
    const int officers = db.scalar("SELECT COUNT(*) FROM ibadah_minggu_detail").toInt();
    const bool sundayComplete = services == 2 * runs && officers == 2 * runs * kOfficers;
    std::printf("services stored: %d, officers stored: %d (expected %d and %d)\n", services, officers,
                2 * runs, 2 * runs * kOfficers);

    const int receipts = db.scalar("SELECT COUNT(*) FROM mpag").toInt();
    const int stored = db.scalar("SELECT COUNT(*) FROM mpag_detail").toInt();
    const bool complete = receipts == 2 * runs && stored == 2 * runs * kLines;
    std::printf("receipts stored: %d, lines stored: %d (expected %d and %d)\n", receipts, stored, 2 * runs,
                2 * runs * kLines);
    bench::figure("mpag_receipt_20_lines_save", bench::median(saves), "ms", "mpag_receipt_one_commit_per_row",
                  bench::median(perRow), "ms");
    bench::figure("sunday_record_15_officers_save", bench::median(sundaySaves), "ms",
                  "sunday_record_one_commit_per_row", bench::median(sundayPerRow), "ms");
    historyCostOfMemberSaves(db, runs);
    return complete && sundayComplete ? 0 : 1;
}
