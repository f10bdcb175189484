/*
 * Provides the shared base for registration entry windows and their search windows. Builder
 * methods create each input widget and record a Binding of kind, table column, query parameter and
 * control; that one list then drives reset in FormActivate, the insert or update statements and
 * their parameters in Save, and filling from a record in takeRecord. A Person pairs an
 * internal/external radio choice with boxes that applyPerson locks, clears or unlocks on each
 * switch. Save runs inside a transaction through retrySave, refuses a registration whose
 * validation is stored, can mark the member in detail_kk once the service is validated as held,
 * and then starts a single-shot timer that resets the form. The search window builds its query
 * description and hands chosen records back to the entry window returned by its factory.
 */
#include "registrationframe.h"

#include "data/dm.h"
#include "data/transaction.h"
#include "ui/boxes.h"
#include "ui/buttonrow.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/keybox.h"
#include "ui/msg.h"
#include "ui/photobox.h"
#include "ui/recordhistory.h"
#include "ui/session.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace talwen {

// The first item is what a reset selects, and the whole item text, e.g. "07:00 Soran", is what a
// service box saves.
QStringList serviceItems() {
    return {QStringLiteral("07:00 Soran"), QStringLiteral("08:00 Selo Marind"), QStringLiteral("09:00 Soran"),
            QStringLiteral("18:00 Soran")};
}

// m_loaded reads m_kind.table, which works only because members are initialised in declaration
// order, so m_kind must be declared before m_loaded.
RegistrationWindow::RegistrationWindow(const QString& className, const QString& caption,
                                       RegistrationKind kind)
    : m_kind(std::move(kind))
    , m_loaded(m_kind.table, QStringLiteral("no_reg")) {
    setObjectName(className);
    setWindowTitle(caption);
    m_resetTimer.setSingleShot(true);
    m_resetTimer.setInterval(kResetDelayMs);
    // Single-shot, so each save triggers one reset; FormActivate and takeRecord stop it, so
    // loading a record before it fires keeps that record on screen.
    connect(&m_resetTimer, &QTimer::timeout, this, [this] { guarded([this] { resetAfterSave(); }); });
}

// ------------------------------------------------------------------------------------ builders

QLineEdit* RegistrationWindow::text(QWidget* parent, const QString& name, const QString& column,
                                    const QString& param, unsigned style) {
    // Upper wins when both Upper and Digits are set; with neither, a plain QLineEdit is made.
    QLineEdit* box = (style & Upper)    ? new UpperEdit(parent)
                     : (style & Digits) ? static_cast<QLineEdit*>(new DigitEdit(parent))
                                        : new QLineEdit(parent);
    box->setObjectName(name);
    if (style & Bold) {
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
    }
    // Only the typed text turns red; the box background and frame keep their colours.
    if (style & RedText) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, Qt::red);
        box->setPalette(palette);
    }
    // Binding order fixes the column order of the insert statement and the order in which controls
    // are reset, bound and filled.
    m_bindings.append({Binding::Kind::Text, column, param, box});
    return box;
}

// Reset, save and load treat this control as a QDateEdit through its binding.
DatePicker* RegistrationWindow::date(QWidget* parent, const QString& name, const QString& column,
                                     const QString& param) {
    auto* picker = new DatePicker(parent);
    picker->setObjectName(name);
    m_bindings.append({Binding::Kind::Date, column, param, picker});
    return picker;
}

QTimeEdit* RegistrationWindow::time(QWidget* parent, const QString& name, const QString& column,
                                    const QString& param) {
    auto* picker = new QTimeEdit(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("HH:mm"));
    picker->setMaximumWidth(90);
    m_bindings.append({Binding::Kind::Time, column, param, picker});
    return picker;
}

QComboBox* RegistrationWindow::service(QWidget* parent, const QString& name, const QString& column,
                                       const QString& param) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    fillList(list, serviceItems());
    // The saved value is the chosen item's text, not its index.
    m_bindings.append({Binding::Kind::Service, column, param, list});
    return list;
}

// Saved as "Y" when checked and "N" otherwise; loading checks the box only for "Y".
QCheckBox* RegistrationWindow::check(QWidget* parent, const QString& name, const QString& caption,
                                     const QString& column, const QString& param) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    m_bindings.append({Binding::Kind::Check, column, param, box});
    return box;
}

