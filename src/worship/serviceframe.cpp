/*
 * Builds the common entry window of Sunday and church-feast services from a ServiceDeclaration and
 * joins three helpers to it: PreacherChoice for the preacher boxes, OfficerDuty for the elders on
 * duty and ValidationPair for the P1 and P5 validations. The declaration's duty detail table is
 * added to the record kind's parts under key column "kode", and saveDetails() writes the officers
 * list for the key being saved. Every key change reloads the duty list. Before a save,
 * readyToSave() checks that list, and checkStored() locks the stored row and keeps its P1
 * validation from changing without the elder's PIN.
 */
#include "serviceframe.h"

#include "data/dm.h"
#include "officers/officerpicker.h"
#include "ui/boxes.h"
#include "ui/msg.h"
#include "ui/widgets.h"
#include "validasiibadah.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talwen {

namespace {

const QString kElderPrompt = QStringLiteral("[Ketik Nama Majelis Disini]");

} // namespace

namespace {

// The officers on duty are saved with the record.
WorshipKind withDuty(const ServiceDeclaration& d) {
    WorshipKind kind = d.kind;
    kind.parts.append({d.duty.detail, QStringLiteral("kode")});
    return kind;
}

} // namespace

// Base classes are initialized before members, so withDuty() reads the declaration before it is
// moved into m_declaration.
ServiceEntryWindow::ServiceEntryWindow(const QString& className, const QString& caption,
                                       ServiceDeclaration declaration)
    : WorshipEntryWindow(className, caption, withDuty(declaration))
    , m_declaration(std::move(declaration)) {
    const ServiceDeclaration& d = m_declaration;
    // The left column gets service, preacher, support and evaluation; the right column gets
    // offerings, duty and validation.
    const auto [layout, left, right] = twoColumns();

    // " Ibadah "
    Form service = serviceGroup(&DateTimePicker1);
    ComboBox4 = list(service, QStringLiteral("Jam"), QStringLiteral("ComboBox4"), d.hours,
                     QStringLiteral("jam"), QStringLiteral("jam"));
    ComboBox1 = list(service, QStringLiteral("Tempat"), QStringLiteral("ComboBox1"),
                     {QStringLiteral("SRN Soran"), QStringLiteral("SLM Selo Marind")},
                     QStringLiteral("tempat"), QStringLiteral("te"), true);
    // The place list is tied to the hour list, whose hours come from the declaration.
    steerPlaceByHour(ComboBox4, ComboBox1);
    Edit2 = text(service, d.readingCaption, QStringLiteral("Edit2"), QStringLiteral("ayat"),
                 QStringLiteral("ay"));
    Edit2->setMaxLength(255);
    // Exactly one of Edit3 and ComboBox5 is built; the other stays nullptr, so code that uses
    // either must check which one this window has.
    if (d.serviceKinds.isEmpty()) {
        Edit3 = text(service, d.themeCaption, QStringLiteral("Edit3"), d.themeColumn, d.themeParam);
        Edit3->setMaxLength(255);
    } else {
        ComboBox5 = list(service, d.themeCaption, QStringLiteral("ComboBox5"), d.serviceKinds, d.themeColumn,
                         d.themeParam);
    }
    left->addWidget(service.group);

    // " Pelayan Firman "
    Form preaching = group(this, QStringLiteral(" Pelayan Firman "));
    // The parameter name follows the column so that names never clash. A "pf" kind column binds
    // :pf and its "nip_pf" number binds :nipp; an "sts_pf" kind column binds :sp and its "pf"
    // number binds :pf.
    ComboBox2 = list(
        preaching, QStringLiteral("Pelayan Firman"), QStringLiteral("ComboBox2"), {}, d.preacherKindColumn,
        d.preacherKindColumn == QLatin1String("pf") ? QStringLiteral("pf") : QStringLiteral("sp"));
    Edit21 = textBox(preaching.group, QStringLiteral("Edit21"), d.preacherNumberColumn,
                     d.preacherNumberColumn == QLatin1String("nip_pf") ? QStringLiteral("nipp")
                                                                       : QStringLiteral("pf"),
                     Locked);
    Edit21->setMaxLength(40);
    SpeedButton4 = makeButton(preaching.group, QStringLiteral("SpeedButton4"), QStringLiteral("..."));
    SpeedButton4->setFixedWidth(28);
    addRow(preaching, QStringLiteral("No.Induk"), Edit21, SpeedButton4);
    Edit4 = text(preaching, QStringLiteral("Nama Pelayan Firman"), QStringLiteral("Edit4"),
                 QStringLiteral("nama_pf"), QStringLiteral("np"), Upper);
    Edit4->setMaxLength(100);
    Edit5 = text(preaching, QStringLiteral("Nama Gereja"), QStringLiteral("Edit5"),
                 QStringLiteral("nama_gereja"), QStringLiteral("ng"));
    Edit5->setMaxLength(150);
    Edit15 =
        count(preaching, QStringLiteral("Jumlah Jemaat Hadir"), QStringLiteral("Edit15"),
              QStringLiteral("jml_jemaat"), QStringLiteral("jj"), new QLabel(QStringLiteral("Orang"), this));
    left->addWidget(preaching.group);

    // Preacher kinds keep the declaration's order; a kind name with no match below gets an empty
    // picker.
    preacher = new PreacherChoice(ComboBox2, Edit21, Edit4, SpeedButton4, Edit5, this);
    QList<PreacherChoice::Kind> kinds;
    for (const QString& k : d.preacherKinds) {
        std::function<void()> pick;
        if (k == QLatin1String("Pendeta"))
            pick = [this, fills = d.pastorFillsChurch] {
                pickPastor(preacher->pastorRequest(QStringLiteral("[Ketik Nama Pendeta Disini]"), fills));
            };
        else if (k == QLatin1String("Vikaris"))
            pick = [this] {
                pickVicar(preacher->vicarRequest(QStringLiteral("[Ketik Nama Vikaris Disini]")));
            };
        else if (k == QLatin1String("Mahasiswa Praktek"))
            pick = [this] {
                pickStudent(
                    preacher->studentRequest(QStringLiteral("[Ketik Nama Mahasiswa Praktek Disini]")));
            };
        else if (k == QLatin1String("Majelis"))
            pick = [this] {
                pickElder(preacher->elderRequest(kElderPrompt));
            };
        kinds.append({k, pick});
    }
    preacher->setKinds(kinds);

    // " Pendukung Ibadah "
    Form support = group(this, QStringLiteral(" Pendukung Ibadah "));
    Edit6 = text(support, QStringLiteral("Pianis"), QStringLiteral("Edit6"), QStringLiteral("pianis"),
                 QStringLiteral("pi"));
    Edit7 = text(support, QStringLiteral("Pro Kantor"), QStringLiteral("Edit7"), QStringLiteral("prokantor"),
                 QStringLiteral("pr"));
    Edit8 = text(support, QStringLiteral("Kantoria"), QStringLiteral("Edit8"), QStringLiteral("kantoria"),
                 QStringLiteral("ka"));
    Edit9 = text(support, QStringLiteral("Multimedia"), QStringLiteral("Edit9"), QStringLiteral("multimedia"),
                 QStringLiteral("mu"));
    Edit19 =
        textBox(support.group, QStringLiteral("Edit19"), QStringLiteral("soundman1"), QStringLiteral("s1"));
    Edit20 =
        textBox(support.group, QStringLiteral("Edit20"), QStringLiteral("soundman2"), QStringLiteral("s2"));
    // The two sound technicians one under the other, each as wide as the other names.
    auto* sound = new QWidget(support.group);
    auto* soundLine = new QVBoxLayout(sound);
    soundLine->setContentsMargins(0, 0, 0, 0);
    for (QLineEdit* box : {Edit19, Edit20})
        box->setMinimumWidth(180);
    soundLine->addWidget(Edit19);
    soundLine->addWidget(Edit20);
    addRow(support, QStringLiteral("Soundman"), sound);
    for (QLineEdit* box : {Edit6, Edit7, Edit8, Edit9, Edit19, Edit20})
        box->setMaxLength(100);
    left->addWidget(support.group);

    Memo1 = evaluation(left, 70);
    left->addStretch(1);

    // " Persembahan "
    Form offering = group(this, QStringLiteral(" Persembahan "));
    Edit10 = amount(offering, QStringLiteral("Rutin"), QStringLiteral("Edit10"),
                    QStringLiteral("kantong_rutin"), QStringLiteral("kr"));
    Edit11 = amount(offering, QStringLiteral("Pembangunan"), QStringLiteral("Edit11"),
                    QStringLiteral("kantong_pembangunan"), QStringLiteral("kp"));
    Edit12 = amount(offering, QStringLiteral("Persepuluhan"), QStringLiteral("Edit12"),
                    QStringLiteral("persepuluhan"), QStringLiteral("pe"));
    Edit13 = amount(offering, QStringLiteral("Syukur"), QStringLiteral("Edit13"), QStringLiteral("syukur"),
                    QStringLiteral("sy"));
    Edit14 = amount(offering, QStringLiteral("Sabda Bina Umat"), QStringLiteral("Edit14"),
                    QStringLiteral("sbu"), QStringLiteral("sbu"));
    // Without the sixth bag Edit22 stays nullptr.
    if (d.otherBag)
        Edit22 = amount(offering, QStringLiteral("Kantong Lainnya"), QStringLiteral("Edit22"),
                        QStringLiteral("kantong_lainlain"), QStringLiteral("kll"), false);
    right->addWidget(offering.group);

    // " Majelis Bertugas "
    auto* dutyGroup = new QGroupBox(QStringLiteral(" Majelis Bertugas "), this);
    // The duty helper is parented to its group box and lives as long as the box does.
    duty = new OfficerDuty(d.duty, dutyGroup);
    right->addWidget(dutyGroup, 1);

    // " Validasi "
    auto* validationGroup = new QGroupBox(QStringLiteral(" Validasi "), this);
    // P1 is stored in validasi_1 through :v1 and P5 in validasi_2 through :v2.
    validation = new ValidationPair(validationGroup,
                                    textBox(validationGroup, QStringLiteral("Edit16"),
                                            QStringLiteral("validasi_1"), QStringLiteral("v1")),
                                    textBox(validationGroup, QStringLiteral("Edit17"),
                                            QStringLiteral("validasi_2"), QStringLiteral("v2")));
    right->addWidget(validationGroup);

    finish(layout);
}

