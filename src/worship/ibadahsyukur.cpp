/*
 * Builds the entry window, the search window and the printout for thanksgiving services, kept in
 * table ibadah_syukur under codes starting "IY-". Unlike the sector service, the host kind is a
 * stored column (tuan_rumah), the host's number is stored in nij, and liturgist and PKT boxes hold
 * the bare NIMP, so loading needs no rebuilding beyond the preacher kind. Hosts and the validating
 * elder may be any member, with no sector filter. The list from occasions() feeds both the service
 * kind box and the search filter, so both offer the same choices.
 */
#include "ibadahsyukur.h"

#include "members/memberpicker.h"
#include "officers/officerpicker.h"
#include "print/printouts.h"
#include "ui/guard.h"
#include "ui/registry.h"
#include "ui/widgets.h"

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

// The parameter names match the constructor's bindings, for example :tr for the host kind in
// ComboBox2 and :ni for the host number in Edit2.
WorshipKind thanksgiving() {
    WorshipKind k;
    k.prefix = QStringLiteral("IY-");
    k.table = QStringLiteral("ibadah_syukur");
    k.insert = QStringLiteral(
        "insert into ibadah_syukur(kode,tgl,jam,sekpel,tuan_rumah,nij,ayat,judul_ibadah,pf,nama_pf,liturgos,"
        "pkt,kolekte,syukur,keterangan,validasi,nama_tuan_rumah,sts_pf,username,jml_jemaat)values(:ko,:tgl,"
        ":jam,:se,:tr,:ni,:ay,:ji,:pf,:np,:li,:pkt,:kol,:sy,:ke,:va,:ntr,:sp,:un,:jj)");
    k.update = QStringLiteral(
        "update ibadah_syukur set tgl=:tgl,jam=:jam,sekpel=:se,tuan_rumah=:tr,nij=:ni,ayat=:ay,"
        "judul_ibadah=:ji,pf=:pf,nama_pf=:np,liturgos=:li,pkt=:pkt,kolekte=:kol,syukur=:sy,keterangan=:ke,"
        "validasi=:va,nama_tuan_rumah=:ntr,sts_pf=:sp,username=:un,jml_jemaat=:jj");
    k.inserted = QStringLiteral("Data Ibadah Syukur berhasil di-input");
    k.updated = QStringLiteral("Data Ibadah Syukur berhasil di-ubah");
    return k;
}

// Shared by the preacher kinds and the student host pick so both prompts read the same.
const QString kStudentPrompt = QStringLiteral("[Ketik Nama Mahasiswa Praktek Disini]");

} // namespace

// Used by ComboBox4 and by the search filter on judul_ibadah; a change here changes both.
QStringList TFIbadahSyukur::occasions() {
    return {QStringLiteral("Ulang Tahun Kelahiran"), QStringLiteral("Ulang Tahun Perkawinan"),
            QStringLiteral("Syukur Baptis"),         QStringLiteral("Syukur Sidi"),
            QStringLiteral("Masuk Rumah Baru"),      QStringLiteral("Kenaikan Jabatan/Pangkat"),
            QStringLiteral("Pekerjaan Baru"),        QStringLiteral("Kelulusan Pendidikan"),
            QStringLiteral("Dan Lain-Lain")};
}