QButtonGroup* RegistrationWindow::choice(QRadioButton* first, QRadioButton* second, const QString& column,
                                         const QString& param) {
    // The group is owned by the window and holds just these two buttons; it saves the checked
    // button's caption, or NULL when none is checked.
    auto* pair = new QButtonGroup(this);
    pair->addButton(first);
    pair->addButton(second);
    m_bindings.append({Binding::Kind::Choice, column, param, pair});
    return pair;
}

// Only a binding is added: the PhotoBox is created and placed by the caller, saved as a JPEG blob
// and left as it is by a reset.
void RegistrationWindow::photo(PhotoBox* box, const QString& column, const QString& param) {
    m_bindings.append({Binding::Kind::Photo, column, param, box});
}

RegistrationWindow::Person& RegistrationWindow::person(QRadioButton* internal, QRadioButton* external,
                                                       const QString& column, const QString& param) {
    // The toggled handlers below keep a reference to this element, so m_persons must keep its
    // elements in place as more persons are added.
    m_persons.emplace_back();
    Person& p = m_persons.back();
    p.status = choice(internal, external, column, param);
    // Marks the binding choice() just appended as a status group: a reset leaves it to the person
    // loop, and loading sets it before any other value.
    m_bindings.last().status = true;
    for (QRadioButton* button : {internal, external}) {
        connect(button, &QRadioButton::toggled, this, [this, &p](bool on) {
            // Only the button turning on reacts, so one switch runs applyPerson once rather than
            // once for each button.
            if (on)
                guarded([this, &p] { applyPerson(p); });
        });
    }
    return p;
}

// A pick button is not bound; a person's switch enables it only while "Internal" is chosen.
QPushButton* RegistrationWindow::pickButton(QWidget* parent, const QString& name) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(name);
    button->setFixedWidth(28);
    return button;
}

QLineEdit* RegistrationWindow::makeNumberBox(QWidget* parent) {
    // The number box is not a binding: its text is bound separately as :nr, it is read-only, and a
    // reset shows "[Auto]".
    m_number = new QLineEdit(parent);
    m_number->setObjectName(QStringLiteral("EditNoReg"));
    addRecordHistory(m_number, m_kind.table);
    QFont bold = m_number->font();
    bold.setBold(true);
    m_number->setFont(bold);
    setBoxEditable(m_number, false);
    m_number->setMinimumWidth(160);
    m_number->setMaximumWidth(220);
    // The width fits the longest text the key pattern for today's date can produce.
    fitWidthToText(m_number, longestKey(m_kind.key(QDate::currentDate())));
    return m_number;
}

QGroupBox* RegistrationWindow::serviceGroup(const QString& servedByName, ServiceRows* rows) {
    Form when = group(this, QStringLiteral(" Pengembalaan && Pelaksanaan "));
    rows->talkDate = date(when.group, QStringLiteral("DateTimePicker1"), QStringLiteral("tgl_pengembalaan"),
                          QStringLiteral("tglp"));
    rows->talkTime = time(when.group, QStringLiteral("DateTimePicker2"), QStringLiteral("jam_pengembalaan"),
                          QStringLiteral("jamp"));
    rows->serviceDate = date(when.group, QStringLiteral("DateTimePicker3"), QStringLiteral("tgl_pelaksanaan"),
                             QStringLiteral("tglpe"));
    // Save uses this picker as the date written to the member register, so only the last
    // serviceGroup call's picker counts.
    m_serviceDate = rows->serviceDate;
    rows->serviceHour = service(when.group, QStringLiteral("ComboBox1"), QStringLiteral("jam_pelaksanaan"),
                                QStringLiteral("jampe"));
    rows->servedBy =
        text(when.group, servedByName, QStringLiteral("dilayani_oleh"), QStringLiteral("do"), Upper | Bold);
    rows->done = new QRadioButton(QStringLiteral("Sudah"), when.group);
    rows->done->setObjectName(QStringLiteral("RadioButton3"));
    rows->cancelled = new QRadioButton(QStringLiteral("Batal"), when.group);
    rows->cancelled->setObjectName(QStringLiteral("RadioButton4"));
    // Makes the Sudah/Batal pair the window's validation, saved in the validasi column.
    validation(rows->done, rows->cancelled);
    addRow(when, QStringLiteral("Tgl.Pengembalaan"),
           {rows->talkDate, new QLabel(QStringLiteral("Jam"), when.group), rows->talkTime});
    addRow(when, QStringLiteral("Tgl.Pelaksanaan"),
           {rows->serviceDate, new QLabel(QStringLiteral("Jam"), when.group), rows->serviceHour});
    addRow(when, QStringLiteral("Dilayani Oleh Pdt."), {rows->servedBy});
    addRow(when, QStringLiteral("Validasi Pelaksanaan"), {rows->done, rows->cancelled});
    return when.group;
}

