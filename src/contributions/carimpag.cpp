/*
 * Search window for receipt lines: it lists one row per receipt line, with its receipt and the
 * member's name when the member is still registered, filtered by receipt number, by a payment date
 * range, or by period and name. The user can delete the selected line or double-click to hand its
 * receipt to the receipt window. All listing goes through the shared query DM->Q3: startList sets
 * its SQL to kLines, Button1Click adds one filter clause, and then kOrder is appended. A delete
 * runs inside retrySave and a Transaction on DM->Q1 and either recalculates or removes the
 * receipt, so its total follows the lines that remain.
 */
#include "carimpag.h"

#include "data/dm.h"
#include "data/loadedrecord.h"
#include "data/transaction.h"
#include "data/values.h"
#include "mpag.h"
#include "periods.h"
#include "ui/boxes.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/searchparts.h"
#include "ui/widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talwen {

namespace {

// One line per paying member. A line whose member has left the register still shows (without a
// name), so that it can be found and taken off its receipt.
const QStringList kLines{
    QStringLiteral("select m.no_kwitansi,m.periode,m.tgl_bayar,t.nij,d.nama_gabung,t.nominal "
                   "from mpag m"),
    QStringLiteral("join mpag_detail t on t.no_kwitansi=m.no_kwitansi"),
    QStringLiteral("left join detail_kk d on d.nij=t.nij")};
// By payment date, then by the receipt's counter (its number starts with the counter).
const QString kOrder = QStringLiteral(
    "order by m.tgl_bayar,cast(substring_index(m.no_kwitansi,'/',1) as unsigned),d.nama_gabung");

} // namespace

