/*
 * Asks for an elder's PIN before a validation is taken and counts each elder's failed tries. The
 * PinLockout functions keep one row per NIMP in majelis_pin_gagal; once the count reaches MaxTries
 * it is reset and the elder is locked for LockMinutes. TFValidasiIbadah is one shared modal dialog
 * that asks for the PIN of a given NIMP. ValidationPair holds a service window's P1 and P5 boxes:
 * it lets P1 be picked only after P5, refuses the same member for both, and asks for the PIN
 * through the dialog for each pick.
 */
#include "validasiibadah.h"

#include "data/dm.h"
#include "officers/officerpicker.h"
#include "officers/pin.h"
#include "ui/boxes.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/statuspanels.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace talwen {

// ------------------------------------------------------------------------------------- lockout

namespace PinLockout {

// Rounds the seconds left up to whole minutes, with at least 1: 61 seconds gives 2, and 10 seconds
// gives 1. A row whose lock has ended, or no row, gives 0, which means not locked.
int minutesLeft(const QString& nimp) {
    TQuery* q = DM->Q2;
    q->setSql({QStringLiteral("select ceil(timestampdiff(second,now(),terkunci_sampai)/60) as sisa"),
               QStringLiteral("from majelis_pin_gagal"),
               QStringLiteral("where nimp=:ni and terkunci_sampai>now()")});
    q->setText(QStringLiteral("ni"), nimp);
    q->open();
    return q->isEmpty() ? 0 : int(std::max<qint64>(1, q->field(QStringLiteral("sisa")).asInteger()));
}

// The first statement adds one failure, merging into an existing row only because nimp is a unique
// key there. The second statement locks only at MaxTries or more and resets the count, so the
// return is true only when this very failure set the lock.
bool countFailure(const QString& nimp) {
    TQuery* q = DM->Q2;
    q->setSql({QStringLiteral("insert into majelis_pin_gagal(nimp,jumlah)values(:ni,1)"),
               QStringLiteral("on duplicate key update jumlah=jumlah+1")});
    q->setText(QStringLiteral("ni"), nimp);
    q->exec();
    q->setSql({QStringLiteral("update majelis_pin_gagal set jumlah=0,"
                              "terkunci_sampai=now()+interval :mi minute"),
               QStringLiteral("where nimp=:ni and jumlah>=:mx")});
    q->setInteger(QStringLiteral("mi"), LockMinutes);
    q->setText(QStringLiteral("ni"), nimp);
    q->setInteger(QStringLiteral("mx"), MaxTries);
    q->exec();
    return q->rowsAffected() > 0;
}

// Deleting the row clears both the failure count and any lock.
void clear(const QString& nimp) {
    TQuery* q = DM->Q2;
    q->setSql({QStringLiteral("delete from majelis_pin_gagal"), QStringLiteral("where nimp=:ni")});
    q->setText(QStringLiteral("ni"), nimp);
    q->exec();
}

// MaxTries fills the first placeholder and the minutes the second.
QString lockedMessage(int minutes) {
    return QStringLiteral("Maaf...PIN majelis ini sudah %1 kali salah dan dikunci sementara. "
                          "Silahkan coba lagi dalam %2 menit.")
        .arg(MaxTries)
        .arg(minutes);
}

} // namespace PinLockout

// -------------------------------------------------------------------------------- PIN dialog