// The church name comes from the first row of gereja on every reset, and is passed to the preacher
// helper before its reset. Only the duty inputs are cleared here; the list itself is reloaded by
// keyChanged().
void ServiceEntryWindow::resetMore() {
    TQuery* q = DM->Q1;
    q->setSql({QStringLiteral("select * from gereja")});
    q->open();
    preacher->setChurchName(q->field(QStringLiteral("nama_gereja")).asString());
    preacher->reset();
    validation->reset();
    duty->resetInputs();
}

void ServiceEntryWindow::takeMore(const TQuery* record) {
    Q_UNUSED(record)
    // The loaded kind's rules, as if the user had chosen it, without touching the loaded boxes.
    preacher->apply(false);
    validation->loaded();
}

// Each new key empties the working list and fills it from that key's stored officers.
void ServiceEntryWindow::keyChanged() {
    duty->load(key());
}

// The duty list is checked first, since a lost list is reloaded with a message; the empty-list
// refusal applies only when the declaration asks for it.
bool ServiceEntryWindow::readyToSave() {
    if (!duty->readyToSave())
        return false;
    if (m_declaration.refuseEmptyDuty && duty->isEmpty()) {
        Msg::error(QStringLiteral("Maaf...Petugas Pelayanan masih kosong"));
        return false;
    }
    return true;
}

