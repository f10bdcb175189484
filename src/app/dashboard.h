#pragma once

#include "data/query.h"
#include "tablechanges.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QTimer>
#include <QWidget>
#include <QtCharts/QChartView>
#include <functional>

QT_BEGIN_NAMESPACE
class QPieSeries;
class QStackedBarSeries;
class QBarCategoryAxis;
class QValueAxis;
QT_END_NAMESPACE

namespace talwen {

// The live dashboard of the main window: living members per category ministry as a pie, and this
// month's offerings per day for one kind of service as bars. Each chart re-reads its query every
// second on a timer of its own; the pie's timer also drives the banner clock.
class TDashboard : public QWidget {
    Q_OBJECT
public:
    explicit TDashboard(QWidget* parent = nullptr);

    // The banner clock, set on every pie tick.
    void setClockLabel(QLabel* clock) { m_clock = clock; }

    // Start of a login: the pie and the Sunday chart run, the other bar charts are hidden and
    // stopped, and the selector shows its first item.
    void start();

    void Timer2Timer();
    void Timer3Timer();
    void Timer5Timer();
    void Timer6Timer();
    void Timer7Timer();
    void Timer8Timer();
    void ComboBox1Change();

    // What the charts show (labels and values in drawing order), for the window's tests.
    using Points = QList<QPair<QString, double>>;
    Points pieSlices() const;
    Points bars(QChartView* chart) const;

    // The month caption of the bar charts for a date.
    static QString monthText(const QDate& date);

    QChartView* Chart1;
    QChartView* Chart2;
    QChartView* Chart3;
    QChartView* Chart4;
    QChartView* Chart5;
    QChartView* Chart6;
    QTimer* Timer2;
    QTimer* Timer3;
    QTimer* Timer5;
    QTimer* Timer6;
    QTimer* Timer7;
    QTimer* Timer8;
    QComboBox* ComboBox1;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label11;

private:
    struct BarChart {
        QChartView* view;
        QTimer* timer;
        QString query; // the data module's query of this chart
        QString statement;
        QStackedBarSeries* series;
        QBarCategoryAxis* axisX;
        QValueAxis* axisY;
        Points shown;
        TableChanges changes; // of the chart's worship table
    };

    QChartView* makeBarChart(const QString& name, const QString& title, QTimer* timer, const QString& query,
                             const QString& statement, const QString& table);
    void barTick(BarChart& chart);
    void drawBars(BarChart& chart, const Points& points);
    void show(int barChart);
    // Runs one tick of a chart. A failing chart shows its error once; while its failure lasts its
    // ticks try again only every few seconds and quietly, so a lost database does not stack error
    // boxes. Each chart keeps its own state: a healthy chart does not re-arm another's box.
    void tick(const QObject* chart, const std::function<void()>& work);

    QList<BarChart> m_bars;
    QPieSeries* m_pie;
    Points m_pieShown;
    TableChanges m_pieChanges{{QStringLiteral("ringkasan_pelkat"), QStringLiteral("urutan_pelkat")}};
    QLabel* m_clock = nullptr;
    struct Failure {
        bool failing = false;
        QElapsedTimer since;
    };
    QHash<const QObject*, Failure> m_failures;
    bool m_reporting = false;
};

} // namespace talwen