TFValidasiIbadah::TFValidasiIbadah() {
    setObjectName(QStringLiteral("TFValidasiIbadah"));
    setWindowTitle(QStringLiteral("Validasi"));

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setFrameStyle(QFrame::Panel | QFrame::Raised);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    picture->setFixedSize(64, 64);
    picture->setAlignment(Qt::AlignCenter);
    body->addWidget(picture, 0, Qt::AlignTop);

    auto* grid = new QGridLayout;
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(5);
    maskWithStars(Edit1);
    Edit1->setMaximumWidth(90);
    grid->addWidget(new QLabel(QStringLiteral("Nama Majelis"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral(":"), this), 0, 1);
    grid->addWidget(Label5, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("PIN"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral(":"), this), 1, 1);
    grid->addWidget(Edit1, 1, 2, Qt::AlignLeft);
    grid->setColumnMinimumWidth(2, 220);
    body->addLayout(grid, 1);
    layout->addLayout(body);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Button1 = makeButton(this, QStringLiteral("Button1"), QStringLiteral("OK"), QStyle::SP_DialogOkButton);
    Button2 =
        makeButton(this, QStringLiteral("Button2"), QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton);
    // With no auto-default button, Enter in the PIN box only fires returnPressed and does not also
    // press OK.
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);

    StatusBar1 = new StatusPanels({-1}, Qt::AlignCenter, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setPanelText(0, QStringLiteral("Silahkan masukkan PIN anda!"));
    layout->addWidget(StatusBar1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // OK and Enter in the PIN box take the same path; Cancel only rejects.
    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onGuarded(Edit1, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
}

// The typed PIN is taken and the box is cleared at once. The lock check comes first, so even a
// right PIN is refused while the elder is locked. A right PIN clears the failures and accepts. A
// wrong one is counted, and if that failure set the lock, the full LockMinutes are shown. An empty
// NIMP only ever gets the wrong-PIN message.
void TFValidasiIbadah::Button1Click() {
    const QString typed = Edit1->text();
    Edit1->clear();
    Edit1->setFocus();
    if (!m_nimp.isEmpty()) {
        if (const int minutes = PinLockout::minutesLeft(m_nimp)) {
            Msg::error(PinLockout::lockedMessage(minutes));
            return;
        }
    }
    if (!m_nimp.isEmpty() && ElderPin::verify(m_nimp, typed)) {
        PinLockout::clear(m_nimp);
        accept();
        return;
    }
    if (!m_nimp.isEmpty() && PinLockout::countFailure(m_nimp)) {
        Msg::error(PinLockout::lockedMessage(PinLockout::LockMinutes));
        return;
    }
    Msg::error(QStringLiteral("Maaf...PIN anda salah!"));
}

// The one dialog instance is reused, so its NIMP, name line, result and PIN box are all reset
// before each showing. It returns true only when Button1Click accepted.
bool TFValidasiIbadah::confirm(const QString& nimp, const QString& elderLine) {
    TFValidasiIbadah* dialog = single<TFValidasiIbadah>();
    dialog->m_nimp = nimp;
    dialog->Label5->setText(elderLine);
    dialog->setResult(QDialog::Rejected);
    dialog->Edit1->clear();
    dialog->Edit1->setFocus();
    return dialog->showModal() == QDialog::Accepted;
}

// The name line reads as "pnt_dkn. nama_gabung".
bool TFValidasiIbadah::confirmChosen(const PickedRow& row) {
    return confirm(row.field(QStringLiteral("nimp")).asString(),
                   row.field(QStringLiteral("pnt_dkn")).asString() + QStringLiteral(". ") +
                       row.field(QStringLiteral("nama_gabung")).asString());
}

// The lookup takes the NIMP through :ni; confirmValidator() binds it.
QStringList TFValidasiIbadah::elderByNimp() {
    return {QStringLiteral("select m.pnt_dkn,d.nama_gabung,m.nimp from majelis m,detail_kk d"),
            QStringLiteral("where m.nij=d.nij"), QStringLiteral("and m.nimp=:ni")};
}

// A service with no P1 validator opens without a PIN; otherwise the PIN of that validator is
// required.
bool TFValidasiIbadah::mayOpenService(const TQuery* record) {
    const QString validator = record->field(QStringLiteral("validasi_1")).asString();
    return validator.isEmpty() || confirmValidator(elderByNimp(), validator);
}

// The value is bound to :ni, and the dialog is shown for the NIMP and name of the row the lookup
// returns.
bool TFValidasiIbadah::confirmValidator(const QStringList& lookup, const QString& value) {
    TQuery* q = DM->Q1;
    q->setSql(lookup);
    q->setText(QStringLiteral("ni"), value);
    q->open();
    return confirm(q->field(QStringLiteral("nimp")).asString(),
                   q->field(QStringLiteral("pnt_dkn")).asString() + QStringLiteral(". ") +
                       q->field(QStringLiteral("nama_gabung")).asString());
}

// --------------------------------------------------------------------------- validation pair

ValidationPair::ValidationPair(QGroupBox* group, QLineEdit* p1, QLineEdit* p5)
    : QObject(group)
    , Edit16(p1)
    , Edit17(p5) {
    auto* grid = new QGridLayout(group);
    const auto row = [&](int r, const QString& caption, QLineEdit* box, QPushButton** button,
                         QCheckBox** check, const QString& buttonName, const QString& checkName) {
        // Each row has a read-only box, a picker button and a disabled tristate check box that
        // only shows the box's state.
        setBoxEditable(box, false);
        *button = makeButton(group, buttonName, QStringLiteral("..."));
        (*button)->setFixedWidth(28);
        *check = new QCheckBox(group);
        (*check)->setObjectName(checkName);
        (*check)->setTristate(true);
        (*check)->setEnabled(false);
        grid->addWidget(new QLabel(caption, group), r, 0);
        grid->addWidget(new QLabel(QStringLiteral(":"), group), r, 1);
        grid->addWidget(box, r, 2);
        grid->addWidget(*button, r, 3);
        grid->addWidget(*check, r, 4);
        connect(box, &QLineEdit::textChanged, this, [this] { showState(); });
    };
    row(0, QStringLiteral("Validasi P1"), Edit16, &SpeedButton1, &CheckBox1, QStringLiteral("SpeedButton1"),
        QStringLiteral("CheckBox1"));
    row(1, QStringLiteral("Validasi P5"), Edit17, &SpeedButton2, &CheckBox2, QStringLiteral("SpeedButton2"),
        QStringLiteral("CheckBox2"));
    grid->setColumnStretch(2, 1);

    onGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    onGuarded(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
}

QString ValidationPair::sameElderMessage() {
    return QStringLiteral("Maaf...Validasi P1 dan P5 harus dilakukan oleh dua majelis yang berbeda!");
}

// A filled box shows as partly checked and an empty one as unchecked; this code never sets
// Checked.
void ValidationPair::showState() {
    CheckBox1->setCheckState(Edit16->text().isEmpty() ? Qt::Unchecked : Qt::PartiallyChecked);
    CheckBox2->setCheckState(Edit17->text().isEmpty() ? Qt::Unchecked : Qt::PartiallyChecked);
}

// m_finalByPin is cleared so a fresh record starts with no P1 given through the PIN.
void ValidationPair::reset() {
    m_finalByPin = false;
    Edit16->clear();
    Edit17->clear();
    SpeedButton1->setEnabled(true);
    SpeedButton2->setEnabled(true);
    CheckBox1->setEnabled(false);
    CheckBox2->setEnabled(false);
    showState();
}

// True when two elder terms are the same term or two terms of one member: one person validates
// P1 or P5, never both, whichever of their terms is chosen.
static bool sameMember(const QString& nimp, const QString& otherNimp) {
    // The same NIMP in any letter case is the same term. Otherwise two terms count as one member
    // when they share a nij, but an empty nij never counts as a match.
    if (nimp.compare(otherNimp, Qt::CaseInsensitive) == 0)
        return true;
    return DM->scalar(QStringLiteral("select count(*) from majelis a, majelis b "
                                     "where a.nimp=:a and b.nimp=:b and a.nij=b.nij and a.nij<>''"),
                      {{QStringLiteral("a"), nimp}, {QStringLiteral("b"), otherNimp}})
               .toInt() > 0;
}

// The picked row is refused when it is empty, when it belongs to the member already in the other
// box, or when the PIN dialog is not accepted.
void ValidationPair::validate(QLineEdit* box, QLineEdit* other) {
    OfficerPick request;
    request.prompt = QStringLiteral("[Ketik Nama Majelis Disini]");
    request.confirm = [other](const PickedRow& row) {
        if (row.isEmpty())
            return false;
        const QString nimp = row.field(QStringLiteral("nimp")).asString();
        if (!other->text().isEmpty() && sameMember(nimp, other->text())) {
            Msg::error(sameElderMessage());
            return false;
        }
        return TFValidasiIbadah::confirmChosen(row);
    };
    request.onChoice = {Pick::column(QStringLiteral("nimp"), box)};
    // Marks that P1 came through this PIN path; checkStored() relies on this when it lets a stored
    // P1 change.
    request.chosen = [this, box](const PickedRow& row) {
        if (box == Edit16 && !row.isEmpty())
            m_finalByPin = true;
    };
    pickElder(request);
}

// P5 has to be filled before P1 can be picked.
void ValidationPair::SpeedButton1Click() {
    if (Edit17->text().isEmpty()) {
        Msg::error(QStringLiteral("Maaf...Yang Validasi terlebih dahulu adalah P5"));
        return;
    }
    validate(Edit16, Edit17);
}

// P5 can be picked at any time and is checked only against the member in P1.
void ValidationPair::SpeedButton2Click() {
    validate(Edit17, Edit16);
}

} // namespace talwen
