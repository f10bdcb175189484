/*
 * GridModel presents a TQuery as a flat table. It turns the query's change and append signals into
 * model resets and row insertions, and it formats each cell from the query's field values. When
 * the user sorts, the query's rows stay in place and m_order maps grid rows onto query rows. Every
 * reset clears that mapping, so a new result always shows in the query's own order. DBGrid is a
 * read-only table view with single-row selection that builds one GridModel per data source and
 * sizes its columns. It keeps the selected row and the query's current record in step in both
 * directions, and it offers the shown rows as a spreadsheet from its context menu.
 */
#include "dbgrid.h"

#include "data/churchheader.h"
#include "data/values.h"
#include "guard.h"

#include <QAction>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QMouseEvent>
#include <numeric>

namespace talwen {

GridModel::GridModel(TQuery* query, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_query(query)
    , m_columns(std::move(columns)) {
    // effectiveColumns falls back to every field, titled by its own name, only when no columns
    // were given.
    m_shown = effectiveColumns();
    // The reset is bracketed across the query's change so that a view never reads rows in between.
    // On completion m_shown is rebuilt because a new statement can bring other field names.
    // m_order is cleared because its entries index the old rows.
    connect(m_query, &TQuery::aboutToChange, this, [this] { beginResetModel(); });
    connect(m_query, &TQuery::changed, this, [this] {
        m_shown = effectiveColumns();
        m_order.clear();
        endResetModel();
    });
    // first and last are query rows. Appended rows beyond m_order's length pass through queryRow
    // unchanged, so they show after the sorted rows in query order.
    connect(m_query, &TQuery::rowsAboutToBeAppended, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(m_query, &TQuery::rowsAppended, this, [this] { endInsertRows(); });
}

bool GridModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_query->canFetchMore();
}

void GridModel::fetchMore(const QModelIndex& parent) {
    // A failing fetch shows the error box instead of throwing out of the view's scrolling.
    if (!parent.isValid())
        guarded([this] { m_query->fetchMore(); });
}

QList<GridColumn> GridModel::effectiveColumns() const {
    if (!m_columns.isEmpty())
        return m_columns;
    QList<GridColumn> all;
    for (const QString& name : m_query->fieldNames())
        all.append({name, name, -1});
    return all;
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_query->recordCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_shown.size());
}

// A row outside the mapping maps to itself. With m_order = {2,0,1}, queryRow(0) is 2 and
// queryRow(5) is 5.
int GridModel::queryRow(int row) const {
    return m_order.isEmpty() || row < 0 || row >= m_order.size() ? row : m_order[row];
}

// This is the inverse of queryRow, found by linear search, and it returns -1 for a query row not
// in the mapping. With {2,0,1}, gridRow(2) is 0.
int GridModel::gridRow(int queryRow) const {
    return m_order.isEmpty() ? queryRow : int(m_order.indexOf(queryRow));
}

bool GridModel::isAmount(int column) const {
    const int index = m_query->fieldIndex(m_shown[column].field);
    // A column naming no field of the query (index -1) is never an amount.
    return index >= 0 && Field::isExactDecimal(m_query->columnType(index));
}

QString GridModel::text(int row, int column) const {
    if (column < 0 || column >= m_shown.size())
        return {};
    // The grid row is mapped through the sort order before the query is read.
    const Field f = m_query->fieldAt(queryRow(row), m_query->fieldIndex(m_shown[column].field));
    // Binary values show this placeholder rather than their bytes.
    if (f.value().typeId() == QMetaType::QByteArray)
        return QStringLiteral("(BLOB)");
    // A null amount falls through to asString, so it is not formatted as money.
    if (!f.isNull() && isAmount(column))
        return formatMoney(f.asMoney());
    return f.asString();
}

void GridModel::sort(int column, Qt::SortOrder order) {
    // Persistent indexes, such as the current cell and the selection, are recorded as query rows
    // before m_order changes. They are then moved to wherever those records land.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<int> queryRows;
    for (const QModelIndex& i : before)
        queryRows << queryRow(i.row());
    // Any column outside the shown range, including the -1 the header sends with no indicator,
    // restores the query's order.
    if (column < 0 || column >= m_shown.size()) {
        m_order.clear();
    } else {
        // The whole result is fetched first, so a paged query is sorted in full rather than only
        // the pages read so far.
        m_query->fetchAll();
        const int index = m_query->fieldIndex(m_shown[column].field);
        const int rows = m_query->recordCount();
        QList<int> sorted(rows);
        // Sorting starts from the identity order. If the field is missing, m_order stays that
        // identity: the query's order, but non-empty.
        std::iota(sorted.begin(), sorted.end(), 0);
        if (index >= 0) {
            const QMetaType kind = m_query->columnType(index);
            const bool amount = Field::isExactDecimal(kind);
            // Exact decimals and the four integer types compare as numbers. Any other value
            // compares by its own type in the switch below.
            const bool number = amount || kind.id() == QMetaType::Int || kind.id() == QMetaType::UInt ||
                                kind.id() == QMetaType::LongLong || kind.id() == QMetaType::ULongLong;
            const auto less = [&](int a, int b) {
                const Field x = m_query->fieldAt(a, index);
                const Field y = m_query->fieldAt(b, index);
                // Empty cells come first, as the smallest value.
                if (x.isNull() || y.isNull())
                    return x.isNull() && !y.isNull();
                if (amount)
                    return x.asMoney() < y.asMoney();
                if (number)
                    return x.asInteger() < y.asInteger();
                // Dates and times compare as values. Anything else compares by its text in the
                // user's locale.
                switch (x.value().typeId()) {
                case QMetaType::QDate:
                case QMetaType::QTime:
                case QMetaType::QDateTime:
                    return QVariant::compare(x.value(), y.value()) == QPartialOrdering::Less;
                default:
                    return x.asString().localeAwareCompare(y.asString()) < 0;
                }
            };
            // The sort is stable, and descending order swaps the arguments instead of reversing
            // the result, so ties keep query order either way. Equal amounts at query rows 3 and 7
            // stay 3 before 7.
            if (order == Qt::AscendingOrder)
                std::stable_sort(sorted.begin(), sorted.end(), less);
            else
                std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return less(b, a); });
        }
        m_order = sorted;
    }
    QModelIndexList after;
    for (int i = 0; i < before.size(); ++i)
        after << index(gridRow(queryRows[i]), before[i].column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // The bounds check comes before indexing m_shown, and a bold-centred column takes centring
        // over the amount's right alignment.
        if (index.column() < m_shown.size() && m_shown[index.column()].boldCentred)
            return int(Qt::AlignCenter);
        if (isAmount(index.column()))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ForegroundRole:
        // Colour callbacks get the query row, not the grid row, so they read the right record
        // after a sort. An invalid colour leaves the default.
        if (m_textColor) {
            const QColor c = m_textColor(m_query, queryRow(index.row()));
            if (c.isValid())
                return c;
        }
        return {};
    case Qt::FontRole:
        if (index.column() < m_shown.size() && m_shown[index.column()].boldCentred) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole:
        if (m_background) {
            const QColor c = m_background(m_query, queryRow(index.row()));
            if (c.isValid())
                return c;
        }
        return {};
    default:
        return {};
    }
}

