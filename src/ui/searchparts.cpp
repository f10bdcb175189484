/*
 * Assembles the shared parts of a search window into the window's layouts. The constructor creates
 * the filter group box, its grid and the radio-button group; radio, dateSpan and buttons then fill
 * cells of that grid. resultGrid and statusLine append to the outer layout, so the order of the
 * window's calls sets their order from top to bottom.
 */
#include "searchparts.h"

#include "buttonrow.h"
#include "data/dm.h"
#include "statuspanels.h"
#include "widgets.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talwen {

SearchParts::SearchParts(QWidget* window, QVBoxLayout* layout, QBoxLayout* boxPlace)
    : m_window(window)
    , m_layout(layout) {
    box = new QGroupBox(QStringLiteral(" Filter Pencarian "), window);
    box->setObjectName(QStringLiteral("GroupBox1"));
    (boxPlace ? static_cast<QBoxLayout*>(boxPlace) : layout)->addWidget(box);
    grid = new QGridLayout(box);
    // A QButtonGroup is exclusive by default, so only one filter's radio button is checked at a
    // time.
    choice = new QButtonGroup(window);
}

QRadioButton* SearchParts::radio(const QString& name, const QString& caption, int row) {
    auto* button = new QRadioButton(caption, box);
    button->setObjectName(name);
    choice->addButton(button);
    grid->addWidget(button, row, 0);
    return button;
}

void SearchParts::dateSpan(int row, DatePicker** from, DatePicker** to, const QString& joint) {
    *from = new DatePicker(box);
    (*from)->setObjectName(QStringLiteral("DateTimePicker1"));
    *to = new DatePicker(box);
    (*to)->setObjectName(QStringLiteral("DateTimePicker2"));
    auto* span = new QHBoxLayout;
    span->addWidget(*from);
    span->addWidget(new QLabel(joint, box));
    span->addWidget(*to);
    span->addStretch(1);
    grid->addLayout(span, row, 1);
}

void SearchParts::buttons(int column, QPushButton** search, QPushButton** remove, QPushButton** reset,
                          QPushButton** close, QPushButton** print) {
    // The buttons span from row 0 over grid->rowCount() rows at the time of the call: with filter
    // rows 0 to 2 filled they span three rows, and rows added afterwards are not covered.
    grid->addLayout(searchButtons(box, search, remove, reset, close, print), 0, column, grid->rowCount(), 1);
    // The column right of the buttons takes the spare width, which keeps filters and buttons
    // packed to the left.
    grid->setColumnStretch(column + 1, 1);
}

DBGrid* SearchParts::resultGrid(const QList<GridColumn>& columns) {
    auto* result = new DBGrid(m_window);
    result->setObjectName(QStringLiteral("DBGrid1"));
    result->setDataSource(DM->DS_Q3, columns);
    result->horizontalHeader()->setStretchLastSection(true);
    // Stretch 1 gives the grid the window's spare height.
    m_layout->addWidget(result, 1);
    return result;
}

StatusPanels* SearchParts::statusLine() {
    auto* status = new StatusPanels({-1}, Qt::AlignLeft, m_window);
    status->setObjectName(QStringLiteral("StatusBar1"));
    m_layout->addWidget(status);
    return status;
}

} // namespace talwen