void RegistrationWindow::markMember(TQuery* q, const QString& member, const QString& state,
                                    const QString& placeColumn, const QString& dateColumn,
                                    const QString& place, const QDate& day) {
    // Column names are put into the statement text while the values go in as parameters; the state
    // column is always set to "SUDAH" for the row whose nij matches.
    q->setSql(
        {QStringLiteral("update detail_kk set %1=:st,%2=:pl,%3=:dt").arg(state, placeColumn, dateColumn),
         QStringLiteral("where nij=:ni")});
    q->setText(QStringLiteral("st"), QStringLiteral("SUDAH"));
    q->setText(QStringLiteral("pl"), place);
    q->setDate(QStringLiteral("dt"), day);
    q->setText(QStringLiteral("ni"), member);
    q->exec();
}

RegistrationWindow::Columns RegistrationWindow::twoColumns() {
    // Parented to the window, this layout becomes its top-level layout, with two equally stretched
    // columns under it.
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    layout->addLayout(columns);
    return {layout, left, right};
}

QList<QCheckBox*> RegistrationWindow::documentsGroup(QBoxLayout* into, const QList<Document>& documents) {
    auto* box = new QGroupBox(QStringLiteral(" Checklist Kelengkapan Dokumen "), this);
    auto* list = new QVBoxLayout(box);
    QList<QCheckBox*> checks;
    for (const Document& d : documents) {
        // Check boxes are named CheckBox1, CheckBox2 and so on in the order of documents, and each
        // one is bound to its document's column.
        checks << check(box, QStringLiteral("CheckBox") + QString::number(checks.size() + 1), d.caption,
                        d.column, d.param);
        list->addWidget(checks.last());
    }
    list->addStretch(1);
    into->addWidget(box, 1);
    return checks;
}

void RegistrationWindow::markMemberWhenHeld(const QString& state, const QString& placeColumn,
                                            const QString& dateColumn, std::function<QString()> placeOf) {
    // Save marks a member only when placeOf is set, so a window that never calls this never
    // changes detail_kk.
    m_mark = {state, placeColumn, dateColumn, std::move(placeOf)};
}

QButtonGroup* RegistrationWindow::validation(QRadioButton* done, QRadioButton* cancelled) {
    for (QRadioButton* button : {done, cancelled}) {
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
        QPalette palette = button->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        button->setPalette(palette);
    }
    // Save and oneOpenRegistrationPerMember read m_validation, so only the last validation pair
    // made counts.
    m_validation = choice(done, cancelled, QStringLiteral("validasi"), QStringLiteral("va"));
    return m_validation;
}

RegistrationWindow::Form RegistrationWindow::group(QWidget* parent, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // Column 0 holds captions and 1 the colons; column 2 takes all spare width.
    grid->setColumnStretch(2, 1);
    // Rows keep their height; room left over goes below the last one.
    grid->setRowStretch(99, 1);
    return {box, grid, 0};
}

void RegistrationWindow::addRow(Form& form, const QString& caption, const QList<QWidget*>& controls) {
    auto* label = new QLabel(caption, form.group);
    form.grid->addWidget(label, form.row, 0);
    form.grid->addWidget(new QLabel(QStringLiteral(":"), form.group), form.row, 1);
    if (controls.size() == 1) {
        QWidget* control = controls.first();
        // A box narrower than the column keeps to the left of it.
        form.grid->addWidget(control, form.row, 2,
                             control->maximumWidth() < QWIDGETSIZE_MAX ? Qt::AlignLeft : Qt::Alignment());
    } else {
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        for (QWidget* control : controls)
            line->addWidget(control, qobject_cast<QLineEdit*>(control) ? 1 : 0);
        form.grid->addLayout(line, form.row, 2);
    }
    // The buddy lets the caption's mnemonic move focus to the first control; a row without
    // controls gets none.
    if (!controls.isEmpty())
        label->setBuddy(controls.first());
    ++form.row;
}

