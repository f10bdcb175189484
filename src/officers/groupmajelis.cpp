/*
 * A window for placing elder terms from majelis into numbered groups stored in majelis_group, by
 * hand one at a time or all at once by a random division. FormActivate returns the window to its
 * start: it empties the boxes, reloads the list through loadGrid into DM->Q5 and refills the group
 * filter from storedGroups(). A term reaches the upper boxes from the picker or from a
 * double-click on the list, and Button1Click then inserts or updates its placement. The random
 * division needs a group count set in the setup panel first; Button8Click then runs GroupDivision
 * with m_shuffle and drives the progress bar. Q5 feeds the grid, so the filter decides which rows
 * the delete and double-click handlers can reach.
 */
#include "groupmajelis.h"

#include "data/dberror.h"
#include "data/dm.h"
#include "data/transaction.h"
#include "data/values.h"
#include "formrows.h"
#include "officerpicker.h"
#include "printgroupmajelis.h"
#include "ui/boxes.h"
#include "ui/buttonrow.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/photobox.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace talwen {

TALWEN_WINDOW(TFGroupMajelis);

namespace {

// Shown by the Group filter when the combo box holds no stored group, that is when its current
// index is -1.
const QString kNoGroups = QStringLiteral("Maaf...Belum ada Group Majelis yang dapat dipilih");

} // namespace

