/*
 * Keeps the PHMJ seats: which elder term holds which daily-board position in which period.
 * Read-only fields for the elder term, filled from the elder picker or from a seat found in the
 * search window, sit beside the seat's own position, status and dates. Saving derives the period
 * from the two dates. In one transaction it then refuses a seat already marked ended, and an
 * active seat that another term holds for the same position and period, before inserting or
 * updating the phmj row keyed by nimp.
 */
#include "phmj.h"

#include "cariphmj.h"
#include "data/dm.h"
#include "data/transaction.h"
#include "officerpicker.h"
#include "ui/boxes.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/photobox.h"
#include "ui/registry.h"
#include "ui/session.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talwen {

TALWEN_WINDOW(TFPhmj);

namespace {

// These are the two seat statuses: kEnded freezes a stored seat, and only kActive seats take part
// in the one-holder check.
const QString kActive = QStringLiteral("Aktif");
const QString kEnded = QStringLiteral("Selesai");

// Only the years count: a term from 2021-03-01 to 2025-02-28 gives "2021-2025". This is the form
// stored in periode and compared in the one-holder check.
QString yearsOf(const QDate& from, const QDate& to) {
    return QString::number(from.year()) + QLatin1Char('-') + QString::number(to.year());
}

} // namespace

const QStringList TFPhmj::Positions{QStringLiteral("Ketua I"),        QStringLiteral("Ketua II"),
                                    QStringLiteral("Ketua III"),      QStringLiteral("Ketua IV"),
                                    QStringLiteral("Ketua V"),        QStringLiteral("Sekretaris Umum"),
                                    QStringLiteral("Sekretaris I"),   QStringLiteral("Sekretaris II"),
                                    QStringLiteral("Bendahara Umum"), QStringLiteral("Bendahara I")};

// An empty register is given to the base, because saving is done by SpeedButton1Click below.
TFPhmj::TFPhmj()
    : OfficerEntryWindow(QStringLiteral("TFPhmj"), QStringLiteral("Master >> PHMJ"), {}) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    // The elder term's own values are shown only; the seat's period and status are its own.
    Form elder = group(this, QStringLiteral(" Majelis Jemaat "));
    // The boxes below are read-only, so the term's values arrive only from the picker or from
    // takeSeat.
    numberBox(elder, QStringLiteral("Nomor Induk Majelis Periode (NIMP)"), &SpeedButton5,
              QStringLiteral("Cari Majelis"));
    Edit2 = text(elder, QStringLiteral("Nama Majelis"), QStringLiteral("nama_gabung"), {}, ReadOnly | Bold);
    Edit3 = text(elder, QStringLiteral("Jabatan"), QStringLiteral("pnt_dkn"), {}, ReadOnly | Upper);
    // The majelis. prefix keeps the term's own period and status apart from the seat's periode and
    // sts_aktif in the seat group.
    Edit4 = text(elder, QStringLiteral("Periode"), QStringLiteral("majelis.periode"), {}, ReadOnly);
    Edit5 = text(elder, QStringLiteral("Status"), QStringLiteral("majelis.sts_aktif"), {}, ReadOnly);
    for (QLineEdit* box : {Edit3, Edit4, Edit5})
        box->setMaximumWidth(110);
    photo(elder, false);
    top->addWidget(elder.group);

    Form seat = group(this, QStringLiteral(" Pelaksana Harian Majelis Jemaat (PHMJ) "));
    positionList(seat, QStringLiteral("Jabatan"), Positions);
    statusButtons(seat, {kActive, kEnded});
    // The box is read-only and starts as "[Auto]"; the save writes the period derived from the
    // dates into it before binding :pe.
    Edit6 = text(seat, QStringLiteral("Periode"), QStringLiteral("periode"), {QStringLiteral("pe")}, ReadOnly,
                 QStringLiteral("[Auto]"));
    Edit6->setMaximumWidth(110);
    date(seat, QStringLiteral("Tgl.Mulai"), QStringLiteral("tgl_mulai"), QStringLiteral("tm"));
    date(seat, QStringLiteral("Tgl.Selesai"), QStringLiteral("tgl_selesai"), QStringLiteral("ts"));
    seat.grid->setRowStretch(seat.row, 1);
    top->addWidget(seat.group);

    finish(layout);
    // Ties the loaded record to phmj by nimp. takeSeat records which seat was loaded, and the save
    // checks against it through verifySave.
    loaded() = LoadedRecord(QStringLiteral("phmj"), QStringLiteral("nimp"));
    onGuarded(SpeedButton5, &QPushButton::clicked, this, [this] { SpeedButton5Click(); });
}

