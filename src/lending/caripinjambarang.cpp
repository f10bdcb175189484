/*
 * Lists the item lines of every loan form, each joined with its form's columns, and lets the user
 * narrow that list, delete a whole form, or hand a form to the entry window. All listing goes
 * through the shared query DM->Q3. FormActivate opens it unfiltered. Button1Click rebuilds it from
 * kList, one clause for the chosen radio filter, an optional item-name clause and kOrder. Each
 * radio click first relocks every filter box through lockFilters and then unlocks only its own.
 * Button2Click and DBGrid1DblClick act on the row Q3 currently stands on.
 */
#include "caripinjambarang.h"

#include "data/dm.h"
#include "data/loadedrecord.h"
#include "data/transaction.h"
#include "data/values.h"
#include "peminjamanbarang.h"
#include "ui/boxes.h"
#include "ui/dbgrid.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/searchparts.h"
#include "ui/statuspanels.h"
#include "ui/widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talwen {

namespace {

// One grid line per item line; a form's own columns repeat on each of its lines.
const QStringList kList{
    QStringLiteral("select p.tgl,p.no_blanko,p.sts_peminjam,p.nij,p.nama,p.sekpel,p.keperluan,p.sts_lengkap,"
                   "d.sts_pinjam,d.nama_barang,d.qty"),
    QStringLiteral("from pinjam_barang p,pinjam_barang_detail d"),
    QStringLiteral("where p.no_blanko=d.no_blanko"),
};
// By date, then by the form's counter (its number starts with the counter).
const QString kOrder = QStringLiteral("order by p.tgl,cast(substring_index(p.no_blanko,'/',1) as unsigned)");

// Empties the box as it locks it, so a filter that is unlocked again starts blank.
void lockBox(QLineEdit* box) {
    box->clear();
    setBoxEditable(box, false);
}

} // namespace