TFGroupMajelis::TFGroupMajelis() {
    setObjectName(QStringLiteral("TFGroupMajelis"));
    setWindowTitle(QStringLiteral("Master >> Majelis >> Group Majelis"));

    auto* layout = new QVBoxLayout(this);

    // The upper panel: the term being placed and its group.
    auto* upper = new QGroupBox(this);
    upper->setObjectName(QStringLiteral("Panel2"));
    auto* grid = new QGridLayout(upper);
    grid->setColumnStretch(2, 1);
    // Edit1 holds the NIMP that Button1Click saves under; in this window only the picker and a
    // double-click on the list write it.
    Edit1 = lockedBox(new QLineEdit(upper), QStringLiteral("Edit1"), 110);
    QFont bold = Edit1->font();
    bold.setBold(true);
    Edit1->setFont(bold);
    Edit7 = lockedBox(new QLineEdit(upper), QStringLiteral("Edit7"), 45);
    QWidget* nimpRow = pickRow(upper, Edit1, &SpeedButton1, QStringLiteral("SpeedButton1"),
                               QStringLiteral("Cari Majelis"), {Edit7});
    addRow(grid, 0, QStringLiteral("Nomor Induk Majelis (NIM)"), nimpRow, upper);
    Edit2 = new UpperEdit(upper);
    lockedBox(Edit2, QStringLiteral("Edit2"));
    Edit2->setMinimumWidth(250);
    addRow(grid, 1, QStringLiteral("Nama Majelis"), Edit2, upper);
    Edit3 = lockedBox(new QLineEdit(upper), QStringLiteral("Edit3"), 60);
    addRow(grid, 2, QStringLiteral("Sektor Pelayanan"), Edit3, upper);
    Edit4 = lockedBox(new QLineEdit(upper), QStringLiteral("Edit4"), 60);
    addRow(grid, 3, QStringLiteral("Umur"), Edit4, upper);
    Edit5 = lockedBox(new QLineEdit(upper), QStringLiteral("Edit5"), 90);
    addRow(grid, 4, QStringLiteral("Sex"), Edit5, upper);
    auto* groupRow = new QWidget(upper);
    auto* groupLine = new QHBoxLayout(groupRow);
    groupLine->setContentsMargins(0, 0, 0, 0);
    Edit6 = new DigitEdit(groupRow);
    Edit6->setObjectName(QStringLiteral("Edit6"));
    Edit6->setFixedWidth(60);
    // grup is a whole number column; four digits are more groups than any rota needs.
    Edit6->setMaxLength(4);
    groupLine->addWidget(Edit6);
    groupLine->addWidget(new QLabel(QStringLiteral("(Ex. 1,2,3,4,dsb)"), groupRow));
    groupLine->addStretch(1);
    addRow(grid, 5, QStringLiteral("Group Majelis"), groupRow, upper);
    auto* photoFrame = new QGroupBox(QStringLiteral("Photo"), upper);
    photoFrame->setObjectName(QStringLiteral("Panel3"));
    auto* photoLayout = new QVBoxLayout(photoFrame);
    Image1 = new PhotoBox(photoFrame);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(110, 130);
    photoLayout->addWidget(Image1);
    // The photo spans rows 0 to 6 of column 3, beside all six rows, and row 6 stretches to take
    // the spare height.
    grid->addWidget(photoFrame, 0, 3, 7, 1, Qt::AlignTop);
    grid->setRowStretch(6, 1);
    layout->addWidget(upper);

    addButtonRow(
        layout, this,
        {{&Button1, QStringLiteral("Button1"), QStringLiteral("Simpan"), QStyle::SP_DialogSaveButton},
         {&Button2, QStringLiteral("Button2"), QStringLiteral("Hapus"), QStyle::SP_TrashIcon},
         {&Button3, QStringLiteral("Button3"), QStringLiteral("Clear All"), QStyle::SP_DialogResetButton},
         {&Button4, QStringLiteral("Button4"), QStringLiteral("Reset"), QStyle::SP_BrowserReload},
         {&Button5, QStringLiteral("Button5"), QStringLiteral("Print"), QStyle::SP_FileIcon},
         {&Button6, QStringLiteral("Button6"), QStringLiteral("Close"), QStyle::SP_DialogCloseButton}},
        90);

    GroupBox1 = new QGroupBox(QStringLiteral(" Filter "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* filter = new QHBoxLayout(GroupBox1);
    RadioButton1 = new QRadioButton(QStringLiteral("Group"), GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(60);
    RadioButton2 = new QRadioButton(QStringLiteral("Nama Majelis"), GroupBox1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    Edit8 = new QLineEdit(GroupBox1);
    Edit8->setObjectName(QStringLiteral("Edit8"));
    Edit8->setMinimumWidth(200);
    Button7 = makeButton(GroupBox1, QStringLiteral("Button7"), QStringLiteral("Cari"),
                         QStyle::SP_FileDialogContentsView);
    auto* radios = new QButtonGroup(this);
    radios->setObjectName(QStringLiteral("filterButtons"));
    radios->addButton(RadioButton1);
    radios->addButton(RadioButton2);
    filter->addWidget(RadioButton1);
    filter->addWidget(ComboBox1);
    filter->addSpacing(12);
    filter->addWidget(RadioButton2);
    filter->addWidget(Edit8, 1);
    filter->addWidget(Button7);
    layout->addWidget(GroupBox1);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid shows Q5, so these column names must match the select that loadGrid builds.
    DBGrid1->setDataSource(DM->DS_Q5, {{QStringLiteral("grup"), QStringLiteral("Group"), 60},
                                       {QStringLiteral("nimp"), QStringLiteral("NIMP"), 100},
                                       {QStringLiteral("pnt_dkn"), QStringLiteral("Pnt/Dkn"), 65},
                                       {QStringLiteral("nama_gabung"), QStringLiteral("Nama Majelis"), 260}});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setMinimumHeight(220);
    layout->addWidget(DBGrid1, 1);

    auto* generate = new QHBoxLayout;
    Button8 = makeButton(this, QStringLiteral("Button8"), QStringLiteral("Generate Random Group Majelis"),
                         QStyle::SP_BrowserReload);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: blue; }"));
    QSizePolicy keep = ProgressBar1->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    ProgressBar1->setSizePolicy(keep);

    Panel1 = new QGroupBox(QStringLiteral("Setup Group Majelis"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* setup = new QHBoxLayout(Panel1);
    Edit9 = new DigitEdit(Panel1);
    Edit9->setObjectName(QStringLiteral("Edit9"));
    Edit9->setFixedWidth(60);
    Edit9->setMaxLength(4);
    Button9 = makeButton(Panel1, QStringLiteral("Button9"), QStringLiteral("OK"), QStyle::SP_DialogOkButton);
    Button10 = makeButton(Panel1, QStringLiteral("Button10"), QStringLiteral("Cancel"),
                          QStyle::SP_DialogCancelButton);
    setup->addWidget(new QLabel(QStringLiteral("Jumlah Group Majelis :"), Panel1));
    setup->addWidget(Edit9);
    setup->addWidget(Button9);
    setup->addWidget(Button10);
    // The setup panel and the progress bar take turns beside the generate button; both keep
    // their room while hidden, so the window does not jump.
    keep = Panel1->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Panel1->setSizePolicy(keep);
    generate->addWidget(Button8);
    generate->addWidget(ProgressBar1, 1);
    generate->addWidget(Panel1);
    layout->addLayout(generate);

    resize(640, 660);

    onGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    onGuarded(DBGrid1, &DBGrid::recordDoubleClicked, this, [this] { DBGrid1DblClick(); });
    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    onGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // Reset does no more than rerun FormActivate.
    onGuarded(Button4, &QPushButton::clicked, this, [this] { FormActivate(); });
    onGuarded(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { reject(); });
    onGuarded(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    onGuarded(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    onGuarded(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    onGuarded(Edit8, &QLineEdit::returnPressed, this, [this] { Button7Click(); });
    onGuarded(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    onGuarded(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    onGuarded(Edit9, &QLineEdit::returnPressed, this, [this] { Button9Click(); });
    connect(Button10, &QPushButton::clicked, this, [this] { Panel1->hide(); });
}

// Clears the term and the filter but keeps m_groupCount, so a group count set once stays for the
// next division and for the range check in Button1Click.
void TFGroupMajelis::FormActivate() {
    for (QLineEdit* box :
         {Edit1, Edit7, static_cast<QLineEdit*>(Edit2), Edit3, Edit4, Edit5, static_cast<QLineEdit*>(Edit6)})
        box->clear();
    Image1->clearPicture();
    // With neither radio button checked, Button7Click loads nothing until one is chosen.
    uncheckAll(RadioButton1->group());
    Edit8->clear();
    Edit8->setEnabled(false);
    setBoxEditable(Edit8, false);
    ComboBox1->setEnabled(false);
    ProgressBar1->hide();
    Panel1->hide();
    Edit6->setFocus();

    // Without a condition the list holds every placement whose term and member still exist.
    loadGrid();
    ComboBox1->clear();
    ComboBox1->addItems(storedGroups());
    // An empty list leaves the index at -1, which Button7Click turns into the kNoGroups message.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
}

// The placements with their terms and members; a placement whose term or member is gone is not
// listed. The photos stay on the server until a placement is opened.
void TFGroupMajelis::loadGrid(const QString& condition, const QString& param, const QString& value) {
    // The condition is appended after the where clause, so it must start with "and"; its value is
    // always bound as text, for example "and m.grup=:gr" with gr = "3" for group 3.
    TQuery* q = DM->Q5;
    q->setSql({QStringLiteral("select m.nimp,d.nama_gabung,m.grup,j.pnt_dkn from majelis_group m,detail_kk d,"
                              "majelis j"),
               QStringLiteral("where m.nimp=j.nimp and j.nij=d.nij")});
    if (!condition.isEmpty()) {
        q->add(condition);
        q->setText(param, value);
    }
    // The order is by group, then by NIMP within a group.
    q->add(QStringLiteral("order by m.grup,m.nimp"));
    q->open();
}

void TFGroupMajelis::showAge(const QDate& born) {
    // A negative age, as calendarAge returns it, leaves the box empty instead of showing a number.
    const int age = calendarAge(born, QDate::currentDate());
    Edit4->setText(age < 0 ? QString() : QString::number(age));
}

void TFGroupMajelis::SpeedButton1Click() {
    // The picker replaces this list at its first search, which the prompt itself starts.
    DM->Q4->clear();
    OfficerPick request;
    request.select = TFCariNIM::GroupSelect;
    request.onChoice = {
        Pick::column(QStringLiteral("nimp"), Edit1), Pick::column(QStringLiteral("pnt_dkn"), Edit7),
        Pick::column(QStringLiteral("nama_gabung"), Edit2), Pick::column(QStringLiteral("sekpel"), Edit3),
        Pick::column(QStringLiteral("sex"), Edit5),
        // The list selects the term's photo before the member's: "foto" is the term's.
        Pick::column(QStringLiteral("foto"), Image1)};
    // An empty row clears the age; either way the focus moves to the group box, ready for the
    // number.
    request.chosen = [this](const PickedRow& row) {
        if (row.isEmpty())
            Edit4->clear();
        else
            showAge(row.field(QStringLiteral("tgl_lahir")).asDate());
        Edit6->setFocus();
    };
    pickElder(request);
}

void TFGroupMajelis::DBGrid1DblClick() {
    TQuery* list = DM->Q5;
    // An empty list or a cursor on no row gives nothing to open.
    if (!list->atRecord())
        return;
    // Both values are read from Q5 before anything else, since the grid's row stays where it is
    // while Q1 is reused below.
    const QString nimp = list->field(QStringLiteral("nimp")).asString();
    const QString group = list->field(QStringLiteral("grup")).asString();

    TQuery* q = DM->Q1;
    q->setSql(
        {QStringLiteral("select m.nimp,d.nama_gabung,m.pnt_dkn,d.sekpel,d.sex,d.tgl_lahir from majelis m,"
                        "detail_kk d"),
         QStringLiteral("where m.nij=d.nij"), QStringLiteral("and m.nimp=:ni and m.sts_aktif=:sa")});
    q->setText(QStringLiteral("ni"), nimp);
    q->setText(QStringLiteral("sa"), QStringLiteral("Aktif"));
    // Only active terms are found, because the select also filters on sts_aktif.
    q->open();
    // A term no longer active is not taken: its boxes stay empty and it cannot be saved again.
    const bool active = !q->isEmpty();
    Edit1->setText(q->field(QStringLiteral("nimp")).asString());
    Edit7->setText(q->field(QStringLiteral("pnt_dkn")).asString());
    Edit2->setText(q->field(QStringLiteral("nama_gabung")).asString());
    Edit3->setText(q->field(QStringLiteral("sekpel")).asString());
    Edit5->setText(q->field(QStringLiteral("sex")).asString());
    if (active)
        showAge(q->field(QStringLiteral("tgl_lahir")).asDate());
    else
        Edit4->clear();
    // The group comes from the list row, active term or not.
    Edit6->setText(group);

    // The placement keeps its own photo when saved again, never the one of the term shown before.
    Image1->clearPicture();
    if (active) {
        // Q1 is reused for the photo, since the term's boxes are already filled from its first
        // result.
        q->setSql({QStringLiteral("select foto from majelis_group"), QStringLiteral("where nimp=:ni")});
        q->setText(QStringLiteral("ni"), nimp);
        q->open();
        Image1->setJpeg(q->field(QStringLiteral("foto")).asBlob());
    }
}

// The checks run in order (term chosen, group not blank, group a whole number, group in range),
// and each failure stops before any write.
void TFGroupMajelis::Button1Click() {
    if (Edit1->text().isEmpty()) {
        Msg::error(QStringLiteral("Maaf...Majelis belum dipilih! Silahkan pilih Majelis yang aktif dengan "
                                  "tombol \"...\" terlebih dahulu"));
        return;
    }
    int group = 0;
    // A blank box is checked apart from readGroupNumber so that it gets its own message.
    if (Edit6->text().trimmed().isEmpty()) {
        Msg::error(QStringLiteral("Maaf...Group Majelis tidak boleh kosong"));
        Edit6->setFocus();
        return;
    }
    if (!readGroupNumber(Edit6->text(), &group)) {
        Msg::error(QStringLiteral("Maaf...Group Majelis harus berupa angka! (Ex. 1,2,3,4,dsb)"));
        Edit6->setFocus();
        return;
    }
    // The groups run from 1 to the count set for the division; before a count is set in this run,
    // to the highest group of the stored division.
    int highest = m_groupCount;
    // With no count set and stored groups 1 to 4, highest is 4 and group 5 is refused; with count
    // 3 set, group 4 is refused whatever is stored; with neither, only the lower bound 1 holds.
    if (highest == 0)
        for (const QString& stored : storedGroups())
            highest = std::max(highest, stored.toInt());
    if (group < 1 || (highest > 0 && group > highest)) {
        Msg::error(highest > 0 ? QStringLiteral("Maaf...Group Majelis hanya bisa 1 sampai %1!").arg(highest)
                               : QStringLiteral("Maaf...Group Majelis paling kecil 1!"));
        Edit6->setFocus();
        return;
    }
    // The photo is read once, before saving, so every pass writes the same bytes: the term's photo
    // from the picker, or the placement's own after a double-click.
    const QByteArray photo = Image1->jpeg();
    TQuery* q = DM->Q1;
    bool updated = false;
    // A placement written by another workstation between the lookup and the insert is updated.
    retrySave([&] {
        q->setSql({QStringLiteral("select * from majelis_group"), QStringLiteral("where nimp=:ni")});
        q->setText(QStringLiteral("ni"), Edit1->text());
        q->open();
        // updated keeps the result of the last pass and picks the message shown after saving.
        updated = !q->isEmpty();
        if (updated)
            q->setSql({QStringLiteral("update majelis_group set grup=:gr,foto=:fo,username=:un"),
                       QStringLiteral("where nimp=:ni")});
        else
            q->setSql({QStringLiteral(
                "insert into majelis_group(nimp,grup,foto,username)values(:ni,:gr,:fo,:un)")});
        q->setText(QStringLiteral("ni"), Edit1->text());
        q->setInteger(QStringLiteral("gr"), group);
        // A placement without a photo stores none.
        if (photo.isEmpty())
            q->setNull(QStringLiteral("fo"));
        else
            q->setBlob(QStringLiteral("fo"), photo);
        // The placement records the user who saved it last.
        q->setText(QStringLiteral("un"), currentUser());
        q->exec();
    });
    Msg::info(updated ? QStringLiteral("Data Group Majelis berhasil di-ubah")
                      : QStringLiteral("Data Group Majelis berhasil di-input"));
    // Reloading after the save shows the new placement in the list and its group in the filter.
    FormActivate();
}

// Deletes the placement under the grid's cursor, not the term shown in the upper boxes.
void TFGroupMajelis::Button2Click() {
    TQuery* list = DM->Q5;
    if (!list->atRecord())
        return;
    const QString nimp = list->field(QStringLiteral("nimp")).asString();
    if (!Msg::confirm(QStringLiteral("Apakah anda yakin record ini mau dihapus?")))
        return;
    TQuery* q = DM->QDelete;
    q->setSql({QStringLiteral("delete from majelis_group where nimp=:ni")});
    q->setText(QStringLiteral("ni"), nimp);
    q->exec();
    FormActivate();
}

void TFGroupMajelis::Button3Click() {
    if (!Msg::confirm(QStringLiteral("Apakah anda yakin seluruh Data Group Majelis mau dihapus?")))
        return;
    // Removes every placement, manual and random alike, with no condition.
    DM->execDirect(QStringLiteral("delete from majelis_group"));
    FormActivate();
}

void TFGroupMajelis::Button5Click() {
    single<TFPrintGroupMajelis>()->showModal();
}

void TFGroupMajelis::RadioButton1Click() {
    ComboBox1->setEnabled(true);
    ComboBox1->setFocus();
    Edit8->clear();
    Edit8->setEnabled(false);
    setBoxEditable(Edit8, false);
}

void TFGroupMajelis::RadioButton2Click() {
    ComboBox1->setEnabled(false);
    Edit8->setEnabled(true);
    setBoxEditable(Edit8, true);
    Edit8->clear();
    Edit8->setFocus();
}

// The group is bound as the combo box's text; the name search binds containsPattern of the typed
// text to a like.
void TFGroupMajelis::Button7Click() {
    if (RadioButton1->isChecked()) {
        if (ComboBox1->currentIndex() < 0) {
            Msg::error(kNoGroups);
            return;
        }
        loadGrid(QStringLiteral("and m.grup=:gr"), QStringLiteral("gr"), ComboBox1->currentText());
    } else if (RadioButton2->isChecked()) {
        loadGrid(QStringLiteral("and d.nama_gabung like :ng"), QStringLiteral("ng"),
                 containsPattern(Edit8->text()));
    }
}

// The box always opens empty; m_groupCount changes only when OK is accepted, and Cancel just hides
// the panel.
void TFGroupMajelis::showSetup() {
    Edit9->clear();
    Panel1->show();
    Edit9->setFocus();
}

void TFGroupMajelis::Button9Click() {
    if (Edit9->text().trimmed().isEmpty()) {
        Msg::error(QStringLiteral("Maaf...Jumlah Group tidak boleh kosong"));
        return;
    }
    int count = 0;
    if (!readGroupNumber(Edit9->text(), &count)) {
        Msg::error(QStringLiteral("Maaf...Jumlah Group harus berupa angka!"));
        return;
    }
    // Entering 0 leaves the count unset, so the next Button8Click opens the setup panel again.
    m_groupCount = count;
    Panel1->hide();
}

// The first press with no count opens the setup panel; afterwards the count is shown and
// confirmed, and answering No reopens the panel to change it before anything is divided.
void TFGroupMajelis::Button8Click() {
    if (m_groupCount == 0) {
        showSetup();
        return;
    }
    Msg::plain(QStringLiteral("Jumlah Group Majelis sudah disetting sebanyak : ") +
               QString::number(m_groupCount));
    if (!Msg::confirm(QStringLiteral("Pilih \"YES\" untuk Random Group Majelis dan Pilih \"NO\" untuk ubah "
                                     "jumlah group majelis"))) {
        showSetup();
        return;
    }

    ProgressBar1->setValue(0);
    ProgressBar1->show();
    // The maximum is set on every call because each step of the division reports its own total;
    // repaint draws at once, since run holds the thread until it returns.
    const auto progress = [this](int done, int total) {
        ProgressBar1->setMaximum(total);
        ProgressBar1->setValue(done);
        ProgressBar1->repaint();
    };
    bool divided = false;
    try {
        BusyCursor busy;
        // The division gets a copy of m_shuffle, the current user and today's date.
        GroupDivision(m_groupCount, m_shuffle).run(currentUser(), QDate::currentDate(), progress);
        divided = true;
    } catch (const std::exception&) {
        // The division ran in one transaction: the previous one is still there.
    }
    // The bar hides on both outcomes before the message box appears.
    ProgressBar1->hide();
    if (divided)
        Msg::info(QStringLiteral("Random Group Majelis Selesai"));
    else
        Msg::error(QStringLiteral("Proses Random Group Majelis gagal!"));
    // The reload shows the new division in the list and its groups in the filter.
    FormActivate();
}

} // namespace talwen
