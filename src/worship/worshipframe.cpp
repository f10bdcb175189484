/*
 * Builds and runs the shared entry window for worship records. The builder helpers lay captioned
 * rows into group boxes, and every control tied to a column is recorded in m_bindings with its
 * kind, column, query parameter and initial text. FormActivate, takeRecord and saveClick then walk
 * that list to reset, fill and save the window. The save converts every box before its transaction
 * opens, and m_loaded refuses a save when the loaded record changed in between. PreacherChoice
 * ties a preacher-kind list to its number, name and church boxes and a picker button; MemberSlot
 * fills a member's name from a typed number; steerPlaceByHour sets the place list from the hour
 * list.
 */
#include "worshipframe.h"

#include "homeservice.h"
#include "ui/keybox.h"

#include "data/dberror.h"
#include "data/dm.h"
#include "data/transaction.h"
#include "data/values.h"
#include "members/memberpicker.h"
#include "officers/officerpicker.h"
#include "ui/boxes.h"
#include "ui/buttonrow.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/recordhistory.h"
#include "ui/session.h"
#include "ui/statuspanels.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace talwen {

// One binding's content, read and converted before the save's transaction begins. Only the member
// matching kind is filled; param names the query parameter it is bound to.
struct WorshipEntryWindow::Value {
    Binding::Kind kind;
    QString param;
    QString text;
    qint64 number = 0;
    QDate date;
    QTime time;
};

// m_loaded is built from the member m_kind, not from the moved-from kind argument, so m_kind has
// to be initialized first.
WorshipEntryWindow::WorshipEntryWindow(const QString& className, const QString& caption, WorshipKind kind)
    : m_kind(std::move(kind))
    , m_loaded(m_kind.table, QStringLiteral("kode"), m_kind.parts) {
    setObjectName(className);
    setWindowTitle(caption);
}

QWidget* WorshipEntryWindow::nameBox(QWidget* box, const QString& name) {
    box->setObjectName(name);
    return box;
}

// Group names count up per window: the first group is "GroupBox1", the next "GroupBox2". Column 0
// holds the caption, column 1 the colon, and column 2 the control, which is the only column that
// stretches. The returned row counter starts at 0 for addRow.
WorshipEntryWindow::Form WorshipEntryWindow::group(QWidget* parent, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QStringLiteral("GroupBox") + QString::number(++m_names[QStringLiteral("GroupBox")]));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(2, 1);
    return {box, grid, 0};
}

// The window's top layout holds the two columns, and finish later appends the button row and
// status bar below them.
WorshipEntryWindow::Columns WorshipEntryWindow::twoColumns() {
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    layout->addLayout(columns);
    return {layout, left, right};
}

// The key box comes first, then the day picker bound to column tgl under parameter tgl. The picker
// is handed back through day.
WorshipEntryWindow::Form WorshipEntryWindow::serviceGroup(DatePicker** day) {
    Form service = group(this, QStringLiteral(" Ibadah "));
    keyBox(service);
    *day = date(service, QStringLiteral("Tanggal"), QStringLiteral("DateTimePicker1"), QStringLiteral("tgl"),
                QStringLiteral("tgl"));
    return service;
}

// The box is locked, so only the picker behind the "..." button fills it. The box and the button
// share one grid row.
QLineEdit* WorshipEntryWindow::pickedBox(Form& form, const QString& caption, const QString& name,
                                         const QString& column, const QString& param,
                                         const QString& buttonName, QPushButton** button) {
    QLineEdit* box = textBox(form.group, name, column, param, Locked);
    *button = dotsButton(form.group, buttonName);
    addRow(form, caption, box, *button);
    return box;
}

// Only the number box is bound, to validasi under va. The name box has no column, so it is shown
// but never reset, loaded or saved through the bindings.
WorshipEntryWindow::Form WorshipEntryWindow::validationGroup(const QString& caption,
                                                             const QString& numberName,
                                                             const QString& nameName, QLineEdit** number,
                                                             QLineEdit** name, QPushButton** pick) {
    Form validation = group(this, QStringLiteral(" Validasi Setor Duit "));
    *number = pickedBox(validation, caption, numberName, QStringLiteral("validasi"), QStringLiteral("va"),
                        QStringLiteral("SpeedButton4"), pick);
    *name = textBox(validation.group, nameName, {}, {}, Upper | Locked);
    fitWidthToName(*name);
    addRow(validation, QStringLiteral("Nama"), *name);
    return validation;
}

