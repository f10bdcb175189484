/*
 * Builds the baptism registration window and its search window on the shared registration base
 * classes. The constructor lays out groups for the registration, the child, the parents, the
 * pastoral talk and service, and the documents handed in. Each edit is tied to a table column
 * through the base helpers, and the boxes are handed to the base as one Person record grouped by
 * role. Three picker buttons fill the child's or a parent's boxes from member records.
 * inputAcceptable sits before saving. OpenSearch and the search window's factory lambda each open
 * the single instance of the other window.
 */
#include "daftarbaptis.h"

#include "data/dm.h"
#include "members/memberpicker.h"
#include "qrdaftarbaptis.h"
#include "ui/guard.h"
#include "ui/keybox.h"
#include "ui/registry.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace talwen {

TALWEN_WINDOW(TFDaftarBaptis);

namespace {

// Bundles the table name, the key and three texts. The texts read as the success messages for
// input and for change, and as the refusal shown for a record that is already cancelled or carried
// out.
RegistrationKind baptism() {
    return {QStringLiteral("daftar_baptis"), Keys::baptism,
            QStringLiteral("Data Pendaftaran Baptis berhasil di-input"),
            QStringLiteral("Data Pendaftaran Baptis berhasil di-ubah"),
            QStringLiteral("Maaf...Sakramen Baptisan untuk record ini telah dibatalkan atau sudah "
                           "dilaksanakan,tidak dapat dirubah")};
}

// Shared by the father and mother pickers. It has no baptis column and no filter is added with it,
// so any member can be picked as a parent, unlike the child picker.
const QString kParentsSelect = QStringLiteral(
    "select nij,nama_dpn,nama_tengah,nama_blkg,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,pekerjaan,"
    "alamat from detail_kk");

} // namespace

