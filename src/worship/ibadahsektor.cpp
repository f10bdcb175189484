/*
 * Builds the entry window, the search window and the printout for sector services, kept in table
 * ibadah_sektor under codes starting "IS-". The WorshipKind from sector() hands the base window
 * its table and its insert and update statements, and the constructor binds each box to a column
 * and a statement parameter. Host kind, liturgist and PKT are not stored as shown: takeMore
 * rebuilds them from the loaded record, and bindMore turns the "[NIMP]name" boxes back into
 * numbers for the save. The coordinator who validates the deposit must hold an elder term with a
 * PIN, both when picked here and, through mayOpen, when a validated record is opened from the
 * search.
 */
#include "ibadahsektor.h"

#include "data/dm.h"
#include "members/memberpicker.h"
#include "officers/officerpicker.h"
#include "print/printouts.h"
#include "ui/boxes.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/keybox.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/widgets.h"
#include "validasiibadah.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace talwen {

namespace {

// Used both as a host kind in ComboBox2 and as the text written into the host number and name when
// the elder group hosts; hostKindOf recognises such a stored host only by this exact word.
const QString kPresbiter = QStringLiteral("Presbiter");

// The parameter names in these statements are the ones the constructor gives the boxes, for
// example :se for ComboBox1 and :kol for Edit10, while :li and :pkt are filled by bindMore.
WorshipKind sector() {
    WorshipKind k;
    k.prefix = QStringLiteral("IS-");
    k.table = QStringLiteral("ibadah_sektor");
    k.insert = QStringLiteral(
        "insert into ibadah_sektor(kode,tgl,jam,sekpel,tuan_rumah,ayat,tema_kotbah,pf,nama_pf,liturgos,pkt,"
        "kolekte,syukur,jml_jemaat,keterangan,validasi,nama_tuan_rumah,sts_pf,username)values(:ko,:tgl,:jam,"
        ":se,:tr,:ay,:tk,:pf,:np,:li,:pkt,:kol,:sy,:jj,:ke,:va,:ntr,:sp,:un)");
    k.update = QStringLiteral(
        "update ibadah_sektor set "
        "tgl=:tgl,jam=:jam,sekpel=:se,tuan_rumah=:tr,ayat=:ay,tema_kotbah=:tk,pf=:pf,"
        "nama_pf=:np,liturgos=:li,pkt=:pkt,kolekte=:kol,syukur=:sy,jml_jemaat=:jj,keterangan=:ke,"
        "validasi=:va,nama_tuan_rumah=:ntr,sts_pf=:sp,username=:un");
    k.inserted = QStringLiteral("Data Ibadah Sektor berhasil di-input");
    k.updated = QStringLiteral("Data Ibadah Sektor berhasil di-ubah");
    return k;
}

// "[" + NIMP + "]" + the elder's current name; nothing after the bracket when the term is gone.
QString bracketedElder(const QString& nimp) {
    // An empty number gives an empty box rather than "[]", so an unset liturgist or PKT stays
    // blank on load.
    if (nimp.isEmpty())
        return {};
    // Q8 is a shared query that hostKindOf also uses; the name is read from it before returning,
    // so a later call cannot overwrite it.
    TQuery* q = DM->Q8;
    q->setSql({QStringLiteral("select d.nama_gabung from majelis m,detail_kk d"),
               QStringLiteral("where m.nij=d.nij"), QStringLiteral("and m.nimp=:ni")});
    q->setText(QStringLiteral("ni"), nimp);
    q->open();
    return QLatin1Char('[') + nimp + QLatin1Char(']') + q->field(QStringLiteral("nama_gabung")).asString();
}

} // namespace