// Lists and date-time edits, time pickers included, keep their natural width. When a trailing
// widget follows such a control, the stretch placed after both keeps the widget next to the
// control instead of at the row's far end.
void WorshipEntryWindow::addRow(Form& form, const QString& caption, QWidget* control, QWidget* trailing) {
    auto* label = new QLabel(caption, form.group);
    label->setBuddy(control);
    form.grid->addWidget(label, form.row, 0);
    form.grid->addWidget(new QLabel(QStringLiteral(":"), form.group), form.row, 1);
    const bool compact = qobject_cast<QComboBox*>(control) || qobject_cast<QDateTimeEdit*>(control);
    if (trailing) {
        auto* line = new QHBoxLayout;
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(control, compact ? 0 : 1);
        line->addWidget(trailing);
        if (compact)
            line->addStretch(1);
        form.grid->addLayout(line, form.row, 2);
    } else if (compact) {
        form.grid->addWidget(control, form.row, 2, Qt::AlignLeft);
    } else {
        form.grid->addWidget(control, form.row, 2);
    }
    ++form.row;
}

// Edit1 is kept out of m_bindings. key() reads it, FormActivate and takeRecord write it, and boxOf
// maps column "kode" to it. It is never editable by hand.
QLineEdit* WorshipEntryWindow::keyBox(Form& form, const QString& caption) {
    Edit1 = new QLineEdit(form.group);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    addRecordHistory(Edit1, m_kind.table);
    setBoxEditable(Edit1, false);
    QFont bold = Edit1->font();
    bold.setBold(true);
    Edit1->setFont(bold);
    Edit1->setMaximumWidth(180);
    addRow(form, caption, Edit1);
    return Edit1;
}

// An empty column leaves the box unbound, so the binding loops never reset, load or save it.
QLineEdit* WorshipEntryWindow::textBox(QWidget* parent, const QString& name, const QString& column,
                                       const QString& param, unsigned style) {
    QLineEdit* box = (style & Upper) ? new UpperEdit(parent) : new QLineEdit(parent);
    nameBox(box, name);
    if (style & Locked)
        setBoxEditable(box, false);
    if (!column.isEmpty())
        m_bindings.append({Binding::Kind::Text, column, param, box, {}, {}});
    return box;
}

QLineEdit* WorshipEntryWindow::text(Form& form, const QString& caption, const QString& name,
                                    const QString& column, const QString& param, unsigned style) {
    QLineEdit* box = textBox(form.group, name, column, param, style);
    box->setMinimumWidth(180);
    addRow(form, caption, box);
    return box;
}

QLineEdit* WorshipEntryWindow::amount(Form& form, const QString& caption, const QString& name,
                                      const QString& column, const QString& param, bool digitsOnly) {
    // DigitEdit is used only when digitsOnly is set. Either way the typed text is checked again by
    // numberIn when saving.
    QLineEdit* box = digitsOnly ? new DigitEdit(form.group) : new QLineEdit(form.group);
    nameBox(box, name);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(150);
    // Whole rupiah: fifteen digits are more than any offering.
    box->setMaxLength(15);
    addRow(form, caption, box);
    m_bindings.append({Binding::Kind::Money, column, param, box, caption, QStringLiteral("0")});
    return box;
}

// Nine digits allow up to 999,999,999, which still fits a 32-bit int. A reset shows "0", the
// binding's initial text.
QLineEdit* WorshipEntryWindow::count(Form& form, const QString& caption, const QString& name,
                                     const QString& column, const QString& param, QWidget* trailing) {
    auto* box = new DigitEdit(form.group);
    nameBox(box, name);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(70);
    box->setMaxLength(9);
    addRow(form, caption, box, trailing);
    m_bindings.append({Binding::Kind::Integer, column, param, box, caption, QStringLiteral("0")});
    return box;
}

