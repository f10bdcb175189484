#include "dbgrid.h"

#include "data/churchheader.h"
#include "guard.h"

#include <QAction>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QMouseEvent>

namespace talwen {

GridModel::GridModel(TQuery* query, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_query(query)
    , m_columns(std::move(columns)) {
    m_shown = effectiveColumns();
    connect(m_query, &TQuery::aboutToChange, this, [this] { beginResetModel(); });
    connect(m_query, &TQuery::changed, this, [this] {
        m_shown = effectiveColumns();
        endResetModel();
    });
    connect(m_query, &TQuery::rowsAboutToBeAppended, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(m_query, &TQuery::rowsAppended, this, [this] { endInsertRows(); });
}

bool GridModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_query->canFetchMore();
}

void GridModel::fetchMore(const QModelIndex& parent) {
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

QString GridModel::text(int row, int column) const {
    if (column < 0 || column >= m_shown.size())
        return {};
    const Field f = m_query->fieldAt(row, m_query->fieldIndex(m_shown[column].field));
    if (f.value().typeId() == QMetaType::QByteArray)
        return QStringLiteral("(BLOB)");
    return f.asString();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::ForegroundRole:
        if (m_textColor) {
            const QColor c = m_textColor(m_query, index.row());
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
    case Qt::TextAlignmentRole:
        if (index.column() < m_shown.size() && m_shown[index.column()].boldCentred)
            return int(Qt::AlignCenter);
        return {};
    case Qt::BackgroundRole:
        if (m_background) {
            const QColor c = m_background(m_query, index.row());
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
    for (const GridColumn& c : m_shown)
        sheet.columns.append({c.title, Sheet::Kind::Value});
    m_query->fetchAll();
    QList<int> indexes;
    for (const GridColumn& c : m_shown)
        indexes.append(m_query->fieldIndex(c.field));
    const int rows = m_query->recordCount();
    sheet.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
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
    if (role != Qt::DisplayRole)
        return {};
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
    onGuarded(exportExcel, &QAction::triggered, this, [this] {
        if (m_model)
            saveSheetAs(m_model->sheet(window()->windowTitle()), this);
    });
    addAction(exportExcel);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

TQuery* DBGrid::query() const {
    return m_model ? m_model->query() : nullptr;
}

void DBGrid::setDataSource(TDataSource* source, QList<GridColumn> columns) {
    delete m_model;
    m_model = new GridModel(source->dataSet(), std::move(columns), this);
    setModel(m_model);

    auto applyWidths = [this] {
        for (int i = 0; i < m_model->columns().size(); ++i) {
            if (m_model->columns()[i].width > 0)
                setColumnWidth(i, m_model->columns()[i].width);
        }
    };
    applyWidths();
    TQuery* q = source->dataSet();
    connect(m_model, &QAbstractItemModel::modelReset, this, [this, q, applyWidths] {
        applyWidths();
        if (q->recNo() >= 0)
            selectRow(q->recNo());
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [q](const QModelIndex& current) {
        if (current.isValid())
            q->setRecNo(current.row());
    });
    connect(q, &TQuery::currentRowChanged, this, [this](int row) {
        if (row >= 0 && (!currentIndex().isValid() || currentIndex().row() != row))
            selectRow(row);
    });
}

void DBGrid::selectRecord(int row) {
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    setCurrentIndex(m_model->index(row, 0));
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    selectRecord(index.row());
    emit recordDoubleClicked();
}

} // namespace talwen