TFIbadahSektor::TFIbadahSektor()
    : WorshipEntryWindow(QStringLiteral("TFIbadahSektor"), QStringLiteral("Ibadah >> Ibadah Sektor"),
                         sector()) {
    // Left column holds the service and preaching groups, right column the offerings, evaluation
    // and validation groups.
    const auto [layout, left, right] = twoColumns();

    // " Ibadah "
    Form service = serviceGroup(&DateTimePicker1);
    // A new record starts at 19:00.
    DateTimePicker2 = time(service, QStringLiteral("Jam"), QStringLiteral("DateTimePicker2"),
                           QStringLiteral("jam"), QStringLiteral("jam"), true, QTime(19, 0));
    ComboBox1 = list(service, QStringLiteral("SekPel"), QStringLiteral("ComboBox1"), sectorNumbers(),
                     QStringLiteral("sekpel"), QStringLiteral("se"));
    // No column or parameter: the host kind is never stored, and takeMore derives it from the host
    // number through hostKindOf.
    ComboBox2 = list(service, QStringLiteral("Tuan Rumah"), QStringLiteral("ComboBox2"),
                     {QStringLiteral("Pendeta"), QStringLiteral("Jemaat"), kPresbiter}, {}, {});
    Edit2 =
        pickedBox(service, QStringLiteral("NIP/NIJ"), QStringLiteral("Edit2"), QStringLiteral("tuan_rumah"),
                  QStringLiteral("tr"), QStringLiteral("SpeedButton1"), &SpeedButton1);
    Edit2->setMaxLength(40);
    Edit3 = text(service, QStringLiteral("Nama"), QStringLiteral("Edit3"), QStringLiteral("nama_tuan_rumah"),
                 QStringLiteral("ntr"), Upper | Locked);
    // The elder group as host is stored as the word is spelled, like the host kind itself.
    if (auto* upper = qobject_cast<UpperEdit*>(Edit3))
        upper->keepAsWritten({kPresbiter});
    Edit4 = text(service, QStringLiteral("Ayat Bacaan"), QStringLiteral("Edit4"), QStringLiteral("ayat"),
                 QStringLiteral("ay"));
    Edit5 = text(service, QStringLiteral("Tema Kotbah"), QStringLiteral("Edit5"),
                 QStringLiteral("tema_kotbah"), QStringLiteral("tk"));
    Edit3->setMaxLength(100);
    Edit4->setMaxLength(255);
    Edit5->setMaxLength(255);
    left->addWidget(service.group);

    // " Pelayan Firman "
    Form preaching = group(this, QStringLiteral(" Pelayan Firman "));
    // Created without items; its kinds come through setOfficerPreacherKinds once the
    // PreacherChoice below exists.
    ComboBox3 = list(preaching, QStringLiteral("Pelayan Firman"), QStringLiteral("ComboBox3"), {},
                     QStringLiteral("sts_pf"), QStringLiteral("sp"));
    Edit6 =
        pickedBox(preaching, QStringLiteral("NIP/NIV/NIM/NIMP"), QStringLiteral("Edit6"),
                  QStringLiteral("pf"), QStringLiteral("pf"), QStringLiteral("SpeedButton5"), &SpeedButton5);
    Edit6->setMaxLength(40);
    Edit7 = text(preaching, QStringLiteral("Nama"), QStringLiteral("Edit7"), QStringLiteral("nama_pf"),
                 QStringLiteral("np"), Upper);
    Edit7->setMaxLength(100);
    // Liturgist and PKT show "[NIMP]name"; the save stores the NIMP between the brackets.
    Edit8 = pickedBox(preaching, QStringLiteral("Liturgos"), QStringLiteral("Edit8"), {}, {},
                      QStringLiteral("SpeedButton2"), &SpeedButton2);
    Edit9 = pickedBox(preaching, QStringLiteral("PKT"), QStringLiteral("Edit9"), {}, {},
                      QStringLiteral("SpeedButton3"), &SpeedButton3);
    // Wide enough for the highest elder number and a long name.
    for (QLineEdit* box : {Edit8, Edit9})
        fitWidthToText(box, QLatin1Char('[') + longestKey(Keys::elderTerm(QStringLiteral("Wanita"))) +
                                QStringLiteral("]NAMA LENGKAP MAJELIS JEMAAT PANJANG"));
    left->addWidget(preaching.group);
    left->addStretch(1);

    // The PreacherChoice ties the preacher kind, number box, name box and pick button together,
    // and resetMore and takeMore drive it.
    preacher = new PreacherChoice(ComboBox3, Edit6, Edit7, SpeedButton5, nullptr, this);
    preacher->clearBeforePick = true;
    setOfficerPreacherKinds(preacher, QStringLiteral("[Ketik Nama Mahasiswa Disini]"));

    // " Persembahan && Jumlah Jemaat "
    Form offering = group(this, QStringLiteral(" Persembahan && Jumlah Jemaat "));
    Edit10 = amount(offering, QStringLiteral("Kolekte"), QStringLiteral("Edit10"), QStringLiteral("kolekte"),
                    QStringLiteral("kol"), false);
    Edit11 = amount(offering, QStringLiteral("Syukur"), QStringLiteral("Edit11"), QStringLiteral("syukur"),
                    QStringLiteral("sy"), false);
    Edit14 = count(offering, QStringLiteral("Jumlah Jemaat"), QStringLiteral("Edit14"),
                   QStringLiteral("jml_jemaat"), QStringLiteral("jj"));
    right->addWidget(offering.group);

    Memo1 = evaluation(right, 90);

    // " Validasi Setor Duit "
    Form validation = validationGroup(QStringLiteral("Kordinator Sektor"), QStringLiteral("Edit12"),
                                      QStringLiteral("Edit13"), &Edit12, &Edit13, &SpeedButton4);
    right->addWidget(validation.group);
    right->addStretch(1);

    // Both slots limit their choices to members of the sector in ComboBox1, read through
    // sectorMembers at pick time, so changing the sector changes who may be picked.
    host = new MemberSlot(
        Edit2, Edit3, nullptr, [this] { return sectorMembers(); }, this);
    coordinator = new MemberSlot(
        Edit12, Edit13, nullptr, [this] { return sectorMembers(); }, this);
    // A coordinator typed in by NIJ is looked up only within the selected sector; the binder sets
    // :se from ComboBox1 on every lookup.
    coordinator->setLookup({QStringLiteral("select nij,nama_gabung,sekpel from detail_kk"),
                            QStringLiteral("where nij=:ni and sekpel=:se")},
                           [this](TQuery* q) { q->setText(QStringLiteral("se"), ComboBox1->currentText()); });

    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { hostKindChanged(); });
    onGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { hostPickClick(); });
    onGuarded(SpeedButton2, &QPushButton::clicked, this, [this] { pickLiturgist(Edit8); });
    onGuarded(SpeedButton3, &QPushButton::clicked, this, [this] { pickLiturgist(Edit9); });
    onGuarded(SpeedButton4, &QPushButton::clicked, this, [this] { coordinatorPickClick(); });

    finish(layout);
}

