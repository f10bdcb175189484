/*
 * Builds the search window of a worship record kind from its WorshipSearch description. Each
 * filter gets one radio button and one line of controls; the radio id and the index into
 * m_controls are both the filter's index. Choosing a radio enables only that filter's controls.
 * Cari rebuilds the list on DM->Q3 from the kind's select, then the chosen condition with its
 * parameters, then the order. Hapus, Print and double-click all work on Q3's current row: it is
 * deleted with its details in one transaction, passed to print, or handed back to the caller
 * before the window closes.
 */
#include "worshipsearch.h"

#include "data/loadedrecord.h"

#include "data/dm.h"
#include "data/transaction.h"
#include "ui/boxes.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/searchparts.h"
#include "ui/statuspanels.h"
#include "ui/widgets.h"
#include "worshipframe.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talwen {

namespace {

void setListEnabled(QWidget* w, bool enabled) {
    w->setEnabled(enabled);
}

} // namespace

// The condition must use :t1 and :t2, the names Button1Click binds for a Dates filter.
WorshipFilter byDate(const QString& condition) {
    return {
        WorshipFilter::Kind::Dates, QStringLiteral("Tanggal"), QStringLiteral("Tanggal"), condition, {}, {}};
}

// Sectors 1 to 10 as list items; the chosen text is bound to :se.
WorshipFilter bySector() {
    QStringList sectors;
    for (int s = 1; s <= 10; ++s)
        sectors << QString::number(s);
    return {WorshipFilter::Kind::List,
            QStringLiteral("SekPel"),
            QStringLiteral("Sektor Pelayanan"),
            QStringLiteral("where sekpel=:se"),
            sectors,
            QStringLiteral("se")};
}

