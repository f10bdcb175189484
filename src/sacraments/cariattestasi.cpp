/*
 * Searches the stored attestations and acts on the chosen row. The list lives in the shared query
 * DM->Q3: FormActivate reopens it unfiltered, and Button1Click reopens it with the filter of
 * whichever radio button is checked. The delete, preview and double-click handlers all read the
 * current row of that same query. Deleting removes the attestation and its follower rows in one
 * transaction, optionally giving the moved members back their "Hidup" state first. A double-click
 * hands an incoming attestation to the single edit window and refuses an outgoing one; either way
 * the search window then closes.
 */
#include "cariattestasi.h"

#include "attestasi.h"
#include "data/dm.h"
#include "data/loadedrecord.h"
#include "data/transaction.h"
#include "data/values.h"
#include "qrattestasi.h"
#include "ui/boxes.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/searchparts.h"
#include "ui/statuspanels.h"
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

// The bare select. Button1Click appends its where clause between this and kOrder, so any filter
// must be added before the order clause.
const QStringList kList{QStringLiteral("select * from attestasi")};
// By date, then by the attestation's counter (its number starts with the counter).
const QString kOrder = QStringLiteral("order by tgl,cast(substring_index(no_att,'/',1) as unsigned)");

} // namespace

// The report window is built together with the search window and owned through m_report;
// Button5Click reuses it for every preview.
TFCariAttestasi::TFCariAttestasi()
    : m_report(std::make_unique<TFQRAttestasi>()) {
    setObjectName(QStringLiteral("TFCariAttestasi"));
    setWindowTitle(QStringLiteral("File >> Attestasi Pindah >> Pencarian"));

    auto* layout = new QVBoxLayout(this);
    SearchParts parts(this, layout);
    GroupBox1 = parts.box;
    m_filter = parts.choice;

    RadioButton1 = parts.radio(QStringLiteral("RadioButton1"), QStringLiteral("Tanggal"), 0);
    parts.dateSpan(0, &DateTimePicker1, &DateTimePicker2);

    RadioButton2 = parts.radio(QStringLiteral("RadioButton2"), QStringLiteral("Attestasi"), 1);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    fillList(ComboBox1, {TFAttestasi::Outgoing, TFAttestasi::Incoming});
    parts.grid->addWidget(ComboBox1, 1, 1, Qt::AlignLeft);

    RadioButton3 = parts.radio(QStringLiteral("RadioButton3"), QStringLiteral("Nama"), 2);
    Edit1 = new UpperEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(100);
    Edit1->setMinimumWidth(260);
    parts.grid->addWidget(Edit1, 2, 1);

    parts.buttons(2, &Button1, &Button2, &Button3, &Button4, &Button5);
    DBGrid1 = parts.resultGrid({{QStringLiteral("no_att"), QStringLiteral("No.Attestasi"), 150},
                                {QStringLiteral("tgl"), QStringLiteral("Tanggal"), 80},
                                {QStringLiteral("sts_att"), QStringLiteral("Attestasi"), 70},
                                {QStringLiteral("nij_nik"), QStringLiteral("No.Induk"), 110},
                                {QStringLiteral("nama"), QStringLiteral("Nama"), 240}});
    StatusBar1 = parts.statusLine();
    resize(760, 460);

    onGuarded(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    onGuarded(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    onGuarded(RadioButton3, &QRadioButton::clicked, this, [this] { RadioButton3Click(); });
    onGuarded(Edit1, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    onGuarded(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connectSearchButtons(this);
}

TFCariAttestasi::~TFCariAttestasi() = default;

// Unchecks every filter choice, so all three inputs end up disabled and the status line is
// cleared. It then lists every attestation. While no radio button is checked, Button1Click also
// lists all rows.
void TFCariAttestasi::FormActivate() {
    uncheckAll(m_filter);
    chooseFilter(nullptr, {});
    TQuery* q = DM->Q3;
    q->setSql(kList);
    q->add(kOrder);
    q->open();
}

// Every input is reset whatever the choice, and only the one belonging to chosen is enabled. With
// nullptr none is enabled and panel 0 is emptied; otherwise it reads, for example, Pencarian
// Berdasarkan : "Tanggal".
void TFCariAttestasi::chooseFilter(QRadioButton* chosen, const QString& caption) {
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    DateTimePicker1->setEnabled(chosen == RadioButton1);
    DateTimePicker2->setEnabled(chosen == RadioButton1);
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEnabled(chosen == RadioButton2);
    Edit1->clear();
    Edit1->setEnabled(chosen == RadioButton3);
    setBoxEditable(Edit1, chosen == RadioButton3);
    if (chosen == RadioButton1)
        DateTimePicker1->setFocus();
    else if (chosen == RadioButton2)
        ComboBox1->setFocus();
    else if (chosen == RadioButton3)
        Edit1->setFocus();
    StatusBar1->setPanelText(
        0, chosen ? QStringLiteral("Pencarian Berdasarkan : \"") + caption + QLatin1Char('"') : QString());
}

void TFCariAttestasi::RadioButton1Click() {
    chooseFilter(RadioButton1, QStringLiteral("Tanggal"));
}

void TFCariAttestasi::RadioButton2Click() {
    chooseFilter(RadioButton2, QStringLiteral("Status Attestasi"));
}

void TFCariAttestasi::RadioButton3Click() {
    chooseFilter(RadioButton3, QStringLiteral("Nama Kepala Keluarga yang Attestasi"));
}

void TFCariAttestasi::Button1Click() {
    TQuery* q = DM->Q3;
    q->setSql(kList);
    if (RadioButton1->isChecked()) {
        // Both bounds are inclusive. When the first date is later than the second, no row matches.
        q->add(QStringLiteral("where tgl>=:t1 and tgl<=:t2"));
        q->setDate(QStringLiteral("t1"), DateTimePicker1->date());
        q->setDate(QStringLiteral("t2"), DateTimePicker2->date());
    } else if (RadioButton2->isChecked()) {
        q->add(QStringLiteral("where sts_att=:sa"));
        q->setText(QStringLiteral("sa"), ComboBox1->currentText());
    } else if (RadioButton3->isChecked()) {
        q->add(QStringLiteral("where nama like :na"));
        // The typed name is matched with like, using the pattern containsPattern builds from it.
        q->setText(QStringLiteral("na"), containsPattern(Edit1->text()));
    }
    q->add(kOrder);
    q->open();
}

void TFCariAttestasi::Button2Click() {
    TQuery* list = DM->Q3;
    if (!list->atRecord())
        return;
    // The number and the kind are taken before the dialogs, so the later steps use the row that
    // was shown when the user was asked.
    const QString number = list->field(QStringLiteral("no_att")).asString();
    const bool outgoing = list->field(QStringLiteral("sts_att")).asString() == TFAttestasi::Outgoing;
    if (!Msg::confirm(QStringLiteral("Apakah anda yakin record ini mau dihapus?")))
        return;
    // The members an outgoing attestation marked as moved away would otherwise stay so with no
    // record of why.
    const bool restore =
        outgoing && Msg::confirm(QStringLiteral("Status Warga Jemaat pada Attestasi Keluar ini dikembalikan "
                                                "menjadi \"Hidup\"?"));
    TQuery* q = DM->QDelete;
    retrySave([&] {
        // The restore and both deletes run before tx.commit() is reached, so they are meant to
        // take effect together.
        Transaction tx;
        LoadedRecord::verifyShownRow(QStringLiteral("attestasi"), QStringLiteral("no_att"), number, list);
        // The restore must come before the deletes. Its subqueries find the members through
        // attestasi.nij_nik and attestasi_detail.nij for this number, and once those rows are gone
        // they would match nobody.
        if (restore) {
            // Only those still marked by the move; a member who has died since keeps that state.
            q->setSql({QStringLiteral("update detail_kk set sts_hidup=:hi"),
                       QStringLiteral(
                           "where sts_hidup=:sh and (nij=(select nij_nik from attestasi where no_att=:na)"),
                       QStringLiteral("or nij in (select nij from attestasi_detail where no_att=:na))")});
            q->setText(QStringLiteral("hi"), QStringLiteral("Hidup"));
            q->setText(QStringLiteral("sh"), QStringLiteral("Attestasi"));
            q->setText(QStringLiteral("na"), number);
            q->exec();
        }
        // The main row and its follower rows are deleted by the same number. An attestation
        // without followers simply deletes no detail rows.
        q->setSql({QStringLiteral("delete from attestasi where no_att=:na")});
        q->setText(QStringLiteral("na"), number);
        q->exec();
        q->setSql({QStringLiteral("delete from attestasi_detail where no_att=:na")});
        q->setText(QStringLiteral("na"), number);
        q->exec();
        tx.commit();
    });
    // Reopens the full list and clears the filter choice, so a filter used before the delete is
    // not kept.
    FormActivate();
}

void TFCariAttestasi::Button5Click() {
    TQuery* list = DM->Q3;
    if (!list->atRecord())
        return;
    // The report is filled by the attestation's number, and the preview opens only when that load
    // succeeds.
    if (!m_report->load(list->field(QStringLiteral("no_att")).asString()))
        return;
    m_report->preview(this);
}

void TFCariAttestasi::DBGrid1DblClick() {
    TQuery* list = DM->Q3;
    if (!list->atRecord())
        return;
    // An outgoing attestation is never opened for editing; only incoming ones reach
    // takeAttestation. The window is accepted in both cases.
    if (list->field(QStringLiteral("sts_att")).asString() == TFAttestasi::Outgoing)
        Msg::error(TFAttestasi::Final);
    else
        single<TFAttestasi>()->takeAttestation(list);
    accept();
}

} // namespace talwen