void RegistrationWindow::finish(QVBoxLayout* layout, int firstButton) {
    addEntryButtons(layout, this, &SaveButton, &SearchButton, &ResetButton, &CloseButton);
    // Names run on from firstButton in the order save, search, reset, close, e.g. 5 gives
    // SpeedButton5 to SpeedButton8.
    int number = firstButton;
    for (QPushButton* button : {SaveButton, SearchButton, ResetButton, CloseButton})
        button->setObjectName(QStringLiteral("SpeedButton") + QString::number(number++));
    // The window keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Only save and search are connected here; reset and close are left to addEntryButtons or the
    // subclass.
    onGuarded(SaveButton, &QPushButton::clicked, this, [this] { Save(); });
    onGuarded(SearchButton, &QPushButton::clicked, this, [this] { OpenSearch(); });
}

// ----------------------------------------------------------------------------------- controls

QWidget* RegistrationWindow::control(const QString& column) const {
    // The first binding for the column wins; choice groups are skipped because their control is a
    // QButtonGroup, not a widget, and a missing column gives null.
    for (const Binding& b : m_bindings)
        if (b.column == column && b.kind != Binding::Kind::Choice)
            return qobject_cast<QWidget*>(b.control);
    return nullptr;
}

QLineEdit* RegistrationWindow::textBox(const QString& column) const {
    return qobject_cast<QLineEdit*>(control(column));
}

QDateEdit* RegistrationWindow::dateBox(const QString& column) const {
    return qobject_cast<QDateEdit*>(control(column));
}

// Buttons are matched by caption, e.g. radio("validasi", "Batal") returns the cancelled button, or
// null when nothing matches.
QRadioButton* RegistrationWindow::radio(const QString& column, const QString& caption) const {
    for (const Binding& b : m_bindings) {
        if (b.kind != Binding::Kind::Choice || b.column != column)
            continue;
        for (QAbstractButton* button : static_cast<QButtonGroup*>(b.control)->buttons())
            if (button->text() == caption)
                return qobject_cast<QRadioButton*>(button);
    }
    return nullptr;
}

QString RegistrationWindow::checkedCaption(const QButtonGroup* group) {
    const QAbstractButton* checked = group->checkedButton();
    return checked ? checked->text() : QString();
}

// ------------------------------------------------------------------------------------- switch

void RegistrationWindow::applyPerson(Person& p) {
    // A person's own apply replaces the whole default switch below, including the switched
    // callback.
    if (p.apply) {
        p.apply();
        return;
    }
    const QString word = checkedCaption(p.status);
    // The NIJ boxes get the chosen caption itself, "Internal" or "Eksternal", which is why
    // notGiven and oneOpenRegistrationPerMember treat those words as no member picked.
    const bool typed = word == Eksternal;
    for (QLineEdit* box : std::as_const(p.nij)) {
        box->setText(word);
        setBoxEditable(box, false);
    }
    // Detail boxes are emptied on every switch and can be typed into only for an external person;
    // for an internal one they are filled through the pick buttons.
    for (QLineEdit* box : std::as_const(p.fields)) {
        box->clear();
        setBoxEditable(box, typed);
    }
    for (QLineEdit* box : std::as_const(p.cleared))
        box->clear();
    // Dates restart at today and are editable only for an external person.
    for (QDateEdit* picker : std::as_const(p.dates)) {
        picker->setDate(QDate::currentDate());
        picker->setEnabled(typed);
    }
    for (QPushButton* button : std::as_const(p.pickers))
        button->setEnabled(!typed);
    if (p.switched)
        p.switched();
}

// -------------------------------------------------------------------------------------- reset

