/*
 * The family search works on the shared query DM->Q3. On activation it clears the filter, shows
 * the family count and lists every family. The two radio buttons choose a filter by the head's
 * name or by sector, and Cari reruns the family list with that filter. Hapus deletes the current
 * family together with its members in one transaction. A double click fetches that family's photo
 * through DM->Q1 and hands the current Q3 row to TFWargaJemaat. The "..." button uses the member
 * picker to find a family head through one of the family's members.
 */
#include "cariwargajemaat.h"

#include "data/dm.h"
#include "data/loadedrecord.h"
#include "data/transaction.h"
#include "data/values.h"
#include "ui/boxes.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/searchparts.h"
#include "ui/statuspanels.h"
#include "ui/widgets.h"
#include "wargajemaat.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace talwen {

namespace {

// The family list leaves the photos on the server: the grid does not show them, and the chosen
// family's photo is fetched alone when it is handed back.
const QString kFamilyList =
    QStringLiteral("select nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel,username from header_kk");

} // namespace

TFCariWargaJemaat::TFCariWargaJemaat(QWidget* parent)
    : TalwenWindow(parent) {
    setObjectName(QStringLiteral("TFCariWargaJemaat"));
    setWindowTitle(QStringLiteral("File >> Warga Jemaat >> Pencarian"));

    auto* layout = new QVBoxLayout(this);
    SearchParts parts(this, layout);
    GroupBox1 = parts.box;
    m_filter = parts.choice;
    QGridLayout* grid = parts.grid;
    RadioButton1 = parts.radio(QStringLiteral("RadioButton1"), QStringLiteral("Nama KK/Jemaat"), 0);
    RadioButton2 = parts.radio(QStringLiteral("RadioButton2"), QStringLiteral("SekPel"), 1);
    Edit1 = new UpperEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(280);
    SpeedButton1 =
        makeButton(GroupBox1, QStringLiteral("SpeedButton1"), QStringLiteral("..."), QStyle::SP_CustomBase,
                   QStringLiteral("Cari Kepala Keluarga lewat nama anggota keluarga"));
    SpeedButton1->setFixedWidth(30);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    fillList(ComboBox1, sectorItems());
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(SpeedButton1, 0, 2);
    grid->addWidget(ComboBox1, 1, 1, Qt::AlignLeft);
    auto* buttons = new QVBoxLayout;
    Button1 = makeButton(GroupBox1, QStringLiteral("Button1"), QStringLiteral("Cari"));
    Button2 = makeButton(GroupBox1, QStringLiteral("Button2"), QStringLiteral("Hapus"));
    Button3 = makeButton(GroupBox1, QStringLiteral("Button3"), QStringLiteral("Reset"));
    Button4 = makeButton(GroupBox1, QStringLiteral("Button4"), QStringLiteral("Close"));
    auto* row1 = new QHBoxLayout;
    row1->addWidget(Button1);
    row1->addWidget(Button2);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(Button3);
    row2->addWidget(Button4);
    buttons->addLayout(row1);
    buttons->addLayout(row2);
    grid->addLayout(buttons, 0, 3, 2, 1);
    grid->setColumnStretch(4, 1);

    // alamat and username are selected but not shown; they stay in the Q3 row that is handed to
    // the family window.
    DBGrid1 = parts.resultGrid({{QStringLiteral("nik"), QStringLiteral("NIK"), 90},
                                {QStringLiteral("nama_kk"), QStringLiteral("Nama"), 260},
                                {QStringLiteral("bpk_ibu_sdr"), QStringLiteral("Title"), 50},
                                {QStringLiteral("sekpel"), QStringLiteral("SekPel"), 55},
                                {QStringLiteral("tgl_input_daftar"), QStringLiteral("Tgl-Input"), 80}});

    DBNavigator1 = new QWidget(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto* nav = new QHBoxLayout(DBNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(1);
    // Each entry pairs a caption, a hint, an icon and the TQuery move the button makes. The
    // button's object name is "nb" plus the caption, as in "nbFirst".
    const struct {
        const char* name;
        const char* hint;
        QStyle::StandardPixmap icon;
        void (TQuery::*move)();
    } moves[] = {{"First", "First", QStyle::SP_MediaSkipBackward, &TQuery::first},
                 {"Prior", "Prior", QStyle::SP_MediaSeekBackward, &TQuery::prior},
                 {"Next", "Next", QStyle::SP_MediaSeekForward, &TQuery::next},
                 {"Last", "Last", QStyle::SP_MediaSkipForward, &TQuery::last},
                 {"Refresh", "Refresh", QStyle::SP_BrowserReload, &TQuery::refresh}};
    for (const auto& m : moves) {
        auto* b = new QToolButton(DBNavigator1);
        b->setObjectName(QLatin1String("nb") + QLatin1String(m.name));
        b->setToolTip(QLatin1String(m.hint));
        b->setIcon(style()->standardIcon(m.icon));
        b->setAutoRaise(false);
        nav->addWidget(b);
        const auto move = m.move;
        // The move is captured by value for each button. A click does nothing while Q3 is not
        // open.
        onGuarded(b, &QToolButton::clicked, this, [move] {
            TQuery* q = DM->Q3;
            if (q->isActive())
                (q->*move)();
        });
    }
    nav->addStretch(1);
    layout->addWidget(DBNavigator1);

    StatusBar1 = new StatusPanels({-1, 260}, Qt::AlignLeft, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Panel 0 shows the search mode and panel 1 the family count, aligned right.
    StatusBar1->setPanelAlignment(1, Qt::AlignRight);
    layout->addWidget(StatusBar1);

    onGuarded(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    onGuarded(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    onGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    // Enter in the name box runs the same search as Cari.
    onGuarded(Edit1, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    connectSearchButtons(this);

    setFixedWindow(720, 520);
}

void TFCariWargaJemaat::FormActivate() {
    // With no radio button checked and both filter boxes disabled, Cari lists every family
    // unfiltered.
    uncheckAll(m_filter);
    Edit1->clear();
    Edit1->setEnabled(false);
    SpeedButton1->setEnabled(false);
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEnabled(false);
    StatusBar1->setPanelText(0, QString());

    TQuery* q = DM->Q3;
    // The count is read before loadAllFamilies gives Q3 the family list's SQL.
    q->setSql({QStringLiteral("select count(nik) as jml from header_kk")});
    q->open();
    StatusBar1->setPanelText(1, QStringLiteral("Jumlah Kepala Keluarga : ") +
                                    QString::number(q->field(QStringLiteral("jml")).asInteger()));
    loadAllFamilies();
}

void TFCariWargaJemaat::loadAllFamilies() {
    TQuery* q = DM->Q3;
    q->setSql({kFamilyList});
    q->open();
}

void TFCariWargaJemaat::RadioButton1Click() {
    // Each change of filter mode clears the other mode's input and reloads the full list, so no
    // result of the earlier filter stays on show.
    Edit1->clear();
    Edit1->setEnabled(true);
    Edit1->setFocus();
    SpeedButton1->setEnabled(true);
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEnabled(false);
    StatusBar1->setPanelText(0, QStringLiteral("Pencarian Berdasarkan : \"Nama Kepala Keluarga\""));
    loadAllFamilies();
}

void TFCariWargaJemaat::RadioButton2Click() {
    Edit1->clear();
    Edit1->setEnabled(false);
    SpeedButton1->setEnabled(false);
    ComboBox1->setEnabled(true);
    ComboBox1->setFocus();
    StatusBar1->setPanelText(0, QStringLiteral("Pencarian Berdasarkan : \"Sektor Pelayanan\""));
    loadAllFamilies();
}

MemberPick TFCariWargaJemaat::memberOfFamily() {
    MemberPick pick;
    pick.select = QStringLiteral("select nik,nij,nama_gabung,sekpel,sts_kel from detail_kk");
    // The empty write list is passed to applyEmptyChoice when the picker finds no member.
    pick.onEmpty = QList<PickWrite>{};
    // Finds the family head of the chosen member by joining header_kk to detail_kk on nik and
    // matching the member's nij. Member "ANI", sts_kel "Anak" and head "BUDI" give the message
    // "ANI adalah Anak dari BUDI". With no match, head is empty and Edit1 is cleared. The search
    // itself is left for Cari.
    pick.chosen = [this](const PickedRow& member) {
        TQuery* q = DM->Q6;
        q->setSql({QStringLiteral("select d.nik,h.nama_kk from header_kk h,detail_kk d"),
                   QStringLiteral("where h.nik=d.nik"), QStringLiteral("and d.nij=:ni")});
        q->setText(QStringLiteral("ni"), member.field(QStringLiteral("nij")).asString());
        q->open();
        const QString head = q->isEmpty() ? QString() : q->field(QStringLiteral("nama_kk")).asString();
        Msg::plain(member.field(QStringLiteral("nama_gabung")).asString() + QStringLiteral(" adalah ") +
                   member.field(QStringLiteral("sts_kel")).asString() + QStringLiteral(" dari ") + head);
        Edit1->setText(head);
    };
    return pick;
}

void TFCariWargaJemaat::SpeedButton1Click() {
    pickMember(memberOfFamily());
}

void TFCariWargaJemaat::Button1Click() {
    TQuery* q = DM->Q3;
    q->setSql({kFamilyList});
    if (RadioButton1->isChecked()) {
        q->add(QStringLiteral("where nama_kk like :nk"));
        // The head's name is matched with LIKE against containsPattern of the typed text.
        q->setText(QStringLiteral("nk"), containsPattern(Edit1->text()));
    } else if (RadioButton2->isChecked()) {
        q->add(QStringLiteral("where sekpel=:se"));
        // The sector list holds "1" to "10"; its text is compared to sekpel as an integer.
        q->setInteger(QStringLiteral("se"), toInteger(ComboBox1->currentText()));
    }
    q->open();
}

void TFCariWargaJemaat::Button2Click() {
    TQuery* q = DM->Q3;
    if (q->isEmpty()) {
        Msg::error(QStringLiteral("Maaf...Data Header masih kosong!"));
        return;
    }
    if (!Msg::confirm(
            QStringLiteral("Apabila anda menghapus data Header maka data Detail akan ikut terhapus. Apakah "
                           "anda yakin record Header yang dipilih ini mau dihapus?")))
        return;
    // The nik is read once, before the save block, from the row the user confirmed.
    const QString nik = q->field(QStringLiteral("nik")).asString();
    // The header row and its detail rows are deleted inside one transaction, so the changes only
    // take effect once both deletes have run and commit is reached.
    retrySave([&] {
        // The family and its members go together: no members are left without their family.
        Transaction tx;
        // The shown Q3 row is checked against header_kk inside the transaction, before anything is
        // deleted.
        LoadedRecord::verifyShownRow(QStringLiteral("header_kk"), QStringLiteral("nik"), nik, q);
        TQuery* del = DM->Q1;
        del->setSql({QStringLiteral("delete from header_kk where nik=:ni")});
        del->setText(QStringLiteral("ni"), nik);
        del->exec();
        del->setSql({QStringLiteral("delete from detail_kk where nik=:ni")});
        del->setText(QStringLiteral("ni"), nik);
        del->exec();
        tx.commit();
    });
    // Resets the filters, recounts the families and reloads the full list after the delete.
    FormActivate();
}

void TFCariWargaJemaat::DBGrid1DblClick() {
    TQuery* families = DM->Q3;
    // recNo below zero means there is no current family, and the double click does nothing.
    if (families->recNo() < 0)
        return;
    TQuery* q = DM->Q1;
    // The photo is read on its own because kFamilyList leaves foto out. A family no longer stored
    // hands back an empty QByteArray.
    q->setSql({QStringLiteral("select foto from header_kk"), QStringLiteral("where nik=:ni")});
    q->setText(QStringLiteral("ni"), families->field(QStringLiteral("nik")).asString());
    q->open();
    const QByteArray photo = q->isEmpty() ? QByteArray() : q->field(QStringLiteral("foto")).asBlob();
    single<TFWargaJemaat>()->takeFamily(families, photo);
    accept();
}

} // namespace talwen