void TFPhmj::SpeedButton5Click() {
    // The picker replaces this list at its first search, which the prompt itself starts.
    DM->Q4->clear();
    OfficerPick request;
    // BoardSelect adds periode, sts_aktif and foto to the picker's columns, and the writes below
    // read them into Edit4, Edit5 and Image1.
    request.select = TFCariNIM::BoardSelect;
    // With refuseEmpty set, an empty search shows this error and the picker stays open, so no
    // onEmpty list is needed here.
    request.refuseEmpty = QStringLiteral("Maaf...Tidak ada data yang dicari");
    // A half-typed seat is discarded: the window starts afresh with the chosen term.
    request.beforeChoice = [this] {
        FormActivate();
    };
    request.onChoice = {
        Pick::column(QStringLiteral("nimp"), Edit1),      Pick::column(QStringLiteral("nama_gabung"), Edit2),
        Pick::column(QStringLiteral("pnt_dkn"), Edit3),   Pick::column(QStringLiteral("periode"), Edit4),
        Pick::column(QStringLiteral("sts_aktif"), Edit5), Pick::column(QStringLiteral("foto"), Image1)};
    // A term without a picture of its own keeps the default photo.
    request.chosen = [this](const PickedRow&) {
        if (!Image1->hasPicture())
            showDefaultPhoto(Image1, DM->Q1);
    };
    pickElder(request);
}

void TFPhmj::SpeedButton2Click() {
    single<TFCariPHMJ>()->showModal();
}

void TFPhmj::takeSeat(const TQuery* seat) {
    const PickedRow row(seat);
    // The seat row supplies the nimp. The term's name, office, period and status are then read
    // from majelis and detail_kk, since they belong to the term rather than to the seat.
    Edit1->setText(row.field(QStringLiteral("nimp")).asString());

    TQuery* q = DM->Q1;
    q->setSql(
        {QStringLiteral("select d.nama_gabung,m.pnt_dkn,m.periode,m.sts_aktif from majelis m,detail_kk d"),
         QStringLiteral("where m.nij=d.nij"), QStringLiteral("and m.nimp=:ni")});
    q->setText(QStringLiteral("ni"), Edit1->text());
    q->open();
    Edit2->setText(q->field(QStringLiteral("nama_gabung")).asString());
    Edit3->setText(q->field(QStringLiteral("pnt_dkn")).asString());
    Edit4->setText(q->field(QStringLiteral("periode")).asString());
    Edit5->setText(q->field(QStringLiteral("sts_aktif")).asString());

    chooseItem(ComboBox1, row.field(QStringLiteral("jabatan")).asString());
    if (QRadioButton* status = statusButton(row.field(QStringLiteral("sts_aktif")).asString()))
        status->setChecked(true);
    Edit6->setText(row.field(QStringLiteral("periode")).asString());
    Image1->setJpeg(row.field(QStringLiteral("foto")).asBlob());
    showDate(dateBox(QStringLiteral("tgl_mulai")), row.field(QStringLiteral("tgl_mulai")).asDate());
    showDate(dateBox(QStringLiteral("tgl_selesai")), row.field(QStringLiteral("tgl_selesai")).asDate());
    // The key from Edit1 is recorded last, so the save's verifySave can compare against the seat
    // that was loaded.
    loaded().take(Edit1->text(), seat);
}

