/*
 * Builds the entry and search windows of the officer registers from per-register declarations and
 * runs them against the shared data module. An entry window declares its groups and boxes through
 * builders that record each box with its column and statement parameters. FormActivate, takeRecord
 * and bindAll then walk that record list to reset, fill and save the window. The search window
 * shows its list in DM->Q3. Button2Click deletes from the current row of that list and
 * DBGrid1DblClick hands the current row back through takeBack, usually into an entry window's
 * takeRecord.
 */
#include "officerframe.h"

#include "data/dm.h"
#include "data/transaction.h"
#include "data/values.h"
#include "formrows.h"
#include "ui/boxes.h"
#include "ui/buttonrow.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/keybox.h"
#include "ui/msg.h"
#include "ui/photobox.h"
#include "ui/recordhistory.h"
#include "ui/searchparts.h"
#include "ui/session.h"
#include "ui/statuspanels.h"
#include "ui/widgets.h"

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

// Status bar text naming the active filter; for the caption Nama it yields: Pencarian Berdasarkan
// : "Nama".
QString byCaption(const QString& caption) {
    return QStringLiteral("Pencarian Berdasarkan : \"") + caption + QLatin1Char('"');
}

} // namespace

// ------------------------------------------------------------------------------- entry window

OfficerEntryWindow::OfficerEntryWindow(const QString& className, const QString& caption, OfficerRegister reg)
    : m_register(std::move(reg))
    , m_loaded(m_register.table, m_register.keyColumn) {
    setObjectName(className);
    setWindowTitle(caption);
    // Created here so that every statusButtons call adds to one group; a QButtonGroup is exclusive
    // by default, so checking one status unchecks the others.
    m_statusGroup = new QButtonGroup(this);
}

// Counts separately per kind: the first "Edit" call gives "Edit1", the next "Edit2", while
// "ComboBox" starts again at 1. Object names therefore follow the order in which a window declares
// its boxes.
QString OfficerEntryWindow::nextName(const QString& kind) {
    return kind + QString::number(++m_names[kind]);
}

OfficerEntryWindow::Form OfficerEntryWindow::group(QWidget* parent, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(nextName(QStringLiteral("GroupBox")));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);
    // Columns are label, colon, box and, from photo(), the frame; only the box column takes extra
    // width.
    grid->setColumnStretch(2, 1);
    return {box, grid, 0};
}

void OfficerEntryWindow::addRow(Form& form, const QString& caption, QWidget* control) {
    auto* label = new QLabel(caption, form.group);
    label->setBuddy(control);
    form.grid->addWidget(label, form.row, 0);
    form.grid->addWidget(new QLabel(QStringLiteral(":"), form.group), form.row, 1);
    // Date pickers and lists keep their own width at the left of the cell instead of stretching
    // across the row.
    if (qobject_cast<QDateEdit*>(control) || qobject_cast<QComboBox*>(control))
        form.grid->addWidget(control, form.row, 2, Qt::AlignLeft);
    else
        form.grid->addWidget(control, form.row, 2);
    ++form.row;
}

void OfficerEntryWindow::numberBox(Form& form, const QString& caption, QPushButton** pickButton,
                                   const QString& pickHint) {
    // Edit1 is kept outside m_bindings: bindAll, takeRecord and textBox reach it directly through
    // the key column and the "ni" parameter.
    Edit1 = new QLineEdit(form.group);
    Edit1->setObjectName(nextName(QStringLiteral("Edit")));
    QFont bold = Edit1->font();
    bold.setBold(true);
    Edit1->setFont(bold);
    QPalette palette = Edit1->palette();
    palette.setColor(QPalette::Base, QColor(0xd4, 0xd0, 0xc8));
    Edit1->setPalette(palette);
    Edit1->setMaximumWidth(200);
    limitToColumns(m_register.table, {{Edit1, m_register.keyColumn}});
    addRecordHistory(Edit1, m_register.table);
    if (!pickButton) {
        addRow(form, caption, Edit1);
        return;
    }
    // With a pick button the number can only arrive through that button, so the box is not typed
    // into.
    Edit1->setReadOnly(true);
    QWidget* row = pickRow(form.group, Edit1, pickButton, QStringLiteral("SpeedButton5"), pickHint);
    addRow(form, caption, row);
}