// "for update" locks the row for the rest of the saving transaction, so the check and the write
// see the same P1. A new key has no row, so stored is empty and nothing is refused. For example,
// stored "M3" with the box still "M3" passes, but a box that was cleared or changed without the
// PIN throws.
void ServiceEntryWindow::checkStored(const QString& key) {
    // The final validation (P1) is given only through its elder's PIN: a save never clears or
    // changes a stored one unless a P1 was given in this window through the PIN.
    TQuery* q = DM->Q3;
    q->setSql({QStringLiteral("select validasi_1 from ") + kind().table,
               QStringLiteral("where kode=:ko for update")});
    q->setText(QStringLiteral("ko"), key);
    q->open();
    const QString stored = q->isEmpty() ? QString() : q->field(QStringLiteral("validasi_1")).asString();
    if (!stored.isEmpty() && stored != validation->Edit16->text() && !validation->finalGivenHere())
        throw Refused(QStringLiteral("Data ini sudah divalidasi P1 oleh %1. Validasi P1 hanya dapat diubah "
                                     "dengan PIN.")
                          .arg(stored));
}

// The officers are replaced in the same way for new and existing records.
void ServiceEntryWindow::saveDetails(const QString& key, bool isNew) {
    Q_UNUSED(isNew)
    duty->store(key);
}

} // namespace talwen