TFCariPinjamBarang::TFCariPinjamBarang() {
    setObjectName(QStringLiteral("TFCariPinjamBarang"));
    setWindowTitle(QStringLiteral("File >> Peminjaman Barang >> Pencarian"));

    auto* layout = new QVBoxLayout(this);
    SearchParts parts(this, layout);
    GroupBox1 = parts.box;
    m_filter = parts.choice;
    QGridLayout* grid = parts.grid;

    // The last argument is the grid row; the date span below shares row 0 with its radio button.
    RadioButton1 = parts.radio(QStringLiteral("RadioButton1"), QStringLiteral("Tanggal"), 0);
    parts.dateSpan(0, &DateTimePicker1, &DateTimePicker2);

    RadioButton2 = parts.radio(QStringLiteral("RadioButton2"), QStringLiteral("Status Pinjam"), 1);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    fillList(ComboBox1, {QStringLiteral("PINJAM"), QStringLiteral("KEMBALI")});
    grid->addWidget(ComboBox1, 1, 1, Qt::AlignLeft);

    RadioButton3 = parts.radio(QStringLiteral("RadioButton3"), QStringLiteral("No.Blanko"), 2);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(30);
    Edit1->setFixedWidth(180);
    grid->addWidget(Edit1, 2, 1, Qt::AlignLeft);

    CheckBox1 = new QCheckBox(QStringLiteral("Filter Nama Barang"), GroupBox1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(100);
    Edit2->setMinimumWidth(220);
    // The name filter sits in its own column beside the radio filters because it narrows whichever
    // of them is chosen rather than replacing it.
    grid->addWidget(CheckBox1, 0, 2);
    grid->addWidget(Edit2, 1, 2);

    parts.buttons(3, &Button1, &Button2, &Button3, &Button4);
    DBGrid1 = parts.resultGrid({{QStringLiteral("sts_pinjam"), QStringLiteral("Sts.Pinjam"), 80},
                                {QStringLiteral("tgl"), QStringLiteral("Tanggal"), 90},
                                {QStringLiteral("no_blanko"), QStringLiteral("No.Blanko"), 150},
                                {QStringLiteral("nama"), QStringLiteral("Nama"), 200},
                                {QStringLiteral("nama_barang"), QStringLiteral("Barang"), 200},
                                {QStringLiteral("qty"), QStringLiteral("Qty."), 60}});
    StatusBar1 = parts.statusLine();

    resize(860, 480);

    onGuarded(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    onGuarded(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    onGuarded(RadioButton3, &QRadioButton::clicked, this, [this] { RadioButton3Click(); });
    onGuarded(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    // Enter in either text box runs the same search as the Cari button.
    onGuarded(Edit1, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    onGuarded(Edit2, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    connectSearchButtons(this);
}

// Both date pickers go back to today and are disabled, the status list goes to its first entry
// (PINJAM), and the number box is emptied and locked. The checked radio button is left alone, so
// FormActivate unchecks them itself.
void TFCariPinjamBarang::lockFilters() {
    for (DatePicker* picker : {DateTimePicker1, DateTimePicker2}) {
        picker->setDate(QDate::currentDate());
        picker->setEnabled(false);
    }
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEnabled(false);
    lockBox(Edit1);
}

// Returns the window to its starting state: no filter chosen, the name filter off and empty, the
// status text cleared, and Q3 reopened on every line of every form in kOrder order.
void TFCariPinjamBarang::FormActivate() {
    uncheckAll(m_filter);
    lockFilters();
    CheckBox1->setChecked(false);
    lockBox(Edit2);
    StatusBar1->setPanelText(0, {});
    TQuery* q = DM->Q3;
    q->setSql(kList);
    q->add(kOrder);
    q->open();
}

void TFCariPinjamBarang::showFilter(QRadioButton* button) {
    StatusBar1->setPanelText(0, QStringLiteral("Pencarian Berdasarkan : \"") + button->text() +
                                    QLatin1Char('"'));
}

void TFCariPinjamBarang::RadioButton1Click() {
    // Relocking first means that switching from another filter disables that filter's box before
    // this one is enabled.
    lockFilters();
    DateTimePicker1->setEnabled(true);
    DateTimePicker2->setEnabled(true);
    DateTimePicker1->setFocus();
    showFilter(RadioButton1);
}

void TFCariPinjamBarang::RadioButton2Click() {
    lockFilters();
    ComboBox1->setEnabled(true);
    ComboBox1->setFocus();
    showFilter(RadioButton2);
}

void TFCariPinjamBarang::RadioButton3Click() {
    lockFilters();
    setBoxEditable(Edit1, true);
    Edit1->setFocus();
    showFilter(RadioButton3);
}

void TFCariPinjamBarang::CheckBox1Click() {
    // Toggling either way empties the name box, so unticking and ticking again never reuses an old
    // pattern.
    Edit2->clear();
    setBoxEditable(Edit2, CheckBox1->isChecked());
    if (CheckBox1->isChecked())
        Edit2->setFocus();
}

// Example: with Status Pinjam set to KEMBALI and the name filter ticked, the query becomes kList,
// "and d.sts_pinjam=:sp", "and d.nama_barang like :nb" and then kOrder, which lists only return
// lines with matching item names. With no radio chosen, the list matches the one FormActivate
// shows.
void TFCariPinjamBarang::Button1Click() {
    TQuery* q = DM->Q3;
    q->setSql(kList);
    const bool byName = CheckBox1->isChecked();
    const bool filtered = m_filter->checkedButton() != nullptr;
    if (RadioButton1->isChecked()) {
        // Both ends are inclusive; a start date after the end date yields an empty list.
        q->add(QStringLiteral("and p.tgl>=:t1 and p.tgl<=:t2"));
        q->setDate(QStringLiteral("t1"), DateTimePicker1->date());
        q->setDate(QStringLiteral("t2"), DateTimePicker2->date());
    } else if (RadioButton2->isChecked()) {
        q->add(QStringLiteral("and d.sts_pinjam=:sp"));
        q->setText(QStringLiteral("sp"), ComboBox1->currentText());
    } else if (RadioButton3->isChecked()) {
        q->add(QStringLiteral("and p.no_blanko=:no"));
        // This is an exact match on the trimmed number, so a partial form number finds nothing.
        q->setText(QStringLiteral("no"), Edit1->text().trimmed());
    }
    // The item name narrows a chosen filter; on its own it is not a filter.
    if (filtered && byName) {
        q->add(QStringLiteral("and d.nama_barang like :nb"));
        q->setText(QStringLiteral("nb"), containsPattern(Edit2->text()));
    }
    // kOrder must come last, after every where clause.
    q->add(kOrder);
    q->open();
}

void TFCariPinjamBarang::Button2Click() {
    TQuery* list = DM->Q3;
    // There is nothing to delete when Q3 stands on no row, for example when the list is empty.
    if (!list->atRecord())
        return;
    if (!Msg::confirm(QStringLiteral("Apakah anda yakin record ini mau dihapus?")))
        return;
    // The number is read before the transaction, so every retry of the lambda works on the same
    // form.
    const QString number = list->field(QStringLiteral("no_blanko")).asString();
    retrySave([&] {
        Transaction tx(DM);
        // Checks the stored header against the shown row inside the transaction, before any delete
        // runs.
        LoadedRecord::verifyShownRow(QStringLiteral("pinjam_barang"), QStringLiteral("no_blanko"), number,
                                     list);
        TQuery* q = DM->QDelete;
        // The header and all its item lines go together, and both deletes run before the single
        // commit.
        for (const QString& table :
             {QStringLiteral("pinjam_barang"), QStringLiteral("pinjam_barang_detail")}) {
            q->setSql({QStringLiteral("delete from ") + table + QStringLiteral(" where no_blanko=:no")});
            q->setText(QStringLiteral("no"), number);
            q->exec();
        }
        tx.commit();
    });
    // The filters are then reset and the list reopened unfiltered, so the deleted form's lines
    // drop out of view.
    FormActivate();
}

void TFCariPinjamBarang::DBGrid1DblClick() {
    TQuery* list = DM->Q3;
    if (!list->atRecord())
        return;
    // A form whose sts_lengkap is Ya is never handed on; the entry window's save refuses such
    // forms as well.
    if (list->field(QStringLiteral("sts_lengkap")).asString() == QLatin1String("Ya")) {
        Msg::error(QStringLiteral(
            "Maaf...Status Peminjaman barang sudah lengkap, jadi data tidak bisa diakses kembali"));
        return;
    }
    // takeForm copies the form's header from the current Q3 row and loads all its lines; accept()
    // then ends this search.
    single<TFPeminjamanBarang>()->takeForm(list);
    accept();
}

} // namespace talwen