TFDaftarBaptis::TFDaftarBaptis()
    : RegistrationWindow(QStringLiteral("TFDaftarBaptis"),
                         QStringLiteral("Pendaftaran >> Baptisan >> Pendaftaran Baptis"), baptism()) {
    // twoColumns returns the outer layout and the left and right columns that the groups below are
    // placed into.
    const auto [layout, left, right] = twoColumns();

    // --- registration
    Form reg = group(this, QStringLiteral(" Registrasi "));
    // Internal and Eksternal are captions from the base. This pair becomes the status pair handed
    // to person() further down.
    RadioButton1 = new QRadioButton(Internal, reg.group);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(Eksternal, reg.group);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // The third argument is the table column; the search window's column list uses the same names,
    // such as nama_baptis. The fourth is a short key that follows the same pattern for every box.
    Edit6 = text(reg.group, QStringLiteral("Edit6"), QStringLiteral("no_surat_gereja_luar"),
                 QStringLiteral("nsgl"));
    Edit7 = text(reg.group, QStringLiteral("Edit7"), QStringLiteral("nama_gereja"), QStringLiteral("ng"));
    Edit8 = text(reg.group, QStringLiteral("Edit8"), QStringLiteral("nama_kmj"), QStringLiteral("nk"));
    addRow(reg, QStringLiteral("No.Registrasi"), {makeNumberBox(reg.group)});
    addRow(reg, QStringLiteral("Status Gereja"), {RadioButton1, RadioButton2});
    addRow(reg, QStringLiteral("No.Surat Gereja Eksternal"), {Edit6});
    addRow(reg, QStringLiteral("Nama Gereja Eksternal"), {Edit7});
    addRow(reg, QStringLiteral("Nama Pendeta/Gembala"), {Edit8});
    left->addWidget(reg.group);

    // --- the child
    Form child = group(this, QStringLiteral(" Anak yang akan dibaptis "));
    Edit1 = text(child.group, QStringLiteral("Edit1"), QStringLiteral("nij"), QStringLiteral("ni"), Bold);
    Edit2 = text(child.group, QStringLiteral("Edit2"), QStringLiteral("nama_baptis"), QStringLiteral("nb"),
                 Upper);
    Edit3 = text(child.group, QStringLiteral("Edit3"), QStringLiteral("tmpt_lahir_baptis"),
                 QStringLiteral("tlb"));
    DateTimePicker4 = date(child.group, QStringLiteral("DateTimePicker4"), QStringLiteral("tgl_lahir_baptis"),
                           QStringLiteral("tgllb"));
    Edit5 = text(child.group, QStringLiteral("Edit5"), QStringLiteral("no_akte_kelahiran"),
                 QStringLiteral("nak"), RedText);
    Edit13 = text(child.group, QStringLiteral("Edit13"), QStringLiteral("sekpel"), QStringLiteral("se"));
    // The sector box holds only a short code, so it is kept narrow beside the full-width boxes.
    Edit13->setMaximumWidth(50);
    SpeedButton1 = pickButton(child.group, QStringLiteral("SpeedButton1"));
    addRow(child, QStringLiteral("Nomor Induk Jemaat (NIJ)"), {Edit1, SpeedButton1});
    addRow(child, QStringLiteral("Nama Jemaat"), {Edit2});
    addRow(child, QStringLiteral("Tempat/Tgl.Lahir"), {Edit3, DateTimePicker4});
    addRow(child, QStringLiteral("No.Akte Kelahiran"), {Edit5});
    addRow(child, QStringLiteral("Sektor Pelayanan"), {Edit13});
    left->addWidget(child.group);

    // --- parents
    Form parents = group(this, QStringLiteral(" Keterangan Orang Tua/Wali "));
    Edit10 =
        text(parents.group, QStringLiteral("Edit10"), QStringLiteral("nij_ayah"), QStringLiteral("na"), Bold);
    Edit11 = text(parents.group, QStringLiteral("Edit11"), QStringLiteral("nama_ayah"), QStringLiteral("nay"),
                  Upper);
    Edit12 = text(parents.group, QStringLiteral("Edit12"), QStringLiteral("tmpt_lahir_ayah"),
                  QStringLiteral("tla"));
    DateTimePicker5 = date(parents.group, QStringLiteral("DateTimePicker5"), QStringLiteral("tgl_lahir_ayah"),
                           QStringLiteral("tglla"));
    Edit14 =
        text(parents.group, QStringLiteral("Edit14"), QStringLiteral("pekerjaan_ayah"), QStringLiteral("pa"));
    Edit15 = text(parents.group, QStringLiteral("Edit15"), QStringLiteral("alamat"), QStringLiteral("al"));
    Edit19 = text(parents.group, QStringLiteral("Edit19"), QStringLiteral("no_tlp"), QStringLiteral("ntp"));
    Edit16 = text(parents.group, QStringLiteral("Edit16"), QStringLiteral("nij_ibu"), QStringLiteral("niji"),
                  Bold);
    Edit17 = text(parents.group, QStringLiteral("Edit17"), QStringLiteral("nama_ibu"), QStringLiteral("nib"),
                  Upper);
    Edit18 = text(parents.group, QStringLiteral("Edit18"), QStringLiteral("tmpt_lahir_ibu"),
                  QStringLiteral("tli"));
    DateTimePicker6 = date(parents.group, QStringLiteral("DateTimePicker6"), QStringLiteral("tgl_lahir_ibu"),
                           QStringLiteral("tglli"));
    Edit20 =
        text(parents.group, QStringLiteral("Edit20"), QStringLiteral("pekerjaan_ibu"), QStringLiteral("pi"));
    Edit21 = text(parents.group, QStringLiteral("Edit21"), QStringLiteral("no_akte_nikah"),
                  QStringLiteral("nan"), RedText);
    SpeedButton2 = pickButton(parents.group, QStringLiteral("SpeedButton2"));
    SpeedButton3 = pickButton(parents.group, QStringLiteral("SpeedButton3"));
    addRow(parents, QStringLiteral("Nomor Induk Jemaat (NIJ) Ayah"), {Edit10, SpeedButton2});
    addRow(parents, QStringLiteral("Nama Ayah"), {Edit11});
    addRow(parents, QStringLiteral("Tempat Lahir"),
           {Edit12, new QLabel(QStringLiteral("Tgl.Lahir"), parents.group), DateTimePicker5});
    addRow(parents, QStringLiteral("Pekerjaan"), {Edit14});
    // The width is fitted before the box goes into its row.
    fitWidthToAddress(Edit15);
    addRow(parents, QStringLiteral("Alamat"), {Edit15});
    addRow(parents, QStringLiteral("No. Telpon/HP"), {Edit19});
    addRow(parents, QStringLiteral("Nomor Induk Jemaat (NIJ) Ibu"), {Edit16, SpeedButton3});
    addRow(parents, QStringLiteral("Nama Ibu"), {Edit17});
    addRow(parents, QStringLiteral("Tempat Lahir"),
           {Edit18, new QLabel(QStringLiteral("Tgl.Lahir"), parents.group), DateTimePicker6});
    addRow(parents, QStringLiteral("Pekerjaan"), {Edit20});
    addRow(parents, QStringLiteral("Nomor Akte Nikah"), {Edit21});
    right->addWidget(parents.group);

    // --- pastoral talk and baptism
    auto* bottom = new QHBoxLayout;
    // serviceGroup fills this struct through the pointer, and its widgets are copied into the
    // named members right below.
    ServiceRows when;
    bottom->addWidget(serviceGroup(QStringLiteral("Edit9"), &when), 1);
    // Comma-separated assignments; their order does not matter.
    DateTimePicker1 = when.talkDate, DateTimePicker2 = when.talkTime, DateTimePicker3 = when.serviceDate;
    ComboBox1 = when.serviceHour, Edit9 = when.servedBy, RadioButton3 = when.done,
    RadioButton4 = when.cancelled;

    // documentsGroup returns the check boxes in the order of this list. Reordering the list
    // changes which caption and column CheckBox1 to CheckBox5 stand for.
    const QList<QCheckBox*> documents = documentsGroup(
        bottom,
        {{QStringLiteral("Copy Kartu Warga Jemaat (Print dari Gereja)"),
          QStringLiteral("cp_kartu_warga_jemaat"), QStringLiteral("ckwj")},
         {QStringLiteral("Copy Akte Kelahiran"), QStringLiteral("cp_akte_lahir"), QStringLiteral("cal")},
         {QStringLiteral("Copy Surat Nikah Gereja"), QStringLiteral("cp_srt_nkh_grj"),
          QStringLiteral("csng")},
         {QStringLiteral("Copy Akte Nikah Catatan Sipil"), QStringLiteral("cp_akt_nkh_capil"),
          QStringLiteral("canc")},
         {QStringLiteral("Biaya Administrasi"), QStringLiteral("biaya_admin"), QStringLiteral("ba")}});
    CheckBox1 = documents[0], CheckBox2 = documents[1], CheckBox3 = documents[2], CheckBox4 = documents[3];
    CheckBox5 = documents[4];
    layout->addLayout(bottom);

    // person returns a reference, so the groups below are filled in place in the record the base
    // keeps. Its status columns are internal_eksternal and key "ie".
    Person& p =
        person(RadioButton1, RadioButton2, QStringLiteral("internal_eksternal"), QStringLiteral("ie"));
    // The three member-number boxes: child, father and mother.
    p.nij = {Edit1, Edit10, Edit16};
    p.fields = {Edit2,  Edit3,  Edit13, Edit11, Edit12, Edit14, Edit15,
                Edit19, Edit17, Edit18, Edit20, Edit6,  Edit7,  Edit8};
    // The birth certificate and marriage certificate numbers are kept apart from fields because no
    // picker fills them, and both are cleared when a picker returns nothing.
    p.cleared = {Edit5, Edit21};
    p.dates = {DateTimePicker4, DateTimePicker5, DateTimePicker6};
    p.pickers = {SpeedButton1, SpeedButton2, SpeedButton3};
    // Each number box is paired with the birth date picker that the same picker fills.
    p.pickedDates = {{Edit1, DateTimePicker4}, {Edit10, DateTimePicker5}, {Edit16, DateTimePicker6}};

    // Passes the member-table columns baptis, tmpt_baptis and tgl_baptis, plus a callable that
    // yields a fixed text rather than a value read from the form.
    markMemberWhenHeld(QStringLiteral("baptis"), QStringLiteral("tmpt_baptis"), QStringLiteral("tgl_baptis"),
                       [] { return QStringLiteral("ORNA Marvosta KELPAS"); });
    finish(layout, 4);
    // The picker handlers run through onGuarded rather than a plain connect.
    onGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    onGuarded(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    onGuarded(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
}

// Only members whose baptis column is BELUM are offered, so an already baptised member cannot be
// registered again through this picker.
void TFDaftarBaptis::SpeedButton1Click() {
    MemberPick pick;
    pick.select = QStringLiteral(
        "select nij,nama_dpn,nama_tengah,nama_blkg,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,baptis from "
        "detail_kk");
    pick.filter = {QStringLiteral("and baptis=:ba")};
    pick.params = {{QStringLiteral("ba"), QStringLiteral("BELUM")}};
    pick.onChoice = {Pick::column(QStringLiteral("nij"), Edit1),
                     Pick::column(QStringLiteral("nama_gabung"), Edit2),
                     Pick::column(QStringLiteral("tmpt_lahir"), Edit3),
                     Pick::column(QStringLiteral("tgl_lahir"), DateTimePicker4),
                     Pick::column(QStringLiteral("sekpel"), Edit13)};
    // On an empty pick the number box is set to Internal, the child's boxes and the birth
    // certificate number are cleared, and the birth date is set to today. Edit5 is cleared here
    // even though a choice never fills it.
    pick.onEmpty =
        QList<PickWrite>{Pick::fixed(Edit1, Internal), Pick::clear(Edit2),  Pick::clear(Edit3),
                         Pick::clear(Edit5),           Pick::clear(Edit13), Pick::today(DateTimePicker4)};
    pickMember(pick);
}

// Father picker. Besides the father's own data it writes alamat into Edit15, the one address box
// of the parents group.
void TFDaftarBaptis::SpeedButton2Click() {
    MemberPick pick;
    pick.select = kParentsSelect;
    pick.onChoice = {Pick::column(QStringLiteral("nij"), Edit10),
                     Pick::column(QStringLiteral("nama_gabung"), Edit11),
                     Pick::column(QStringLiteral("tmpt_lahir"), Edit12),
                     Pick::column(QStringLiteral("tgl_lahir"), DateTimePicker5),
                     Pick::column(QStringLiteral("pekerjaan"), Edit14),
                     Pick::column(QStringLiteral("alamat"), Edit15)};
    pick.onEmpty =
        QList<PickWrite>{Pick::fixed(Edit10, Internal), Pick::clear(Edit11), Pick::clear(Edit12),
                         Pick::clear(Edit14),           Pick::clear(Edit15), Pick::today(DateTimePicker5)};
    pickMember(pick);
}

// Mother picker. It has no address mapping, so only the father's pick sets the address. An empty
// pick also clears the marriage certificate number in Edit21.
void TFDaftarBaptis::SpeedButton3Click() {
    MemberPick pick;
    pick.select = kParentsSelect;
    pick.onChoice = {Pick::column(QStringLiteral("nij"), Edit16),
                     Pick::column(QStringLiteral("nama_gabung"), Edit17),
                     Pick::column(QStringLiteral("tmpt_lahir"), Edit18),
                     Pick::column(QStringLiteral("tgl_lahir"), DateTimePicker6),
                     Pick::column(QStringLiteral("pekerjaan"), Edit20)};
    pick.onEmpty =
        QList<PickWrite>{Pick::fixed(Edit16, Internal), Pick::clear(Edit17), Pick::clear(Edit18),
                         Pick::clear(Edit20),           Pick::clear(Edit21), Pick::today(DateTimePicker6)};
    pickMember(pick);
}

// single<> hands out the one search window instance, which is shown modally over this window.
void TFDaftarBaptis::OpenSearch() {
    single<TFCariDaftarBaptis>()->showModal();
}

bool TFDaftarBaptis::inputAcceptable() {
    // Hands the shared check the child's number box, the "Sudah" button, the baptism date and the
    // word Baptis.
    return oneOpenRegistrationPerMember(Edit1, RadioButton3, DateTimePicker3, QStringLiteral("Baptis"));
}

// ------------------------------------------------------------------------------ search window

TFCariDaftarBaptis::TFCariDaftarBaptis()
    : RegistrationSearchWindow(
          QStringLiteral("TFCariDaftarBaptis"),
          QStringLiteral("Pendaftaran >> Baptisan >> Pendaftaran Baptis"),
          registrationSearch(QStringLiteral("daftar_baptis"), QStringLiteral("Nama Baptis"),
                             QStringLiteral("nama_baptis"), QStringLiteral("internal_eksternal"),
                             {{QStringLiteral("nama_baptis"), QStringLiteral("Nama Baptis"), 200},
                              {QStringLiteral("internal_eksternal"), QStringLiteral("Status Gereja"), 90},
                              {QStringLiteral("nama_ayah"), QStringLiteral("Nama Ayah"), 160},
                              {QStringLiteral("nama_ibu"), QStringLiteral("Nama Ibu"), 160},
                              {QStringLiteral("validasi"), QStringLiteral("Validasi"), 70, true}}),
          [] { return single<TFDaftarBaptis>(); }) {}

void TFCariDaftarBaptis::Button5Click() {
    // The report form lives on the stack, only for the preview. It takes its rows from DM->Q3.
    TFQRDaftarBaptis form;
    form.take(DM->Q3);
    form.preview(this);
}

} // namespace talwen