void RegistrationWindow::FormActivate() {
    // Stops a pending reset so it cannot fire a second time, and drops the wait cursor Save set.
    m_resetTimer.stop();
    if (m_busyCursor) {
        QApplication::restoreOverrideCursor();
        m_busyCursor = false;
    }
    // Runs its query only on the first activation.
    limitToColumnWidths();
    m_number->setText(QStringLiteral("[Auto]"));
    // After this the window holds no loaded row, so the next save starts from a fresh form.
    m_loaded.forget();
    for (const Binding& b : std::as_const(m_bindings)) {
        switch (b.kind) {
        case Binding::Kind::Text:
            static_cast<QLineEdit*>(b.control)->clear();
            break;
        case Binding::Kind::Date:
            static_cast<QDateEdit*>(b.control)->setDate(QDate::currentDate());
            break;
        case Binding::Kind::Time:
            static_cast<QTimeEdit*>(b.control)->setTime(QTime::currentTime());
            break;
        case Binding::Kind::Service:
            static_cast<QComboBox*>(b.control)->setCurrentIndex(0);
            break;
        case Binding::Kind::Check:
            static_cast<QCheckBox*>(b.control)->setChecked(false);
            break;
        case Binding::Kind::Choice:
            // Status groups are not cleared here; the person loop below sets them to "Internal".
            if (!b.status)
                uncheckAll(static_cast<QButtonGroup*>(b.control));
            break;
        case Binding::Kind::Photo:
            break;
        }
    }
    for (Person& p : m_persons) {
        // The switch runs even when "Internal" is already chosen: it locks the boxes again.
        const QSignalBlocker blocker(p.status);
        for (QAbstractButton* button : p.status->buttons()) {
            const QSignalBlocker quiet(button);
            button->setChecked(button->text() == Internal);
        }
        applyPerson(p);
    }
    // resetMore runs after every default is in place, so a subclass can override any of them.
    resetMore();
}

void RegistrationWindow::resetAfterSave() {
    FormActivate();
}

// The boxes take no more characters than their columns hold, so a save never fails halfway on a
// text that is too long.
void RegistrationWindow::limitToColumnWidths() {
    if (m_widthsKnown)
        return;
    TQuery* q = DM->QTemp4;
    q->setSql({QStringLiteral("select column_name,character_maximum_length from information_schema.columns"),
               QStringLiteral("where table_schema=database() and table_name=:tn")});
    q->setText(QStringLiteral("tn"), m_kind.table);
    q->open();
    for (q->first(); !q->eof(); q->next()) {
        const QString column = q->field(QStringLiteral("column_name")).asString();
        const Field width = q->field(QStringLiteral("character_maximum_length"));
        // The limit is null for columns that are not character types, such as dates and numbers,
        // which are then skipped.
        if (width.isNull())
            continue;
        // A narrower limit the window set itself stays.
        for (const Binding& b : std::as_const(m_bindings))
            if (b.kind == Binding::Kind::Text && b.column.compare(column, Qt::CaseInsensitive) == 0) {
                auto* box = static_cast<QLineEdit*>(b.control);
                // A box still at QLineEdit's default limit of 32767 takes the column width, so
                // varchar(50) gives 50, while a box set to 20 keeps 20.
                box->setMaxLength(std::min(box->maxLength(), int(width.asInteger())));
            }
    }
    q->close();
    m_widthsKnown = true;
}

// --------------------------------------------------------------------------------------- save

bool RegistrationWindow::notGiven(const QDateEdit* date) const {
    // A date belongs to no member when its person is "Internal" but the paired NIJ box is empty or
    // still shows "Internal"; Save then stores NULL instead of the picker's date.
    for (const Person& p : m_persons) {
        if (checkedCaption(p.status) != Internal)
            continue;
        for (const auto& [nij, picked] : p.pickedDates)
            if (picked == date && (nij->text().isEmpty() || nij->text() == Internal))
                return true;
    }
    return false;
}