// Adds a sector condition to the member query, for example sector "3" keeps only rows with sekpel
// equal to "3".
MemberPick TFIbadahSektor::sectorMembers() const {
    MemberPick p;
    p.filter = {QStringLiteral("and sekpel=:se")};
    p.params = {{QStringLiteral("se"), ComboBox1->currentText()}};
    return p;
}

void TFIbadahSektor::hostKindChanged() {
    // Choosing Presbiter fills both host boxes with the word and disables picking, since there is
    // no one to pick; any other kind clears both boxes, so a number picked under the old kind is
    // not kept. Focus then moves on to the reading.
    const bool presbiter = ComboBox2->currentText() == kPresbiter;
    SpeedButton1->setEnabled(!presbiter);
    Edit2->setText(presbiter ? kPresbiter : QString());
    Edit3->setText(presbiter ? kPresbiter : QString());
    if (presbiter) {
        Edit4->setFocus();
        Edit4->selectAll();
    }
}

void TFIbadahSektor::hostPickClick() {
    // Presbiter has no branch, as its pick button is disabled. Pendeta fills the number and name
    // from the pastor register; Jemaat goes through the host slot and its sector filter.
    if (ComboBox2->currentText() == QLatin1String("Pendeta")) {
        OfficerPick p;
        p.prompt = QStringLiteral("[Ketik Nama Pendeta Disini]");
        p.onChoice = {Pick::column(QStringLiteral("nip"), Edit2),
                      Pick::column(QStringLiteral("nama_pdt"), Edit3)};
        pickPastor(p);
    } else if (ComboBox2->currentText() == QLatin1String("Jemaat")) {
        host->pickClick();
    }
}