void TFPhmj::SpeedButton1Click() {
    // Without a term the seat would belong to nobody and never show in the search list.
    if (Edit1->text().isEmpty()) {
        Msg::error(
            QStringLiteral("Maaf...Majelis belum dipilih! Silahkan pilih Majelis dengan tombol \"...\" "
                           "terlebih dahulu"));
        return;
    }
    // Photo and period are read once before retrySave, so every round binds the same values.
    const QByteArray photo = Image1->jpeg();
    const QString period =
        yearsOf(dateBox(QStringLiteral("tgl_mulai"))->date(), dateBox(QStringLiteral("tgl_selesai"))->date());
    TQuery* q = DM->Q1;
    bool frozen = false;
    bool updated = false;
    QString holder; // another member's active seat in the same position and period
    // When another workstation seats the same term between the lookup and the insert, the second
    // round finds the seat and treats it as stored.
    retrySave([&] {
        Transaction tx;
        loaded().verifySave(Edit1->text());
        q->setSql({QStringLiteral("select * from phmj"), QStringLiteral("where nimp=:ni")});
        q->setText(QStringLiteral("ni"), Edit1->text());
        q->open();
        // updated decides both whether the row is updated or inserted and which message follows.
        // It is recomputed on every round.
        updated = !q->isEmpty();
        // A stored seat marked Selesai is left untouched: returning before anything is executed
        // writes nothing, and frozen selects the message after the loop.
        if (updated && q->field(QStringLiteral("sts_aktif")).asString() == kEnded) {
            frozen = true;
            return;
        }
        // One seat per position and period: an active seat of another term blocks an active one.
        if (checkedStatus() == kActive) {
            // The left joins keep a holder whose term or member row is missing. Its name is then
            // empty and only the nimp is shown, so a holder with nimp 12 appears as "12" rather
            // than "12 (name)".
            q->setSql(
                {QStringLiteral("select p.nimp,d.nama_gabung from phmj p"),
                 QStringLiteral("left join majelis m on m.nimp=p.nimp left join detail_kk d on d.nij=m.nij"),
                 QStringLiteral(
                     "where p.jabatan=:ja and p.periode=:pe and p.sts_aktif=:sa and p.nimp<>:ni")});
            q->setText(QStringLiteral("ja"), ComboBox1->currentText());
            q->setText(QStringLiteral("pe"), period);
            q->setText(QStringLiteral("sa"), kActive);
            // p.nimp<>:ni excludes this term's own seat, so resaving an active seat does not block
            // itself.
            q->setText(QStringLiteral("ni"), Edit1->text());
            q->open();
            if (!q->isEmpty()) {
                const QString name = q->field(QStringLiteral("nama_gabung")).asString();
                holder = q->field(QStringLiteral("nimp")).asString() +
                         (name.isEmpty() ? QString() : QStringLiteral(" (") + name + QLatin1Char(')'));
                return;
            }
        }
        // Edit6 receives the derived period before :pe is bound from it, so the box and the stored
        // row agree.
        Edit6->setText(period);
        if (updated)
            q->setSql(
                {QStringLiteral("update phmj set jabatan=:ja,sts_aktif=:sa,tgl_mulai=:tm,tgl_selesai=:ts,"
                                "periode=:pe,foto=:fo,username=:un"),
                 QStringLiteral("where nimp=:nm")});
        else
            q->setSql({QStringLiteral("insert into phmj(nimp,jabatan,sts_aktif,tgl_mulai,tgl_selesai,periode,"
                                      "foto,username)values(:nm,:ja,:sa,:tm,:ts,:pe,:fo,:un)")});
        q->setText(QStringLiteral("nm"), Edit1->text());
        q->setText(QStringLiteral("ja"), ComboBox1->currentText());
        q->setText(QStringLiteral("sa"), checkedStatus());
        q->setDate(QStringLiteral("tm"), dateBox(QStringLiteral("tgl_mulai"))->date());
        q->setDate(QStringLiteral("ts"), dateBox(QStringLiteral("tgl_selesai"))->date());
        q->setText(QStringLiteral("pe"), Edit6->text());
        // An empty photo box stores NULL rather than an empty blob.
        if (photo.isEmpty())
            q->setNull(QStringLiteral("fo"));
        else
            q->setBlob(QStringLiteral("fo"), photo);
        q->setText(QStringLiteral("un"), currentUser());
        q->exec();
        tx.commit();
    });
    // frozen is checked before holder. Each ends the save with its own error and leaves the form
    // as typed.
    if (frozen) {
        Msg::error(QStringLiteral("Maaf...Statusnya sudah \"Selesai\" jadi data tidak boleh diubah"));
        return;
    }
    if (!holder.isEmpty()) {
        Msg::error(
            QStringLiteral("Maaf...Jabatan %1 periode %2 sudah dipegang oleh %3! Satu jabatan PHMJ hanya "
                           "untuk satu orang dalam satu periode")
                .arg(ComboBox1->currentText(), period, holder));
        return;
    }
    Msg::info(updated ? QStringLiteral("Data PHMJ berhasil di-ubah")
                      : QStringLiteral("Data PHMJ berhasil di-input"));
    // After a successful save the window starts afresh, just as it does after a new term is
    // chosen.
    FormActivate();
}

} // namespace talwen