// Parameter names here match those of insertStatement and updateStatement because both are built
// from the same bindings, with :nr and :un added on each side.
void RegistrationWindow::bindAll(TQuery* q, const QString& number) const {
    q->setText(QStringLiteral("nr"), number);
    for (const Binding& b : m_bindings) {
        switch (b.kind) {
        case Binding::Kind::Text:
            q->setText(b.param, static_cast<QLineEdit*>(b.control)->text());
            break;
        case Binding::Kind::Date:
            if (notGiven(static_cast<QDateEdit*>(b.control)))
                q->setNull(b.param);
            else
                q->setDate(b.param, static_cast<QDateEdit*>(b.control)->date());
            break;
        case Binding::Kind::Time:
            q->setTime(b.param, static_cast<QTimeEdit*>(b.control)->time());
            break;
        case Binding::Kind::Service:
            q->setText(b.param, static_cast<QComboBox*>(b.control)->currentText());
            break;
        case Binding::Kind::Check:
            q->setText(b.param, static_cast<QCheckBox*>(b.control)->isChecked() ? QStringLiteral("Y")
                                                                                : QStringLiteral("N"));
            break;
        case Binding::Kind::Choice: {
            const QString word = checkedCaption(static_cast<QButtonGroup*>(b.control));
            // With no button checked, e.g. a validation not yet chosen, the column is set to NULL.
            if (word.isEmpty())
                q->setNull(b.param);
            else
                q->setText(b.param, word);
            break;
        }
        case Binding::Kind::Photo:
            q->setBlob(b.param, static_cast<PhotoBox*>(b.control)->jpeg());
            break;
        }
    }
    q->setText(QStringLiteral("un"), currentUser());
}

// For table t with one binding of column nama and parameter nm this gives "insert into
// t(no_reg,nama,username)" and "values(:nr,:nm,:un)", as two lines for setSql.
QStringList RegistrationWindow::insertStatement() const {
    QStringList columns{QStringLiteral("no_reg")};
    QStringList params{QStringLiteral(":nr")};
    for (const Binding& b : m_bindings) {
        columns << b.column;
        params << QLatin1Char(':') + b.param;
    }
    columns << QStringLiteral("username");
    params << QStringLiteral(":un");
    return {QStringLiteral("insert into ") + m_kind.table + QLatin1Char('(') +
                columns.join(QLatin1Char(',')) + QLatin1Char(')'),
            QStringLiteral("values(") + params.join(QLatin1Char(',')) + QLatin1Char(')')};
}

// Every bound column is overwritten, photos and status choices included; no_reg only selects the
// row.
QStringList RegistrationWindow::updateStatement() const {
    QStringList sets;
    for (const Binding& b : m_bindings)
        sets << b.column + QStringLiteral("=:") + b.param;
    sets << QStringLiteral("username=:un");
    return {QStringLiteral("update ") + m_kind.table + QStringLiteral(" set ") + sets.join(QLatin1Char(',')),
            QStringLiteral("where no_reg=:nr")};
}

void RegistrationWindow::Save() {
    // Nothing is written when the input check fails.
    if (!inputAcceptable())
        return;
    bool isNew = false;
    QString number;
    // Another workstation that numbers without the key lock may take the same number in between;
    // the second round then finds the next free one.
    retrySave([&] {
        // The lambda may run more than once, so isNew and number are set again on every round.
        Transaction tx;
        TQuery* q = DM->Q1;
        q->setSql({QStringLiteral("select no_reg from ") + m_kind.table, QStringLiteral("where no_reg=:nr")});
        q->setText(QStringLiteral("nr"), m_number->text());
        q->open();
        m_loaded.verifySave(m_number->text());
        // A form reset to "[Auto]" finds no such row and is inserted.
        isNew = q->isEmpty();
        if (!isNew) {
            // A registration whose validation is stored is closed: "Sudah" has changed the member
            // register, and neither a stale window nor a second save of this one may undo it.
            q->setSql({QStringLiteral("select validasi from ") + m_kind.table,
                       QStringLiteral("where no_reg=:nr for update")});
            q->setText(QStringLiteral("nr"), m_number->text());
            q->open();
            if (!q->field(QStringLiteral("validasi")).asString().isEmpty())
                throw Refused(m_kind.locked);
        }
        // A new number is drawn inside the transaction from today's key pattern; an existing row
        // keeps its own.
        number = isNew ? tx.nextKey(m_kind.key(QDate::currentDate())) : m_number->text();
        q->setSql(isNew ? insertStatement() : updateStatement());
        bindAll(q, number);
        q->exec();
        // The member is marked when the service is recorded as held, not when it is registered: a
        // registration may still be cancelled, and the service date may lie ahead.
        if (m_mark.placeOf && checkedCaption(m_validation) == QLatin1String("Sudah") &&
            checkedCaption(m_persons.front().status) == Internal)
            markMember(q, m_persons.front().nij.first()->text(), m_mark.state, m_mark.placeColumn,
                       m_mark.dateColumn, m_mark.placeOf(), m_serviceDate->date());
        // A throw before this point, such as Refused, leaves the transaction uncommitted.
        tx.commit();
    });
    // The saved row as it now stands is what this window holds; read after the commit, so that
    // nothing runs between the last write and the commit.
    m_loaded.retake(number);
    m_number->setText(number);
    // The numbered hook runs only when a new number has been given out.
    if (isNew)
        numbered(number);
    Msg::info(isNew ? m_kind.inserted : m_kind.updated);
    // The flag keeps repeated saves from stacking override cursors; FormActivate removes the
    // cursor when the timer resets the form.
    if (!m_busyCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_busyCursor = true;
    }
    m_resetTimer.start();
}