TFIbadahSyukur::TFIbadahSyukur()
    : WorshipEntryWindow(QStringLiteral("TFIbadahSyukur"), QStringLiteral("Ibadah >> Ibadah Syukur"),
                         thanksgiving()) {
    const auto [layout, left, right] = twoColumns();

    // " Ibadah "
    Form service = serviceGroup(&DateTimePicker1);
    // A new record starts at the time the window was built.
    DateTimePicker2 = time(service, QStringLiteral("Jam"), QStringLiteral("DateTimePicker2"),
                           QStringLiteral("jam"), QStringLiteral("jam"), false, QTime::currentTime());
    ComboBox1 = list(service, QStringLiteral("SekPel"), QStringLiteral("ComboBox1"), sectorNumbers(),
                     QStringLiteral("sekpel"), QStringLiteral("se"));
    // The host kind is stored in tuan_rumah, so a loaded record selects it directly.
    ComboBox2 = list(service, QStringLiteral("Tuan Rumah"), QStringLiteral("ComboBox2"),
                     {QStringLiteral("Pendeta"), QStringLiteral("Vikaris"),
                      QStringLiteral("Mahasiswa Praktek"), QStringLiteral("Jemaat")},
                     QStringLiteral("tuan_rumah"), QStringLiteral("tr"));
    // Holds a nip, niv, nim or member NIJ depending on the host kind, all stored in the nij
    // column.
    Edit2 = pickedBox(service, QStringLiteral("No.Induk"), QStringLiteral("Edit2"), QStringLiteral("nij"),
                      QStringLiteral("ni"), QStringLiteral("SpeedButton1"), &SpeedButton1);
    Edit2->setMaxLength(40);
    Edit3 = text(service, QStringLiteral("Nama"), QStringLiteral("Edit3"), QStringLiteral("nama_tuan_rumah"),
                 QStringLiteral("ntr"), Upper | Locked);
    Edit3->setMaxLength(100);
    Edit4 = text(service, QStringLiteral("Ayat Bacaan"), QStringLiteral("Edit4"), QStringLiteral("ayat"),
                 QStringLiteral("ay"));
    Edit4->setMaxLength(255);
    ComboBox4 = list(service, QStringLiteral("Jenis Ibadah"), QStringLiteral("ComboBox4"), occasions(),
                     QStringLiteral("judul_ibadah"), QStringLiteral("ji"));
    left->addWidget(service.group);

    // " Pelayan Firman "
    Form preaching = group(this, QStringLiteral(" Pelayan Firman "));
    ComboBox3 = list(preaching, QStringLiteral("Pelayan Firman"), QStringLiteral("ComboBox3"), {},
                     QStringLiteral("sts_pf"), QStringLiteral("sp"));
    Edit6 = pickedBox(preaching, QStringLiteral("No.Induk"), QStringLiteral("Edit6"), QStringLiteral("pf"),
                      QStringLiteral("pf"), QStringLiteral("SpeedButton5"), &SpeedButton5);
    Edit6->setMaxLength(40);
    Edit7 = text(preaching, QStringLiteral("Nama"), QStringLiteral("Edit7"), QStringLiteral("nama_pf"),
                 QStringLiteral("np"), Upper);
    Edit7->setMaxLength(100);
    // Liturgist and PKT hold the bare NIMP written by pickElderNumber and are stored as typed.
    Edit8 =
        pickedBox(preaching, QStringLiteral("Liturgos"), QStringLiteral("Edit8"), QStringLiteral("liturgos"),
                  QStringLiteral("li"), QStringLiteral("SpeedButton2"), &SpeedButton2);
    Edit9 = pickedBox(preaching, QStringLiteral("PKT"), QStringLiteral("Edit9"), QStringLiteral("pkt"),
                      QStringLiteral("pkt"), QStringLiteral("SpeedButton3"), &SpeedButton3);
    Edit5 = count(preaching, QStringLiteral("Jml.Jemaat"), QStringLiteral("Edit5"),
                  QStringLiteral("jml_jemaat"), QStringLiteral("jj"));
    left->addWidget(preaching.group);
    left->addStretch(1);

    // The PreacherChoice ties the preacher kind, number box, name box and pick button together for
    // resetMore and takeMore.
    preacher = new PreacherChoice(ComboBox3, Edit6, Edit7, SpeedButton5, nullptr, this);
    preacher->clearBeforePick = true;
    setOfficerPreacherKinds(preacher, kStudentPrompt);

    // " Persembahan "
    Form offering = group(this, QStringLiteral(" Persembahan "));
    Edit10 = amount(offering, QStringLiteral("Kolekte"), QStringLiteral("Edit10"), QStringLiteral("kolekte"),
                    QStringLiteral("kol"), false);
    Edit11 = amount(offering, QStringLiteral("Syukur"), QStringLiteral("Edit11"), QStringLiteral("syukur"),
                    QStringLiteral("sy"), false);
    right->addWidget(offering.group);

    Memo1 = evaluation(right, 90);

    // " Validasi Setor Duit "
    Form validation = validationGroup(QStringLiteral("Majelis Bertugas"), QStringLiteral("Edit12"),
                                      QStringLiteral("Edit13"), &Edit12, &Edit13, &SpeedButton4);
    right->addWidget(validation.group);
    right->addStretch(1);

    // Hosts and validators may be any member of the congregation.
    host = new MemberSlot(Edit2, Edit3, nullptr, {}, this);
    // The host slot gets no button because SpeedButton1 goes through hostPickClick, which hands
    // only the Jemaat kind to the slot.
    validator = new MemberSlot(Edit12, Edit13, SpeedButton4, {}, this);
    // A validator typed in by NIJ is looked up across the whole congregation, without a sector
    // condition.
    validator->setLookup(
        {QStringLiteral("select nij,nama_gabung,sekpel from detail_kk"), QStringLiteral("where nij=:ni")});

    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { hostKindChanged(); });
    onGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { hostPickClick(); });
    onGuarded(SpeedButton2, &QPushButton::clicked, this, [this] { pickElderNumber(Edit8); });
    onGuarded(SpeedButton3, &QPushButton::clicked, this, [this] { pickElderNumber(Edit9); });

    finish(layout);
}