Sheet GridModel::sheet(const QString& title) const {
    Sheet sheet;
    sheet.title = title;
    // Every sheet column is headed by the shown title and is of the Value kind.
    for (const GridColumn& c : m_shown)
        sheet.columns.append({c.title, Sheet::Kind::Value});
    // The export holds every record, so the whole result is fetched even though the grid may have
    // shown only some pages.
    m_query->fetchAll();
    QList<int> indexes;
    for (const GridColumn& c : m_shown)
        indexes.append(m_query->fieldIndex(c.field));
    const int rows = m_query->recordCount();
    sheet.rows.reserve(rows);
    for (int shown = 0; shown < rows; ++shown) {
        // In the order the grid shows.
        const int r = queryRow(shown);
        QVariantList values;
        values.reserve(indexes.size());
        for (const int i : indexes)
            values.append(i < 0 ? QVariant() : m_query->value(r, i));
        sheet.rows.append(values);
    }
    // Read after the rows: the church header has a query of its own that a grid may show.
    const ChurchHeader church = readChurchHeader();
    sheet.headerLines = {church.name, church.address};
    return sheet;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A first click on a header sorts ascending, the next descending.
    if (role == Qt::InitialSortOrderRole)
        return int(Qt::AscendingOrder);
    if (role != Qt::DisplayRole)
        return {};
    // Rows get no header text, which suits the fixed 14-pixel row header.
    if (orientation == Qt::Horizontal)
        return section < m_shown.size() ? m_shown[section].title : QString();
    return {};
}