QLineEdit* OfficerEntryWindow::text(Form& form, const QString& caption, const QString& column,
                                    const QStringList& params, unsigned style, const QString& initial) {
    // Style flags combine bitwise: Upper|Bold (3) gives an UpperEdit with a bold font whose width
    // is fitted to a name, while ReadOnly (8) alone gives a plain locked box.
    QLineEdit* box = (style & Upper) ? new UpperEdit(form.group) : new QLineEdit(form.group);
    box->setObjectName(nextName(QStringLiteral("Edit")));
    if (style & Bold) {
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
    }
    if (style & RedText) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, Qt::red);
        box->setPalette(palette);
    }
    if (style & ReadOnly)
        lockedBox(box, box->objectName());
    box->setMinimumWidth(180);
    // Names (of people, churches, campuses) stand in capitals or in bold.
    if (style & (Upper | Bold))
        fitWidthToName(box);
    limitToColumns(m_register.table, {{box, column}});
    addRow(form, caption, box);
    // The order of declaration is kept: FormActivate, takeRecord and bindAll walk the bindings in
    // this order, and textBox returns the first box of a column.
    m_bindings.append({Binding::Kind::Text, column, params, box, initial});
    return box;
}

DatePicker* OfficerEntryWindow::date(Form& form, const QString& caption, const QString& column,
                                     const QString& param) {
    auto* picker = new DatePicker(form.group);
    picker->setObjectName(nextName(QStringLiteral("DateTimePicker")));
    addRow(form, caption, picker);
    // Date bindings carry no initial text; FormActivate sets them to today instead.
    m_bindings.append({Binding::Kind::Date, column, {param}, picker, {}});
    return picker;
}

void OfficerEntryWindow::statusButtons(Form& form, const QStringList& captions) {
    auto* row = new QWidget(form.group);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    for (const QString& caption : captions) {
        auto* button = new QRadioButton(caption, row);
        button->setObjectName(nextName(QStringLiteral("RadioButton")));
        m_statusGroup->addButton(button);
        // m_status keeps the declaration order, so FormActivate can check the first caption.
        m_status << button;
        line->addWidget(button);
    }
    line->addStretch(1);
    addRow(form, QStringLiteral("Status"), row);
}

void OfficerEntryWindow::positionList(Form& form, const QString& caption, const QStringList& items) {
    ComboBox1 = new QComboBox(form.group);
    ComboBox1->setObjectName(nextName(QStringLiteral("ComboBox")));
    fillList(ComboBox1, items);
    ComboBox1->setMinimumWidth(110);
    addRow(form, caption, ComboBox1);
}

void OfficerEntryWindow::photo(Form& form, bool withButtons) {
    auto* frame = new QGroupBox(QStringLiteral("Photo"), form.group);
    frame->setObjectName(QStringLiteral("Panel1"));
    auto* column = new QVBoxLayout(frame);
    Image1 = new PhotoBox(frame);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(130, 150);
    column->addWidget(Image1, 0, Qt::AlignHCenter);
    if (withButtons)
        column->addLayout(photoButtons(frame, &Button1, &Button2));
    column->addStretch(1);
    // The frame is taller than the rows beside it: the room left goes below the last row instead
    // of spreading the rows apart.
    form.grid->addWidget(frame, 0, 3, form.row + 1, 1, Qt::AlignTop);
    form.grid->setRowStretch(form.row, 1);
}