DatePicker* WorshipEntryWindow::date(Form& form, const QString& caption, const QString& name,
                                     const QString& column, const QString& param) {
    auto* picker = new DatePicker(form.group);
    nameBox(picker, name);
    addRow(form, caption, picker);
    m_bindings.append({Binding::Kind::Date, column, param, picker, caption, {}});
    return picker;
}

// With keepOnReset set, FormActivate leaves the picker at whatever time it shows, at first
// startTime, instead of moving it to the current minute.
QTimeEdit* WorshipEntryWindow::time(Form& form, const QString& caption, const QString& name,
                                    const QString& column, const QString& param, bool keepOnReset,
                                    const QTime& startTime) {
    auto* picker = new QTimeEdit(startTime, form.group);
    nameBox(picker, name);
    picker->setDisplayFormat(QStringLiteral("HH:mm"));
    addRow(form, caption, picker);
    Binding b{Binding::Kind::Time, column, param, picker, caption, {}};
    b.keepOnReset = keepOnReset;
    m_bindings.append(b);
    return picker;
}

// With storeCode set, the binding is of kind Code: only the first three characters of the chosen
// item are saved, and loading chooses the item starting with the stored text.
QComboBox* WorshipEntryWindow::list(Form& form, const QString& caption, const QString& name,
                                    const QStringList& items, const QString& column, const QString& param,
                                    bool storeCode) {
    auto* box = new QComboBox(form.group);
    nameBox(box, name);
    fillList(box, items);
    box->setMinimumWidth(120);
    addRow(form, caption, box);
    if (!column.isEmpty())
        m_bindings.append(
            {storeCode ? Binding::Kind::Code : Binding::Kind::List, column, param, box, caption, {}});
    return box;
}

QPlainTextEdit* WorshipEntryWindow::memo(QWidget* parent, const QString& name, const QString& column,
                                         const QString& param) {
    auto* box = new QPlainTextEdit(parent);
    nameBox(box, name);
    m_bindings.append({Binding::Kind::Memo, column, param, box, {}, {}});
    return box;
}

QPlainTextEdit* WorshipEntryWindow::evaluation(QVBoxLayout* column, int height) {
    auto* group = new QGroupBox(QStringLiteral(" Evaluasi Ibadah "), this);
    auto* layout = new QVBoxLayout(group);
    QPlainTextEdit* box =
        memo(group, QStringLiteral("Memo1"), QStringLiteral("keterangan"), QStringLiteral("ke"));
    box->setFixedHeight(height);
    layout->addWidget(box);
    column->addWidget(group);
    return box;
}