void GridModel::setRowTextColor(RowColor color) {
    m_textColor = std::move(color);
}

void GridModel::setRowBackground(RowColor color) {
    m_background = std::move(color);
}

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setFixedWidth(14);
    horizontalHeader()->setHighlightSections(false);

    // Every grid can be saved as a spreadsheet from its context menu.
    auto* exportExcel = new QAction(ExportExcelCaption, this);
    exportExcel->setObjectName(QStringLiteral("actionExportExcel"));
    // Export errors show the error box through onGuarded, and the window's title becomes the
    // sheet's title. Before a data source is set, the action does nothing.
    onGuarded(exportExcel, &QAction::triggered, this, [this] {
        if (m_model)
            saveSheetAs(m_model->sheet(window()->windowTitle()), this);
    });
    addAction(exportExcel);
    // This policy makes the widget's own actions, here the export, form its context menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

TQuery* DBGrid::query() const {
    return m_model ? m_model->query() : nullptr;
}

void DBGrid::setDataSource(TDataSource* source, QList<GridColumn> columns) {
    // Deleting the previous model also drops its connections, so only the new source drives the
    // grid.
    delete m_model;
    m_model = new GridModel(source->dataSet(), std::move(columns), this);
    setModel(m_model);

    // A click on a column's header sorts by it; the query's own order until then.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting makes the view sort by the indicator's section at once. Section -1 reaches
    // sort() as a column below 0 and keeps query order.
    setSortingEnabled(true);

    // Widths come from columns(), the given list, so a grid built without columns keeps the view's
    // default widths. For example, a title 50 px wide with a 4 px margin needs 50+8+2 = 60, which
    // beats a configured width of 40. fitsCells can widen it further to the widest cell.
    auto applyWidths = [this] {
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
        for (int i = 0; i < m_model->columns().size(); ++i) {
            const GridColumn& c = m_model->columns()[i];
            // A title is never cut.
            int width =
                std::max(c.width > 0 ? c.width : columnWidth(i),
                         horizontalHeader()->fontMetrics().horizontalAdvance(c.title) + 2 * margin + 2);
            if (c.fitsCells)
                width = std::max(width, sizeHintForColumn(i));
            setColumnWidth(i, width);
        }
    };
    applyWidths();
    TQuery* q = source->dataSet();
    connect(m_model, &QAbstractItemModel::modelReset, this, [this, q, applyWidths] {
        // A new result comes in the query's own order.
        horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        applyWidths();
        // recNo is a query row but selectRow takes a grid row. The two agree here because a reset
        // has just cleared the sort order.
        if (q->recNo() >= 0)
            selectRow(q->recNo());
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, q](const QModelIndex& current) {
                if (current.isValid())
                    q->setRecNo(m_model->queryRow(current.row()));
            });
    connect(q, &TQuery::currentRowChanged, this, [this](int row) {
        const int shown = m_model->gridRow(row);
        // A row already current is not selected again. Otherwise selecting it would move the
        // query, which would signal back here. A query row missing from the sort order (-1) leaves
        // the selection alone.
        if (shown >= 0 && (!currentIndex().isValid() || currentIndex().row() != shown))
            selectRow(shown);
    });
}

void DBGrid::selectRecord(int row) {
    // row is a query row, checked against the record count before it is mapped to its grid row.
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    setCurrentIndex(m_model->index(m_model->gridRow(row), 0));
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    // The current row is set first, which moves the query onto it, so handlers of the signal read
    // the double-clicked record.
    setCurrentIndex(m_model->index(index.row(), 0));
    emit recordDoubleClicked();
}

} // namespace talwen
