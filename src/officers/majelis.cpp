/*
 * An entry window for elder terms in majelis: each term ties a member from detail_kk to an office,
 * period, status and photo under a NIMP issued when it is first saved. FormActivate starts a new
 * term marked "[Auto]"; a member comes in through SpeedButton5Click, or a stored term through
 * takeTerm from the search window. SpeedButton1Click either updates a stored term inside a
 * transaction that locks its row, or draws a new NIMP from the key sequence and inserts it.
 * m_loaded remembers the term taken in, so a save can check it first; Button1Click changes the PIN
 * of the term shown.
 */
#include "majelis.h"

#include "carimajelis.h"
#include "data/dm.h"
#include "data/transaction.h"
#include "formrows.h"
#include "members/memberpicker.h"
#include "pin.h"
#include "ui/boxes.h"
#include "ui/buttonrow.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/photobox.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talwen {

TALWEN_WINDOW(TFMajelis);

namespace {

// Marks a term not yet saved, in both the NIMP and the period box.
const QString kAuto = QStringLiteral("[Auto]");
const QString kActive = QStringLiteral("Aktif");
const QString kEnded = QStringLiteral("Selesai");
// "MJ-" and a counter of five digits, then "-1" or "-2".
constexpr int kNimpLength = 10;

QLabel* caption(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

} // namespace

TFMajelis::TFMajelis() {
    setObjectName(QStringLiteral("TFMajelis"));
    setWindowTitle(QStringLiteral("Master >> Majelis"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    GroupBox1 = new QGroupBox(QStringLiteral(" Identitas "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* identity = new QGridLayout(GroupBox1);
    identity->setColumnStretch(2, 1);
    Edit1 = lockedBox(new QLineEdit(GroupBox1), QStringLiteral("Edit1"), 130);
    QFont bold = Edit1->font();
    bold.setBold(true);
    Edit1->setFont(bold);
    addRow(identity, 0, QStringLiteral("Nomor Induk Majelis Periode (NIMP)"), Edit1, GroupBox1);
    Edit2 = lockedBox(new QLineEdit(GroupBox1), QStringLiteral("Edit2"), 130);
    // The NIJ box takes the focus on opening so that Enter or a click on "..." picks the member.
    Edit2->setFocusPolicy(Qt::StrongFocus);
    QWidget* nijRow = pickRow(GroupBox1, Edit2, &SpeedButton5, QStringLiteral("SpeedButton5"),
                              QStringLiteral("Cari Jemaat"));
    addRow(identity, 1, QStringLiteral("Nomor Induk Jemaat (NIJ)"), nijRow, GroupBox1);
    Edit3 = new UpperEdit(GroupBox1);
    lockedBox(Edit3, QStringLiteral("Edit3"));
    Edit3->setMinimumWidth(230);
    addRow(identity, 2, QStringLiteral("Nama Majelis"), Edit3, GroupBox1);
    Edit4 = lockedBox(new QLineEdit(GroupBox1), QStringLiteral("Edit4"), 100);
    addRow(identity, 3, QStringLiteral("Tgl.Lahir"), Edit4, GroupBox1);
    Edit5 = lockedBox(new QLineEdit(GroupBox1), QStringLiteral("Edit5"), 100);
    addRow(identity, 4, QStringLiteral("Sex"), Edit5, GroupBox1);
    Edit6 = lockedBox(new QLineEdit(GroupBox1), QStringLiteral("Edit6"), 100);
    addRow(identity, 5, QStringLiteral("PelKat"), Edit6, GroupBox1);
    Edit7 = lockedBox(new QLineEdit(GroupBox1), QStringLiteral("Edit7"), 100);
    addRow(identity, 6, QStringLiteral("SekPel"), Edit7, GroupBox1);
    auto* photoFrame = new QGroupBox(QStringLiteral("Photo"), GroupBox1);
    photoFrame->setObjectName(QStringLiteral("Panel1"));
    auto* photoLayout = new QVBoxLayout(photoFrame);
    Image1 = new PhotoBox(photoFrame);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(130, 150);
    photoLayout->addWidget(Image1);
    identity->addWidget(photoFrame, 0, 3, 7, 1, Qt::AlignTop);
    identity->setRowStretch(7, 1);
    top->addWidget(GroupBox1);

    auto* right = new QVBoxLayout;
    top->addLayout(right);

    GroupBox2 = new QGroupBox(QStringLiteral(" Jabatan "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* office = new QGridLayout(GroupBox2);
    office->setColumnStretch(2, 1);
    auto* offices = new QWidget(GroupBox2);
    auto* officeLine = new QHBoxLayout(offices);
    officeLine->setContentsMargins(0, 0, 0, 0);
    RadioButton1 = new QRadioButton(QStringLiteral("Penatua (Pnt)"), offices);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Diaken (Dkn)"), offices);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    officeLine->addWidget(RadioButton1);
    officeLine->addWidget(RadioButton2);
    officeLine->addStretch(1);
    addRow(office, 0, QStringLiteral("Jabatan"), offices, GroupBox2);
    Edit8 = lockedBox(new QLineEdit(GroupBox2), QStringLiteral("Edit8"), 100);
    addRow(office, 1, QStringLiteral("Periode"), Edit8, GroupBox2);
    ComboBox1 = new QComboBox(GroupBox2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The order matters: index 0 is "Aktif" and index 1 "Selesai", and FormActivate and takeTerm
    // select by index.
    fillList(ComboBox1, {kActive, kEnded});
    office->addWidget(caption(QStringLiteral("Status"), GroupBox2), 2, 0);
    office->addWidget(caption(QStringLiteral(":"), GroupBox2), 2, 1);
    office->addWidget(ComboBox1, 2, 2, Qt::AlignLeft);
    Label1 = caption(QStringLiteral("Alasan"), GroupBox2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit9 = new QLineEdit(GroupBox2);
    Edit9->setObjectName(QStringLiteral("Edit9"));
    Edit9->setMinimumWidth(220);
    // The reason row keeps its room while hidden, so the window does not jump.
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Edit9)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    office->addWidget(Label1, 3, 0);
    office->addWidget(Edit9, 3, 2);
    right->addWidget(GroupBox2);

    GroupBox3 = new QGroupBox(QStringLiteral(" Periode "), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* period = new QGridLayout(GroupBox3);
    period->setColumnStretch(3, 1);
    DateTimePicker1 = new DatePicker(GroupBox3);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = new DatePicker(GroupBox3);
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    period->addWidget(caption(QStringLiteral("Tgl.Mulai"), GroupBox3), 0, 0);
    period->addWidget(DateTimePicker1, 0, 1);
    period->addWidget(caption(QStringLiteral("Selesai"), GroupBox3), 0, 2, Qt::AlignRight);
    period->addWidget(DateTimePicker2, 0, 3, Qt::AlignLeft);
    right->addWidget(GroupBox3);

    GroupBox4 = new QGroupBox(QStringLiteral(" Akses "), this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    auto* access = new QHBoxLayout(GroupBox4);
    Edit10 = new QLineEdit(GroupBox4);
    Edit10->setObjectName(QStringLiteral("Edit10"));
    // The PIN takes at most five characters and shows as stars.
    Edit10->setMaxLength(5);
    maskWithStars(Edit10);
    Edit10->setFixedWidth(90);
    Button1 =
        makeButton(GroupBox4, QStringLiteral("Button1"), QStringLiteral("OK"), QStyle::SP_DialogOkButton);
    access->addWidget(caption(QStringLiteral("PIN"), GroupBox4));
    access->addWidget(caption(QStringLiteral(":"), GroupBox4));
    access->addWidget(Edit10);
    access->addWidget(Button1);
    access->addStretch(1);
    right->addWidget(GroupBox4);
    right->addStretch(1);

    addEntryButtons(layout, this, &SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    onGuarded(SpeedButton5, &QPushButton::clicked, this, [this] { SpeedButton5Click(); });
    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onGuarded(Edit10, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    onGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    onGuarded(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
}

// m_loaded.forget drops the term taken before, so the next save treats the window as a new term.
void TFMajelis::FormActivate() {
    Edit1->setText(kAuto);
    m_loaded.forget();
    Edit8->setText(kAuto);
    for (QLineEdit* box : {Edit2, static_cast<QLineEdit*>(Edit3), Edit4, Edit5, Edit6, Edit7, Edit9, Edit10})
        box->clear();
    // Index 0 is "Aktif", so the reason row is also hidden by the call below.
    ComboBox1->setCurrentIndex(0);
    showReason(false);
    RadioButton1->setChecked(true);
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    Image1->clearPicture();
    showDefaultPhoto(Image1, DM->Q1);
    Edit2->setFocus();
}

void TFMajelis::showReason(bool shown) {
    Label1->setVisible(shown);
    Edit9->setVisible(shown);
}

// Only "Selesai" needs a reason; selecting its text lets a reason already loaded be overwritten by
// typing.
void TFMajelis::ComboBox1Change() {
    const bool ended = ComboBox1->currentText() == kEnded;
    showReason(ended);
    if (ended) {
        Edit9->setFocus();
        Edit9->selectAll();
    }
}

void TFMajelis::SpeedButton5Click() {
    // The picker replaces this list at its first search, which the prompt itself starts.
    DM->Q4->setSql(
        {QStringLiteral("select nij,nama_dpn,nama_tengah,nama_blkg,nama_gabung,sekpel from detail_kk")});

    MemberPick request;
    // The list leaves the photos out; the picker reads the chosen member's photo alone.
    request.select = QStringLiteral("select nij,nama_gabung,tgl_lahir,sex,pelkat,sekpel from detail_kk");
    request.refuseEmpty = QStringLiteral("Maaf...Tidak ada data yang dicari");
    // A half-typed term is discarded: the window starts afresh with the chosen member.
    request.beforeChoice = [this] {
        FormActivate();
    };
    request.onChoice = {
        Pick::column(QStringLiteral("nij"), Edit2),       Pick::column(QStringLiteral("nama_gabung"), Edit3),
        Pick::column(QStringLiteral("tgl_lahir"), Edit4), Pick::column(QStringLiteral("sex"), Edit5),
        Pick::column(QStringLiteral("pelkat"), Edit6),    Pick::column(QStringLiteral("sekpel"), Edit7),
        Pick::column(QStringLiteral("foto"), Image1)};
    // A member without a picture of his own keeps the default photo.
    request.chosen = [this](const PickedRow&) {
        if (!Image1->hasPicture())
            showDefaultPhoto(Image1, DM->Q1);
    };
    pickMember(request);
}

// A pnt_dkn that is neither "Pnt" nor "Dkn" leaves the radio buttons as they were, and so does an
// unknown status for the combo box; Edit9 is written only for an ended term.
void TFMajelis::takeTerm(const TQuery* term) {
    auto text = [term](const char* column) {
        return term->field(QLatin1String(column)).asString();
    };
    Edit1->setText(text("nimp"));
    Edit2->setText(text("nij"));
    Edit3->setText(text("nama_gabung"));
    Edit4->setText(text("tgl_lahir"));
    Edit5->setText(text("sex"));
    Edit6->setText(text("pelkat"));
    Edit7->setText(text("sekpel"));
    Edit8->setText(text("periode"));
    if (text("pnt_dkn") == QLatin1String("Pnt"))
        RadioButton1->setChecked(true);
    else if (text("pnt_dkn") == QLatin1String("Dkn"))
        RadioButton2->setChecked(true);
    Image1->setJpeg(term->field(QStringLiteral("foto")).asBlob());
    const QString status = text("sts_aktif");
    if (status == kActive) {
        ComboBox1->setCurrentIndex(0);
        showReason(false);
    } else if (status == kEnded) {
        Edit9->setText(text("alasan_selesai"));
        ComboBox1->setCurrentIndex(1);
        showReason(true);
    }
    showDate(DateTimePicker1, term->field(QStringLiteral("tgl_mulai")).asDate());
    showDate(DateTimePicker2, term->field(QStringLiteral("tgl_selesai")).asDate());
    // Edit1 now holds the NIMP of the term taken, which m_loaded keeps with the record.
    m_loaded.take(Edit1->text(), term);
}

void TFMajelis::SpeedButton1Click() {
    const QByteArray photo = Image1->jpeg();
    // The period is the start year, a hyphen and the end year, so two dates in the same year give
    // that year twice.
    const QString period = QString::number(DateTimePicker1->date().year()) + QLatin1Char('-') +
                           QString::number(DateTimePicker2->date().year());
    const bool ended = ComboBox1->currentText() == kEnded;
    TQuery* q = DM->Q1;
    // Both statements use every parameter: :nm is the NIMP and :ni the NIJ; the reason is written
    // only for an ended term and is null otherwise.
    auto bindTerm = [&](const QString& nimp) {
        q->setText(QStringLiteral("nm"), nimp);
        q->setText(QStringLiteral("ni"), Edit2->text());
        q->setText(QStringLiteral("pd"),
                   RadioButton2->isChecked() ? QStringLiteral("Dkn") : QStringLiteral("Pnt"));
        q->setText(QStringLiteral("pe"), period);
        q->setText(QStringLiteral("sa"), ComboBox1->currentText());
        q->setDate(QStringLiteral("tm"), DateTimePicker1->date());
        q->setDate(QStringLiteral("ts"), DateTimePicker2->date());
        q->setBlob(QStringLiteral("fo"), photo);
        if (ended)
            q->setText(QStringLiteral("as"), Edit9->text());
        else
            q->setNull(QStringLiteral("as"));
        q->setText(QStringLiteral("un"), currentUser());
    };

    // "[Auto]" is a term not yet saved, never the key of a stored row (older versions could
    // leave a row under that text, which a new term must not overwrite).
    bool stored = false;
    if (Edit1->text() != kAuto) {
        q->setSql({QStringLiteral("select * from majelis"), QStringLiteral("where nimp=:ni")});
        q->setText(QStringLiteral("ni"), Edit1->text());
        q->open();
        stored = !q->isEmpty();
        // The term this window opened is gone: it is not written again under a new number.
        if (!stored)
            m_loaded.verifySave(Edit1->text());
    }
    // The status is read with "for update" inside the transaction, so a term ended elsewhere
    // meanwhile is seen before the update.
    if (stored) {
        const QString nimp = Edit1->text();
        retrySave([&] {
            Transaction tx;
            m_loaded.verifySave(nimp);
            q->setSql({QStringLiteral("select sts_aktif from majelis"),
                       QStringLiteral("where nimp=:ni for update")});
            q->setText(QStringLiteral("ni"), nimp);
            q->open();
            // An ended term is closed for good (another workstation may have ended it meanwhile).
            if (q->field(QStringLiteral("sts_aktif")).asString() == kEnded)
                throw Refused(
                    QStringLiteral("Maaf...Statusnya sudah \"Selesai\" jadi data tidak boleh diubah"));
            q->setSql({QStringLiteral(
                           "update majelis set nij=:ni,pnt_dkn=:pd,periode=:pe,sts_aktif=:sa,tgl_mulai=:tm,"
                           "tgl_selesai=:ts,foto=:fo,alasan_selesai=:as,username=:un"),
                       QStringLiteral("where nimp=:nm")});
            bindTerm(nimp);
            q->exec();
            // A Refused thrown above leaves before the commit, so nothing is written.
            tx.commit();
        });
        Msg::info(QStringLiteral("Data Majelis berhasil di-ubah"));
        FormActivate();
        return;
    }

    // A new term needs its member: the sex decides the number's suffix.
    if (Edit2->text().isEmpty()) {
        Msg::error(QStringLiteral("Maaf...Jemaat belum dipilih! Silahkan pilih Jemaat dengan tombol \"...\" "
                                  "terlebih dahulu"));
        return;
    }
    const QString sex = Edit5->text();
    // Only these two values name a sequence through Keys::elderTerm; anything else stops before a
    // number is drawn.
    if (sex != QLatin1String("Pria") && sex != QLatin1String("Wanita")) {
        Msg::error(QStringLiteral("Maaf...Jenis Kelamin Jemaat tidak dikenal, NIMP tidak dapat dibuat"));
        return;
    }
    bool full = false;
    QString issued;
    retrySave([&] {
        Transaction tx;
        // The number is drawn in the same transaction as the insert, and each pass draws its own.
        const QString nimp = tx.nextKey(Keys::elderTerm(sex));
        issued = nimp;
        if (nimp.size() != kNimpLength) {
            full = true;
            // Returning without a commit leaves nothing inserted; the flag makes the message below
            // appear.
            return;
        }
        q->setSql(
            {QStringLiteral("insert into majelis(nimp,nij,pnt_dkn,periode,sts_aktif,tgl_mulai,tgl_selesai,"
                            "foto,alasan_selesai,username)values(:nm,:ni,:pd,:pe,:sa,:tm,:ts,:fo,:as,:un)")});
        bindTerm(nimp);
        q->exec();
        tx.commit();
    });
    if (full) {
        Msg::error(QStringLiteral("Maaf...Nomor Induk Majelis Periode (NIMP) sudah mencapai MJ-99999, "
                                  "NIMP baru tidak dapat dibuat"));
        return;
    }
    // The new number shows in its box while the message is up.
    Edit1->setText(issued);
    Msg::info(QStringLiteral("Data Majelis berhasil di-input"));
    FormActivate();
}

void TFMajelis::SpeedButton2Click() {
    single<TFCariMajelis>()->showModal();
}

// A term not yet saved has no NIMP to set a PIN on, so "[Auto]" is refused at once.
void TFMajelis::Button1Click() {
    const QString refused = QStringLiteral("NIMP tidak ditemukan. PIN anda tidak dapat di-ubah");
    if (Edit1->text() == kAuto) {
        Msg::error(refused);
        return;
    }
    // A term deleted meanwhile from another workstation has no PIN to change.
    if (!ElderPin::set(Edit1->text(), Edit10->text())) {
        Msg::error(refused);
        return;
    }
    // The reset empties the PIN box and starts a new term.
    Msg::info(QStringLiteral("PIN anda sudah berhasil di-ubah!"));
    FormActivate();
}

} // namespace talwen
