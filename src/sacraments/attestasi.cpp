/*
 * Records an attestation, the move of a family out of or into the congregation, with its main
 * person and followers. The status "KELUAR" or "MASUK" decides which boxes are typed and which are
 * filled by the member picker. Followers are edited in the table `attestasi_detail_temp`, shown
 * through `DM->QTemp3` in `DBGrid1`. Saving writes the attestation and copies the temp rows into
 * `attestasi_detail` in one transaction. An outgoing save also marks the people who move out with
 * status "Attestasi" in `detail_kk`. `Edit1` holds the number; `kAuto` means none has been given
 * yet.
 */
#include "attestasi.h"

#include "cariattestasi.h"
#include "data/dm.h"
#include "data/transaction.h"
#include "data/values.h"
#include "members/memberpicker.h"
#include "officers/formrows.h"
#include "ui/boxes.h"
#include "ui/buttonrow.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/recordhistory.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/statuspanels.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talwen {

TALWEN_WINDOW(TFAttestasi);

// Outgoing and incoming are the two items of `ComboBox1`; `Final` is the refusal message once an
// outgoing attestation is saved.
const QString TFAttestasi::Outgoing = QStringLiteral("KELUAR");
const QString TFAttestasi::Incoming = QStringLiteral("MASUK");
const QString TFAttestasi::Final =
    QStringLiteral("Maaf...Warga Jemaat tersebut sudah Attestasi Keluar, Jadi tidak bisa diakses kembali");

namespace {

// Shown in `Edit1` until a number is given. Any other text makes the save look the number up in
// `attestasi`.
const QString kAuto = QStringLiteral("[Auto]");
// What an incoming person carries in place of a member number.
const QString kIncomingMember = QStringLiteral("Jemaat Masuk");
const QString kIncomplete = QStringLiteral("Maaf...Data belum lengkap");
const QString kNoMainPerson = QStringLiteral("Maaf...Jemaat yang Attestasi belum dipilih. Silahkan pilih "
                                             "Jemaat dengan tombol \"...\" terlebih dahulu");
// The counter of the attestation number has six digits.
constexpr int kCounterDigits = 6;

// A row "caption : control" whose caption stays at the top of a tall control.
void captionRow(QGridLayout* grid, int row, const QString& text, QWidget* control, QWidget* parent,
                Qt::Alignment alignment = {}) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(control);
    grid->addWidget(label, row, 0, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral(":"), parent), row, 1, Qt::AlignTop);
    grid->addWidget(control, row, 2, alignment);
}

} // namespace

// The items of `ComboBox2`; `clearFollower` puts it back on the first, "Suami".
QStringList TFAttestasi::relations() {
    return {QStringLiteral("Suami"),     QStringLiteral("Istri"), QStringLiteral("Anak"),
            QStringLiteral("Ayah"),      QStringLiteral("Ibu"),   QStringLiteral("Kakak"),
            QStringLiteral("Adik"),      QStringLiteral("Kakek"), QStringLiteral("Nenek"),
            QStringLiteral("Keponakan"), QStringLiteral("Ipar"),  QStringLiteral("Sepupu")};
}

