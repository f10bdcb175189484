/*
 * Builds and saves one MPAG receipt in the working table mpag_detail_temp: members are added or
 * taken off one line at a time, and the total is always read back as the table's sum. Simpan
 * writes the receipt row into mpag and copies every working line into mpag_detail inside one
 * transaction, either updating the stored receipt or drawing a new number from a counter. A stored
 * receipt comes back through takeReceipt, which reloads its lines into the working table, and it
 * can only be printed while that table and the period still match what is stored. Edit1 holding
 * "[Auto]" marks a receipt not yet saved, and almost every method reuses the one query DM->Q2, so
 * each step sets its own SQL before binding and running it.
 */
#include "mpag.h"

#include "carimpag.h"
#include "data/dberror.h"
#include "data/dm.h"
#include "data/transaction.h"
#include "data/values.h"
#include "members/memberpicker.h"
#include "periods.h"
#include "qrkwitansimpag.h"
#include "terbilang.h"
#include "ui/boxes.h"
#include "ui/buttonrow.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/keybox.h"
#include "ui/msg.h"
#include "ui/recordhistory.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/statuspanels.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talwen {

TALWEN_WINDOW(TFMPAG);

namespace {

// The text Edit1 holds for an unsaved receipt; showReceipt, loadLines, saving and printing each
// tell a new receipt from a stored one by comparing with it.
const QString kAuto = QStringLiteral("[Auto]");
// resetLine puts this amount into Edit5 with Default ticked and the box locked, so each added line
// carries it unless the cashier unticks Default and types another.
const QString kDefaultAmount = QStringLiteral("50000");
// A receipt's number starts with its seven-digit counter and a "/".
constexpr int kCounterDigits = 7;
// The totals must stay within what the receipt can state in words.
constexpr qint64 kTotalLimit = MaxWordedAmount + 1;

// Puts the caption, a ":" label and the control into columns 0 to 2 of one grid row; the labels
// get the control's parent, so they sit in the same group box or row widget as the control.
void addRow(QGridLayout* grid, int row, const QString& text, QWidget* control) {
    auto* parent = control->parentWidget();
    grid->addWidget(new QLabel(text, parent), row, 0);
    grid->addWidget(new QLabel(QStringLiteral(":"), parent), row, 1);
    grid->addWidget(control, row, 2);
}

// Makes a box read-only and bold with ClickFocus, so Tab passes over it; it returns the box so it
// can wrap the new expression. Edit3 and Edit5 change their focus policy again afterwards.
QLineEdit* boldLockedBox(QLineEdit* box, const QString& name, int width) {
    box->setObjectName(name);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    setBoxEditable(box, false);
    box->setFocusPolicy(Qt::ClickFocus);
    box->setFixedWidth(width);
    return box;
}

} // namespace