void TFIbadahSektor::pickLiturgist(QLineEdit* box) {
    OfficerPick p;
    p.prompt = QStringLiteral("[Ketik Nama Majelis Disini]");
    // Writes "[nimp]name", for example nimp "P012" and name "ANA" give "[P012]ANA"; an empty row
    // clears the box.
    p.chosen = [box](const PickedRow& row) {
        box->setText(row.isEmpty()
                         ? QString()
                         : QLatin1Char('[') + row.field(QStringLiteral("nimp")).asString() +
                               QLatin1Char(']') + row.field(QStringLiteral("nama_gabung")).asString());
    };
    pickElder(p);
}

QStringList TFIbadahSektor::coordinatorTerm() {
    return {QStringLiteral("select m.nimp,m.pnt_dkn,d.nama_gabung from majelis m,detail_kk d"),
            QStringLiteral("where m.nij=d.nij and m.nij=:ni and m.pswd is not null and m.pswd<>''"),
            QStringLiteral("order by m.sts_aktif='Aktif' desc,m.tgl_mulai desc limit 1")};
}

void TFIbadahSektor::coordinatorPickClick() {
    // The coordinator confirms the money deposit with the PIN of an elder term; a member without
    // one cannot be set, or the record could never be opened again.
    const QString oldNumber = Edit12->text();
    const QString oldName = Edit13->text();
    MemberPick p = coordinator->request();
    p.chosen = [&](const PickedRow& row) {
        // An empty row leaves the boxes as the pick left them, without the PIN check.
        if (row.isEmpty())
            return;
        // Q1 holds the coordinator's elder term: nimp for the PIN check and pnt_dkn with
        // nama_gabung for the caption.
        TQuery* q = DM->Q1;
        q->setSql(coordinatorTerm());
        q->setText(QStringLiteral("ni"), row.field(QStringLiteral("nij")).asString());
        q->open();
        bool confirmed = false;
        // No term with a PIN: the error is shown, confirmed stays false and the old coordinator
        // returns.
        if (q->isEmpty())
            Msg::error(
                QStringLiteral("Maaf...") + row.field(QStringLiteral("nama_gabung")).asString() +
                QStringLiteral(" bukan majelis yang mempunyai PIN, jadi tidak dapat memvalidasi setoran "
                               "sebagai Kordinator Sektor"));
        else
            confirmed = TFValidasiIbadah::confirm(q->field(QStringLiteral("nimp")).asString(),
                                                  q->field(QStringLiteral("pnt_dkn")).asString() +
                                                      QStringLiteral(". ") +
                                                      q->field(QStringLiteral("nama_gabung")).asString());
        if (!confirmed) {
            Edit12->setText(oldNumber);
            Edit13->setText(oldName);
        }
    };
    pickMember(p);
}

QString TFIbadahSektor::hostKindOf(const QString& number) {
    // The word itself needs no lookup; any other number not found in the pastor register, such as
    // a member's NIJ, counts as "Jemaat".
    if (number == kPresbiter)
        return kPresbiter;
    TQuery* q = DM->Q8;
    q->setSql({QStringLiteral("select nip from pendeta"), QStringLiteral("where nip=:ni")});
    q->setText(QStringLiteral("ni"), number);
    q->open();
    return q->isEmpty() ? QStringLiteral("Jemaat") : QStringLiteral("Pendeta");
}

void TFIbadahSektor::resetMore() {
    // A cleared form goes back to Pendeta with its pick button enabled; Edit8 and Edit9 are
    // cleared here because no column is bound to them.
    chooseQuietly(ComboBox2, QStringLiteral("Pendeta"));
    SpeedButton1->setEnabled(true);
    Edit8->clear();
    Edit9->clear();
    Edit13->clear();
    preacher->reset();
}