// The three radio buttons get indices 0 to 2 in the filter group, and each one's inputs sit on the
// matching grid row. Pressing Return in either text box runs the search.
TFCariMPAG::TFCariMPAG() {
    setObjectName(QStringLiteral("TFCariMPAG"));
    setWindowTitle(QStringLiteral("File >> Pembayaran MPAG >> Pencarian"));

    auto* layout = new QVBoxLayout(this);
    SearchParts parts(this, layout);
    GroupBox1 = parts.box;
    m_filter = parts.choice;
    QGridLayout* grid = parts.grid;

    RadioButton1 = parts.radio(QStringLiteral("RadioButton1"), QStringLiteral("No.Kwitansi"), 0);
    Edit1 = new UpperEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(50);
    grid->addWidget(Edit1, 0, 1, 1, 3);

    RadioButton2 = parts.radio(QStringLiteral("RadioButton2"), QStringLiteral("Tgl.Bayar"), 1);
    DateTimePicker1 = new DatePicker(GroupBox1);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = new DatePicker(GroupBox1);
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    grid->addWidget(DateTimePicker1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("to"), GroupBox1), 1, 2, Qt::AlignCenter);
    grid->addWidget(DateTimePicker2, 1, 3);

    RadioButton3 = parts.radio(QStringLiteral("RadioButton3"), QStringLiteral("Periode/Nama"), 2);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    fillList(ComboBox1, mpagPeriods());
    Edit2 = new UpperEdit(GroupBox1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(100);
    grid->addWidget(ComboBox1, 2, 1);
    grid->addWidget(Edit2, 2, 2, 1, 2);

    parts.buttons(4, &Button1, &Button2, &Button3, &Button4);
    DBGrid1 = parts.resultGrid({{QStringLiteral("no_kwitansi"), QStringLiteral("No.Kwitansi"), 300},
                                {QStringLiteral("periode"), QStringLiteral("Periode"), 75},
                                {QStringLiteral("tgl_bayar"), QStringLiteral("Tgl.Bayar"), 80},
                                {QStringLiteral("nama_gabung"), QStringLiteral("Nama"), 220},
                                {QStringLiteral("nominal"), QStringLiteral("Nominal"), 100}});

    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
        onGuarded(r, &QRadioButton::clicked, this, [this, r] { choose(r); });
    onGuarded(Edit1, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    onGuarded(Edit2, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    connectSearchButtons(this);

    resize(940, 540);
}

// Clears the filter choice, so choose(nullptr) disables every input, and then lists all lines in
// kOrder without a where clause.
void TFCariMPAG::FormActivate() {
    uncheckAll(m_filter);
    choose(nullptr);
    startList();
    DM->Q3->add(kOrder);
    DM->Q3->open();
}

// Picking a filter resets every input: the texts are cleared, both dates become today and the
// period goes back to the running one. Only the picked filter's inputs stay enabled.
void TFCariMPAG::choose(QRadioButton* filter) {
    const bool byNumber = filter == RadioButton1;
    const bool byDate = filter == RadioButton2;
    const bool byPeriod = filter == RadioButton3;
    Edit1->clear();
    Edit2->clear();
    setBoxEditable(Edit1, byNumber);
    Edit1->setEnabled(byNumber);
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    DateTimePicker1->setEnabled(byDate);
    DateTimePicker2->setEnabled(byDate);
    chooseItem(ComboBox1, runningMpagPeriod());
    ComboBox1->setEnabled(byPeriod);
    setBoxEditable(Edit2, byPeriod);
    Edit2->setEnabled(byPeriod);
    if (byNumber)
        Edit1->setFocus();
    else if (byPeriod)
        ComboBox1->setFocus();
}

// Replaces the query's SQL, so a filter or order added before is dropped.
void TFCariMPAG::startList() {
    DM->Q3->setSql(kLines);
}

// With no filter checked, no where clause is added and every line is listed. The period filter
// compares d.nama_gabung with like, so a line whose member has left, and therefore has a null
// name, does not match it.
void TFCariMPAG::Button1Click() {
    TQuery* q = DM->Q3;
    startList();
    if (RadioButton1->isChecked()) {
        q->add(QStringLiteral("where m.no_kwitansi like :nk"));
        q->setText(QStringLiteral("nk"), containsPattern(Edit1->text()));
    } else if (RadioButton2->isChecked()) {
        q->add(QStringLiteral("where m.tgl_bayar>=:t1 and m.tgl_bayar<=:t2"));
        q->setDate(QStringLiteral("t1"), DateTimePicker1->date());
        q->setDate(QStringLiteral("t2"), DateTimePicker2->date());
    } else if (RadioButton3->isChecked()) {
        q->add(QStringLiteral("where m.periode=:pe and d.nama_gabung like :ng"));
        q->setText(QStringLiteral("pe"), ComboBox1->currentText());
        q->setText(QStringLiteral("ng"), containsPattern(Edit2->text()));
    }
    q->add(kOrder);
    q->open();
}

void TFCariMPAG::Button2Click() {
    TQuery* lines = DM->Q3;
    if (!lines->atRecord()) {
        Msg::error(QStringLiteral("Maaf...Tidak ada data yang dipilih"));
        return;
    }
    if (!Msg::confirm(QStringLiteral("Apakah anda yakin record ini mau dihapus?")))
        return;
    // Read from the shown row before the transaction, and used as the keys of every statement that
    // follows.
    const QString number = lines->field(QStringLiteral("no_kwitansi")).asString();
    const QString nij = lines->field(QStringLiteral("nij")).asString();
    retrySave([&] {
        // The receipt's total follows its lines; a receipt without lines is no receipt.
        Transaction tx;
        // Given the receipt's table, key column, number and the shown row before anything is
        // changed.
        LoadedRecord::verifyShownRow(QStringLiteral("mpag"), QStringLiteral("no_kwitansi"), number, lines);
        TQuery* q = DM->Q1;
        // Removes every line of this receipt with this NIJ, so two lines for the same member both
        // go.
        q->setSql({QStringLiteral("delete from mpag_detail"), QStringLiteral("where no_kwitansi=:nk"),
                   QStringLiteral("and nij=:ni")});
        q->setText(QStringLiteral("nk"), number);
        q->setText(QStringLiteral("ni"), nij);
        q->exec();
        q->setSql({QStringLiteral("select * from mpag_detail"), QStringLiteral("where no_kwitansi=:nk")});
        q->setText(QStringLiteral("nk"), number);
        q->open();
        // When no line remains, the receipt row itself is deleted; otherwise its total becomes the
        // sum of the lines left, so deleting a 2000 line from a receipt of 3000 and 2000 leaves a
        // total of 3000.
        if (q->isEmpty()) {
            q->setSql({QStringLiteral("delete from mpag"), QStringLiteral("where no_kwitansi=:nk")});
        } else {
            q->setSql({QStringLiteral("update mpag set total_nominal=(select sum(nominal) from mpag_detail "
                                      "where no_kwitansi=:nk)"),
                       QStringLiteral("where no_kwitansi=:nk")});
        }
        // Set again for whichever statement was just chosen.
        q->setText(QStringLiteral("nk"), number);
        q->exec();
        tx.commit();
    });
    // Reloads the list so the deleted line, and a receipt removed with it, disappear.
    lines->refresh();
}

void TFCariMPAG::DBGrid1DblClick() {
    TQuery* lines = DM->Q3;
    // A negative record number means no row is selected, and nothing happens.
    if (lines->recNo() < 0)
        return;
    single<TFMPAG>()->takeReceipt(lines->field(QStringLiteral("no_kwitansi")).asString(),
                                  lines->field(QStringLiteral("periode")).asString(),
                                  lines->field(QStringLiteral("tgl_bayar")).asDate());
    accept();
}

} // namespace talwen
