/*
 * Tests the dashboard. Each timer handler reads one table and fills one chart, which the tests
 * read back as Points through pieSlices and bars. Handlers are called directly or fired through
 * their timer's timeout signal. Dates are built from the current month, so each fixture row falls
 * inside or outside it whenever the tests run. Further tests check that the service selector shows
 * one chart and runs only its timer, that a failing chart reports only once, and that ticks wait
 * while a Transaction is open.
 */
#include "app/dashboard.h"
#include "data/dm.h"
#include "data/transaction.h"
#include "support/recorders.h"
#include "support/testdb.h"

#include <QtTest>

using namespace talwen;
using namespace talwen::test;

namespace {

// A day of the current month as SQL.
QString day(int d) {
    const QDate today = QDate::currentDate();
    // The doubled quotes in the format put single quotes around the date, so the result can go
    // into SQL as a string literal, such as '2024-02-05'.
    return QDate(today.year(), today.month(), d).toString("''yyyy-MM-dd''");
}

int lastDay() {
    return QDate::currentDate().daysInMonth();
}

} // namespace

class TestDashboard : public QObject {
    Q_OBJECT
private slots:
    // Checks the pie: only rows with sts_hidup "Hidup" are counted, grouped by pelkat, and each
    // slice is labelled with its share of the living total.
    void pieCountsLivingMembersPerCategory() {
        TestDatabase db;
        db.exec("INSERT INTO detail_kk (nij, pelkat, sts_hidup) VALUES "
                "('NJ-1', 'PKLU', 'Hidup'), ('NJ-2', 'PA', 'Hidup'), ('NJ-3', 'PKLU', 'Hidup'), "
                "('NJ-4', 'PT', 'Meninggal'), ('NJ-5', 'PT', 'Hidup'), ('NJ-6', 'GP', 'Attestasi'), "
                "('NJ-7', 'PKLU', 'Hidup')");
        TDashboard dashboard;
        QLabel clock;
        dashboard.setClockLabel(&clock);
        dashboard.Timer2Timer();
        // In the order of urutan_pelkat; GP has no living member and no slice.
        const TDashboard::Points expected{{"20% PA", 1}, {"20% PT", 1}, {"60% PKLU", 3}};
        QCOMPARE(dashboard.pieSlices(), expected);
        // The same tick also writes the time into the clock label.
        QVERIFY(!clock.text().isEmpty());
    }

    void barsSumTheDaysOfThisMonth() {
        TestDatabase db;
        const QDate today = QDate::currentDate();
        // The last day of the previous month and the first day of the next month, both of which
        // must be left out.
        const QDate before = QDate(today.year(), today.month(), 1).addDays(-1);
        const QDate after = QDate(today.year(), today.month(), lastDay()).addDays(1);
        db.exec(QStringLiteral("INSERT INTO ibadah_minggu (kode, tgl, kantong_rutin, kantong_pembangunan, "
                               "persepuluhan, syukur, sbu) VALUES "
                               "('IM-1', %1, 100000, 50000, 25000, 10000, 5000), "
                               "('IM-2', %2, 1000, 0, 0, 0, 0), "
                               "('IM-3', %3, 2500000, 0, 0, 0, 0), "
                               "('IM-4', %4, 7, 0, 0, 0, 0), ('IM-5', %5, 9, 0, 0, 0, 0)")
                    .arg(day(1), day(1), day(lastDay()), before.toString("''yyyy-MM-dd''"),
                         after.toString("''yyyy-MM-dd''")));
        TDashboard dashboard;
        dashboard.Timer3Timer();
        // Each bar is the sum of all five gift columns per day: on day 1, 190000 plus 1000 makes
        // 191000; the rows just outside the month are left out.
        const TDashboard::Points expected{{"1", 191000}, {QString::number(lastDay()), 2500000}};
        QCOMPARE(dashboard.bars(dashboard.Chart2), expected);
        // Label8 shows the month being charted.
        QCOMPARE(dashboard.Label8->text(), TDashboard::monthText(today));

        // A month without services shows an empty chart.
        db.exec("DELETE FROM ibadah_minggu");
        dashboard.Timer3Timer();
        QVERIFY(dashboard.bars(dashboard.Chart2).isEmpty());
    }