// `m_followers` is told the temp table's name and is given `Edit1Change` as its callback.
TFAttestasi::TFAttestasi()
    : m_followers(QStringLiteral("attestasi_detail_temp"), [this] { Edit1Change(); }) {
    setObjectName(QStringLiteral("TFAttestasi"));
    setWindowTitle(QStringLiteral("File >> Attestasi"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    GroupBox1 = new QGroupBox(QStringLiteral(" Dokumentasi "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* doc = new QGridLayout(GroupBox1);
    doc->setColumnStretch(2, 1);
    // The number is shown bold and cannot be edited. `ClickFocus` keeps it out of the tab order.
    Edit1 = box<QLineEdit>(GroupBox1, QStringLiteral("Edit1"), 30, 170);
    addRecordHistory(Edit1, QStringLiteral("attestasi"));
    makeBold(Edit1);
    setBoxEditable(Edit1, false);
    Edit1->setFocusPolicy(Qt::ClickFocus);
    captionRow(doc, 0, QStringLiteral("No.Attestasi"), Edit1, GroupBox1, Qt::AlignLeft);
    DateTimePicker1 = new DatePicker(GroupBox1);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    captionRow(doc, 1, QStringLiteral("Tanggal"), DateTimePicker1, GroupBox1, Qt::AlignLeft);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    fillList(ComboBox1, {Outgoing, Incoming});
    captionRow(doc, 2, QStringLiteral("Status Attestasi"), ComboBox1, GroupBox1, Qt::AlignLeft);
    Edit2 = box<QLineEdit>(GroupBox1, QStringLiteral("Edit2"), 50, 200);
    captionRow(doc, 3, QStringLiteral("No.Surat Masuk"), Edit2, GroupBox1, Qt::AlignLeft);
    doc->setRowStretch(4, 1);
    top->addWidget(GroupBox1);

    GroupBox2 = new QGroupBox(QStringLiteral(" Jemaat "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* person = new QGridLayout(GroupBox2);
    person->setColumnStretch(2, 1);
    Edit3 = box<QLineEdit>(GroupBox2, QStringLiteral("Edit3"), 20, 130);
    makeBold(Edit3);
    setBoxEditable(Edit3, false);
    captionRow(person, 0, QStringLiteral("Nomor Induk"),
               pickRow(GroupBox2, Edit3, &SpeedButton1, QStringLiteral("SpeedButton1"),
                       QStringLiteral("Cari Jemaat")),
               GroupBox2);
    Edit4 = box<UpperEdit>(GroupBox2, QStringLiteral("Edit4"), 100);
    Edit4->setMinimumWidth(280);
    captionRow(person, 1, QStringLiteral("Nama"), Edit4, GroupBox2);
    Edit5 = box<QLineEdit>(GroupBox2, QStringLiteral("Edit5"), 255);
    captionRow(person, 2, QStringLiteral("Alamat Lama"), Edit5, GroupBox2);
    Edit11 = box<QLineEdit>(GroupBox2, QStringLiteral("Edit11"), 11, 50);
    setBoxEditable(Edit11, false);
    captionRow(person, 3, QStringLiteral("SekPel"), Edit11, GroupBox2, Qt::AlignLeft);
    Edit6 = box<QLineEdit>(GroupBox2, QStringLiteral("Edit6"), 150);
    captionRow(person, 4, QStringLiteral("Pindah Ke/Dari Jemaat"), Edit6, GroupBox2);
    Edit7 = box<QLineEdit>(GroupBox2, QStringLiteral("Edit7"), 255);
    captionRow(person, 5, QStringLiteral("Alamat Baru"), Edit7, GroupBox2);
    top->addWidget(GroupBox2, 1);

    GroupBox3 = new QGroupBox(QStringLiteral(" Pengikut "), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* followers = new QHBoxLayout(GroupBox3);
    auto* form = new QGridLayout;
    form->setColumnStretch(2, 1);
    followers->addLayout(form);
    Edit8 = box<QLineEdit>(GroupBox3, QStringLiteral("Edit8"), 20, 130);
    makeBold(Edit8);
    setBoxEditable(Edit8, false);
    captionRow(form, 0, QStringLiteral("No.Induk"),
               pickRow(GroupBox3, Edit8, &SpeedButton2, QStringLiteral("SpeedButton2"),
                       QStringLiteral("Cari Jemaat")),
               GroupBox3);
    Edit9 = box<QLineEdit>(GroupBox3, QStringLiteral("Edit9"), 100, 240);
    captionRow(form, 1, QStringLiteral("Nama"), Edit9, GroupBox3, Qt::AlignLeft);
    ComboBox2 = new QComboBox(GroupBox3);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    fillList(ComboBox2, relations());
    captionRow(form, 2, QStringLiteral("Hub.Keluarga"), ComboBox2, GroupBox3, Qt::AlignLeft);
    Edit10 = box<QLineEdit>(GroupBox3, QStringLiteral("Edit10"), 100, 240);
    captionRow(form, 3, QStringLiteral("Tp.Lahir"), Edit10, GroupBox3, Qt::AlignLeft);
    DateTimePicker2 = new DatePicker(GroupBox3);
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    captionRow(form, 4, QStringLiteral("Tg.Lahir"), DateTimePicker2, GroupBox3, Qt::AlignLeft);
    // A date put in the box counts as given; the window says otherwise after each date it shows itself.
    connect(DateTimePicker2, &QDateEdit::dateChanged, this, [this] { m_bornGiven = true; });
    Memo1 = new QPlainTextEdit(GroupBox3);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setTabChangesFocus(true);
    Memo1->setFixedSize(240, 56);
    captionRow(form, 5, QStringLiteral("Keterangan"), Memo1, GroupBox3, Qt::AlignLeft);
    Button1 = makeButton(GroupBox3, QStringLiteral("Button1"), QStringLiteral("Add"), QStyle::SP_ArrowRight);
    Button2 = makeButton(GroupBox3, QStringLiteral("Button2"), QStringLiteral("Hapus"), QStyle::SP_TrashIcon);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(Button1);
    listButtons->addWidget(Button2);
    listButtons->addStretch(1);
    form->addLayout(listButtons, 6, 2);
    form->setRowStretch(7, 1);

    DBGrid1 = new DBGrid(GroupBox3);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid shows the columns of the temp follower rows that `QTemp3` holds.
    DBGrid1->setDataSource(DM->DS_QTemp3,
                           {{QStringLiteral("nij"), QStringLiteral("No.Induk"), 110},
                            {QStringLiteral("nama"), QStringLiteral("Nama"), 200},
                            {QStringLiteral("hubungan_keluarga"), QStringLiteral("Hub.Keluarga"), 90},
                            {QStringLiteral("tmpt_lahir"), QStringLiteral("Tempat Lahir"), 110},
                            {QStringLiteral("tgl_lahir"), QStringLiteral("Tgl.Lahir"), 80}});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setMinimumWidth(560);
    followers->addWidget(DBGrid1, 1);
    layout->addWidget(GroupBox3, 1);

    addEntryButtons(layout, this, &SpeedButton3, &SpeedButton4, &SpeedButton5, &SpeedButton6, 3);
    StatusBar1 = new StatusPanels({-1}, Qt::AlignLeft, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(StatusBar1);
    resize(1040, 600);

    // `activated` fires only on a user's choice, so the programmatic index changes in
    // `FormActivate` and `takeAttestation` never call `ComboBox1Change`.
    onGuarded(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    onGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    onGuarded(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    onGuarded(DBGrid1, &DBGrid::recordDoubleClicked, this, [this] { DBGrid1DblClick(); });
    onGuarded(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    onGuarded(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
}

// Resets the window to a new outgoing attestation. `ComboBox1` is set before `applyStatus`,
// because `clearFollower` reads the list's text. `Edit1` is set to `kAuto` before `Edit1Change`,
// so the temp table is refilled for that number.
void TFAttestasi::FormActivate() {
    Edit1->setText(kAuto);
    m_loaded.forget();
    DateTimePicker1->setDate(QDate::currentDate());
    ComboBox1->setCurrentIndex(0);
    applyStatus(Outgoing);
    Edit7->clear();
    StatusBar1->setPanelText(0, {});
    Edit1Change();
}

// `m_status` records what the boxes were set up for, which lets `ComboBox1Change` ignore repeated
// choices. For "MASUK", the member number shows `kIncomingMember`, the sector "0", the name and
// old address become typed, and the picker is disabled. For "KELUAR" they are cleared, locked and
// filled only by the picker.
void TFAttestasi::applyStatus(const QString& status) {
    m_status = status;
    const bool incoming = status == Incoming;
    Edit2->clear();
    setBoxEditable(Edit2, incoming);
    Edit3->setText(incoming ? kIncomingMember : QString());
    for (QLineEdit* typed : {static_cast<QLineEdit*>(Edit4), static_cast<QLineEdit*>(Edit5)}) {
        typed->clear();
        setBoxEditable(typed, incoming);
    }
    Edit11->setText(incoming ? QStringLiteral("0") : QString());
    SpeedButton1->setEnabled(!incoming);
    // An incoming family moves into this congregation.
    Edit6->clear();
    if (incoming) {
        TQuery* q = DM->Q9;
        // Only the first row of `gereja` is read. With no row the box stays empty.
        q->setSql({QStringLiteral("select * from gereja")});
        q->open();
        if (!q->isEmpty())
            Edit6->setText(QStringLiteral("ORNA ") + q->field(QStringLiteral("nama_gereja")).asString());
    }
    clearFollower();
    if (incoming)
        Edit2->setFocus();
}

// Empties the follower boxes for the status that `ComboBox1` shows, not for `m_status`, so callers
// set the list first.
void TFAttestasi::clearFollower() {
    // An outgoing family's followers are members picked from the register; an incoming family's
    // followers are typed.
    const bool incoming = ComboBox1->currentText() == Incoming;
    Edit8->setText(incoming ? kIncomingMember : QString());
    for (QLineEdit* typed : {static_cast<QLineEdit*>(Edit9), static_cast<QLineEdit*>(Edit10)}) {
        typed->clear();
        setBoxEditable(typed, incoming);
    }
    // The date is set before `m_bornGiven` is cleared, because the change of date itself sets the
    // flag through `dateChanged`.
    DateTimePicker2->setDate(QDate::currentDate());
    m_bornGiven = false;
    DateTimePicker2->setEnabled(incoming);
    SpeedButton2->setEnabled(!incoming);
    ComboBox2->setCurrentIndex(0);
    Memo1->clear();
}

// The new status empties the main person and the follower boxes.
void TFAttestasi::ComboBox1Change() {
    // Choosing the status already shown changes nothing.
    if (ComboBox1->currentText() == m_status)
        return;
    applyStatus(ComboBox1->currentText());
    // Only the boxes change: the followers already on the list stay until the user removes them.
    showFollowers();
}

// Reopening `QTemp3` refreshes the grid, which is bound to it through `DS_QTemp3`.
void TFAttestasi::showFollowers() {
    TQuery* q = DM->QTemp3;
    q->setSql({QStringLiteral("select * from attestasi_detail_temp")});
    q->open();
}

// Replaces the temp follower rows with the saved details of the number in `Edit1`, then reopens
// the grid and reports the load to `m_followers`. The cursor stays busy until `busy` goes out of
// scope.
void TFAttestasi::Edit1Change() {
    BusyCursor busy;
    StatusBar1->setPanelText(0, QStringLiteral("Update Data...Mohon Menunggu"));
    TQuery* q = DM->QTemp3;
    q->setSql({QStringLiteral("delete from attestasi_detail_temp")});
    q->exec();
    // Attestations saved without followers by older versions hold one empty line; it is no follower.
    q->setSql(
        {QStringLiteral("insert into attestasi_detail_temp(nij,nama,hubungan_keluarga,tmpt_lahir,tgl_lahir,"
                        "sekpel,keterangan)"),
         QStringLiteral("select nij,nama,hubungan_keluarga,tmpt_lahir,tgl_lahir,sekpel,keterangan"),
         QStringLiteral("from attestasi_detail where no_att=:nat"),
         QStringLiteral("and (coalesce(nij,'')<>'' or coalesce(nama,'')<>'')")});
    q->setText(QStringLiteral("nat"), Edit1->text());
    q->exec();
    showFollowers();
    m_followers.loaded();
    StatusBar1->setPanelText(0, {});
}

namespace {

// Only living members of this congregation can move out: not one who already moved out, nor the
// deceased.
void livingMembersOnly(MemberPick& request) {
    // Sets `filter` and `params` whole, replacing anything the request held.
    request.filter = {QStringLiteral("and sts_hidup=:sh")};
    request.params = {{QStringLiteral("sh"), QStringLiteral("Hidup")}};
}

} // namespace

// The picked row fills the number, name, old address and, as a number, the sector of the main
// person.
void TFAttestasi::SpeedButton1Click() {
    MemberPick request;
    request.select = QStringLiteral("select nij,nama_gabung,sekpel,alamat from detail_kk");
    livingMembersOnly(request);
    request.onChoice = {
        Pick::column(QStringLiteral("nij"), Edit3), Pick::column(QStringLiteral("nama_gabung"), Edit4),
        Pick::column(QStringLiteral("alamat"), Edit5), Pick::number(QStringLiteral("sekpel"), Edit11)};
    pickMember(request);
}

// The picked row fills the follower's number, name, birthplace and birth date.
void TFAttestasi::SpeedButton2Click() {
    MemberPick request;
    request.select = QStringLiteral("select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir from detail_kk");
    request.onChoice = {Pick::column(QStringLiteral("nij"), Edit8),
                        Pick::column(QStringLiteral("nama_gabung"), Edit9),
                        Pick::column(QStringLiteral("tmpt_lahir"), Edit10),
                        Pick::column(QStringLiteral("tgl_lahir"), DateTimePicker2)};
    livingMembersOnly(request);
    // Sets `m_bornGiven` from the picked row: true only when a row came back and its `tgl_lahir`
    // is a valid date.
    request.chosen = [this](const PickedRow& row) {
        m_bornGiven = !row.isEmpty() && row.field(QStringLiteral("tgl_lahir")).asDate().isValid();
    };
    pickMember(request);
}

// Adds a follower to the temp table, or updates the one with the same number and name. Incoming
// followers all carry `kIncomingMember` as their number, so only the name tells them apart: typing
// "ANI" twice updates the first "ANI".
void TFAttestasi::Button1Click() {
    if (Edit8->text().isEmpty() || Edit9->text().isEmpty()) {
        Msg::error(kIncomplete);
        return;
    }
    // Every follower carries the main person's sector.
    if (Edit11->text().trimmed().isEmpty()) {
        Msg::error(kNoMainPerson);
        return;
    }
    const qint64 sector = toInteger(Edit11->text());

    TQuery* q = DM->QTemp3;
    q->setSql({QStringLiteral("select * from attestasi_detail_temp"),
               QStringLiteral("where nij=:ni and nama=:na")});
    q->setText(QStringLiteral("ni"), Edit8->text());
    q->setText(QStringLiteral("na"), Edit9->text());
    q->open();
    // The sector is bound only for a new row; an update keeps the sector the row already had.
    if (q->isEmpty()) {
        q->setSql({QStringLiteral("insert into attestasi_detail_temp(nij,nama,hubungan_keluarga,tmpt_lahir,"
                                  "tgl_lahir,sekpel,keterangan)values(:ni,:na,:hk,:tl,:tgll,:se,:ke)")});
        q->setInteger(QStringLiteral("se"), sector);
    } else {
        q->setSql({QStringLiteral("update attestasi_detail_temp set hubungan_keluarga=:hk,tmpt_lahir=:tl,"
                                  "tgl_lahir=:tgll,keterangan=:ke"),
                   QStringLiteral("where nij=:ni and nama=:na")});
    }
    q->setText(QStringLiteral("ni"), Edit8->text());
    q->setText(QStringLiteral("na"), Edit9->text());
    q->setText(QStringLiteral("hk"), ComboBox2->currentText());
    q->setText(QStringLiteral("tl"), Edit10->text());
    // A birth date nobody gave is stored as none, not as today.
    if (m_bornGiven)
        q->setDateTime(QStringLiteral("tgll"), DateTimePicker2->date().startOfDay());
    else
        q->setNull(QStringLiteral("tgll"));
    q->setText(QStringLiteral("ke"), Memo1->toPlainText());
    q->exec();
    clearFollower();
    showFollowers();
    // Ready for the next follower: typed for an incoming family, picked for an outgoing one.
    if (ComboBox1->currentText() == Incoming)
        Edit9->setFocus();
    else
        SpeedButton2->setFocus();
}

// The number and name are read before the confirmation. The delete runs on `QDelete`, so `QTemp3`
// stays open under the grid and is then refreshed.
void TFAttestasi::Button2Click() {
    TQuery* list = DM->QTemp3;
    if (!list->atRecord())
        return;
    const QString nij = list->field(QStringLiteral("nij")).asString();
    const QString name = list->field(QStringLiteral("nama")).asString();
    if (!Msg::confirm(QStringLiteral("Anda yakin mau batalkan record ini ?")))
        return;
    // The same person as "Add" knows him: by number and name. Two followers may share a name.
    TQuery* q = DM->QDelete;
    q->setSql(
        {QStringLiteral("delete from attestasi_detail_temp"), QStringLiteral("where nij=:ni and nama=:na")});
    q->setText(QStringLiteral("ni"), nij);
    q->setText(QStringLiteral("na"), name);
    q->exec();
    list->refresh();
}

// Loads the chosen follower back into the boxes. "Add" then updates that row, because its number
// and name match.
void TFAttestasi::DBGrid1DblClick() {
    const TQuery* list = DM->QTemp3;
    if (!list->atRecord())
        return;
    Edit8->setText(list->field(QStringLiteral("nij")).asString());
    Edit9->setText(list->field(QStringLiteral("nama")).asString());
    chooseItem(ComboBox2, list->field(QStringLiteral("hubungan_keluarga")).asString());
    Edit10->setText(list->field(QStringLiteral("tmpt_lahir")).asString());
    const QDate born = list->field(QStringLiteral("tgl_lahir")).asDate();
    showDate(DateTimePicker2, born);
    // Set after `showDate`, so a follower without a birth date stays without one when saved again.
    m_bornGiven = born.isValid();
    Memo1->setPlainText(list->field(QStringLiteral("keterangan")).asString());
}

// Shows a found attestation. `applyStatus` runs first because it empties the boxes the record then
// fills. `Edit1Change` reloads the followers of the record's number. An unknown `sts_att` falls
// back to the first status, "KELUAR".
void TFAttestasi::takeAttestation(const TQuery* record) {
    auto text = [record](const char* column) {
        return record->field(QLatin1String(column)).asString();
    };
    // The loaded status decides which boxes are typed and which come from the picker.
    if (!chooseItem(ComboBox1, text("sts_att")))
        ComboBox1->setCurrentIndex(0);
    applyStatus(ComboBox1->currentText());
    Edit1->setText(text("no_att"));
    Edit1Change();
    showDate(DateTimePicker1, record->field(QStringLiteral("tgl")).asDate());
    Edit2->setText(text("no_srt_masuk"));
    Edit3->setText(text("nij_nik"));
    Edit4->setText(text("nama"));
    Edit5->setText(text("alamat_lama"));
    Edit11->setText(QString::number(record->field(QStringLiteral("sekpel")).asInteger()));
    Edit6->setText(text("pindah_ke_dari_jemaat"));
    Edit7->setText(text("alamat_baru"));
    m_loaded.take(Edit1->text(), record);
}

// The checks run in order: `m_followers` must allow the save, an outgoing attestation needs a
// picked main person, and any attestation needs a name. The number is then looked up to decide
// between update and insert. For an outgoing one, the user confirms any active offices before
// `store` runs.
void TFAttestasi::SpeedButton3Click() {
    if (!m_followers.readyToSave())
        return;
    const bool outgoing = ComboBox1->currentText() == Outgoing;
    if (outgoing && Edit3->text().isEmpty()) {
        Msg::error(kNoMainPerson);
        return;
    }
    if (Edit4->text().trimmed().isEmpty()) {
        Msg::error(kIncomplete);
        return;
    }

    bool stored = false;
    if (Edit1->text() != kAuto) {
        TQuery* q = DM->Q1;
        q->setSql({QStringLiteral("select * from attestasi"), QStringLiteral("where no_att=:na")});
        q->setText(QStringLiteral("na"), Edit1->text());
        q->open();
        stored = !q->isEmpty();
        // The attestation this window opened is gone: it is not written again under a new number.
        if (!stored)
            m_loaded.verifySave(Edit1->text());
    }
    // Moving out does not end an office by itself: the office is told which terms are still
    // running, and may stop here.
    if (outgoing) {
        const QStringList offices = activeOffices();
        if (!offices.isEmpty() &&
            !Msg::confirm(
                QStringLiteral("Perhatian...Jemaat yang Attestasi Keluar masih memegang jabatan aktif:\n") +
                offices.join(QLatin1Char('\n')) +
                QStringLiteral("\nSilahkan selesaikan masa jabatannya di Master >> Majelis dan Master >> "
                               "PHMJ. Lanjutkan simpan Attestasi?")))
            return;
    }
    const QString number = store(stored);
    if (number.isEmpty()) {
        Msg::error(QStringLiteral("Maaf...Nomor Attestasi sudah mencapai 999999, Nomor Attestasi baru tidak "
                                  "dapat dibuat"));
        return;
    }
    Edit1->setText(number);
    Msg::info(stored ? QStringLiteral("Data Attestasi berhasil di-ubah")
                     : QStringLiteral("Data Attestasi berhasil di-input"));
    // `FormActivate` clears the status bar, so the saved number is written after it.
    FormActivate();
    // After the reset the status bar still names the attestation just saved.
    StatusBar1->setPanelText(0, QStringLiteral("Attestasi tersimpan : ") + number);
}

// Returns the saved number, or an empty one when no new number could be given. `bindMain` reads
// `number` by reference, so it binds the value that `save` has set by then.
QString TFAttestasi::store(bool stored) {
    const qint64 sector = toInteger(Edit11->text());
    const bool outgoing = ComboBox1->currentText() == Outgoing;
    QString number;
    TQuery* q = DM->Q1;
    auto bindMain = [&] {
        q->setText(QStringLiteral("nat"), number);
        q->setText(QStringLiteral("sa"), ComboBox1->currentText());
        q->setDate(QStringLiteral("tgl"), DateTimePicker1->date());
        q->setText(QStringLiteral("nsm"), Edit2->text());
        q->setText(QStringLiteral("nn"), Edit3->text());
        q->setText(QStringLiteral("na"), Edit4->text());
        q->setText(QStringLiteral("al"), Edit5->text());
        // The sector of the person on screen: an incoming family turned outgoing takes its sector.
        q->setInteger(QStringLiteral("se"), sector);
        q->setText(QStringLiteral("pkdj"), Edit6->text());
        q->setText(QStringLiteral("ab"), Edit7->text());
        q->setText(QStringLiteral("un"), currentUser());
    };
    auto save = [&] {
        // The attestation, its followers and the members' state are one change: all or nothing.
        Transaction tx;
        if (stored) {
            number = Edit1->text();
            m_loaded.verifySave(number);
            // An outgoing attestation is final once saved (another workstation may have saved it so).
            q->setSql({QStringLiteral("select sts_att from attestasi"),
                       QStringLiteral("where no_att=:nat for update")});
            q->setText(QStringLiteral("nat"), number);
            q->open();
            if (!q->isEmpty() && q->field(QStringLiteral("sts_att")).asString() == Outgoing)
                throw Refused(Final);
            q->setSql({QStringLiteral(
                           "update attestasi set sts_att=:sa,tgl=:tgl,no_srt_masuk=:nsm,nij_nik=:nn,"
                           "nama=:na,alamat_lama=:al,sekpel=:se,pindah_ke_dari_jemaat=:pkdj,alamat_baru=:ab,"
                           "username=:un"),
                       QStringLiteral("where no_att=:nat")});
            bindMain();
            q->exec();
        } else {
            // The new number comes from today's date, not from the attestation date in
            // `DateTimePicker1`.
            number = tx.nextKey(Keys::attestation(QDate::currentDate()));
            if (number.section(QLatin1Char('/'), 0, 0).size() != kCounterDigits) {
                number.clear();
                // Leaves `save` before anything is written, so `store` returns an empty number.
                return;
            }
            q->setSql({QStringLiteral(
                "insert into attestasi(no_att,sts_att,tgl,no_srt_masuk,nij_nik,nama,alamat_lama,"
                "sekpel,pindah_ke_dari_jemaat,alamat_baru,username)values(:nat,:sa,:tgl,"
                ":nsm,:nn,:na,:al,:se,:pkdj,:ab,:un)")});
            bindMain();
            q->exec();
        }
        // The main person and every follower whose number matches a member are marked "Attestasi".
        if (outgoing) {
            // A deceased member stays "Meninggal".
            q->setSql({QStringLiteral("update detail_kk set sts_hidup=:sh"),
                       QStringLiteral("where nij=:ni and sts_hidup<>'Meninggal'")});
            q->setText(QStringLiteral("sh"), QStringLiteral("Attestasi"));
            q->setText(QStringLiteral("ni"), Edit3->text());
            q->exec();
            q->setSql({QStringLiteral("update detail_kk set sts_hidup=:sh"),
                       QStringLiteral("where nij in (select nij from attestasi_detail_temp)"),
                       QStringLiteral("and sts_hidup<>'Meninggal'")});
            q->setText(QStringLiteral("sh"), QStringLiteral("Attestasi"));
            q->exec();
        }
        // An update replaces all saved details: the old rows are deleted and every temp row is
        // written again.
        if (stored) {
            q->setSql({QStringLiteral("delete from attestasi_detail"), QStringLiteral("where no_att=:nat")});
            q->setText(QStringLiteral("nat"), number);
            q->exec();
        }
        // Only real followers are written: an attestation without followers has no detail rows.
        q->setSql(
            {QStringLiteral("insert into attestasi_detail(no_att,nij,nama,hubungan_keluarga,tmpt_lahir,"
                            "tgl_lahir,sekpel,keterangan)"),
             QStringLiteral("select :nat,nij,nama,hubungan_keluarga,tmpt_lahir,tgl_lahir,sekpel,keterangan"),
             QStringLiteral("from attestasi_detail_temp")});
        q->setText(QStringLiteral("nat"), number);
        q->exec();
        tx.commit();
    };
    retrySave(save);
    return number;
}

// Lists one line for each active term held by the main person or by any follower in the temp
// table, e.g. "- ANA : Pnt 7 periode …". When the left join finds an active PHMJ seat for the same
// `nimp`, the line also names that seat and its period. An empty result lets the save go on
// without asking.
QStringList TFAttestasi::activeOffices() const {
    TQuery* q = DM->QTemp4;
    q->setSql(
        {QStringLiteral(
             "select d.nama_gabung,m.nimp,m.pnt_dkn,m.periode,p.jabatan,p.periode as periode_phmj"),
         QStringLiteral("from majelis m join detail_kk d on d.nij=m.nij"),
         QStringLiteral("left join phmj p on p.nimp=m.nimp and p.sts_aktif=:sa"),
         QStringLiteral(
             "where m.sts_aktif=:sa and (m.nij=:ni or m.nij in (select nij from attestasi_detail_temp))"),
         QStringLiteral("order by d.nama_gabung,m.nimp")});
    q->setText(QStringLiteral("sa"), QStringLiteral("Aktif"));
    q->setText(QStringLiteral("ni"), Edit3->text());
    q->open();
    QStringList lines;
    for (int row = 0; row < q->recordCount(); ++row) {
        QString line = QStringLiteral("- ") + q->value(row, QStringLiteral("nama_gabung")).toString() +
                       QStringLiteral(" : ") + q->value(row, QStringLiteral("pnt_dkn")).toString() +
                       QStringLiteral(" ") + q->value(row, QStringLiteral("nimp")).toString() +
                       QStringLiteral(" periode ") + q->value(row, QStringLiteral("periode")).toString();
        const QString seat = q->value(row, QStringLiteral("jabatan")).toString();
        if (!seat.isEmpty())
            line += QStringLiteral(", PHMJ ") + seat + QStringLiteral(" periode ") +
                    q->value(row, QStringLiteral("periode_phmj")).toString();
        lines << line;
    }
    // `QTemp4` is closed once its rows are turned into text.
    q->close();
    return lines;
}

// The search window is shown modally; a found attestation is shown here through `takeAttestation`.
void TFAttestasi::SpeedButton4Click() {
    single<TFCariAttestasi>()->showModal();
}

} // namespace talwen
