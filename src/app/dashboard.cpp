/*
 * Builds the dashboard's widgets and keeps its charts in step with the database. The constructor
 * creates the pie and, through makeBarChart, five bar charts whose order in m_bars decides which
 * timer and selector item reach each one. All bar views share one grid cell, and show() makes one
 * visible and runs only its timer. Every tick goes through tick(), which skips while a transaction
 * is open or an error is being reported and slows down a failing chart. The work inside re-reads a
 * query only when its tables report a change, and redraws only when the points read differ from
 * those shown; pieSlices and bars read the drawn state back.
 */
#include "dashboard.h"

#include "data/dberror.h"
#include "data/dm.h"
#include "ui/msg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>

namespace talwen {

namespace {

// The selector's items and the bar chart each one shows (indexes into the bar charts Chart2 to
// Chart6, whose order is not the selector's).
struct SelectorItem {
    // Text of the selector item, converted as Latin-1 when the combo box is filled.
    const char* caption;
    // Index into m_bars, whose order is the order of the makeBarChart calls in the constructor:
    // Chart2 is 0 and Chart6 is 4.
    int barChart;
};
constexpr SelectorItem Selector[] = {
    {"Ibadah Minggu", 0},
    {"Ibadah Sektor", 1},
    {"Ibadah Syukur", 2},
    {"Ibadah PelKat", 3},
    {"Ibadah Hari Raya Gerejawi", 4},
};

// Ten bar colours; drawBars cycles them by bar position, so an eleventh day reuses the first
// colour.
const QColor BarColours[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e), QColor(0x2c, 0xa0, 0x2c),
                             QColor(0xd6, 0x27, 0x28), QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b),
                             QColor(0xe3, 0x77, 0xc2), QColor(0x7f, 0x7f, 0x7f), QColor(0xbc, 0xbd, 0x22),
                             QColor(0x17, 0xbe, 0xcf)};

// An empty name leaves the object name unset, and bold is set either way, so a false value makes
// the label explicitly non-bold.
QLabel* captionLabel(QWidget* parent, const QString& name, const QString& text, bool bold = false) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
    return l;
}

// The chart is returned without an owner; each caller hands it to a QChartView, which then owns
// it.
QChart* newChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    QFont f = chart->titleFont();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 1);
    chart->setTitleFont(f);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // Amounts over the bars and on the axis with the workstation's thousands separator (the C
    // locale has none: the English one then, as the printed amounts do).
    chart->setLocalizeNumbers(true);
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    chart->setLocale(locale);
    return chart;
}

// Whole rupiah or member counts as the charts print them.
QString numberText(double value) {
    // Zero decimals round the value and add no separators: 1234.6 becomes "1235". Used for the pie
    // slice labels.
    return QString::number(value, 'f', 0);
}

} // namespace