bool RegistrationWindow::oneOpenRegistrationPerMember(const QLineEdit* nijBox, const QRadioButton* done,
                                                      const QDateEdit* heldOn, const QString& what) {
    // "Sudah" is refused only for a date after today; a service held today may be validated.
    if (done->isChecked() && heldOn->date() > QDate::currentDate()) {
        Msg::error(QStringLiteral("Maaf...Validasi \"Sudah\" belum bisa dipilih karena Tgl.Pelaksanaan (%1) "
                                  "belum lewat!")
                       .arg(heldOn->date().toString(QStringLiteral("dd-MM-yyyy"))));
        return false;
    }
    const QString nij = nijBox->text().trimmed();
    // No check is made when no real member is picked, or when the registration is being cancelled.
    if (nij.isEmpty() || nij == Internal || nij == Eksternal ||
        checkedCaption(m_validation) == QLatin1String("Batal"))
        return true;
    TQuery* q = DM->QTemp4;
    // An open registration is one with no validation; the current number is left out, and the
    // lowest other number is the one reported.
    q->setSql({QStringLiteral("select no_reg,tgl_pelaksanaan from ") + m_kind.table,
               QStringLiteral("where nij=:ni and validasi is null and no_reg<>:nr"),
               QStringLiteral("order by no_reg limit 1")});
    q->setText(QStringLiteral("ni"), nij);
    q->setText(QStringLiteral("nr"), m_number->text());
    q->open();
    if (q->isEmpty())
        return true;
    const QString first = q->field(QStringLiteral("no_reg")).asString();
    const QDate held = q->field(QStringLiteral("tgl_pelaksanaan")).asDate();
    q->close();
    Msg::error(
        QStringLiteral("Maaf...Warga Jemaat tersebut sudah terdaftar di Pendaftaran %1 No.Registrasi : %2 "
                       "(Tgl.Pelaksanaan %3) yang belum divalidasi! Silahkan buka pendaftaran tersebut "
                       "dari Pencarian")
            .arg(what, first,
                 held.isValid() ? held.toString(QStringLiteral("dd-MM-yyyy")) : QStringLiteral("-")));
    return false;
}

// ---------------------------------------------------------------------------------------- load