    void monthText() {
        // The month name is written in Indonesian, after the fixed prefix "*Bulan : ".
        QCOMPARE(TDashboard::monthText(QDate(2024, 2, 29)), QString("*Bulan : Februari 2024"));
        QCOMPARE(TDashboard::monthText(QDate(2023, 12, 1)), QString("*Bulan : Desember 2023"));
    }

    void selectorShowsItsChart_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("chart");
        QTest::addColumn<QString>("timer");
        QTest::newRow("Minggu") << "Ibadah Minggu"
                                << "Chart2"
                                << "Timer3";
        QTest::newRow("Sektor") << "Ibadah Sektor"
                                << "Chart3"
                                << "Timer5";
        QTest::newRow("Syukur") << "Ibadah Syukur"
                                << "Chart4"
                                << "Timer6";
        QTest::newRow("PelKat") << "Ibadah PelKat"
                                << "Chart5"
                                << "Timer7";
        QTest::newRow("Hari Raya") << "Ibadah Hari Raya Gerejawi"
                                   << "Chart6"
                                   << "Timer8";
    }
    void selectorShowsItsChart() {
        QFETCH(QString, item);
        QFETCH(QString, chart);
        QFETCH(QString, timer);
        TestDatabase db;
        TDashboard dashboard;
        // Before the first login nothing asks the database.
        for (QTimer* t : dashboard.findChildren<QTimer*>())
            QVERIFY(!t->isActive());
        dashboard.start();
        dashboard.ComboBox1->setCurrentText(item);
        for (const char* name : {"Chart2", "Chart3", "Chart4", "Chart5", "Chart6"})
            QCOMPARE(!dashboard.findChild<QChartView*>(name)->isHidden(), chart == name);
        for (const char* name : {"Timer3", "Timer5", "Timer6", "Timer7", "Timer8"})
            QCOMPARE(dashboard.findChild<QTimer*>(name)->isActive(), timer == name);
        QVERIFY(dashboard.Timer2->isActive());
    }

    void thanksgivingChartReadsThanksgivingServices() {
        TestDatabase db;
        db.exec(QStringLiteral(
                    "INSERT INTO ibadah_syukur (kode, tgl, kolekte, syukur) VALUES ('IY-1', %1, 300, 20)")
                    .arg(day(2)));
        db.exec(QStringLiteral("INSERT INTO ibadah_pelkat (kode, tgl, total_kolekte, total_syukur) VALUES "
                               "('IP-1', %1, 999, 1)")
                    .arg(day(3)));
        TDashboard dashboard;
        dashboard.ComboBox1->setCurrentText("Ibadah Syukur");
        dashboard.findChild<QTimer*>("Timer6")->timeout({});
        // Each bar is kolekte plus syukur for its day: 300 plus 20 gives 320 on day 2. The
        // ibadah_pelkat row stays out of Chart5 because its timer never fired.
        QCOMPARE(dashboard.bars(dashboard.Chart4), (TDashboard::Points{{"2", 320}}));
        QVERIFY(dashboard.bars(dashboard.Chart5).isEmpty());
    }

    // Every service chart sums its own table per day of this month, and only it.
    void serviceChartsSumTheirOwnTable_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("timer");
        QTest::addColumn<QString>("chart");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Sektor") << "Ibadah Sektor"
                                << "Timer5"
                                << "Chart3"
                                << "4=1700,9=40";
        QTest::newRow("PelKat") << "Ibadah PelKat"
                                << "Timer7"
                                << "Chart5"
                                << "4=250000,5=30";
        QTest::newRow("Hari Raya") << "Ibadah Hari Raya Gerejawi"
                                   << "Timer8"
                                   << "Chart6"
                                   << "4=15";
    }
    void serviceChartsSumTheirOwnTable() {
        QFETCH(QString, item);
        QFETCH(QString, timer);
        QFETCH(QString, chart);
        QFETCH(QString, expected);
        TestDatabase db;
        const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        const QString lastMonth = first.addDays(-1).toString("''yyyy-MM-dd''");
        db.exec(QStringLiteral("INSERT INTO ibadah_sektor (kode, tgl, kolekte, syukur) VALUES "
                               "('IS-1', %1, 1000, 500), ('IS-2', %1, 200, 0), ('IS-3', %2, 0, 40), "
                               "('IS-4', %3, 777, 0)")
                    .arg(day(4), day(9), lastMonth));
        db.exec(QStringLiteral("INSERT INTO ibadah_pelkat (kode, tgl, total_kolekte, total_syukur) VALUES "
                               "('IP-1', %1, 250000, 0), ('IP-2', %2, 10, 20), ('IP-3', %3, 5, 5)")
                    .arg(day(4), day(5), lastMonth));
        db.exec(QStringLiteral("INSERT INTO ibadah_hariraya_gerejawi (kode, tgl, kantong_rutin, "
                               "kantong_pembangunan, persepuluhan, syukur, sbu) VALUES "
                               "('IG-1', %1, 1, 2, 3, 4, 5), ('IG-2', %2, 9, 9, 9, 9, 9)")
                    .arg(day(4), lastMonth));
        // A Sunday service on the same day, which must not show up in any chart fired here.
        db.exec(QStringLiteral("INSERT INTO ibadah_minggu (kode, tgl, kantong_rutin) VALUES ('IM-1', %1, 3)")
                    .arg(day(4)));
        TDashboard dashboard;
        dashboard.ComboBox1->setCurrentText(item);
        dashboard.findChild<QTimer*>(timer)->timeout({});
        TDashboard::Points points;
        for (const QString& pair : expected.split(','))
            points << qMakePair(pair.section('=', 0, 0), pair.section('=', 1).toDouble());
        QCOMPARE(dashboard.bars(dashboard.findChild<QChartView*>(chart)), points);
        for (const char* other : {"Chart2", "Chart3", "Chart4", "Chart5", "Chart6"})
            if (chart != other)
                QVERIFY(dashboard.bars(dashboard.findChild<QChartView*>(other)).isEmpty());
    }

    // A broken tick says so once, not once a second.
    void failingTickReportsOnce() {
        TestDatabase db;
        // Without the table every Sunday chart query fails.
        db.exec("DROP TABLE ibadah_minggu");
        TDashboard dashboard;
        MsgRecorder messages;
        dashboard.Timer3Timer();
        dashboard.Timer3Timer();
        dashboard.Timer3Timer();
        // Three failing ticks give one Error message, and that message names the missing table.
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages.first().first, Msg::Kind::Error);
        QVERIFY(messages.last().contains("ibadah_minggu"));
    }

    // Each chart remembers its own failure: a healthy pie ticking in between does not make the
    // broken bar chart report again.
    void healthyChartDoesNotRearmAnothersReport() {
        TestDatabase db;
        db.exec("DROP TABLE ibadah_minggu");
        TDashboard dashboard;
        MsgRecorder messages;
        for (int tick = 0; tick < 3; ++tick) {
            // The pie tick succeeds between the failing Sunday ticks.
            dashboard.Timer2Timer();
            dashboard.Timer3Timer();
        }
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY(messages.last().contains("ibadah_minggu"));
    }

    // A tick never runs a statement inside another routine's open transaction; it waits.
    void tickWaitsWhileATransactionIsOpen() {
        TestDatabase db;
        db.exec("INSERT INTO detail_kk (nij, pelkat, sts_hidup) VALUES ('NJ-1', 'PA', 'Hidup')");
        TDashboard dashboard;
        {
            Transaction tx(db.dm());
            dashboard.Timer2Timer();
            // While the transaction is open the tick returns without running QTimer2, so the pie
            // stays empty.
            QVERIFY(!db.dm()->QTimer2->isActive());
            QVERIFY(dashboard.pieSlices().isEmpty());
        }
        // Once tx has gone out of scope, the next tick runs the query and finds the one living
        // member.
        dashboard.Timer2Timer();
        QCOMPARE(dashboard.pieSlices().size(), 1);
    }
};

QTEST_MAIN(TestDashboard)
#include "tst_dashboard.moc"