TDashboard::TDashboard(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Dashboard"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* header = new QHBoxLayout;
    Label11 = captionLabel(this, QStringLiteral("Label11"), QString(), true);
    auto* title = captionLabel(this, QString(), QStringLiteral("Dashboard"), true);
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    title->setFont(titleFont);
    Label9 = captionLabel(this, QStringLiteral("Label9"), QStringLiteral("View Chart :"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The selector's index order is the order of Selector, which ComboBox1Change relies on.
    for (const SelectorItem& item : Selector)
        ComboBox1->addItem(QString::fromLatin1(item.caption));
    ComboBox1->setMinimumWidth(220);
    header->addWidget(Label11, 1);
    header->addWidget(title, 0, Qt::AlignCenter);
    header->addStretch(1);
    header->addWidget(Label9);
    header->addWidget(ComboBox1);

    // Pie of the living members per category ministry.
    m_pie = new QPieSeries;
    m_pie->setName(QStringLiteral("Pelkat"));
    m_pie->setPieSize(0.62);
    QChart* pieChart = newChart(QStringLiteral("Jumlah Jemaat Berdasarkan Pelayanan Kategorial"));
    pieChart->addSeries(m_pie);
    pieChart->legend()->setAlignment(Qt::AlignRight);
    pieChart->setAnimationOptions(QChart::NoAnimation);
    Chart1 = new QChartView(pieChart, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setMinimumSize(360, 260);
    Label7 = captionLabel(this, QStringLiteral("Label7"), QStringLiteral("*Status : Hidup"));

    Timer2 = new QTimer(this);
    Timer3 = new QTimer(this);
    Timer5 = new QTimer(this);
    Timer6 = new QTimer(this);
    Timer7 = new QTimer(this);
    Timer8 = new QTimer(this);
    const QList<QPair<QTimer*, const char*>> timers = {{Timer2, "Timer2"}, {Timer3, "Timer3"},
                                                       {Timer5, "Timer5"}, {Timer6, "Timer6"},
                                                       {Timer7, "Timer7"}, {Timer8, "Timer8"}};
    // Every timer ticks once a second, but none is started here: start() and show() start them.
    for (const auto& [timer, name] : timers) {
        timer->setObjectName(QString::fromLatin1(name));
        timer->setInterval(1000);
    }

    // The query name passed here is the data module query that barTick asks DM for, and the
    // statement gets its where and group by clauses added on every read.
    Chart2 = makeBarChart(
        QStringLiteral("Chart2"), QStringLiteral("Jumlah Persembahan Ibadah Minggu Bulanan"), Timer3,
        QStringLiteral("QTimer3"),
        QStringLiteral("select day(tgl) as dt,sum(kantong_rutin+kantong_pembangunan+persepuluhan+"
                       "syukur+sbu) as kolekte from ibadah_minggu"),
        QStringLiteral("ibadah_minggu"));
    Chart3 = makeBarChart(
        QStringLiteral("Chart3"), QStringLiteral("Jumlah Persembahan Ibadah Sektor Bulanan"), Timer5,
        QStringLiteral("QTimer5"),
        QStringLiteral("select day(tgl) as dt,sum(kolekte+syukur) as kolekte from ibadah_sektor"),
        QStringLiteral("ibadah_sektor"));
    Chart4 = makeBarChart(
        QStringLiteral("Chart4"), QStringLiteral("Jumlah Persembahan Ibadah Syukur Bulanan"), Timer6,
        QStringLiteral("QTimer6"),
        QStringLiteral("select day(tgl) as dt,sum(kolekte+syukur) as kolekte from ibadah_syukur"),
        QStringLiteral("ibadah_syukur"));
    Chart5 = makeBarChart(
        QStringLiteral("Chart5"), QStringLiteral("Jumlah Persembahan Ibadah PelKat Bulanan"), Timer7,
        QStringLiteral("QTimer7"),
        QStringLiteral("select day(tgl) as dt,sum(total_kolekte+total_syukur) as kolekte from ibadah_pelkat"),
        QStringLiteral("ibadah_pelkat"));
    Chart6 = makeBarChart(
        QStringLiteral("Chart6"), QStringLiteral("Jumlah Persembahan Ibadah Hari Raya Gerejawi Bulanan"),
        Timer8, QStringLiteral("QTimer8"),
        QStringLiteral("select day(tgl) as dt,sum(kantong_rutin+kantong_pembangunan+persepuluhan+"
                       "syukur+sbu) as kolekte from ibadah_hariraya_gerejawi"),
        QStringLiteral("ibadah_hariraya_gerejawi"));
    Label8 = captionLabel(this, QStringLiteral("Label8"), QString());

    auto* pieColumn = new QVBoxLayout;
    pieColumn->addWidget(Chart1, 1);
    pieColumn->addWidget(Label7);
    auto* barStack = new QGridLayout;
    // All bar views go into the same grid cell, so they lie on top of each other and only the one
    // show() leaves visible is seen.
    for (const BarChart& bar : std::as_const(m_bars))
        barStack->addWidget(bar.view, 0, 0);
    auto* barColumn = new QVBoxLayout;
    barColumn->addLayout(barStack, 1);
    barColumn->addWidget(Label8);
    auto* charts = new QHBoxLayout;
    charts->addLayout(pieColumn, 2);
    charts->addLayout(barColumn, 3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addLayout(header);
    layout->addLayout(charts, 1);

    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    connect(Timer3, &QTimer::timeout, this, [this] { Timer3Timer(); });
    connect(Timer5, &QTimer::timeout, this, [this] { Timer5Timer(); });
    connect(Timer6, &QTimer::timeout, this, [this] { Timer6Timer(); });
    connect(Timer7, &QTimer::timeout, this, [this] { Timer7Timer(); });
    connect(Timer8, &QTimer::timeout, this, [this] { Timer8Timer(); });
    // A user change of the selector goes through ComboBox1Change to show(); start() blocks this
    // signal when it resets the index.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });

    // Until the first login only the Sunday chart is in place, and nothing runs.
    for (int i = 1; i < m_bars.size(); ++i)
        m_bars[i].view->hide();
}

QChartView* TDashboard::makeBarChart(const QString& name, const QString& title, QTimer* timer,
                                     const QString& query, const QString& statement, const QString& table) {
    auto* series = new QStackedBarSeries;
    series->setName(QStringLiteral("Kolekte"));
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    // Fifteen significant digits let amounts in the millions print with all their digits over the
    // bars.
    series->setLabelsPrecision(15);
    series->setBarWidth(0.6);
    QChart* chart = newChart(title);
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* axisX = new QBarCategoryAxis;
    auto* axisY = new QValueAxis;
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    // The same range drawBars falls back to for a month without offerings.
    axisY->setRange(0, 1000);
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisX);
    series->attachAxis(axisY);
    auto* view = new QChartView(chart, this);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(420, 260);
    // The new entry starts with nothing shown and watches only the chart's own worship table, so
    // its first read always draws.
    m_bars.append({view, timer, query, statement, series, axisX, axisY, {}, TableChanges({table})});
    return view;
}

void TDashboard::start() {
    Timer2->start();
    Timer3->start();
    {
        // Blocking the signal keeps ComboBox1Change from running; show(0) below is then called
        // directly, so it runs once whether or not the index changed.
        const QSignalBlocker blocker(ComboBox1);
        ComboBox1->setCurrentIndex(0);
    }
    show(0);
}

// Exactly the chosen chart is visible and has its timer running; an index outside m_bars hides and
// stops all of them.
void TDashboard::show(int barChart) {
    for (int i = 0; i < m_bars.size(); ++i) {
        BarChart& bar = m_bars[i];
        bar.view->setVisible(i == barChart);
        if (i == barChart)
            bar.timer->start();
        else
            bar.timer->stop();
    }
}

void TDashboard::ComboBox1Change() {
    const int item = ComboBox1->currentIndex();
    // currentIndex is -1 for an empty combo box, and such an index changes nothing.
    if (item >= 0 && item < int(std::size(Selector)))
        show(Selector[item].barChart);
}

void TDashboard::tick(const QObject* chart, const std::function<void()>& work) {
    // A tick never runs a statement inside another routine's open transaction (the daily category
    // assignment keeps the window painting while it runs): it waits for the next second.
    if (m_reporting || !DM || DM->inTransaction())
        return;
    // operator[] inserts a non-failing entry on a chart's first tick, keyed by the chart's view or
    // Chart1.
    Failure& failure = m_failures[chart];
    // The 5000 ms are counted from the last failed attempt, because since is restarted on every
    // failure, not only the first.
    if (failure.failing && failure.since.elapsed() < 5000)
        return;
    QString problem;
    try {
        work();
        // Any success clears the failure, so the next failure of this chart shows its box again.
        failure.failing = false;
        return;
    } catch (const DbError& e) {
        problem = e.text();
    } catch (const ConversionError& e) {
        problem = e.text();
    } catch (const std::exception& e) {
        problem = QString::fromLocal8Bit(e.what());
    }
    const bool firstFailure = !failure.failing;
    failure.failing = true;
    failure.since.start();
    if (firstFailure) {
        // While Msg::error runs, any tick reached returns at once through m_reporting, so no
        // second query and no second box start from inside it.
        m_reporting = true;
        Msg::error(problem);
        m_reporting = false;
    }
}

void TDashboard::Timer2Timer() {
    tick(Chart1, [this] {
        // Nothing changed in the watched tables: no query is run and the pie stays as drawn.
        if (!m_pieChanges.changed())
            return;
        TQuery* q = DM->QTimer2;
        // The living members per category are kept counted by the register's own writes.
        q->setSql({QStringLiteral("select u.id,u.pelkat,r.jumlah as jml from urutan_pelkat u join "
                                  "ringkasan_pelkat r on u.pelkat=r.pelkat"),
                   QStringLiteral("where r.jumlah>0"), QStringLiteral("order by u.id")});
        q->open();
        Points points;
        for (q->first(); !q->eof(); q->next())
            points.append({q->field(QStringLiteral("pelkat")).asString(),
                           double(q->field(QStringLiteral("jml")).asInteger())});
        // Redrawing the same numbers every second would only cost time and make the pie flicker.
        if (points != m_pieShown) {
            m_pie->clear();
            double total = 0;
            for (const auto& [label, value] : std::as_const(points))
                total += value;
            for (const auto& [label, value] : std::as_const(points)) {
                // The slice itself is labelled with its count; the category appears only in the
                // legend below.
                QPieSlice* slice = m_pie->append(numberText(value), value);
                slice->setLabelVisible(true);
            }
            // The legend names each slice with its share and its category.
            const QList<QLegendMarker*> markers = Chart1->chart()->legend()->markers(m_pie);
            for (int i = 0; i < markers.size() && i < points.size(); ++i) {
                // Share of the total, rounded to whole percent: counts 30 and 10 give 75% and 25%.
                // A zero total gives 0% and avoids a division by zero.
                const double share = total > 0 ? 100.0 * points.at(i).second / total : 0;
                markers.at(i)->setLabel(
                    QStringLiteral("%1% %2").arg(QString::number(share, 'f', 0), points.at(i).first));
            }
            m_pieShown = points;
        }
        // Reached only when the read succeeded; after an exception the changes stay unread, so the
        // next tick queries again.
        m_pieChanges.markRead();
    });
    // Runs after tick() even when the tick was skipped or failed, so the clock keeps going while
    // the charts wait.
    if (m_clock) {
        QString format = QLocale::system().timeFormat(QLocale::LongFormat);
        // The 't' of a Qt time format is the time zone; removing it and trimming turns a format
        // like "HH:mm:ss t" into "HH:mm:ss".
        format.remove(QLatin1Char('t'));
        m_clock->setText(QLocale::system().toString(QTime::currentTime(), format.trimmed()));
    }
}

QString TDashboard::monthText(const QDate& date) {
    static const char* const months[] = {"Januari",   "Februari", "Maret",    "April",
                                         "Mei",       "Juni",     "Juli",     "Agustus",
                                         "September", "Oktober",  "November", "Desember"};
    // date.month() runs from 1 to 12, so it is shifted to index months: a March date gives "*Bulan
    // : Maret" followed by its year.
    return QStringLiteral("*Bulan : %1 %2")
        .arg(QString::fromLatin1(months[date.month() - 1]))
        .arg(date.year());
}

void TDashboard::barTick(BarChart& chart) {
    // chart refers to an element of m_bars; the lambda runs inside tick() before barTick returns,
    // so the reference is still valid.
    tick(chart.view, [this, &chart] {
        const QDate today = QDate::currentDate();
        // The caption is refreshed on every tick, before the change check, so it moves to the new
        // month even when the table is quiet.
        Label8->setText(monthText(today));
        const QDate first(today.year(), today.month(), 1);
        const QDate last(today.year(), today.month(), today.daysInMonth());
        // The month's first day goes to the change check, so the check is tied to the month being
        // shown.
        if (!chart.changes.changed(first.toString(Qt::ISODate)))
            return;
        TQuery* q = DM->query(chart.query);
        q->setSql(
            {chart.statement, QStringLiteral("where tgl>=:t1 and tgl<=:t2"), QStringLiteral("group by dt")});
        q->setDate(QStringLiteral("t1"), first);
        q->setDate(QStringLiteral("t2"), last);
        q->open();
        Points points;
        // Each row is one day of the month ("dt" from day(tgl)) with that day's summed offerings,
        // in the order the database returns the groups.
        for (q->first(); !q->eof(); q->next())
            points.append({q->field(QStringLiteral("dt")).asString(),
                           q->field(QStringLiteral("kolekte")).asDecimal().toDouble()});
        if (points != chart.shown)
            drawBars(chart, points);
        // As with the pie, an exception skips this, so the next tick reads again.
        chart.changes.markRead();
    });
}

void TDashboard::drawBars(BarChart& chart, const Points& points) {
    chart.series->clear();
    QStringList days;
    double top = 0;
    // One set per bar, each holding only its own day: a stacked series then draws one bar per day,
    // each in a colour of its own.
    for (int i = 0; i < points.size(); ++i) {
        days << points.at(i).first;
        top = std::max(top, points.at(i).second);
        auto* set = new QBarSet(QStringLiteral("Kolekte"));
        for (int j = 0; j < points.size(); ++j)
            set->append(j == i ? points.at(i).second : 0.0);
        set->setColor(BarColours[i % std::size(BarColours)]);
        set->setLabelColor(Qt::black);
        chart.series->append(set);
    }
    chart.axisX->setCategories(days);
    // 15% headroom keeps the labels above the tallest bar inside the plot: a top of 500 gives 575
    // before applyNiceNumbers rounds the range to even ticks. An empty month keeps 0 to 1000.
    chart.axisY->setRange(0, top > 0 ? top * 1.15 : 1000);
    chart.axisY->applyNiceNumbers();
    chart.shown = points;
}

void TDashboard::Timer3Timer() {
    // Timer3 drives m_bars[0] (Chart2), and each following timer drives the next entry up to
    // Timer8 and m_bars[4] (Chart6).
    barTick(m_bars[0]);
}
void TDashboard::Timer5Timer() {
    barTick(m_bars[1]);
}
void TDashboard::Timer6Timer() {
    barTick(m_bars[2]);
}
void TDashboard::Timer7Timer() {
    barTick(m_bars[3]);
}
void TDashboard::Timer8Timer() {
    barTick(m_bars[4]);
}

TDashboard::Points TDashboard::pieSlices() const {
    Points out;
    const QList<QLegendMarker*> markers = Chart1->chart()->legend()->markers(m_pie);
    for (int i = 0; i < m_pie->slices().size(); ++i) {
        const QPieSlice* slice = m_pie->slices().at(i);
        // Each legend marker carries the share and category set by Timer2Timer; without a marker
        // the slice's own count label is used.
        out.append({i < markers.size() ? markers.at(i)->label() : slice->label(), slice->value()});
    }
    return out;
}

TDashboard::Points TDashboard::bars(QChartView* view) const {
    Points out;
    // A view that is not one of the bar charts matches no entry and gives an empty list.
    for (const BarChart& bar : m_bars) {
        if (bar.view != view)
            continue;
        const QStringList days = bar.axisX->categories();
        const QList<QBarSet*> sets = bar.series->barSets();
        for (int i = 0; i < sets.size() && i < days.size(); ++i)
            out.append({days.at(i), sets.at(i)->at(i)});
    }
    return out;
}

} // namespace talwen