bool RegistrationWindow::takeRecord(const TQuery* row) {
    // A validated registration stays closed, the same rule Save enforces.
    if (!row->field(QStringLiteral("validasi")).asString().isEmpty()) {
        Msg::error(m_kind.locked);
        return false;
    }
    // Stops a pending reset so it does not wipe the record being loaded.
    m_resetTimer.stop();
    m_number->setText(row->field(QStringLiteral("no_reg")).asString());
    // The status first: its switch clears the person's boxes before they are filled.
    for (const Binding& b : std::as_const(m_bindings)) {
        if (!b.status)
            continue;
        const QString word = row->field(b.column).asString();
        for (QAbstractButton* button : static_cast<QButtonGroup*>(b.control)->buttons())
            if (button->text() == word && !button->isChecked())
                button->setChecked(true);
    }
    // beforeFill sees the record after the status switches and before any other control is filled.
    beforeFill(row);
    m_loaded.take(m_number->text(), row);
    for (const Binding& b : std::as_const(m_bindings)) {
        if (b.status)
            continue;
        const Field value = row->field(b.column);
        switch (b.kind) {
        case Binding::Kind::Text:
            static_cast<QLineEdit*>(b.control)->setText(value.asString());
            break;
        case Binding::Kind::Date:
            showDate(static_cast<QDateEdit*>(b.control), value.asDate());
            break;
        case Binding::Kind::Time:
            static_cast<QTimeEdit*>(b.control)->setTime(value.asTime());
            break;
        case Binding::Kind::Service:
            chooseItem(static_cast<QComboBox*>(b.control), value.asString());
            break;
        case Binding::Kind::Check:
            static_cast<QCheckBox*>(b.control)->setChecked(value.asString() == QLatin1String("Y"));
            break;
        case Binding::Kind::Choice: {
            auto* pair = static_cast<QButtonGroup*>(b.control);
            // Unchecking first means a stored value that matches no caption does not leave an
            // earlier choice checked.
            uncheckAll(pair);
            for (QAbstractButton* button : pair->buttons())
                if (button->text() == value.asString())
                    button->setChecked(true);
            break;
        }
        case Binding::Kind::Photo:
            static_cast<PhotoBox*>(b.control)->setJpeg(value.asBlob());
            break;
        }
    }
    return true;
}

// ------------------------------------------------------------------------------ search window

OfficerSearch registrationSearch(const QString& table, const QString& nameCaption, const QString& nameColumn,
                                 const QString& statusColumn, const QList<GridColumn>& columns) {
    OfficerSearch s;
    s.list = {QStringLiteral("select * from ") + table};
    s.table = table;
    s.keyColumn = QStringLiteral("no_reg");
    s.nameCaption = nameCaption;
    s.nameCondition = QStringLiteral("where ") + nameColumn + QStringLiteral(" like :nm");
    s.nameParam = QStringLiteral("nm");
    s.listCaption = QStringLiteral("Status Gereja");
    s.listItems = {Internal, Eksternal};
    s.listCondition = QStringLiteral("where ") + statusColumn + QStringLiteral("=:ie");
    s.listParam = QStringLiteral("ie");
    s.columns = columns;
    // By the registration's day, then by its counter, both read from the number
    // ("10000/05032019/BPT"): the number's text would put the 29th before the 1st of a later month.
    s.order =
        QStringLiteral("order by str_to_date(substring_index(substring_index(no_reg,'/',2),'/',-1),'%d%m%Y'),"
                       "cast(substring_index(no_reg,'/',1) as unsigned)");
    // The order first takes the middle part of the number, "10000/05032019/BPT" giving "05032019",
    // read with %d%m%Y as 5 March 2019, then the first part cast to 10000.
    return s;
}

RegistrationSearchWindow::RegistrationSearchWindow(const QString& className, const QString& caption,
                                                   OfficerSearch search,
                                                   std::function<RegistrationWindow*()> entry)
    : OfficerSearchWindow(className, caption, std::move(search))
    , m_entry(std::move(entry)) {
    setDeleteQuestion(QStringLiteral("Apakah anda yakin record ini mau dihapus?"));
    // The Print button spans both rows of column 3; column 4 takes the stretch, so the button
    // keeps its width.
    Button5 = makeButton(GroupBox1, QStringLiteral("Button5"), QStringLiteral("Print"), QStyle::SP_FileIcon);
    QPalette palette = Button5->palette();
    palette.setColor(QPalette::ButtonText, Qt::red);
    Button5->setPalette(palette);
    auto* grid = static_cast<QGridLayout*>(GroupBox1->layout());
    grid->addWidget(Button5, 0, 3, 2, 1);
    grid->setColumnStretch(3, 0);
    grid->setColumnStretch(4, 1);
    onGuarded(Button5, &QPushButton::clicked, this, [this] {
        // Printing runs only when Q3 is open and positioned on a row.
        if (DM->Q3->isActive() && DM->Q3->recNo() >= 0)
            Button5Click();
    });
}

// The factory is called for every record; a false result from takeRecord, as for a validated
// registration, is passed on.
bool RegistrationSearchWindow::takeBack(const TQuery* record) {
    return m_entry()->takeRecord(record);
}

// The outcome of takeRecord is not used here.
void RegistrationSearchWindow::handBack(const TQuery* record) {
    m_entry()->takeRecord(record);
}

} // namespace talwen