void TFIbadahSyukur::hostKindChanged() {
    // A number picked for another kind is never stored under this one.
    Edit2->clear();
    Edit3->clear();
}

void TFIbadahSyukur::hostPickClick() {
    // Jemaat uses the member slot; Pendeta fills nip and nama_pdt, Vikaris niv and nama_vik, and
    // any other kind, here Mahasiswa Praktek, nim and nama.
    const QString kind = ComboBox2->currentText();
    if (kind == QLatin1String("Jemaat")) {
        host->pickClick();
        return;
    }
    OfficerPick p;
    if (kind == QLatin1String("Pendeta")) {
        p.prompt = QStringLiteral("[Ketik Nama Pendeta Disini]");
        p.onChoice = {Pick::column(QStringLiteral("nip"), Edit2),
                      Pick::column(QStringLiteral("nama_pdt"), Edit3)};
        pickPastor(p);
    } else if (kind == QLatin1String("Vikaris")) {
        p.prompt = QStringLiteral("[Ketik Nama Vikaris Disini]");
        p.onChoice = {Pick::column(QStringLiteral("niv"), Edit2),
                      Pick::column(QStringLiteral("nama_vik"), Edit3)};
        pickVicar(p);
    } else {
        p.prompt = kStudentPrompt;
        p.onChoice = {Pick::column(QStringLiteral("nim"), Edit2),
                      Pick::column(QStringLiteral("nama"), Edit3)};
        pickStudent(p);
    }
}

// Only the NIMP is written; no name is shown beside it.
void TFIbadahSyukur::pickElderNumber(QLineEdit* box) {
    OfficerPick p;
    p.prompt = QStringLiteral("[Ketik Nama Majelis Disini]");
    p.onChoice = {Pick::column(QStringLiteral("nimp"), box)};
    pickElder(p);
}

// The validator's name box is cleared here alongside the preacher choice.
void TFIbadahSyukur::resetMore() {
    Edit13->clear();
    preacher->reset();
}

// Only the preacher kind's behaviour is applied again; the rest of the record needs no rebuilding.
void TFIbadahSyukur::takeMore(const TQuery* record) {
    Q_UNUSED(record)
    preacher->apply(false);
}

void TFIbadahSyukur::searchClick() {
    single<TFCariIbadahSyukur>()->showModal();
}

// Besides date and sector, the search filters on judul_ibadah through :ji, choosing from
// occasions().
TFCariIbadahSyukur::TFCariIbadahSyukur()
    : WorshipSearchOf(
          QStringLiteral("TFCariIbadahSyukur"), QStringLiteral("Ibadah >> Ibadah Syukur >> Pencarian"),
          {QStringLiteral("ibadah_syukur"),
           {QStringLiteral("delete from ibadah_syukur where kode=:ko")},
           {byDate(),
            bySector(),
            {WorshipFilter::Kind::List, QStringLiteral("Jenis Ibadah"), QStringLiteral("Jenis Ibadah"),
             QStringLiteral("where judul_ibadah=:ji"), TFIbadahSyukur::occasions(), QStringLiteral("ji")}},
           {{QStringLiteral("tgl"), QStringLiteral("Tanggal"), 80},
            {QStringLiteral("judul_ibadah"), QStringLiteral("Jenis Ibadah"), 140},
            {QStringLiteral("sekpel"), QStringLiteral("SekPel"), 50},
            {QStringLiteral("nama_tuan_rumah"), QStringLiteral("Tuan Rumah"), 160},
            {QStringLiteral("nama_pf"), QStringLiteral("Nama PF"), 150},
            {QStringLiteral("validasi"), QStringLiteral("Validasi"), 120}}}) {}

TALWEN_PRINTOUT(TFQRRepIbadahSyukur);

// Prints a thanksgiving service from ibadah_syukur, with the service kind as its extra entry.
TFQRRepIbadahSyukur::TFQRRepIbadahSyukur()
    : HomePrintout(QStringLiteral("IBADAH PENGUCAPAN SYUKUR"), QStringLiteral("QRepIY"),
                   servicePrintSelect(QStringLiteral("ibadah_syukur")),
                   servicePrintEntries({QStringLiteral("Jenis Ibadah"), QStringLiteral("judul_ibadah")}),
                   QStringLiteral("Kordinator Sektor")) {}

TALWEN_WINDOW(TFIbadahSyukur);

} // namespace talwen
