#pragma once

#include "data/query.h"
#include "ui/spreadsheet.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>

namespace talwen {

struct GridColumn {
    QString field;
    QString title;
    // At least as wide as its title; -1: the grid's default width.
    int width = -1;
    bool boldCentred = false; // the cells in bold, centred
    // Wider still where a shown cell needs it (a picker's numbers, which must be read whole).
    bool fitsCells = false;
};

// Shows the current result of a named query: one row per record, the given columns (all fields
// when none are given). A new statement on the query replaces what the grid shows.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridModel(TQuery* query, QList<GridColumn> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Orders the shown rows by a column as its kind orders (dates as dates, amounts and counts as
    // numbers, texts alphabetically); a column below 0 goes back to the query's own order. The
    // query's rows stay where they are: the grid maps its rows onto them.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The query's row shown in a grid row, and the grid row that shows a query's row.
    int queryRow(int row) const;
    int gridRow(int queryRow) const;
    // A query opened a page at a time gives its further rows as the view scrolls to them.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    TQuery* query() const { return m_query; }
    const QList<GridColumn>& columns() const { return m_columns; }
    // The text a cell of a grid row shows (dates in the short date format, amounts with the
    // locale's thousands separator).
    QString text(int row, int column) const;
    // The shown columns and every row of the query, for saving as a spreadsheet.
    Sheet sheet(const QString& title) const;

    // Colours a whole row: return a colour for rows that stand out, an invalid one otherwise.
    using RowColor = std::function<QColor(const TQuery*, int row)>;
    void setRowTextColor(RowColor color);
    void setRowBackground(RowColor color);

private:
    QList<GridColumn> effectiveColumns() const;
    // Whether a column holds amounts (an exact decimal column).
    bool isAmount(int column) const;

    QList<int> m_order; // grid row -> query row; empty while the query's own order is shown

    TQuery* m_query;
    QList<GridColumn> m_columns;
    QList<GridColumn> m_shown;
    RowColor m_textColor;
    RowColor m_background;
};

// The data-bound grid of the windows. Selecting a row moves the query to that record, so a
// handler reads the chosen record from the query; moving the query moves the selection.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    void setDataSource(TDataSource* source, QList<GridColumn> columns = {});
    GridModel* gridModel() const { return m_model; }
    TQuery* query() const;

    // For tests and keyboard users: select a query's row as a click would.
    void selectRecord(int row);

signals:
    // A row was double-clicked; the query stands on it.
    void recordDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    GridModel* m_model = nullptr;
};

} // namespace talwen
