/*
 * Edits one loan form: a header with number, date, borrower and a complete flag, plus its item
 * lines, which are held in the scratch table pinjam_barang_detail_temp until the form is saved.
 * FormActivate starts a new form numbered [Auto] with an empty scratch table. takeForm, called
 * from the search window, fills the header from a listed row and copies that form's stored lines
 * into the scratch table through showForm and loadLines. Button1Click, Button2Click and
 * DBGrid1DblClick add, update, remove and pick up scratch lines keyed by status and item name.
 * save checks the boxes, locks the header row in a transaction, inserts or updates the header,
 * replaces the stored lines with the scratch rows, and then starts a new form.
 */
#include "peminjamanbarang.h"

#include "caripinjambarang.h"
#include "data/dm.h"
#include "data/transaction.h"
#include "data/values.h"
#include "members/memberpicker.h"
#include "officers/formrows.h"
#include "officers/officerpicker.h"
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
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace talwen {

TALWEN_WINDOW(TFPeminjamanBarang);

namespace {

// The number shown until a form is saved; loadLines loads no stored lines for it.
const QString kAuto = QStringLiteral("[Auto]");
// Borrower kinds, in the order ComboBox1 lists them; SpeedButton1Click treats any kind other than
// the first three as a student.
const QString kMember = QStringLiteral("Jemaat");
const QString kPastor = QStringLiteral("Pendeta");
const QString kVicar = QStringLiteral("Vikaris");
const QString kStudent = QStringLiteral("Mahasiswa Praktek");
// Line statuses, stored in sts_pinjam and compared in confirmStillOut.
const QString kLend = QStringLiteral("PINJAM");
const QString kReturn = QStringLiteral("KEMBALI");
// Values of sts_lengkap; Ya marks a form that save will no longer change.
const QString kYes = QStringLiteral("Ya");
const QString kNo = QStringLiteral("Tidak");
// qty is an INT column: nine digits always fit.
constexpr int kQtyDigits = 9;

// The same box, showing a value the window fills.
template <class Box> Box* shownBox(QWidget* parent, const QString& name, int maxLength, int width = -1) {
    Box* b = box<Box>(parent, name, maxLength);
    lockedBox(b, name, width);
    return b;
}

// A whole number of pieces, 1 or more; -1 for any other text.
qint64 quantity(const QString& text) {
    try {
        // Example: " 12 " gives 12, "0" and "-3" give -1, and text that toInteger cannot read
        // gives -1 through the caught ConversionError.
        const qint64 n = toInteger(text.trimmed());
        return n > 0 ? n : -1;
    } catch (const ConversionError&) {
        return -1;
    }
}

} // namespace

// m_lines is built over the scratch table name, with loadLines as its reload action. loadLines
// reports back with loaded(), and save goes ahead only when readyToSave() is true.
TFPeminjamanBarang::TFPeminjamanBarang()
    : m_lines(QStringLiteral("pinjam_barang_detail_temp"), [this] { loadLines(); }) {
    setObjectName(QStringLiteral("TFPeminjamanBarang"));
    setWindowTitle(QStringLiteral("File >> Peminjaman Barang"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    GroupBox1 = new QGroupBox(QStringLiteral(" Blanko "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* form = new QGridLayout(GroupBox1);
    form->setColumnStretch(2, 1);
    Edit1 = shownBox<QLineEdit>(GroupBox1, QStringLiteral("Edit1"), 30, 160);
    addRecordHistory(Edit1, QStringLiteral("pinjam_barang"));
    makeBold(Edit1);
    // The box is sized for the longest number today's key format can produce, so a full form
    // number fits.
    fitWidthToText(Edit1, longestKey(Keys::loanForm(QDate::currentDate())));
    addRow(form, 0, QStringLiteral("Nomor"), Edit1, GroupBox1);
    Edit2 = shownBox<QLineEdit>(GroupBox1, QStringLiteral("Edit2"), 10, 100);
    addRow(form, 1, QStringLiteral("Tanggal"), Edit2, GroupBox1);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    fillList(ComboBox1, {kMember, kPastor, kVicar, kStudent});
    form->addWidget(new QLabel(QStringLiteral("Peminjam"), GroupBox1), 2, 0);
    form->addWidget(new QLabel(QStringLiteral(":"), GroupBox1), 2, 1);
    form->addWidget(ComboBox1, 2, 2, Qt::AlignLeft);
    Edit3 = shownBox<QLineEdit>(GroupBox1, QStringLiteral("Edit3"), 40, 160);
    // The borrower's number takes the focus on opening, beside the "..." that fills it.
    Edit3->setFocusPolicy(Qt::StrongFocus);
    addRow(form, 3, QStringLiteral("No.Induk"),
           pickRow(GroupBox1, Edit3, &SpeedButton1, QStringLiteral("SpeedButton1"),
                   QStringLiteral("Cari Peminjam")),
           GroupBox1);
    Edit4 = shownBox<UpperEdit>(GroupBox1, QStringLiteral("Edit4"), 100);
    Edit4->setMinimumWidth(260);
    addRow(form, 4, QStringLiteral("Nama"), Edit4, GroupBox1);
    Edit5 = shownBox<QLineEdit>(GroupBox1, QStringLiteral("Edit5"), 11, 60);
    addRow(form, 5, QStringLiteral("SekPel"), Edit5, GroupBox1);
    // Purpose is the only header text box that is typed directly; the window or the picker fills
    // the others.
    Edit6 = box<QLineEdit>(GroupBox1, QStringLiteral("Edit6"), 255);
    addRow(form, 6, QStringLiteral("Keperluan"), Edit6, GroupBox1);
    auto* doneRow = new QWidget(GroupBox1);
    auto* doneLine = new QHBoxLayout(doneRow);
    doneLine->setContentsMargins(0, 0, 0, 0);
    RadioButton1 = new QRadioButton(kYes, doneRow);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(kNo, doneRow);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // Ya and Tidak are exclusive through this group. FormActivate and takeForm both preset Tidak.
    auto* done = new QButtonGroup(this);
    done->addButton(RadioButton1);
    done->addButton(RadioButton2);
    doneLine->addWidget(RadioButton1);
    doneLine->addWidget(RadioButton2);
    doneLine->addStretch(1);
    addRow(form, 7, QStringLiteral("Kembali Lengkap ?"), doneRow, GroupBox1);
    form->setRowStretch(8, 1);
    top->addWidget(GroupBox1, 1);

    GroupBox2 = new QGroupBox(QStringLiteral(" Barang "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* item = new QGridLayout(GroupBox2);
    item->setColumnStretch(2, 1);
    ComboBox2 = new QComboBox(GroupBox2);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    fillList(ComboBox2, {kLend, kReturn});
    item->addWidget(new QLabel(QStringLiteral("Status"), GroupBox2), 0, 0);
    item->addWidget(new QLabel(QStringLiteral(":"), GroupBox2), 0, 1);
    item->addWidget(ComboBox2, 0, 2, Qt::AlignLeft);
    Edit7 = box<QLineEdit>(GroupBox2, QStringLiteral("Edit7"), 100);
    Edit7->setMinimumWidth(220);
    addRow(item, 1, QStringLiteral("Nama Barang"), Edit7, GroupBox2);
    // Accepts digits only, at most kQtyDigits of them; quantity() still rejects 0 and empty text.
    Edit8 = box<DigitEdit>(GroupBox2, QStringLiteral("Edit8"), kQtyDigits, 80);
    addRow(item, 2, QStringLiteral("Qty."), Edit8, GroupBox2);
    Edit9 = box<QLineEdit>(GroupBox2, QStringLiteral("Edit9"), 255);
    addRow(item, 3, QStringLiteral("Kondisi Pinjam"), Edit9, GroupBox2);
    Edit10 = box<QLineEdit>(GroupBox2, QStringLiteral("Edit10"), 255);
    addRow(item, 4, QStringLiteral("Kondisi Kembali"), Edit10, GroupBox2);
    auto* itemButtons = new QHBoxLayout;
    Button1 = makeButton(GroupBox2, QStringLiteral("Button1"), QStringLiteral("Add/Update"),
                         QStyle::SP_DialogApplyButton);
    Button2 = makeButton(GroupBox2, QStringLiteral("Button2"), QStringLiteral("Hapus"), QStyle::SP_TrashIcon);
    itemButtons->addStretch(1);
    itemButtons->addWidget(Button1);
    itemButtons->addWidget(Button2);
    item->addLayout(itemButtons, 5, 0, 1, 3);
    item->setRowStretch(6, 1);
    top->addWidget(GroupBox2, 1);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid shows the scratch lines that showLines opens on QTemp4.
    DBGrid1->setDataSource(DM->DS_QTemp4,
                           {{QStringLiteral("sts_pinjam"), QStringLiteral("Status"), 80},
                            {QStringLiteral("nama_barang"), QStringLiteral("Barang"), 200},
                            {QStringLiteral("qty"), QStringLiteral("Qty."), 60},
                            {QStringLiteral("kondisi_pinjam"), QStringLiteral("Kondisi Pinjam"), 200},
                            {QStringLiteral("kondisi_kembali"), QStringLiteral("Kondisi Kembali"), 200}});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setMinimumHeight(180);
    layout->addWidget(DBGrid1, 1);

    // The "..." beside "No.Induk" is SpeedButton1, so the buttons at the foot follow it.
    addEntryButtons(layout, this, &SpeedButton2, &SpeedButton3, &SpeedButton4, &SpeedButton5);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));

    StatusBar1 = new StatusPanels({-1}, Qt::AlignLeft, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(StatusBar1);

    resize(900, 560);

    onGuarded(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    onGuarded(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox2Change(); });
    onGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    onGuarded(DBGrid1, &DBGrid::recordDoubleClicked, this, [this] { DBGrid1DblClick(); });
    // The key is numbered from the current date, while the form's own date comes from Edit2.
    onGuarded(SpeedButton2, &QPushButton::clicked, this, [this] { save(QDate::currentDate()); });
    onGuarded(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
}

// Resets to a new form: today's date, the first borrower kind, empty borrower and purpose, Tidak,
// an empty item entry, and the number [Auto], for which showForm empties the scratch table.
void TFPeminjamanBarang::FormActivate() {
    Edit2->setText(shortDate(QDate::currentDate()));
    {
        // The signal is blocked so the reset does not run ComboBox1Change; the borrower boxes are
        // cleared just below in any case.
        const QSignalBlocker blocker(ComboBox1);
        ComboBox1->setCurrentIndex(0);
    }
    Edit3->clear();
    Edit4->clear();
    Edit5->clear();
    Edit6->clear();
    RadioButton2->setChecked(true);
    resetItem();
    StatusBar1->setPanelText(0, {});
    // Drops what takeForm recorded about a loaded form.
    m_loaded.forget();
    showForm(kAuto);
    Edit3->setFocus();
}

// Clears the item entry to PINJAM, an empty name, qty 0 and both conditions empty, with only the
// borrow condition open for typing.
void TFPeminjamanBarang::resetItem() {
    {
        // The signal is blocked because ComboBox2Change would clear one condition box and relock;
        // both steps are done here directly.
        const QSignalBlocker blocker(ComboBox2);
        ComboBox2->setCurrentIndex(0);
    }
    Edit7->clear();
    Edit8->setText(QStringLiteral("0"));
    Edit9->clear();
    Edit10->clear();
    lockConditions(false);
}

// A borrow line takes only the borrow condition and a return line only the return condition; the
// other box stays visible but locked.
void TFPeminjamanBarang::lockConditions(bool returning) {
    setBoxEditable(Edit9, !returning);
    setBoxEditable(Edit10, returning);
}

void TFPeminjamanBarang::showForm(const QString& number) {
    Edit1->setText(number);
    loadLines();
}

// Rebuilds the scratch table from the stored lines of the number in Edit1, or leaves it empty for
// [Auto], and then reopens the grid's query.
void TFPeminjamanBarang::loadLines() {
    TQuery* q = DM->QTemp4;
    // QTemp4 is closed before its table is emptied and refilled; showLines reopens it.
    q->close();
    {
        BusyCursor busy;
        StatusBar1->setPanelText(0, QStringLiteral("Update Data...Mohon Menunggu"));
        // Every run starts from an empty scratch table, so lines from a previous form never carry
        // over.
        DM->execDirect(QStringLiteral("DELETE FROM pinjam_barang_detail_temp"));
        if (Edit1->text() != kAuto) {
            // Each item's borrow line, then its return line.
            q->setSql({QStringLiteral("insert into pinjam_barang_detail_temp(sts_pinjam,nama_barang,qty,"
                                      "kondisi_pinjam,kondisi_kembali)"),
                       QStringLiteral("select sts_pinjam,nama_barang,qty,kondisi_pinjam,kondisi_kembali"),
                       QStringLiteral("from pinjam_barang_detail where no_blanko=:nb"),
                       QStringLiteral("order by nama_barang,sts_pinjam desc")});
            q->setText(QStringLiteral("nb"), Edit1->text());
            q->exec();
        }
        StatusBar1->setPanelText(0, {});
    }
    // Tells m_lines that the scratch table now matches Edit1's form.
    m_lines.loaded();
    showLines();
}

void TFPeminjamanBarang::showLines() {
    TQuery* q = DM->QTemp4;
    q->setSql({QStringLiteral("select * from pinjam_barang_detail_temp")});
    q->open();
}

// True as soon as the scratch table holds any line, whatever its status.
bool TFPeminjamanBarang::hasLines() {
    return DM->scalar(QStringLiteral("select count(*) from pinjam_barang_detail_temp")).toLongLong() > 0;
}

// A different borrower kind means a different source for number, name and sector, so the old picks
// are dropped.
void TFPeminjamanBarang::ComboBox1Change() {
    Edit3->clear();
    Edit4->clear();
    Edit5->clear();
}

void TFPeminjamanBarang::ComboBox2Change() {
    const bool returning = ComboBox2->currentText() == kReturn;
    // The borrow condition stays in view beside the return condition being typed.
    if (returning)
        Edit10->clear();
    else
        Edit9->clear();
    lockConditions(returning);
}

// Opens the picker for the chosen kind. Each onChoice entry names which column of the chosen row
// goes into which box.
void TFPeminjamanBarang::SpeedButton1Click() {
    const QString kind = ComboBox1->currentText();
    // Members come from detail_kk and are the only kind with a sector, which Pick::number writes
    // into Edit5.
    if (kind == kMember) {
        MemberPick request;
        request.select = QStringLiteral("select nij,nama_gabung,sekpel from detail_kk");
        request.onChoice = {Pick::column(QStringLiteral("nij"), Edit3),
                            Pick::column(QStringLiteral("nama_gabung"), Edit4),
                            Pick::number(QStringLiteral("sekpel"), Edit5)};
        pickMember(request);
        return;
    }
    // Officers serve no sector.
    OfficerPick request;
    if (kind == kPastor) {
        request.onChoice = {Pick::column(QStringLiteral("nip"), Edit3),
                            Pick::column(QStringLiteral("nama_pdt"), Edit4), Pick::clear(Edit5)};
        pickPastor(request);
    } else if (kind == kVicar) {
        request.onChoice = {Pick::column(QStringLiteral("niv"), Edit3),
                            Pick::column(QStringLiteral("nama_vik"), Edit4), Pick::clear(Edit5)};
        pickVicar(request);
    } else {
        request.onChoice = {Pick::column(QStringLiteral("nim"), Edit3),
                            Pick::column(QStringLiteral("nama"), Edit4), Pick::clear(Edit5)};
        pickStudent(request);
    }
}

// Adds or replaces the scratch line for the status and item name now typed. Example: PINJAM KURSI
// 10 followed by PINJAM KURSI 12 leaves one line with 12, not 22, while KEMBALI KURSI 4 adds a
// second line. Each status and name pair therefore gets at most one line through here.
void TFPeminjamanBarang::Button1Click() {
    const QString name = Edit7->text().trimmed();
    if (name.isEmpty()) {
        Msg::warning(QStringLiteral("Maaf...Nama Barang belum diisi"));
        Edit7->setFocus();
        return;
    }
    const qint64 qty = quantity(Edit8->text());
    if (qty < 0) {
        Msg::warning(QStringLiteral("Maaf...Qty. harus diisi dengan angka bulat lebih dari 0"));
        Edit8->setFocus();
        Edit8->selectAll();
        return;
    }
    // The pair is looked up first; the insert or the update is then chosen and run on the same
    // query.
    TQuery* q = DM->QTemp3;
    q->setSql({QStringLiteral("select * from pinjam_barang_detail_temp"),
               QStringLiteral("where sts_pinjam=:sp and nama_barang=:nb")});
    q->setText(QStringLiteral("sp"), ComboBox2->currentText());
    q->setText(QStringLiteral("nb"), name);
    q->open();
    const bool exists = !q->isEmpty();
    q->close();
    if (!exists)
        q->setSql(
            {QStringLiteral("insert into pinjam_barang_detail_temp(sts_pinjam,nama_barang,qty,kondisi_pinjam,"
                            "kondisi_kembali)values(:sp,:nb,:qty,:kp,:kk)")});
    else
        q->setSql(
            {QStringLiteral(
                 "update pinjam_barang_detail_temp set qty=:qty,kondisi_pinjam=:kp,kondisi_kembali=:kk"),
             QStringLiteral("where sts_pinjam=:sp and nama_barang=:nb")});
    q->setText(QStringLiteral("sp"), ComboBox2->currentText());
    q->setText(QStringLiteral("nb"), name);
    q->setInteger(QStringLiteral("qty"), qty);
    // Both conditions are written as they stand, including the locked one, so a return line keeps
    // the borrow condition shown beside it.
    q->setText(QStringLiteral("kp"), Edit9->text());
    q->setText(QStringLiteral("kk"), Edit10->text());
    q->exec();
    // The entry then returns to PINJAM with empty boxes, and the grid is reopened to show the
    // change.
    resetItem();
    showLines();
    Edit7->setFocus();
}

// Removes the scratch line under the grid's current row, matched by status and item name; the
// stored form changes only on save.
void TFPeminjamanBarang::Button2Click() {
    TQuery* lines = DM->QTemp4;
    if (!lines->atRecord())
        return;
    if (!Msg::confirm(QStringLiteral("Anda yakin mau batalkan record ini ?")))
        return;
    TQuery* q = DM->QTemp3;
    q->setSql({QStringLiteral("delete from pinjam_barang_detail_temp"),
               QStringLiteral("where sts_pinjam=:sp and nama_barang=:nb")});
    q->setText(QStringLiteral("sp"), lines->field(QStringLiteral("sts_pinjam")).asString());
    q->setText(QStringLiteral("nb"), lines->field(QStringLiteral("nama_barang")).asString());
    q->exec();
    lines->refresh();
}

// Loads the current line into the item entry so Button1Click can overwrite it. Status and name
// form the key, so changing either one and pressing Add/Update creates a new line and leaves the
// old one in place.
void TFPeminjamanBarang::DBGrid1DblClick() {
    TQuery* lines = DM->QTemp4;
    if (!lines->atRecord())
        return;
    {
        // The signal is blocked so ComboBox2Change does not clear a condition box before the
        // line's texts are written.
        const QSignalBlocker blocker(ComboBox2);
        chooseItem(ComboBox2, lines->field(QStringLiteral("sts_pinjam")).asString());
    }
    Edit7->setText(lines->field(QStringLiteral("nama_barang")).asString());
    Edit8->setText(lines->field(QStringLiteral("qty")).asString());
    Edit9->setText(lines->field(QStringLiteral("kondisi_pinjam")).asString());
    Edit10->setText(lines->field(QStringLiteral("kondisi_kembali")).asString());
    // The line's texts stay, but only the condition of its status can be typed over.
    lockConditions(ComboBox2->currentText() == kReturn);
    ComboBox2->setFocus();
}

// Choosing a form in the search window calls takeForm on this window.
void TFPeminjamanBarang::SpeedButton3Click() {
    single<TFCariPinjamBarang>()->showModal();
}

// Fills the header from a row of the search list and loads that form's stored lines. The row is
// only one item line of the form, so its sts_pinjam merely presets the item entry's status.
void TFPeminjamanBarang::takeForm(const TQuery* row) {
    auto text = [row](const char* column) {
        return row->field(QLatin1String(column)).asString();
    };
    Edit2->setText(shortDate(row->field(QStringLiteral("tgl")).asDate()));
    {
        // Both combos are set with signals blocked: ComboBox1Change would clear the borrower
        // boxes, and ComboBox2Change would clear a condition box.
        const QSignalBlocker items(ComboBox2);
        chooseItem(ComboBox2, text("sts_pinjam"));
        const QSignalBlocker kinds(ComboBox1);
        chooseItem(ComboBox1, text("sts_peminjam"));
    }
    lockConditions(ComboBox2->currentText() == kReturn);
    Edit3->setText(text("nij"));
    Edit4->setText(text("nama"));
    // sekpel is read as a number, so a form saved with sector 0 shows 0 here rather than an empty
    // box.
    Edit5->setText(QString::number(row->field(QStringLiteral("sekpel")).asInteger()));
    Edit6->setText(text("keperluan"));
    // Tidak can be preset because the search window hands on only forms not marked Ya.
    RadioButton2->setChecked(true);
    showForm(text("no_blanko"));
    // Recorded after showForm, tying this number and row to m_loaded for the check in save.
    m_loaded.take(text("no_blanko"), row);
}

// Checks the borrower, the date, the sector and the lines in that order, stopping with a warning
// at the first failure. On failure the outputs may already be partly written.
bool TFPeminjamanBarang::readForm(QDate* date, qint64* sector) {
    if (Edit3->text().trimmed().isEmpty()) {
        Msg::warning(QStringLiteral("Maaf...Peminjam belum dipilih"));
        SpeedButton1->setFocus();
        return false;
    }
    *date = parseShortDate(Edit2->text());
    if (!date->isValid()) {
        Msg::warning(QStringLiteral("Maaf...Tanggal blanko tidak dikenali"));
        return false;
    }
    // Pastors, vicars and students serve no sector: their forms carry sector 0.
    const QString sekpel = Edit5->text().trimmed();
    *sector = sekpel.isEmpty() ? 0 : toInteger(sekpel);
    // Checked last, against the scratch table rather than the grid.
    if (!hasLines()) {
        Msg::warning(QStringLiteral("Maaf...Data Barang masih kosong, tambahkan barang terlebih dahulu"));
        Edit7->setFocus();
        return false;
    }
    return true;
}

// Binds every header parameter except :no, which save binds itself because its value depends on
// whether the form is new.
void TFPeminjamanBarang::bindForm(TQuery* q, const QDate& date, qint64 sector) const {
    q->setDate(QStringLiteral("tgl"), date);
    q->setText(QStringLiteral("sp"), ComboBox1->currentText());
    q->setText(QStringLiteral("nij"), Edit3->text());
    q->setText(QStringLiteral("na"), Edit4->text());
    q->setText(QStringLiteral("ke"), Edit6->text());
    q->setInteger(QStringLiteral("se"), sector);
    q->setText(QStringLiteral("sl"), RadioButton1->isChecked() ? kYes : kNo);
    q->setText(QStringLiteral("un"), currentUser());
}

// "Kembali Lengkap" = "Ya" closes the form for good: items lent and not (all) returned on the list
// are named first, and the user may go back.
bool TFPeminjamanBarang::confirmStillOut() {
    TQuery* q = DM->Q1;
    // Example: KURSI lent 10 and returned 4 gives sisa 6 and the line "- KURSI (6)". An item
    // returned in full gives 0, an item with more returned than lent gives a negative sisa, and
    // neither is listed.
    q->setSql({QStringLiteral("select nama_barang,"),
               QStringLiteral("sum(case when sts_pinjam=:pi then qty else 0 end)-"
                              "sum(case when sts_pinjam=:kb then qty else 0 end) as sisa"),
               QStringLiteral("from pinjam_barang_detail_temp"), QStringLiteral("group by nama_barang"),
               QStringLiteral("having sisa>0"), QStringLiteral("order by nama_barang")});
    q->setText(QStringLiteral("pi"), kLend);
    q->setText(QStringLiteral("kb"), kReturn);
    q->open();
    QStringList out;
    for (int row = 0; row < q->recordCount(); ++row)
        out << QStringLiteral("- ") + q->value(row, QStringLiteral("nama_barang")).toString() +
                   QStringLiteral(" (") + q->value(row, QStringLiteral("sisa")).toString() + QLatin1Char(')');
    q->close();
    // With nothing outstanding, no question is asked.
    if (out.isEmpty())
        return true;
    return Msg::confirm(
        QStringLiteral("Masih ada barang yang belum kembali:\n") + out.join(QLatin1Char('\n')) +
        QStringLiteral("\nSetelah Kembali Lengkap = \"Ya\" disimpan, data tidak bisa diubah lagi. "
                       "Lanjutkan simpan?"));
}

// Saves the header and all scratch lines in one transaction; today sets the key's numbering only
// for a new form.
void TFPeminjamanBarang::save(const QDate& today) {
    if (!m_lines.readyToSave())
        return;
    QDate date;
    qint64 sector = 0;
    if (!readForm(&date, &sector))
        return;
    // The still-out question comes after validation, so it is asked only for a form that passes
    // every check.
    if (RadioButton1->isChecked() && !confirmStillOut())
        return;
    bool created = false;
    QString number;
    retrySave([&] {
        Transaction tx(DM);
        TQuery* q = DM->Q1;
        // number and created are set again on every run of the lambda, so a retried run starts
        // from Edit1 rather than from a key drawn by the failed attempt.
        number = Edit1->text();
        m_loaded.verifySave(number);
        // for update locks the header row until commit, so two saves of the same form take turns
        // and the Ya check sees the latest flag.
        q->setSql({QStringLiteral("select no_blanko,sts_lengkap from pinjam_barang"),
                   QStringLiteral("where no_blanko=:no for update")});
        q->setText(QStringLiteral("no"), number);
        q->open();
        // A number with no stored header means a new form.
        created = q->isEmpty();
        // A form whose goods all came back is closed for good.
        if (!created && q->field(QStringLiteral("sts_lengkap")).asString() == QLatin1String("Ya"))
            throw Refused(QStringLiteral(
                "Maaf...Status Peminjaman barang sudah lengkap, jadi data tidak bisa diakses kembali"));
        if (created) {
            // A new form gets its key inside the transaction, so the header insert and the line
            // copy below use the same number.
            number = tx.nextKey(Keys::loanForm(today));
            q->setSql(
                {QStringLiteral("insert into pinjam_barang(no_blanko,tgl,sts_peminjam,nij,nama,keperluan,"
                                "sekpel,sts_lengkap,username)"),
                 QStringLiteral("values(:no,:tgl,:sp,:nij,:na,:ke,:se,:sl,:un)")});
        } else {
            q->setSql({QStringLiteral("update pinjam_barang set tgl=:tgl,sts_peminjam=:sp,nij=:nij,nama=:na,"
                                      "keperluan=:ke,sekpel=:se,sts_lengkap=:sl,username=:un"),
                       QStringLiteral("where no_blanko=:no")});
        }
        q->setText(QStringLiteral("no"), number);
        bindForm(q, date, sector);
        q->exec();
        // An existing form loses all its stored lines, which are then replaced wholesale by the
        // scratch rows, so lines removed with Hapus disappear from the form.
        if (!created) {
            q->setSql(
                {QStringLiteral("delete from pinjam_barang_detail"), QStringLiteral("where no_blanko=:no")});
            q->setText(QStringLiteral("no"), number);
            q->exec();
        }
        q->setSql({QStringLiteral("insert into pinjam_barang_detail(no_blanko,nama_barang,qty,sts_pinjam,"
                                  "kondisi_pinjam,kondisi_kembali)"),
                   QStringLiteral("select :no,nama_barang,qty,sts_pinjam,kondisi_pinjam,kondisi_kembali"),
                   QStringLiteral("from pinjam_barang_detail_temp")});
        q->setText(QStringLiteral("no"), number);
        q->exec();
        tx.commit();
    });
    // The form's number stands in its box while the message is read, and in the status bar after.
    Edit1->setText(number);
    Msg::info(created ? QStringLiteral("Data Peminjaman Barang berhasil di-input")
                      : QStringLiteral("Data Peminjaman Barang berhasil di-ubah"));
    // FormActivate empties every box, Edit1 included, before the status bar names the saved
    // number.
    FormActivate();
    StatusBar1->setPanelText(0, QStringLiteral("Blanko tersimpan : ") + number);
}

} // namespace talwen
