/*
 * Builds the frame for small report selection windows. The constructor makes the filter group with
 * a two-column grid and the "Preview" and "Close" buttons. Subclasses then add rows top to bottom
 * through the `add` helpers, which record each list, check box, radio button and governed pair for
 * `FormActivate` to reset, and end with `finish` to size the window. "Preview" calls the
 * subclass's `Button1Click`.
 */
#include "selectionwindow.h"

#include "ui/guard.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talwen {

// Column 0 holds captions and check boxes with at least 90 pixels. Column 1 takes all the extra
// width.
ReportSelectionWindow::ReportSelectionWindow(const QString& caption, const QString& groupTitle) {
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(groupTitle, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    m_grid = new QGridLayout(GroupBox1);
    m_grid->setColumnMinimumWidth(0, 90);
    m_grid->setColumnStretch(1, 1);
    outer->addWidget(GroupBox1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Button1 = makeButton(this, QStringLiteral("Button1"), QStringLiteral("Preview"),
                         QStyle::SP_FileDialogContentsView);
    Button2 =
        makeButton(this, QStringLiteral("Button2"), QStringLiteral("Close"), QStyle::SP_DialogCloseButton);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    outer->addLayout(buttons);

    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // "Close" rejects the dialog and queries nothing.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// Lists are reset first, then check boxes are cleared. Unchecking a box fires its toggle handler,
// which disables and resets its list. The loop over governed pairs also covers boxes that were
// already unchecked, whose handler does not fire.
void ReportSelectionWindow::FormActivate() {
    for (QComboBox* list : m_lists)
        list->setCurrentIndex(0);
    for (QCheckBox* box : m_checks)
        box->setChecked(false);
    for (const Governed& g : m_governed) {
        g.list->setCurrentIndex(0);
        g.list->setEnabled(false);
    }
    // Both choices empty: exclusive radio buttons cannot be cleared one by one.
    for (QRadioButton* radio : m_radios) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
}

// The caption goes into a label through `addRow`; an empty caption still takes its row and label.
QComboBox* ReportSelectionWindow::addList(const QString& caption, const QStringList& items,
                                          const QString& name) {
    auto* list = new QComboBox(GroupBox1);
    list->setObjectName(name);
    list->addItems(items);
    addRow(caption, list);
    m_lists << list;
    return list;
}

QCheckBox* ReportSelectionWindow::addCheck(const QString& caption, const QString& name) {
    auto* box = new QCheckBox(caption, GroupBox1);
    box->setObjectName(name);
    // A lone check box spans both columns of its row.
    m_grid->addWidget(box, m_row++, 0, 1, 2);
    m_checks << box;
    return box;
}

// The check box is returned through `box`, the list as the result. Both take one row, and the box
// is recorded for clearing and the pair for disabling on activation.
QComboBox* ReportSelectionWindow::addCheckedList(QCheckBox** box, const QString& caption,
                                                 const QString& boxName, const QStringList& items,
                                                 const QString& listName, Toggle toggle) {
    auto* check = new QCheckBox(caption, GroupBox1);
    check->setObjectName(boxName);
    auto* list = new QComboBox(GroupBox1);
    list->setObjectName(listName);
    list->addItems(items);
    m_grid->addWidget(check, m_row, 0);
    m_grid->addWidget(list, m_row++, 1);
    m_checks << check;
    m_governed << Governed{check, list};
    // The list pointer and the toggle rule are captured by value. With `ResetList` the list
    // returns to item 0 on every toggle, checked or unchecked.
    connect(check, &QCheckBox::toggled, this, [list, toggle](bool on) {
        list->setEnabled(on);
        if (toggle == Toggle::ResetList)
            list->setCurrentIndex(0);
    });
    *box = check;
    return list;
}

// Without a note the radio spans both columns. With one, the note's label sits in column 1 of the
// same row.
QRadioButton* ReportSelectionWindow::addRadio(const QString& caption, const QString& name,
                                              const QString& note) {
    auto* radio = new QRadioButton(caption, GroupBox1);
    radio->setObjectName(name);
    if (note.isEmpty()) {
        m_grid->addWidget(radio, m_row++, 0, 1, 2);
    } else {
        m_grid->addWidget(radio, m_row, 0);
        auto* label = new QLabel(note, GroupBox1);
        // Label names share one counter with `addRow`, so they run Label1, Label2 and on in the
        // order the rows are made.
        label->setObjectName(QStringLiteral("Label%1").arg(++m_labels));
        m_grid->addWidget(label, m_row++, 1);
    }
    m_radios << radio;
    return radio;
}

// The widget is moved into the group box so the grid and the buddy label both belong to it. The
// label then takes column 0 and the widget column 1 of the next row.
void ReportSelectionWindow::addRow(const QString& caption, QWidget* widget) {
    auto* label = new QLabel(caption, GroupBox1);
    label->setObjectName(QStringLiteral("Label%1").arg(++m_labels));
    label->setBuddy(widget);
    widget->setParent(GroupBox1);
    m_grid->addWidget(label, m_row, 0);
    m_grid->addWidget(widget, m_row++, 1);
}

DatePicker* ReportSelectionWindow::addDate(const QString& caption, const QString& name) {
    auto* picker = new DatePicker(GroupBox1);
    picker->setObjectName(name);
    addRow(caption, picker);
    return picker;
}

// The window is fixed at its size hint, but never narrower than 320 pixels.
void ReportSelectionWindow::finish() {
    adjustSize();
    setFixedWindow(std::max(320, sizeHint().width()), sizeHint().height());
}

// Sectors are numbered 1 to 10, as text, so filters convert them with `toInt`.
QStringList ReportSelectionWindow::sectors() {
    QStringList out;
    for (int s = 1; s <= 10; ++s)
        out << QString::number(s);
    return out;
}

QStringList ReportSelectionWindow::categories() {
    return {QStringLiteral("PA"),  QStringLiteral("PT"),  QStringLiteral("GP"),
            QStringLiteral("PKP"), QStringLiteral("PKB"), QStringLiteral("PKLU")};
}

} // namespace talwen