void TFIbadahSektor::takeMore(const TQuery* record) {
    const QString number = record->field(QStringLiteral("tuan_rumah")).asString();
    // The pick button follows the derived kind, so a loaded Presbiter host cannot be re-picked.
    const QString kind = hostKindOf(number);
    chooseQuietly(ComboBox2, kind);
    SpeedButton1->setEnabled(kind != kPresbiter);
    // The kind's rules without touching the loaded boxes.
    preacher->apply(false);
    Edit8->setText(bracketedElder(record->field(QStringLiteral("liturgos")).asString()));
    Edit9->setText(bracketedElder(record->field(QStringLiteral("pkt")).asString()));
}

void TFIbadahSektor::bindMore(TQuery* q) const {
    // Takes up to ten characters after the opening bracket, for example "[1234567890]ANA" stores
    // "1234567890"; an empty box stores an empty string.
    q->setText(QStringLiteral("li"), Edit8->text().mid(1, 10));
    q->setText(QStringLiteral("pkt"), Edit9->text().mid(1, 10));
}

void TFIbadahSektor::searchClick() {
    single<TFCariIbadahSektor>()->showModal();
}

// Searches ibadah_sektor by date or sector, lists the given columns with their widths, and deletes
// a row by its code.
TFCariIbadahSektor::TFCariIbadahSektor()
    : WorshipSearchOf(QStringLiteral("TFCariIbadahSektor"),
                      QStringLiteral("Ibadah >> Ibadah Sektor >> Pencarian"),
                      {QStringLiteral("ibadah_sektor"),
                       {QStringLiteral("delete from ibadah_sektor where kode=:ko")},
                       {byDate(), bySector()},
                       {{QStringLiteral("tgl"), QStringLiteral("Tanggal"), 80},
                        {QStringLiteral("sekpel"), QStringLiteral("SekPel"), 50},
                        {QStringLiteral("nama_tuan_rumah"), QStringLiteral("Tuan Rumah"), 200},
                        {QStringLiteral("nama_pf"), QStringLiteral("Nama PF"), 200},
                        {QStringLiteral("validasi"), QStringLiteral("Validasi"), 120}}}) {}

// A record without a coordinator opens without any PIN.
bool TFCariIbadahSektor::mayOpen(const TQuery* record) {
    const QString coordinator = record->field(QStringLiteral("validasi")).asString();
    if (coordinator.isEmpty())
        return true;
    TQuery* q = DM->Q1;
    q->setSql(TFIbadahSektor::coordinatorTerm());
    q->setText(QStringLiteral("ni"), coordinator);
    q->open();
    if (q->isEmpty()) {
        // The coordinator no longer holds a term with a PIN: the record must stay open to correct.
        Msg::warning(QStringLiteral("Kordinator Sektor yang memvalidasi data ini tidak lagi mempunyai PIN "
                                    "majelis. Data dibuka tanpa PIN."));
        return true;
    }
    // Otherwise opening depends on TFValidasiIbadah::confirmValidator for the coordinator's term.
    return TFValidasiIbadah::confirmValidator(TFIbadahSektor::coordinatorTerm(), coordinator);
}

TALWEN_PRINTOUT(TFQRRepIbadahSektor);

// Prints a sector service from ibadah_sektor, with the sermon theme as its extra entry and
// "Kordinator Sektor" as the validator's title.
TFQRRepIbadahSektor::TFQRRepIbadahSektor()
    : HomePrintout(QStringLiteral("IBADAH SEKTOR PELAYANAN"), QStringLiteral("QRepIS"),
                   servicePrintSelect(QStringLiteral("ibadah_sektor")),
                   servicePrintEntries({QStringLiteral("Tema Khotbah"), QStringLiteral("tema_kotbah")}),
                   QStringLiteral("Kordinator Sektor")) {}

TALWEN_WINDOW(TFIbadahSektor);

} // namespace talwen