void OfficerEntryWindow::finish(QVBoxLayout* layout) {
    addEntryButtons(layout, this, &SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4);
    // The window takes the size of its layout's hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The photo buttons exist only when photo() was called with buttons; otherwise both stay null
    // and are not connected.
    if (Button1 && Button2) {
        onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
        onGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    }
    onGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    onGuarded(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
}

QLineEdit* OfficerEntryWindow::textBox(const QString& column) const {
    // The number box is not in m_bindings, so its column is answered here before the search.
    if (column == m_register.keyColumn)
        return Edit1;
    for (const Binding& b : m_bindings)
        if (b.kind == Binding::Kind::Text && b.column == column)
            return static_cast<QLineEdit*>(b.control);
    return nullptr;
}

DatePicker* OfficerEntryWindow::dateBox(const QString& column) const {
    for (const Binding& b : m_bindings)
        if (b.kind == Binding::Kind::Date && b.column == column)
            return static_cast<DatePicker*>(b.control);
    return nullptr;
}

QRadioButton* OfficerEntryWindow::statusButton(const QString& caption) const {
    for (QRadioButton* button : m_status)
        if (button->text() == caption)
            return button;
    return nullptr;
}

QString OfficerEntryWindow::checkedStatus() const {
    QAbstractButton* checked = m_statusGroup->checkedButton();
    return checked ? checked->text() : QString();
}

// Resets every declared box to its initial text or today's date, the list to its first item and
// the status to its first button. It also drops the record taken from the search window and shows
// the default photo.
void OfficerEntryWindow::FormActivate() {
    Edit1->clear();
    m_loaded.forget();
    for (const Binding& b : m_bindings) {
        if (b.kind == Binding::Kind::Text)
            static_cast<QLineEdit*>(b.control)->setText(b.initial);
        else
            static_cast<DatePicker*>(b.control)->setDate(QDate::currentDate());
    }
    if (ComboBox1)
        ComboBox1->setCurrentIndex(0);
    if (!m_status.isEmpty())
        m_status.first()->setChecked(true);
    Image1->clearPicture();
    showDefaultPhoto(Image1, DM->Q1);
    Edit1->setFocus();
}

// Fills the number, every binding by its column, the position, the status and the photo from the
// record, and only then records the shown number with m_loaded.
void OfficerEntryWindow::takeRecord(const TQuery* record) {
    Edit1->setText(record->field(m_register.keyColumn).asString());
    for (const Binding& b : m_bindings) {
        const Field field = record->field(b.column);
        // A date binding reads its field as a date; every other binding reads it as text.
        if (b.kind == Binding::Kind::Text)
            static_cast<QLineEdit*>(b.control)->setText(field.asString());
        else
            showDate(static_cast<DatePicker*>(b.control), field.asDate());
    }
    if (ComboBox1)
        chooseItem(ComboBox1, record->field(QStringLiteral("jabatan")).asString());
    if (QRadioButton* status = statusButton(record->field(QStringLiteral("sts_aktif")).asString()))
        status->setChecked(true);
    Image1->setJpeg(record->field(QStringLiteral("foto")).asBlob());
    m_loaded.take(Edit1->text(), record);
}

void OfficerEntryWindow::Button1Click() {
    uploadPhoto(Image1);
}

void OfficerEntryWindow::Button2Click() {
    // When the photo cannot be reset, the window is rejected.
    if (!resetPhoto(Image1, DM->Q1, m_register.photoResetFailed))
        reject();
}

// Binds the fixed parameters ni, sa, jb, fo and un around the declared ones, so the register's
// insert and update statements must use those names. A text binding with two params writes the
// same text to both; with none it binds nothing.
void OfficerEntryWindow::bindAll(TQuery* q) const {
    q->setText(QStringLiteral("ni"), Edit1->text());
    for (const Binding& b : m_bindings) {
        for (const QString& param : b.params) {
            if (b.kind == Binding::Kind::Text)
                q->setText(param, static_cast<QLineEdit*>(b.control)->text());
            else
                q->setDate(param, static_cast<DatePicker*>(b.control)->date());
        }
    }
    q->setText(QStringLiteral("sa"), checkedStatus());
    // jb is bound only where the register has a position list.
    if (ComboBox1)
        q->setText(QStringLiteral("jb"), ComboBox1->currentText());
    q->setBlob(QStringLiteral("fo"), Image1->jpeg());
    q->setText(QStringLiteral("un"), currentUser());
}

// Saves inside a transaction retried by retrySave. It first checks the number against the loaded
// record, then looks the number up and runs either the update with a number condition appended or
// the whole insert.
void OfficerEntryWindow::SpeedButton1Click() {
    TQuery* q = DM->Q1;
    bool exists = false;
    // When another workstation writes the same number between the lookup and the insert, the
    // second round finds it and updates it, as if it had been there before.
    retrySave([&] {
        Transaction tx;
        m_loaded.verifySave(Edit1->text());
        q->setSql({QStringLiteral("select * from ") + m_register.table,
                   QStringLiteral("where ") + m_register.keyColumn + QStringLiteral("=:ni")});
        q->setText(QStringLiteral("ni"), Edit1->text());
        q->open();
        // Decided again in each round, so the messages below follow the round that succeeded.
        exists = !q->isEmpty();
        // The update text ends before its where line; the condition on :ni is appended here as a
        // second line.
        q->setSql(exists ? QStringList{m_register.update, QStringLiteral("where ") + m_register.keyColumn +
                                                              QStringLiteral("=:ni")}
                         : QStringList{m_register.insert});
        bindAll(q);
        q->exec();
        tx.commit();
    });
    if (exists) {
        Msg::warning(m_register.exists);
        Msg::info(m_register.updated);
    } else {
        Msg::info(m_register.inserted);
    }
    // After a save the window is cleared for the next entry.
    FormActivate();
}

// ------------------------------------------------------------------------------ search window

OfficerSearchWindow::OfficerSearchWindow(const QString& className, const QString& caption,
                                         OfficerSearch search)
    : m_search(std::move(search)) {
    setObjectName(className);
    setWindowTitle(caption);

    auto* layout = new QVBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    // SearchParts lays out the filter group, the radio buttons, the buttons, the grid and the
    // status line; the radios get indexes 0 and 1 in m_filter.
    SearchParts parts(this, layout, panelLayout);
    GroupBox1 = parts.box;
    m_filter = parts.choice;
    RadioButton1 = parts.radio(QStringLiteral("RadioButton1"), m_search.nameCaption, 0);
    RadioButton2 = parts.radio(QStringLiteral("RadioButton2"), m_search.listCaption, 1);
    Edit1 = new UpperEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(260);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    fillList(ComboBox1, m_search.listItems);
    ComboBox1->setMinimumWidth(120);
    parts.grid->addWidget(Edit1, 0, 1);
    parts.grid->addWidget(ComboBox1, 1, 1, Qt::AlignLeft);
    parts.buttons(2, &Button1, &Button2, &Button3, &Button4);

    DBGrid1 = parts.resultGrid(m_search.columns);
    QFont bold = DBGrid1->horizontalHeader()->font();
    bold.setBold(true);
    DBGrid1->horizontalHeader()->setFont(bold);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    StatusBar1 = parts.statusLine();

    resize(720, 440);

    onGuarded(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    onGuarded(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    // Enter in the name box runs the same search as the "Cari" button.
    onGuarded(Edit1, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    connectSearchButtons(this);
}

// Opens with no filter chosen, both filter inputs disabled and the whole list shown.
void OfficerSearchWindow::FormActivate() {
    uncheckAll(m_filter);
    Edit1->clear();
    Edit1->setEnabled(false);
    setBoxEditable(Edit1, false);
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEnabled(false);
    StatusBar1->setPanelText(0, {});
    showAll();
}

void OfficerSearchWindow::showAll() {
    // Q3 holds the shown list; Button2Click and DBGrid1DblClick read its current row.
    TQuery* q = DM->Q3;
    q->setSql(m_search.list);
    if (!m_search.order.isEmpty())
        q->add(m_search.order);
    q->open();
}

void OfficerSearchWindow::RadioButton1Click() {
    Edit1->clear();
    Edit1->setEnabled(true);
    setBoxEditable(Edit1, true);
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEnabled(false);
    Edit1->setFocus();
    StatusBar1->setPanelText(0,
                             byCaption(m_nameFilterName.isEmpty() ? RadioButton1->text() : m_nameFilterName));
}

void OfficerSearchWindow::RadioButton2Click() {
    Edit1->clear();
    Edit1->setEnabled(false);
    setBoxEditable(Edit1, false);
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEnabled(true);
    ComboBox1->setFocus();
    StatusBar1->setPanelText(0, byCaption(RadioButton2->text()));
}

// Rebuilds the list statement from scratch: with the name filter the typed text goes in as
// containsPattern, with the list filter the chosen item goes in. With neither chosen the whole
// list is shown, and the order line always comes after any condition.
void OfficerSearchWindow::Button1Click() {
    TQuery* q = DM->Q3;
    q->setSql(m_search.list);
    if (RadioButton1->isChecked()) {
        q->add(m_search.nameCondition);
        q->setText(m_search.nameParam, containsPattern(Edit1->text()));
    } else if (RadioButton2->isChecked()) {
        // The list may spell a word differently from the stored one ("Honorer", "HONORER"): the
        // server compares text without regard to letter case.
        q->add(m_search.listCondition);
        q->setText(m_search.listParam, ComboBox1->currentText());
    }
    if (!m_search.order.isEmpty())
        q->add(m_search.order);
    q->open();
}

void OfficerSearchWindow::Button2Click() {
    TQuery* list = DM->Q3;
    // Without a current row there is nothing to delete, and no question is asked.
    if (!list->atRecord())
        return;
    if (!Msg::confirm(m_deleteQuestion))
        return;
    TQuery* q = DM->QDelete;
    QString statement = QStringLiteral("delete from ") + m_search.table + QStringLiteral(" where ") +
                        m_search.keyColumn + QStringLiteral("=:ni");
    if (!m_search.secondKeyColumn.isEmpty())
        statement += QStringLiteral(" and ") + m_search.secondKeyColumn + QStringLiteral("=:") +
                     m_search.secondKeyParam;
    q->setSql({statement});
    // Read once before the retries, so each round deletes the same number.
    const QString key = list->field(m_search.keyColumn).asString();
    retrySave([&] {
        Transaction tx;
        // The shown row is checked against the table only when the number alone names the record.
        if (m_search.secondKeyColumn.isEmpty())
            LoadedRecord::verifyShownRow(m_search.table, m_search.keyColumn, key, list);
        q->setSql({statement});
        q->setText(QStringLiteral("ni"), key);
        if (!m_search.secondKeyColumn.isEmpty())
            q->setText(m_search.secondKeyParam, list->field(m_search.secondKeyColumn).asString());
        q->exec();
        tx.commit();
    });
    // Reloads the whole list and clears the filters, so the deleted row disappears.
    FormActivate();
}

void OfficerSearchWindow::DBGrid1DblClick() {
    TQuery* list = DM->Q3;
    if (!list->atRecord())
        return;
    // takeBack returning false keeps the search window open, as when the entry window refuses the
    // record.
    if (takeBack(list))
        accept();
}

} // namespace talwen