// Reset Form runs FormActivate, which drops the loaded record. Close rejects the window without
// saving. The fixed size constraint sizes the window to its contents.
void WorshipEntryWindow::finish(QVBoxLayout* layout) {
    addButtonRow(
        layout, this,
        {rowStretch(),
         {&BtnSimpan, QStringLiteral("BtnSimpan"), QStringLiteral("Simpan"), QStyle::SP_DialogSaveButton},
         {&BtnCari, QStringLiteral("BtnCari"), QStringLiteral("Cari"), QStyle::SP_FileDialogContentsView},
         {&BtnReset, QStringLiteral("BtnReset"), QStringLiteral("Reset Form"), QStyle::SP_BrowserReload},
         {&BtnClose, QStringLiteral("BtnClose"), QStringLiteral("Close"), QStyle::SP_DialogCloseButton}},
        110);
    StatusBar1 = new StatusPanels({-1}, Qt::AlignLeft, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(StatusBar1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    onGuarded(BtnSimpan, &QPushButton::clicked, this, [this] { saveClick(); });
    onGuarded(BtnCari, &QPushButton::clicked, this, [this] { searchClick(); });
    onGuarded(BtnReset, &QPushButton::clicked, this, [this] { FormActivate(); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { reject(); });
}

QString WorshipEntryWindow::key() const {
    return Edit1->text();
}

// The first binding with that column wins; the result is nullptr when no binding has it.
QWidget* WorshipEntryWindow::boxOf(const QString& column) const {
    if (column == QLatin1String("kode"))
        return Edit1;
    for (const Binding& b : m_bindings)
        if (b.column == column)
            return b.box;
    return nullptr;
}

// Signals are blocked so that choosing an item while loading does not run change handlers, such as
// PreacherChoice clearing its boxes or steerPlaceByHour overriding the stored place.
void WorshipEntryWindow::chooseQuietly(QComboBox* list, const QString& text) {
    const QSignalBlocker quiet(list);
    chooseItem(list, text);
}

void WorshipEntryWindow::resetBox(const Binding& b) {
    switch (b.kind) {
    case Binding::Kind::Text:
    case Binding::Kind::Money:
    case Binding::Kind::Integer:
        static_cast<QLineEdit*>(b.box)->setText(b.initial);
        break;
    case Binding::Kind::Date:
        static_cast<DatePicker*>(b.box)->setDate(QDate::currentDate());
        break;
    case Binding::Kind::Time:
        // The picker shows hours and minutes; what it stores is the whole minute it shows.
        if (!b.keepOnReset)
            static_cast<QTimeEdit*>(b.box)->setTime(
                QTime(QTime::currentTime().hour(), QTime::currentTime().minute()));
        break;
    case Binding::Kind::List:
    case Binding::Kind::Code:
        static_cast<QComboBox*>(b.box)->setCurrentIndex(0);
        break;
    case Binding::Kind::Memo:
        static_cast<QPlainTextEdit*>(b.box)->clear();
        break;
    }
}

// Column limits are applied once, because the bindings do not change after the window is built.
// The order matters: the new automatic key is shown and the loaded record forgotten, keyChanged
// runs, and only then are the boxes reset.
void WorshipEntryWindow::FormActivate() {
    if (!m_limited) {
        // Each text box takes no more than its column holds.
        QList<QPair<QLineEdit*, QString>> boxes;
        for (const Binding& b : std::as_const(m_bindings))
            if (b.kind == Binding::Kind::Text)
                if (auto* box = qobject_cast<QLineEdit*>(b.box))
                    boxes.append({box, b.column});
        limitToColumns(m_kind.table, boxes);
        m_limited = true;
    }
    Edit1->setText(autoKey());
    m_loaded.forget();
    keyChanged();
    for (const Binding& b : std::as_const(m_bindings))
        resetBox(b);
    resetMore();
    StatusBar1->setPanelText(0, {});
}

// A null head count shows "0". An invalid stored time leaves the picker as it is. For a Code
// binding, an empty code chooses nothing, while "P01" chooses the first item beginning with "P01",
// with signals blocked.
void WorshipEntryWindow::takeBox(const Binding& b, const TQuery* record) {
    const Field field = record->field(b.column);
    switch (b.kind) {
    case Binding::Kind::Text:
        static_cast<QLineEdit*>(b.box)->setText(field.asString());
        break;
    case Binding::Kind::Money:
        static_cast<QLineEdit*>(b.box)->setText(QString::number(field.asMoney()));
        break;
    case Binding::Kind::Integer:
        static_cast<QLineEdit*>(b.box)->setText(field.isNull() ? QStringLiteral("0")
                                                               : QString::number(field.asInteger()));
        break;
    case Binding::Kind::Date:
        showDate(static_cast<DatePicker*>(b.box), field.asDate());
        break;
    case Binding::Kind::Time:
        if (field.asTime().isValid())
            static_cast<QTimeEdit*>(b.box)->setTime(field.asTime());
        break;
    case Binding::Kind::List:
        chooseQuietly(static_cast<QComboBox*>(b.box), field.asString());
        break;
    case Binding::Kind::Code: {
        auto* box = static_cast<QComboBox*>(b.box);
        const QString code = field.asString();
        for (int i = 0; i < box->count(); ++i) {
            if (!code.isEmpty() && box->itemText(i).startsWith(code)) {
                const QSignalBlocker quiet(box);
                box->setCurrentIndex(i);
                break;
            }
        }
        break;
    }
    case Binding::Kind::Memo:
        static_cast<QPlainTextEdit*>(b.box)->setPlainText(field.asString());
        break;
    }
}

// m_loaded takes the record only after every box and the window's extra fields were filled from
// it.
void WorshipEntryWindow::takeRecord(const TQuery* record) {
    // The key goes first: its change loads the record's details.
    Edit1->setText(record->field(QStringLiteral("kode")).asString());
    keyChanged();
    for (const Binding& b : std::as_const(m_bindings))
        takeBox(b, record);
    takeMore(record);
    m_loaded.take(key(), record);
}

// A conversion error and a negative result both end up as -1. Either way the box gets focus and a
// ConversionError names the caption and the typed text, so "-5" is refused just like "abc".
qint64 WorshipEntryWindow::numberIn(QLineEdit* box, const QString& caption, bool money) {
    const QString typed = box->text().trimmed();
    qint64 number = -1;
    try {
        number = money ? toMoney(typed) : toInteger(typed);
    } catch (const ConversionError&) {
        number = -1;
    }
    // Offerings and head counts are never below zero; a minus sign pasted in is refused like letters.
    if (number < 0) {
        box->setFocus();
        throw ConversionError(
            QStringLiteral("Maaf...Isian \"%1\" harus berupa angka bulat 0 atau lebih, tanpa "
                           "titik atau koma (sekarang: \"%2\"). Data belum disimpan.")
                .arg(caption, box->text()));
    }
    return number;
}

// The first bad number throws from here. saveClick calls this before the busy cursor, the status
// text and the transaction, so nothing has been written or shown yet when it fails.
QList<WorshipEntryWindow::Value> WorshipEntryWindow::convertAll() const {
    QList<Value> values;
    for (const Binding& b : m_bindings) {
        Value v{b.kind, b.param, {}, 0, {}, {}};
        switch (b.kind) {
        case Binding::Kind::Text:
            v.text = static_cast<QLineEdit*>(b.box)->text();
            break;
        case Binding::Kind::Money:
        case Binding::Kind::Integer:
            v.number = numberIn(static_cast<QLineEdit*>(b.box), b.caption, b.kind == Binding::Kind::Money);
            break;
        case Binding::Kind::Date:
            v.date = static_cast<DatePicker*>(b.box)->date();
            break;
        case Binding::Kind::Time:
            v.time = static_cast<QTimeEdit*>(b.box)->time();
            break;
        case Binding::Kind::List:
            v.text = static_cast<QComboBox*>(b.box)->currentText();
            break;
        case Binding::Kind::Code:
            // A Code binding stores only the item's first three characters; takeBox finds the item
            // again by that prefix.
            v.text = static_cast<QComboBox*>(b.box)->currentText().left(3);
            break;
        case Binding::Kind::Memo:
            v.text = static_cast<QPlainTextEdit*>(b.box)->toPlainText();
            break;
        }
        values << v;
    }
    return values;
}

// Text, List, Code and Memo values all fall into the default branch and are bound as text.
// Parameter un always gets the current user before bindMore adds the window's own values.
void WorshipEntryWindow::bindValues(TQuery* q, const QList<Value>& values) const {
    for (const Value& v : values) {
        switch (v.kind) {
        case Binding::Kind::Money:
            q->setMoney(v.param, v.number);
            break;
        case Binding::Kind::Integer:
            q->setInteger(v.param, v.number);
            break;
        case Binding::Kind::Date:
            q->setDate(v.param, v.date);
            break;
        case Binding::Kind::Time:
            q->setTime(v.param, v.time);
            break;
        default:
            q->setText(v.param, v.text);
            break;
        }
    }
    q->setText(QStringLiteral("un"), currentUser());
    bindMore(q);
}

void WorshipEntryWindow::saveClick() {
    // The key's date is the day of saving, read once so that a save across midnight stays one day.
    const QDate today = QDate::currentDate();
    // A refusal from readyToSave ends the save before any conversion or query.
    if (!readyToSave())
        return;
    const QList<Value> values = convertAll();

    BusyCursor busy;
    StatusBar1->setPanelText(0, QStringLiteral("Update Data...Mohon Menunggu"));
    bool isNew = false;
    QString savedKey;
    try {
        // The whole body runs inside one Transaction; if any step throws before tx.commit, the
        // commit does not run.
        retrySave([&] {
            Transaction tx;
            TQuery* q = DM->Q3;
            q->setSql({QStringLiteral("select kode from ") + m_kind.table, QStringLiteral("where kode=:ko")});
            q->setText(QStringLiteral("ko"), key());
            q->open();
            // A record this window loaded must still be as it was loaded (refused otherwise, also
            // when it was deleted in between).
            m_loaded.verifySave(key());
            // No row under the key means the record is new. Only an existing record is passed to
            // checkStored.
            isNew = q->isEmpty();
            if (!isNew)
                checkStored(key());
            // A new record gets the next key from the transaction for this kind's prefix and
            // today's date. An existing one keeps the key it has.
            savedKey = isNew ? tx.nextKey(Keys::worship(m_kind.prefix, today)) : key();
            q->setSql(isNew ? QStringList{m_kind.insert}
                            : QStringList{m_kind.update, QStringLiteral("where kode=:ko")});
            bindValues(q, values);
            q->setText(QStringLiteral("ko"), savedKey);
            q->exec();
            // The details are saved under savedKey inside the same transaction, so they are
            // committed together with the main row.
            saveDetails(savedKey, isNew);
            tx.commit();
        });
        // Read after the commit, so that nothing runs between the last write and the commit.
        m_loaded.retake(savedKey);
    } catch (...) {
        StatusBar1->setPanelText(0, {});
        throw;
    }
    // The key box shows the new key; the window is reset right after the message.
    Edit1->setText(savedKey);
    StatusBar1->setPanelText(0, {});
    Msg::info(isNew ? m_kind.inserted : m_kind.updated);
    // FormActivate puts a fresh automatic key in Edit1, so the saved key shows there only while
    // the message is open.
    FormActivate();
    // After the reset the status bar still names the record just saved.
    StatusBar1->setPanelText(0, QStringLiteral("Data tersimpan : ") + savedKey);
}

// ----------------------------------------------------------------------------- preacher choice

PreacherChoice::PreacherChoice(QComboBox* kinds, QLineEdit* number, QLineEdit* name, QPushButton* button,
                               QLineEdit* church, QObject* parent)
    : QObject(parent)
    , m_kinds(kinds)
    , m_number(number)
    , m_name(name)
    , m_button(button)
    , m_church(church) {
    // Every change of the kind list runs apply with clearing, so the boxes of the previous kind
    // are emptied. The picker button goes through onGuarded.
    connect(m_kinds, &QComboBox::currentIndexChanged, this, [this] { apply(true); });
    onGuarded(m_button, &QPushButton::clicked, this, [this] { pickClick(); });
}

// The list is refilled with signals blocked, so filling it runs no apply; reset or the caller
// decides the boxes' state.
void PreacherChoice::setKinds(const QList<Kind>& kinds) {
    m_kindList = kinds;
    QStringList names;
    for (const Kind& k : kinds)
        names << k.name;
    const QSignalBlocker quiet(m_kinds);
    fillList(m_kinds, names);
}

// An index outside m_kindList, or a kind without a pick function, counts as external: the preacher
// is typed by hand.
bool PreacherChoice::isExternal() const {
    const int i = m_kinds->currentIndex();
    return i < 0 || i >= m_kindList.size() || !m_kindList[i].pick;
}

// Blocking the signal and then calling apply once means apply runs exactly once, whether or not
// index 0 was already chosen.
void PreacherChoice::reset() {
    {
        const QSignalBlocker quiet(m_kinds);
        m_kinds->setCurrentIndex(0);
    }
    apply(true);
}

// When external, the name and church boxes become editable and the picker button is disabled. With
// clear false only this editability changes. With clear true the number box gets External or is
// emptied, and the church box is emptied or gets m_churchName.
void PreacherChoice::apply(bool clear) {
    const bool external = isExternal();
    setBoxEditable(m_name, external);
    m_button->setEnabled(!external);
    if (m_church)
        setBoxEditable(m_church, external);
    if (!clear)
        return;
    m_name->clear();
    m_number->setText(external ? External : QString());
    if (m_church)
        m_church->setText(external ? QString() : m_churchName);
    if (external)
        m_name->setFocus();
}

// The isExternal check guarantees the current index lies inside m_kindList and its pick function
// is set before it is called.
void PreacherChoice::pickClick() {
    if (isExternal())
        return;
    if (clearBeforePick) {
        m_number->clear();
        m_name->clear();
    }
    m_kindList[m_kinds->currentIndex()].pick();
}

// From the chosen row, numberColumn goes to the number box and nameColumn to the name box.
OfficerPick PreacherChoice::request(const QString& prompt, const QString& numberColumn,
                                    const QString& nameColumn) const {
    OfficerPick p;
    p.prompt = prompt;
    p.onChoice = {Pick::column(numberColumn, m_number), Pick::column(nameColumn, m_name)};
    return p;
}

OfficerPick PreacherChoice::elderRequest(const QString& prompt) const {
    return request(prompt, QStringLiteral("nimp"), QStringLiteral("nama_gabung"));
}

// With fillsChurch and a church box present, the choice also writes m_churchName into the church
// box.
OfficerPick PreacherChoice::pastorRequest(const QString& prompt, bool fillsChurch) const {
    OfficerPick p = request(prompt, QStringLiteral("nip"), QStringLiteral("nama_pdt"));
    if (fillsChurch && m_church)
        p.onChoice << Pick::fixed(m_church, m_churchName);
    return p;
}

OfficerPick PreacherChoice::vicarRequest(const QString& prompt) const {
    return request(prompt, QStringLiteral("niv"), QStringLiteral("nama_vik"));
}

OfficerPick PreacherChoice::studentRequest(const QString& prompt) const {
    return request(prompt, QStringLiteral("nim"), QStringLiteral("nama"));
}

// --------------------------------------------------------------------------------- member slot

MemberSlot::MemberSlot(QLineEdit* number, QLineEdit* name, QPushButton* button,
                       std::function<MemberPick()> request, QObject* parent)
    : QObject(parent)
    , m_number(number)
    , m_name(name)
    , m_request(std::move(request)) {
    // The button is optional. Every change of the number, whether typed or written by the picker,
    // runs lookUp under guarded.
    if (button)
        onGuarded(button, &QPushButton::clicked, this, [this] { pickClick(); });
    connect(m_number, &QLineEdit::textChanged, this, [this] { guarded([this] { lookUp(); }); });
}

void MemberSlot::setLookup(const QStringList& lines, std::function<void(TQuery*)> bind) {
    m_lookup = lines;
    m_bind = std::move(bind);
}

// The member select defaults to detail_kk when there is no request function or it gives no select.
// The boxes the choice fills are always this slot's own.
MemberPick MemberSlot::request() const {
    MemberPick p = m_request ? m_request() : MemberPick{};
    if (p.select.isEmpty())
        p.select = QStringLiteral("select nij,nama_gabung,sekpel from detail_kk");
    p.onChoice = {Pick::column(QStringLiteral("nij"), m_number),
                  Pick::column(QStringLiteral("nama_gabung"), m_name)};
    return p;
}

void MemberSlot::pickClick() {
    pickMember(request());
}

// Nothing happens while no lookup is set or the number is empty. Query Q4 gets :ni from the number
// box plus whatever m_bind binds. When no row is found, the name box keeps its text.
void MemberSlot::lookUp() {
    if (m_lookup.isEmpty() || m_number->text().isEmpty())
        return;
    TQuery* q = DM->Q4;
    q->setSql(m_lookup);
    q->setText(QStringLiteral("ni"), m_number->text());
    if (m_bind)
        m_bind(q);
    q->open();
    if (!q->isEmpty())
        m_name->setText(q->field(QStringLiteral("nama_gabung")).asString());
}

void steerPlaceByHour(QComboBox* hour, QComboBox* place) {
    // An hour of "08:00" chooses the place at index 1; any other hour chooses index 0.
    QObject::connect(hour, &QComboBox::currentIndexChanged, place, [hour, place] {
        place->setCurrentIndex(hour->currentText() == QLatin1String("08:00") ? 1 : 0);
    });
}

} // namespace talwen