// m_guard is handed the working table's name and loadLines as the way to refill it. The
// constructor builds the receipt group, the detail group, the grid over DM->DS_QMPAGTemp, the
// button row and the status bar, then connects the buttons.
TFMPAG::TFMPAG()
    : m_guard(QStringLiteral("mpag_detail_temp"), [this] { loadLines(); }) {
    setObjectName(QStringLiteral("TFMPAG"));
    setWindowTitle(QStringLiteral("File >> Pembayaran MPAG"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    GroupBox1 = new QGroupBox(QStringLiteral(" MPAG "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* receipt = new QGridLayout(GroupBox1);
    receipt->setColumnStretch(3, 1);
    Edit1 = boldLockedBox(new QLineEdit(GroupBox1), QStringLiteral("Edit1"), 270);
    // Sizes Edit1 to the longest text longestKey gives for a receipt key of the newest period in
    // the list, so a stored number fits without scrolling.
    fitWidthToText(Edit1, longestKey(Keys::mpagReceipt(mpagPeriods().constLast(), QDate::currentDate())));
    addRecordHistory(Edit1, QStringLiteral("mpag"));
    addRow(receipt, 0, QStringLiteral("No.Kwitansi"), Edit1);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    fillList(ComboBox1, mpagPeriods());
    addRow(receipt, 1, QStringLiteral("Periode"), ComboBox1);
    receipt->setAlignment(ComboBox1, Qt::AlignLeft);
    DateTimePicker1 = new DatePicker(GroupBox1);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    // The payment day is set only in code: FormActivate puts today, takeReceipt the stored day,
    // and saving reads it back from here.
    DateTimePicker1->setEnabled(false);
    addRow(receipt, 2, QStringLiteral("Tgl.Bayar"), DateTimePicker1);
    receipt->setAlignment(DateTimePicker1, Qt::AlignLeft);
    Edit2 = boldLockedBox(new QLineEdit(GroupBox1), QStringLiteral("Edit2"), 170);
    Edit2->setAlignment(Qt::AlignRight);
    addRow(receipt, 3, QStringLiteral("Total Nominal"), Edit2);
    // The empty last row takes the spare height, so the four rows stay at the top of the group.
    receipt->setRowStretch(4, 1);
    top->addWidget(GroupBox1);

    GroupBox2 = new QGroupBox(QStringLiteral(" Detail Pembayaran "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* detail = new QGridLayout(GroupBox2);
    detail->setColumnStretch(3, 1);
    auto* nijRow = new QWidget(GroupBox2);
    auto* nijLine = new QHBoxLayout(nijRow);
    nijLine->setContentsMargins(0, 0, 0, 0);
    Edit3 = boldLockedBox(new QLineEdit(nijRow), QStringLiteral("Edit3"), 130);
    // Edit3 takes Tab focus again, so FormActivate can put the cursor there; it stays read-only
    // and is filled by the member picker.
    Edit3->setFocusPolicy(Qt::StrongFocus);
    SpeedButton6 = makeButton(nijRow, QStringLiteral("SpeedButton6"), QStringLiteral("..."),
                              QStyle::SP_CustomBase, QStringLiteral("Cari Jemaat"));
    SpeedButton6->setFixedWidth(30);
    nijLine->addWidget(Edit3);
    nijLine->addWidget(SpeedButton6);
    nijLine->addStretch(1);
    addRow(detail, 0, QStringLiteral("NIJ"), nijRow);
    Edit4 = boldLockedBox(new QLineEdit(GroupBox2), QStringLiteral("Edit4"), 260);
    addRow(detail, 1, QStringLiteral("Nama Jemaat"), Edit4);
    auto* amountRow = new QWidget(GroupBox2);
    auto* amountLine = new QHBoxLayout(amountRow);
    amountLine->setContentsMargins(0, 0, 0, 0);
    amountLine->addWidget(new QLabel(QStringLiteral("Rp"), amountRow));
    Edit5 = new DigitEdit(amountRow);
    // Only the side effects are wanted here; the return value is not needed, since Edit5 already
    // holds the DigitEdit.
    boldLockedBox(Edit5, QStringLiteral("Edit5"), 130);
    Edit5->setAlignment(Qt::AlignRight);
    // Fifteen digits: the most a receipt can state in words.
    Edit5->setMaxLength(15);
    CheckBox1 = new QCheckBox(QStringLiteral("Default"), amountRow);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    amountLine->addWidget(Edit5);
    amountLine->addWidget(CheckBox1);
    amountLine->addStretch(1);
    addRow(detail, 2, QStringLiteral("Nominal"), amountRow);
    auto* lineButtons = new QHBoxLayout;
    Button1 = makeButton(GroupBox2, QStringLiteral("Button1"), QStringLiteral("Add"), QStyle::SP_ArrowDown);
    Button2 = makeButton(GroupBox2, QStringLiteral("Button2"), QStringLiteral("Batal"),
                         QStyle::SP_DialogCancelButton);
    lineButtons->addWidget(Button1);
    lineButtons->addWidget(Button2);
    lineButtons->addStretch(1);
    detail->addLayout(lineButtons, 3, 2);
    top->addWidget(GroupBox2, 1);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // These field names must match the columns reopenList selects from QMPAGTemp, or the grid
    // shows empty columns.
    DBGrid1->setDataSource(DM->DS_QMPAGTemp, {{QStringLiteral("nij"), QStringLiteral("NIJ"), 120},
                                              {QStringLiteral("nama_gabung"), QStringLiteral("Nama"), 300},
                                              {QStringLiteral("sex"), QStringLiteral("Sex"), 60},
                                              {QStringLiteral("sekpel"), QStringLiteral("SekPel"), 55},
                                              {QStringLiteral("nominal"), QStringLiteral("Nominal"), 120}});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setMinimumHeight(220);
    layout->addWidget(DBGrid1, 1);

    addButtonRow(layout, this,
                 {rowStretch(),
                  {&SpeedButton1, QStringLiteral("SpeedButton1"), QStringLiteral("Simpan"),
                   QStyle::SP_DialogSaveButton},
                  {&SpeedButton2, QStringLiteral("SpeedButton2"), QStringLiteral("Cari"),
                   QStyle::SP_FileDialogContentsView},
                  {&SpeedButton3, QStringLiteral("SpeedButton3"), QStringLiteral("Cetak Kwitansi"),
                   QStyle::SP_FileDialogDetailedView},
                  {&SpeedButton4, QStringLiteral("SpeedButton4"), QStringLiteral("Reset Form"),
                   QStyle::SP_BrowserReload},
                  {&SpeedButton5, QStringLiteral("SpeedButton5"), QStringLiteral("Close"),
                   QStyle::SP_DialogCloseButton}},
                 110);
    StatusBar1 = new StatusPanels({-1}, Qt::AlignLeft, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(StatusBar1);

    // CheckBox1 and Close are plain connections; the other handlers go through onGuarded. Return
    // in Edit5 adds the line just as Add does, and Reset Form runs FormActivate, which drops any
    // unsaved lines.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    onGuarded(SpeedButton6, &QPushButton::clicked, this, [this] { SpeedButton6Click(); });
    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onGuarded(Edit5, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    onGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    onGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    onGuarded(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    onGuarded(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    onGuarded(SpeedButton4, &QPushButton::clicked, this, [this] { FormActivate(); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { reject(); });

    resize(820, 560);
}

// Sets the running period and today's date, clears the input line, forgets a loaded receipt and
// shows "[Auto]", which empties the working table. m_loaded is forgotten before the empty receipt
// is loaded.
void TFMPAG::FormActivate() {
    chooseItem(ComboBox1, runningMpagPeriod());
    DateTimePicker1->setDate(QDate::currentDate());
    resetLine();
    // A reset always starts an empty receipt, also over unsaved lines of an earlier one.
    m_loaded.forget();
    showReceipt(kAuto);
    Edit3->setFocus();
}

// Drops an earlier extra period first, so the list holds at most one period it does not normally
// offer. A missing period goes in before the first entry that sorts after it; because every period
// has the same "year-year" form, comparing the strings keeps the list oldest first. The lines are
// loaded before m_loaded takes the number.
void TFMPAG::takeReceipt(const QString& number, const QString& periode, const QDate& paid) {
    dropExtraPeriod();
    // A receipt keeps its own period, also one the list no longer (or never) offered.
    if (!chooseItem(ComboBox1, periode)) {
        int at = 0;
        while (at < ComboBox1->count() && ComboBox1->itemText(at) < periode)
            ++at;
        ComboBox1->insertItem(at, periode);
        ComboBox1->setCurrentIndex(at);
        m_extraPeriod = periode;
    }
    showDate(DateTimePicker1, paid);
    resetLine();
    showReceipt(number);
    m_loaded.take(number);
}

// Matches exactly and case-sensitively, and clears m_extraPeriod even when the entry is no longer
// in the list.
void TFMPAG::dropExtraPeriod() {
    if (m_extraPeriod.isEmpty())
        return;
    const int at = ComboBox1->findText(m_extraPeriod, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0)
        ComboBox1->removeItem(at);
    m_extraPeriod.clear();
}

void TFMPAG::showReceipt(const QString& number) {
    // A new receipt is offered the list of periods only.
    if (number == kAuto)
        dropExtraPeriod();
    Edit1->setText(number);
    loadLines();
}

// Empties the working table and, for a stored receipt, copies its lines back in. m_guard.loaded()
// is told only after the table holds its new content, and the grid and total are refreshed
// afterwards. The busy cursor ends with the inner block, before the status text is cleared.
void TFMPAG::loadLines() {
    {
        BusyCursor busy;
        StatusBar1->setPanelText(0, QStringLiteral("Update Data...Mohon Menunggu"));
        TQuery* q = DM->Q2;
        q->setSql({QStringLiteral("delete from mpag_detail_temp")});
        q->exec();
        if (Edit1->text() != kAuto) {
            // Every stored line comes back, also one whose member has left the register since:
            // saving the receipt again must not drop a payment.
            q->setSql({QStringLiteral("insert into mpag_detail_temp(nij,nominal)"),
                       QStringLiteral("select nij,nominal from mpag_detail"),
                       QStringLiteral("where no_kwitansi=:nk")});
            q->setText(QStringLiteral("nk"), Edit1->text());
            q->exec();
        }
        m_guard.loaded();
        reopenList();
        recomputeTotal();
    }
    StatusBar1->setPanelText(0, QString());
}

// The left join keeps a line whose NIJ has no detail_kk row, with empty name, sex and sekpel
// columns.
void TFMPAG::reopenList() {
    DM->QMPAGTemp->setSql(
        {QStringLiteral("select m.nij,d.nama_gabung,d.sex,d.sekpel,m.nominal from mpag_detail_temp m"),
         QStringLiteral("left join detail_kk d on d.nij=m.nij")});
    DM->QMPAGTemp->open();
}

// The total is summed from the table each time rather than kept as a running count, so it stays
// right after adds, removals and reloads.
void TFMPAG::recomputeTotal() {
    TQuery* q = DM->Q2;
    q->setSql({QStringLiteral("select sum(nominal) as total from mpag_detail_temp")});
    q->open();
    m_total = q->field(QStringLiteral("total")).asMoney();
    Edit2->setText(formatMoney(m_total));
}

void TFMPAG::resetLine() {
    Edit3->clear();
    Edit4->clear();
    Edit5->setText(kDefaultAmount);
    CheckBox1->setChecked(true);
    setBoxEditable(Edit5, false);
}

// Unticking unlocks Edit5, lets Tab reach it and selects its text, so typing replaces the default.
// Ticking again locks the box but leaves the typed amount in place.
void TFMPAG::CheckBox1Click() {
    const bool typed = !CheckBox1->isChecked();
    setBoxEditable(Edit5, typed);
    Edit5->setFocusPolicy(typed ? Qt::StrongFocus : Qt::ClickFocus);
    if (typed) {
        Edit5->setFocus();
        Edit5->selectAll();
    }
}

// On a choice, the picker copies nij into Edit3 and nama_gabung into Edit4; sekpel is selected but
// sent to no box.
void TFMPAG::SpeedButton6Click() {
    MemberPick request;
    request.select = QStringLiteral("select nij,nama_gabung,sekpel from detail_kk");
    request.onChoice = {Pick::column(QStringLiteral("nij"), Edit3),
                        Pick::column(QStringLiteral("nama_gabung"), Edit4)};
    pickMember(request);
}

// The checks run in order: NIJ and name filled, NIJ not already in the working table, the amount a
// positive whole number, and the total still within the limit. Only then is the line inserted and
// the form refreshed.
void TFMPAG::Button1Click() {
    if (Edit3->text().isEmpty() || Edit4->text().isEmpty()) {
        Msg::error(QStringLiteral("Maaf...NIJ dan Nama tidak boleh kosong"));
        return;
    }
    TQuery* q = DM->Q2;
    q->setSql({QStringLiteral("select * from mpag_detail_temp"), QStringLiteral("where nij=:ni")});
    q->setText(QStringLiteral("ni"), Edit3->text());
    q->open();
    if (!q->isEmpty()) {
        Msg::error(QStringLiteral("Maaf...NIJ tidak dapat diinput 2(dua) kali"));
        return;
    }
    qint64 amount = 0;
    try {
        // A text that does not convert counts as 0, so it gets the same message as a zero or
        // negative amount.
        amount = toMoney(Edit5->text().trimmed());
    } catch (const ConversionError&) {
        amount = 0;
    }
    if (amount <= 0) {
        Msg::error(
            QStringLiteral("Maaf...Nominal harus berupa angka bulat rupiah yang lebih besar dari 0 (nol)"));
        Edit5->setFocus();
        return;
    }
    // m_total is refreshed first, so the limit test uses the table's current sum.
    recomputeTotal();
    if (amount >= kTotalLimit - m_total) {
        Msg::error(QStringLiteral("Maaf...Total Nominal satu kwitansi tidak boleh mencapai "
                                  "1.000.000.000.000.000 rupiah"));
        return;
    }
    q->setSql({QStringLiteral("insert into mpag_detail_temp(nij,nominal)values(:ni,:no)")});
    q->setText(QStringLiteral("ni"), Edit3->text());
    q->setMoney(QStringLiteral("no"), amount);
    q->exec();
    resetLine();
    reopenList();
    recomputeTotal();
}

// Works on the grid's current row, and does nothing when there is none. The delete removes every
// working line with that NIJ.
void TFMPAG::Button2Click() {
    TQuery* list = DM->QMPAGTemp;
    if (!list->atRecord())
        return;
    if (!Msg::confirm(QStringLiteral("Apakah anda yakin mau batalkan record ini?")))
        return;
    TQuery* q = DM->Q2;
    q->setSql({QStringLiteral("delete from mpag_detail_temp"), QStringLiteral("where nij=:ni")});
    q->setText(QStringLiteral("ni"), list->field(QStringLiteral("nij")).asString());
    q->exec();
    reopenList();
    recomputeTotal();
}

// Stops when the guard reports the working list not ready, or when the list is empty. It then
// updates the stored receipt, or inserts a new one, and copies the working lines. In both cases
// the form resets to an empty receipt and the status bar keeps the saved number.
void TFMPAG::SpeedButton1Click() {
    if (!m_guard.readyToSave())
        return;
    TQuery* q = DM->Q2;
    q->setSql({QStringLiteral("select count(*) as jml from mpag_detail_temp")});
    q->open();
    if (q->field(QStringLiteral("jml")).asInteger() == 0) {
        Msg::error(QStringLiteral("Maaf...Belum ada Jemaat yang membayar. Tambahkan Jemaat dengan tombol "
                                  "\"Add\" terlebih dahulu"));
        return;
    }
    // The stored total_nominal must equal the sum of the lines copied below, so the sum is taken
    // again here.
    recomputeTotal();

    const QString periode = ComboBox1->currentText();
    const QDate paid = DateTimePicker1->date();
    // Binds the five receipt fields; the insert and the update use the same parameter names, so it
    // runs after the setSql of either.
    auto bindReceipt = [&](const QString& number) {
        q->setText(QStringLiteral("nk"), number);
        q->setText(QStringLiteral("pe"), periode);
        q->setDate(QStringLiteral("tb"), paid);
        q->setMoney(QStringLiteral("tn"), m_total);
        q->setText(QStringLiteral("un"), currentUser());
    };
    // :nk is bound inside the select, so every working line is stored under the given number.
    auto copyLines = [&](const QString& number) {
        q->setSql({QStringLiteral("insert into mpag_detail(no_kwitansi,nij,nominal)"),
                   QStringLiteral("select :nk,nij,nominal from mpag_detail_temp")});
        q->setText(QStringLiteral("nk"), number);
        q->exec();
    };

    bool stored = false;
    if (Edit1->text() != kAuto) {
        q->setSql({QStringLiteral("select * from mpag"), QStringLiteral("where no_kwitansi=:nk")});
        q->setText(QStringLiteral("nk"), Edit1->text());
        q->open();
        stored = !q->isEmpty();
        // The receipt this window opened is gone: it is not written again under a new number.
        if (!stored)
            m_loaded.verifySave(Edit1->text());
    }
    if (stored) {
        const QString number = Edit1->text();
        // Checks the loaded receipt again inside the transaction, then rewrites the receipt row,
        // deletes all its stored lines and copies the working ones. Because the lines are replaced
        // as a whole, a line removed in the window also leaves mpag_detail.
        retrySave([&] {
            Transaction tx;
            m_loaded.verifySave(number);
            q->setSql(
                {QStringLiteral("update mpag set periode=:pe,tgl_bayar=:tb,total_nominal=:tn,username=:un"),
                 QStringLiteral("where no_kwitansi=:nk")});
            bindReceipt(number);
            q->exec();
            q->setSql({QStringLiteral("delete from mpag_detail"), QStringLiteral("where no_kwitansi=:nk")});
            q->setText(QStringLiteral("nk"), number);
            q->exec();
            copyLines(number);
            tx.commit();
        });
        // The number is shown only until FormActivate below turns the box back to "[Auto]";
        // afterwards it stays in the status bar.
        Edit1->setText(number);
        Msg::info(QStringLiteral("Data Pembayaran MPAG berhasil di-ubah"));
        FormActivate();
        StatusBar1->setPanelText(0, QStringLiteral("Kwitansi tersimpan : ") + number);
        return;
    }

    QString number;
    bool full = false;
    retrySave([&] {
        Transaction tx;
        // A counter past 9999999 makes no number; the transaction gives the counter back.
        try {
            // The key is built from the chosen period and today's date, not from the payment day
            // in DateTimePicker1.
            number = tx.nextKey(Keys::mpagReceipt(periode, QDate::currentDate()));
        } catch (const KeyOverflow&) {
            full = true;
            return;
        }
        // A number whose "/" is not at index 7 is treated like an overflow: the return leaves the
        // transaction uncommitted.
        if (number.indexOf(QLatin1Char('/')) != kCounterDigits) {
            full = true;
            return;
        }
        q->setSql({QStringLiteral("insert into mpag(no_kwitansi,periode,tgl_bayar,total_nominal,username)"
                                  "values(:nk,:pe,:tb,:tn,:un)")});
        bindReceipt(number);
        q->exec();
        copyLines(number);
        tx.commit();
    });
    if (full) {
        Msg::error(
            QStringLiteral("Maaf...Nomor Kwitansi sudah mencapai 9999999, kwitansi baru tidak dapat dibuat"));
        return;
    }
    // The new number stands in its box while the message is read.
    Edit1->setText(number);
    Msg::info(QStringLiteral("Data Pembayaran MPAG berhasil di-input"));
    FormActivate();
    StatusBar1->setPanelText(0, QStringLiteral("Kwitansi tersimpan : ") + number);
}

// The search window is shown modally; the receipt chosen there comes back through takeReceipt.
void TFMPAG::SpeedButton2Click() {
    single<TFCariMPAG>()->showModal();
}

// Returns false when the receipt is missing or its stored period differs from the one chosen.
// Otherwise both line sets are read as sorted "nij=nominal" strings and compared. For example,
// stored A=50000, B=75000 equals working B=75000, A=50000 once sorted, while an extra line or a
// changed amount makes the lists differ. The payment day is not compared.
bool TFMPAG::matchesStored(const QString& number) {
    TQuery* q = DM->Q2;
    q->setSql({QStringLiteral("select periode from mpag"), QStringLiteral("where no_kwitansi=:nk")});
    q->setText(QStringLiteral("nk"), number);
    q->open();
    if (q->isEmpty() || q->field(QStringLiteral("periode")).asString() != ComboBox1->currentText())
        return false;
    // Each call runs its query on q and copies the rows out before returning, so the two calls can
    // share the one query.
    auto lines = [q](bool stored, const QString& number) {
        if (stored) {
            q->setSql({QStringLiteral("select nij,nominal from mpag_detail"),
                       QStringLiteral("where no_kwitansi=:nk"), QStringLiteral("order by nij,nominal")});
            q->setText(QStringLiteral("nk"), number);
        } else {
            q->setSql({QStringLiteral("select nij,nominal from mpag_detail_temp"),
                       QStringLiteral("order by nij,nominal")});
        }
        q->open();
        QStringList out;
        for (int row = 0; row < q->recordCount(); ++row)
            out << q->value(row, 0).toString() + QLatin1Char('=') + q->value(row, 1).toString();
        return out;
    };
    return lines(true, number) == lines(false, number);
}

void TFMPAG::SpeedButton3Click() {
    // A receipt is a promise that the money is booked: only what is stored is printed.
    if (Edit1->text() == kAuto) {
        Msg::error(QStringLiteral("Maaf...Kwitansi belum disimpan. Simpan data pembayaran terlebih dahulu, "
                                  "lalu buka kembali dengan tombol \"Cari\" untuk mencetak kwitansi"));
        return;
    }
    if (!matchesStored(Edit1->text())) {
        Msg::error(QStringLiteral("Maaf...Ada perubahan yang belum disimpan. Simpan terlebih dahulu sebelum "
                                  "mencetak kwitansi"));
        return;
    }
    // The report reads the QMPAGTemp dataset and takes the total text from Edit2, so both are
    // refreshed right before printing.
    reopenList();
    recomputeTotal();
    printReceipt(this, Edit1->text(), ComboBox1->currentText(), Edit2->text());
}

} // namespace talwen