WorshipSearchWindow::WorshipSearchWindow(const QString& className, const QString& caption,
                                         WorshipSearch search)
    : m_search(std::move(search)) {
    setObjectName(className);
    setWindowTitle(caption);

    auto* layout = new QVBoxLayout(this);
    SearchParts parts(this, layout);
    GroupBox1 = parts.box;
    QGridLayout* grid = parts.grid;
    m_filterGroup = parts.choice;

    // List names are numbered across the whole window: a TwoLists filter first gives ComboBox1 and
    // ComboBox2, and a List filter after it gives ComboBox3.
    int listNumber = 0;
    for (int i = 0; i < m_search.filters.size(); ++i) {
        const WorshipFilter& f = m_search.filters[i];
        QRadioButton* radio =
            parts.radio(QStringLiteral("RadioButton") + QString::number(i + 1), f.caption, i);
        // Using the filter's index as the radio id lets Button1Click find the filter from
        // checkedId.
        m_filterGroup->setId(radio, i);
        radios << radio;
        auto* line = new QHBoxLayout;
        QList<QWidget*> controls;
        const auto makeList = [&](const QStringList& items) {
            auto* box = new QComboBox(GroupBox1);
            box->setObjectName(QStringLiteral("ComboBox") + QString::number(++listNumber));
            fillList(box, items);
            box->setMinimumWidth(110);
            lists << box;
            controls << box;
            line->addWidget(box);
            return box;
        };
        switch (f.kind) {
        case WorshipFilter::Kind::Dates:
            DateTimePicker1 = new DatePicker(GroupBox1);
            DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
            DateTimePicker2 = new DatePicker(GroupBox1);
            DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
            line->addWidget(DateTimePicker1);
            line->addWidget(new QLabel(QStringLiteral("To"), GroupBox1));
            line->addWidget(DateTimePicker2);
            controls << DateTimePicker1 << DateTimePicker2;
            break;
        case WorshipFilter::Kind::List:
            makeList(f.items);
            break;
        case WorshipFilter::Kind::TwoLists:
            makeList(f.items);
            makeList(f.items2);
            break;
        case WorshipFilter::Kind::Text:
            Edit1 = new QLineEdit(GroupBox1);
            Edit1->setObjectName(QStringLiteral("Edit1"));
            Edit1->setMinimumWidth(200);
            controls << Edit1;
            line->addWidget(Edit1);
            break;
        // The place list holds code-prefixed items; Button1Click sends their first three
        // characters, the same code the entry window stores.
        case WorshipFilter::Kind::HourPlace: {
            QComboBox* hour = makeList(f.items);
            QComboBox* place = makeList({QStringLiteral("SRN Soran"), QStringLiteral("SLM Selo Marind")});
            steerPlaceByHour(hour, place);
            break;
        }
        }
        line->addStretch(1);
        grid->addLayout(line, i, 1);
        // Each filter's controls are appended in filter order, even when the list is empty, so
        // m_controls[i] always belongs to filter i.
        m_controls << controls;
    }

    Button1 = makeButton(GroupBox1, QStringLiteral("Button1"), QStringLiteral("Cari"),
                         QStyle::SP_FileDialogContentsView);
    Button2 = makeButton(GroupBox1, QStringLiteral("Button2"), QStringLiteral("Hapus"), QStyle::SP_TrashIcon);
    Button3 =
        makeButton(GroupBox1, QStringLiteral("Button3"), QStringLiteral("Reset"), QStyle::SP_BrowserReload);
    Button4 = makeButton(GroupBox1, QStringLiteral("Button4"), QStringLiteral("Close"),
                         QStyle::SP_DialogCloseButton);
    Button5 = makeButton(GroupBox1, QStringLiteral("Button5"), QStringLiteral("Print"), QStyle::SP_FileIcon);
    Button5->setMinimumHeight(56);
    auto* buttons = new QGridLayout;
    buttons->addWidget(Button1, 0, 0);
    buttons->addWidget(Button2, 0, 1);
    buttons->addWidget(Button3, 1, 0);
    buttons->addWidget(Button4, 1, 1);
    buttons->addWidget(Button5, 0, 2, 2, 1);
    // The button block spans as many grid rows as there are filters, and at least two, its own
    // height.
    grid->addLayout(buttons, 0, 2, std::max<int>(2, int(m_search.filters.size())), 1);
    grid->setColumnStretch(1, 1);

    DBGrid1 = parts.resultGrid(m_search.columns);
    QFont bold = DBGrid1->horizontalHeader()->font();
    bold.setBold(true);
    DBGrid1->horizontalHeader()->setFont(bold);
    StatusBar1 = parts.statusLine();
    resize(780, 460);

    for (int i = 0; i < radios.size(); ++i)
        onGuarded(radios[i], &QRadioButton::clicked, this, [this, i] { chooseFilter(i); });
    onGuarded(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connectSearchButtons(this);
}

QList<QWidget*> WorshipSearchWindow::controlsOf(int filter) const {
    return m_controls.value(filter);
}

// Each activation starts with no filter chosen: dates set to today, lists on their first item,
// text cleared, every control disabled, and the full list shown.
void WorshipSearchWindow::FormActivate() {
    uncheckAll(m_filterGroup);
    for (int i = 0; i < m_controls.size(); ++i) {
        for (QWidget* w : m_controls[i]) {
            if (auto* d = qobject_cast<DatePicker*>(w))
                d->setDate(QDate::currentDate());
            if (auto* l = qobject_cast<QComboBox*>(w))
                l->setCurrentIndex(0);
            if (auto* t = qobject_cast<QLineEdit*>(w))
                t->clear();
            setListEnabled(w, false);
        }
    }
    StatusBar1->setPanelText(0, {});
    showAll();
}

// Without a declared select, the list reads every column of the kind's master table.
void WorshipSearchWindow::setListStatement(TQuery* q) const {
    q->setSql(m_search.select.isEmpty() ? QStringList{QStringLiteral("select * from ") + m_search.table}
                                        : m_search.select);
}

// The records by date, then by the counter at the end of their number ("IM-03032019-10000"): the
// number's text starts with a day of the month and would put 29/12 before 01/03.
QString WorshipSearchWindow::orderClause() const {
    // A kind's own order replaces the default one.
    if (!m_search.order.isEmpty())
        return m_search.order;
    // The counter is compared as a number: as text, "10000" would sort before "9999".
    return QStringLiteral("order by tgl,cast(substring_index(kode,'-',-1) as unsigned)");
}

void WorshipSearchWindow::showAll() {
    TQuery* q = DM->Q3;
    setListStatement(q);
    q->add(orderClause());
    q->open();
}

// Choosing a filter again resets its dates to today and its lists to their first item. Text in
// other filters is cleared so a hidden value is never kept.
void WorshipSearchWindow::chooseFilter(int index) {
    for (int i = 0; i < m_controls.size(); ++i) {
        for (QWidget* w : m_controls[i]) {
            if (i == index) {
                if (auto* d = qobject_cast<DatePicker*>(w))
                    d->setDate(QDate::currentDate());
                if (auto* l = qobject_cast<QComboBox*>(w))
                    l->setCurrentIndex(0);
            }
            // A text filter is typed into only while it is the chosen one.
            if (auto* t = qobject_cast<QLineEdit*>(w); t && i != index)
                t->clear();
            setListEnabled(w, i == index);
        }
    }
    // The radio is also checked here so a call from code shows the same choice as a click.
    radios[index]->setChecked(true);
    StatusBar1->setPanelText(0, QStringLiteral("Pencarian Berdasarkan : \"") +
                                    m_search.filters[index].statusName + QLatin1Char('"'));
}

void WorshipSearchWindow::Button1Click() {
    TQuery* q = DM->Q3;
    setListStatement(q);
    // -1 when no radio is checked; the list then shows every record in the default order.
    const int chosen = m_filterGroup->checkedId();
    if (chosen >= 0) {
        const WorshipFilter& f = m_search.filters[chosen];
        const QList<QWidget*> controls = controlsOf(chosen);
        q->add(f.condition);
        switch (f.kind) {
        case WorshipFilter::Kind::Dates:
            // The two pickers are in the order they were added, from and to.
            q->setDate(QStringLiteral("t1"), static_cast<DatePicker*>(controls[0])->date());
            q->setDate(QStringLiteral("t2"), static_cast<DatePicker*>(controls[1])->date());
            break;
        case WorshipFilter::Kind::List:
            q->setText(f.param, static_cast<QComboBox*>(controls[0])->currentText());
            break;
        case WorshipFilter::Kind::TwoLists:
            q->setText(f.param, static_cast<QComboBox*>(controls[0])->currentText());
            q->setText(f.param2, static_cast<QComboBox*>(controls[1])->currentText());
            break;
        case WorshipFilter::Kind::Text:
            // Wrapped in % on both sides, so "Sor" is sent as "%Sor%".
            q->setText(f.param,
                       QLatin1Char('%') + static_cast<QLineEdit*>(controls[0])->text() + QLatin1Char('%'));
            break;
        case WorshipFilter::Kind::HourPlace:
            q->setText(QStringLiteral("jam"), static_cast<QComboBox*>(controls[0])->currentText());
            // "SRN Soran" is sent as "SRN".
            q->setText(QStringLiteral("te"), static_cast<QComboBox*>(controls[1])->currentText().left(3));
            break;
        }
    }
    q->add(orderClause());
    q->open();
}

void WorshipSearchWindow::Button2Click() {
    TQuery* list = DM->Q3;
    // Nothing happens when the list has no current row.
    if (!list->atRecord())
        return;
    if (!Msg::confirm(QStringLiteral("Apakah anda yakin record ini mau dihapus?")))
        return;
    const QString key = list->field(QStringLiteral("kode")).asString();
    // The record and its details go together or not at all.
    retrySave([&] {
        Transaction tx;
        // The shown row is checked inside the transaction, before any delete statement runs.
        LoadedRecord::verifyShownRow(m_search.table, QStringLiteral("kode"), key, list);
        TQuery* q = DM->Q1;
        // Each delete statement of the kind runs with the same :ko; if any fails, the commit is
        // never reached.
        for (const QString& statement : std::as_const(m_search.deletes)) {
            q->setSql({statement});
            q->setText(QStringLiteral("ko"), key);
            q->exec();
        }
        tx.commit();
    });
    // Relists all records and clears the filters, so the deleted row is gone from the grid.
    FormActivate();
}

void WorshipSearchWindow::Button5Click() {
    TQuery* list = DM->Q3;
    if (!list->atRecord())
        return;
    print(list);
}

void WorshipSearchWindow::DBGrid1DblClick() {
    TQuery* list = DM->Q3;
    if (!list->atRecord())
        return;
    // The kind may refuse to open the row; the window then stays open.
    if (!mayOpen(list))
        return;
    handBack(list);
    accept();
}

} // namespace talwen
