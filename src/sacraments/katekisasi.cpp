/*
 * Builds the Katekisasi-Sidi registration window and its search window. The constructor lays out
 * the registration, candidate, father, mother, service and document groups. Each box is bound to a
 * field and a short query parameter, and the boxes are then handed to the base's Person record, so
 * the Internal/Eksternal switch, member picking and date pairing all run through the shared
 * RegistrationWindow code. The candidate picker lists only members who are baptised but not yet
 * confirmed; the parent pickers accept any member. The barcode and code labels show a sample code
 * until numbered receives a registration number. The search window lists registrations and
 * previews a report.
 */
#include "katekisasi.h"

#include "code39.h"
#include "data/dm.h"
#include "members/memberpicker.h"
#include "qrdaftarkatekisasi.h"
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

TALWEN_WINDOW(TFKatekisasi);

namespace {

// The registration kind: the table daftar_katekisasi_sidi, the key Keys::catechism, and three
// messages whose text reports a successful input, a successful change, and a refusal to change a
// record that was cancelled or already held.
RegistrationKind catechism() {
    return {QStringLiteral("daftar_katekisasi_sidi"), Keys::catechism,
            QStringLiteral("Data Pendaftaran Katekisasi-Sidi berhasil di-input"),
            QStringLiteral("Data Pendaftaran Katekisasi-Sidi berhasil di-ubah"),
            QStringLiteral("Maaf...Katekisasi/Sidi untuk record ini telah dibatalkan atau sudah "
                           "dilaksanakan,tidak dapat dirubah")};
}

// Shown in both code labels whenever no real number is known; resetMore and the status switch both
// put it back.
const QString kSampleCode = QStringLiteral("12345678900");
// Each pick from detail_kk writes this into that person's church/religion-origin box, so internal
// members never need it typed.
const QString kProtestant = QStringLiteral("Kristen Protestan");

} // namespace

// Splits on '/' and joins the first two parts, so "12/AB/7" becomes "12AB". Input with no slash,
// including an empty string, gives a single part and so an empty code, which blanks both labels.
QString compactCode(const QString& number) {
    const QStringList parts = number.split(QLatin1Char('/'));
    return parts.size() >= 2 ? parts[0] + parts[1] : QString();
}

// Widgets are built in a fixed order: left column, right column, bottom row. After that the Person
// record is filled and the buttons are connected, and those later steps read the members assigned
// here.
TFKatekisasi::TFKatekisasi()
    : RegistrationWindow(QStringLiteral("TFKatekisasi"), QStringLiteral("Pendaftaran >> Katekisasi/Sidi"),
                         catechism()) {
    // The registration and candidate groups go in the left column and the two parent groups in the
    // right one.
    const auto [layout, left, right] = twoColumns();
    // Turns Latin-1 literals into the QStrings used for object names, field names and parameter
    // names.
    const auto name = [](const char* n) {
        return QString::fromLatin1(n);
    };

    // --- registration
    Form reg = group(this, QStringLiteral(" Registrasi "));
    // The captions Internal and Eksternal are compared again by the switch hook below, and
    // Internal is also written into boxes by the pickers.
    RadioButton1 = new QRadioButton(Internal, reg.group);
    RadioButton1->setObjectName(name("RadioButton1"));
    RadioButton2 = new QRadioButton(Eksternal, reg.group);
    RadioButton2->setObjectName(name("RadioButton2"));
    LabelBarcode = new BarcodeLabel(reg.group);
    LabelBarcode->setObjectName(name("LabelBarcode"));
    LabelBarcode->setColour(QColor(0x00, 0x00, 0x80));
    LabelBarcode->setFixedHeight(33);
    LabelKode = new QLabel(reg.group);
    LabelKode->setObjectName(name("LabelKode"));
    LabelKode->setAlignment(Qt::AlignCenter);
    Edit7 = text(reg.group, name("Edit7"), name("no_surat_gereja_luar"), name("nsgl"));
    addRow(reg, QStringLiteral("No.Registrasi"), {makeNumberBox(reg.group)});
    // The barcode and the plain code label span all three grid columns under the number row.
    reg.grid->addWidget(LabelBarcode, reg.row++, 0, 1, 3);
    reg.grid->addWidget(LabelKode, reg.row++, 0, 1, 3);
    addRow(reg, QStringLiteral("Status Gereja"), {RadioButton1, RadioButton2});
    addRow(reg, QStringLiteral("No.Surat Gereja Eksternal"), {Edit7});
    left->addWidget(reg.group);

    // --- the candidate
    Form cand = group(this, QStringLiteral(" Calon Katekisan "));
    // The candidate's NIJ. It is the box inputAcceptable checks, and pickedDates ties both
    // candidate dates to it.
    Edit1 = text(cand.group, name("Edit1"), name("nij"), name("nij"), Bold);
    SpeedButton1 = pickButton(cand.group, name("SpeedButton1"));
    Edit2 = text(cand.group, name("Edit2"), name("nama_sidi"), name("ns"), Upper);
    Edit3 = text(cand.group, name("Edit3"), name("tmpt_lahir_sidi"), name("tls"));
    DateTimePicker4 = date(cand.group, name("DateTimePicker4"), name("tgl_lahir_sidi"), name("tglls"));
    Edit5 = text(cand.group, name("Edit5"), name("tmpt_baptis"), name("tb"));
    DateTimePicker7 = date(cand.group, name("DateTimePicker7"), name("tgl_baptis"), name("tglb"));
    Edit22 = text(cand.group, name("Edit22"), name("alamat_sidi"), name("as"));
    Edit19 = text(cand.group, name("Edit19"), name("no_tlp_sidi"), name("nts"));
    Edit13 = text(cand.group, name("Edit13"), name("sekpel_sidi"), name("ss"));
    // Sector boxes are capped at 50 pixels, here and in both parent groups.
    Edit13->setMaximumWidth(50);
    Edit8 = text(cand.group, name("Edit8"), name("asal_gereja_agama_sidi"), name("agas"));
    Edit9 = text(cand.group, name("Edit9"), name("pekerjaan_sidi"), name("ps"));
    addRow(cand, QStringLiteral("Nomor Induk Jemaat (NIJ)"), {Edit1, SpeedButton1});
    addRow(cand, QStringLiteral("Nama Katekisan"), {Edit2});
    addRow(cand, QStringLiteral("Tempat/Tgl.Lahir"), {Edit3, DateTimePicker4});
    fitWidthToName(Edit5);
    fitWidthToAddress(Edit22);
    addRow(cand, QStringLiteral("Tempat/Tgl.Baptis"), {Edit5, DateTimePicker7});
    addRow(cand, QStringLiteral("Alamat"), {Edit22});
    addRow(cand, QStringLiteral("No.Telp/HP"), {Edit19});
    addRow(cand, QStringLiteral("Sektor Pelayanan"), {Edit13});
    addRow(cand, QStringLiteral("Asal Gereja/Agama"), {Edit8});
    addRow(cand, QStringLiteral("Pekerjaan"), {Edit9});
    left->addWidget(cand.group);

    // --- the parents
    struct ParentBoxes {
        // Carries one parent's widgets out of parentGroup so that they can be copied into the
        // named members afterwards.
        QLineEdit *nij, *name, *place, *job, *address, *phone, *sector, *origin;
        DatePicker* born;
        QPushButton* pick;
    };
    // Builds one parent group. The nine object names and nine parameter names are read by
    // position: nij, name, place, birth date, job, address, sector, phone, origin. Each list must
    // hold at least nine entries. The suffix completes each field name, so "nama_" plus "ayah"
    // gives nama_ayah, the column the search window shows.
    const auto parentGroup = [&](const QString& title, const QStringList& names, const QString& suffix,
                                 const QStringList& params, const QString& pickName,
                                 const QString& nijCaption, const QString& nameCaption,
                                 const QString& phoneCaption) {
        Form f = group(this, title);
        ParentBoxes b;
        b.nij = text(f.group, names[0], QStringLiteral("nij_") + suffix, params[0], Bold);
        b.pick = pickButton(f.group, pickName);
        b.name = text(f.group, names[1], QStringLiteral("nama_") + suffix, params[1], Upper);
        b.place = text(f.group, names[2], QStringLiteral("tmpt_lahir_") + suffix, params[2]);
        b.born = date(f.group, names[3], QStringLiteral("tgl_lahir_") + suffix, params[3]);
        b.job = text(f.group, names[4], QStringLiteral("pekerjaan_") + suffix, params[4]);
        b.address = text(f.group, names[5], QStringLiteral("alamat_") + suffix, params[5]);
        b.sector = text(f.group, names[6], QStringLiteral("sekpel_") + suffix, params[6]);
        b.sector->setMaximumWidth(50);
        b.phone = text(f.group, names[7], QStringLiteral("no_tlp_") + suffix, params[7]);
        b.origin = text(f.group, names[8], QStringLiteral("asal_gereja_agama_") + suffix, params[8]);
        addRow(f, nijCaption, {b.nij, b.pick});
        addRow(f, nameCaption, {b.name});
        addRow(f, QStringLiteral("Tempat Lahir"),
               {b.place, new QLabel(QStringLiteral("Tgl.Lahir"), f.group), b.born});
        addRow(f, QStringLiteral("Pekerjaan"), {b.job});
        fitWidthToAddress(b.address);
        addRow(f, QStringLiteral("Alamat"), {b.address});
        addRow(f, QStringLiteral("SekPel"), {b.sector});
        addRow(f, phoneCaption, {b.phone});
        addRow(f, QStringLiteral("Asal Gereja/Agama"), {b.origin});
        right->addWidget(f.group);
        return b;
    };
    // Positions matter here: for the father, Edit23 is the sector and Edit4 the phone, which is
    // the order the SpeedButton2 handler passes to pickParent.
    const ParentBoxes father =
        parentGroup(QStringLiteral(" Keterangan Ayah "),
                    {name("Edit10"), name("Edit11"), name("Edit12"), name("DateTimePicker5"), name("Edit14"),
                     name("Edit15"), name("Edit23"), name("Edit4"), name("Edit25")},
                    name("ayah"),
                    {name("nija"), name("na"), name("tla"), name("tglla"), name("pa"), name("aa"), name("sa"),
                     name("nta"), name("agaa")},
                    name("SpeedButton2"), QStringLiteral("NIJ Ayah"), QStringLiteral("Nama Ayah"),
                    QStringLiteral("No. Telpon/HP"));
    // Same layout for the mother: Edit27 is the sector and Edit26 the phone, matching the
    // SpeedButton3 handler.
    const ParentBoxes mother =
        parentGroup(QStringLiteral(" Keterangan Ibu "),
                    {name("Edit16"), name("Edit17"), name("Edit18"), name("DateTimePicker6"), name("Edit20"),
                     name("Edit21"), name("Edit27"), name("Edit26"), name("Edit28")},
                    name("ibu"),
                    {name("niji"), name("ni"), name("tli"), name("tglli"), name("pi"), name("ai"), name("si"),
                     name("nti"), name("agai")},
                    name("SpeedButton3"), QStringLiteral("NIJ Ibu"), QStringLiteral("Nama Ibu"),
                    QStringLiteral("No.Telpon/HP"));
    Edit10 = father.nij, Edit11 = father.name, Edit12 = father.place, DateTimePicker5 = father.born;
    Edit14 = father.job, Edit15 = father.address, Edit23 = father.sector, Edit4 = father.phone;
    Edit25 = father.origin, SpeedButton2 = father.pick;
    Edit16 = mother.nij, Edit17 = mother.name, Edit18 = mother.place, DateTimePicker6 = mother.born;
    Edit20 = mother.job, Edit21 = mother.address, Edit27 = mother.sector, Edit26 = mother.phone;
    Edit28 = mother.origin, SpeedButton3 = mother.pick;

    // --- pastoral talk and confirmation
    auto* bottom = new QHBoxLayout;
    // serviceGroup fills these rows (talk date and time, service date and hour, the served-by box
    // named Edit6, and the done and cancelled radios), and they are copied into members below.
    ServiceRows when;
    bottom->addWidget(serviceGroup(QStringLiteral("Edit6"), &when), 1);
    DateTimePicker1 = when.talkDate, DateTimePicker2 = when.talkTime, DateTimePicker3 = when.serviceDate;
    ComboBox1 = when.serviceHour, Edit6 = when.servedBy, RadioButton3 = when.done,
    RadioButton4 = when.cancelled;

    // Adds seven document checkboxes to the bottom row, each with its field and parameter. The
    // returned list is what the switch hook unchecks.
    documents = documentsGroup(
        bottom,
        {{QStringLiteral("Copy Kartu Warga Jemaat (Print dari Gereja)"), name("cp_kartu_warga_jemaat"),
          name("ckwj")},
         {QStringLiteral("Copy Akte Kelahiran"), name("cp_akte_lahir"), name("cal")},
         {QStringLiteral("Copy Tanda Pengenal"), name("cp_td_pengenal"), name("ctp")},
         {QStringLiteral("2 Lembar Pas Photo"), name("2_lbr_pas_foto"), name("2lpf")},
         {QStringLiteral("Copy Surat Baptis"), name("cp_srt_bpts"), name("csb")},
         {QStringLiteral("Surat Pernyataan (Bagi yang Non-Kristen)"), name("srt_pernyataan"), name("sp")},
         {QStringLiteral("Biaya Administrasi"), name("biaya_admin"), name("ba")}});
    layout->addLayout(bottom);

    // Binds the status radios to the field internal_eksternal and gets the Person record that the
    // lists below fill.
    Person& p = person(RadioButton1, RadioButton2, name("internal_eksternal"), name("ie"));
    p.nij = {Edit1, Edit10, Edit16};
    // Every text box except the three NIJ boxes and the served-by box Edit6, which the switch hook
    // clears on its own.
    p.fields = {Edit2,  Edit3, Edit5,  Edit13, Edit19, Edit22, Edit7,  Edit8,  Edit9,  Edit11, Edit12, Edit14,
                Edit15, Edit4, Edit23, Edit25, Edit17, Edit18, Edit20, Edit21, Edit26, Edit27, Edit28};
    p.dates = {DateTimePicker4, DateTimePicker7, DateTimePicker5, DateTimePicker6};
    p.pickers = {SpeedButton1, SpeedButton2, SpeedButton3};
    // Pairs each date with the NIJ box of the person it belongs to: both candidate dates with
    // Edit1, and each parent's birth date with that parent's NIJ.
    p.pickedDates = {{Edit1, DateTimePicker4},
                     {Edit1, DateTimePicker7},
                     {Edit10, DateTimePicker5},
                     {Edit16, DateTimePicker6}};
    // A switch starts the registration afresh, apart from the validation.
    p.switched = [this, &p] {
        // Service date and talk date go to today, the time to now and the hour to its first entry.
        // Only an external candidate gets focus in the name box.
        DateTimePicker1->setDate(QDate::currentDate());
        DateTimePicker3->setDate(QDate::currentDate());
        DateTimePicker2->setTime(QTime::currentTime());
        ComboBox1->setCurrentIndex(0);
        for (QCheckBox* box : std::as_const(documents))
            box->setChecked(false);
        Edit6->clear();
        showCode(kSampleCode);
        if (checkedCaption(p.status) == Eksternal)
            Edit2->setFocus();
    };

    // A confirmed member of this congregation is recorded as confirmed here: the place, and also the
    // state and the date, so that the member leaves the catechism list and may be registered for
    // marriage.
    markMemberWhenHeld(QStringLiteral("sidi"), QStringLiteral("tmpt_sidi"), QStringLiteral("tgl_sidi"), [] {
        // The place written is the church name from one row of the gereja table; limit 1 keeps a
        // table with several rows down to one name.
        return DM->scalar(QStringLiteral("select nama_gereja from gereja limit 1")).toString();
    });
    finish(layout, 4);
    // Clicks go through onGuarded. The first button picks the candidate; the other two each fill
    // one parent's nine boxes.
    onGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    onGuarded(SpeedButton2, &QPushButton::clicked, this, [this] {
        pickParent(Edit10, Edit11, Edit12, DateTimePicker5, Edit14, Edit15, Edit4, Edit23, Edit25);
    });
    onGuarded(SpeedButton3, &QPushButton::clicked, this, [this] {
        pickParent(Edit16, Edit17, Edit18, DateTimePicker6, Edit20, Edit21, Edit26, Edit27, Edit28);
    });
}

// Writes one value to both labels so the barcode and its readable text always match.
void TFKatekisasi::showCode(const QString& code) {
    LabelBarcode->setText(code);
    LabelKode->setText(code);
}

void TFKatekisasi::resetMore() {
    showCode(kSampleCode);
}

// Receives a number such as "12/AB/7" and shows "12AB".
void TFKatekisasi::numbered(const QString& number) {
    showCode(compactCode(number));
}

// Lists detail_kk rows where sidi is BELUM and baptis is SUDAH. A choice fills the candidate boxes
// and sets the church letter box to Internal and the origin to Protestant. The onEmpty writes put
// Internal in the NIJ box, clear the other boxes and set both dates to today.
void TFKatekisasi::SpeedButton1Click() {
    MemberPick pick;
    pick.select =
        QStringLiteral("select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,alamat,tmpt_baptis,tgl_baptis,"
                       "no_hp,pekerjaan from detail_kk");
    // The filter starts with "and", so it extends a condition the picker already applies rather
    // than standing alone.
    pick.filter = {QStringLiteral("and sidi=:si and baptis=:ba")};
    pick.params = {{QStringLiteral("si"), QStringLiteral("BELUM")},
                   {QStringLiteral("ba"), QStringLiteral("SUDAH")}};
    pick.onChoice = {Pick::column(QStringLiteral("nij"), Edit1),
                     Pick::column(QStringLiteral("nama_gabung"), Edit2),
                     Pick::column(QStringLiteral("tmpt_lahir"), Edit3),
                     Pick::column(QStringLiteral("tgl_lahir"), DateTimePicker4),
                     Pick::column(QStringLiteral("tmpt_baptis"), Edit5),
                     Pick::column(QStringLiteral("tgl_baptis"), DateTimePicker7),
                     Pick::column(QStringLiteral("sekpel"), Edit13),
                     Pick::column(QStringLiteral("no_hp"), Edit19),
                     Pick::column(QStringLiteral("alamat"), Edit22),
                     Pick::fixed(Edit7, Internal),
                     Pick::fixed(Edit8, kProtestant),
                     Pick::column(QStringLiteral("pekerjaan"), Edit9)};
    pick.onEmpty = QList<PickWrite>{
        Pick::fixed(Edit1, Internal), Pick::clear(Edit2),           Pick::clear(Edit3),
        Pick::clear(Edit5),           Pick::clear(Edit13),          Pick::clear(Edit19),
        Pick::clear(Edit22),          Pick::clear(Edit7),           Pick::clear(Edit8),
        Pick::clear(Edit9),           Pick::today(DateTimePicker4), Pick::today(DateTimePicker7)};
    pickMember(pick);
}

// Has no filter, so any member may be picked as a parent. The origin is always set to Protestant,
// and onEmpty mirrors the candidate picker's: Internal in the NIJ box, the rest cleared and the
// birth date set to today.
void TFKatekisasi::pickParent(QLineEdit* nij, QLineEdit* name, QLineEdit* place, DatePicker* born,
                              QLineEdit* job, QLineEdit* address, QLineEdit* phone, QLineEdit* sector,
                              QLineEdit* origin) {
    MemberPick pick;
    pick.select = QStringLiteral(
        "select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,pekerjaan,alamat,no_hp from detail_kk");
    pick.onChoice = {Pick::column(QStringLiteral("nij"), nij),
                     Pick::column(QStringLiteral("nama_gabung"), name),
                     Pick::column(QStringLiteral("tmpt_lahir"), place),
                     Pick::column(QStringLiteral("tgl_lahir"), born),
                     Pick::column(QStringLiteral("pekerjaan"), job),
                     Pick::column(QStringLiteral("alamat"), address),
                     Pick::column(QStringLiteral("no_hp"), phone),
                     Pick::column(QStringLiteral("sekpel"), sector),
                     Pick::fixed(origin, kProtestant)};
    pick.onEmpty = QList<PickWrite>{Pick::fixed(nij, Internal), Pick::clear(name),    Pick::clear(place),
                                    Pick::clear(job),           Pick::clear(address), Pick::clear(phone),
                                    Pick::clear(sector),        Pick::clear(origin),  Pick::today(born)};
    pickMember(pick);
}

// Opens the one shared search window modally.
void TFKatekisasi::OpenSearch() {
    single<TFCariKatekisasi>()->showModal();
}

// The check uses the candidate NIJ in Edit1, the done radio and the confirmation date, with
// Katekisasi/Sidi as the label for this kind of registration.
bool TFKatekisasi::inputAcceptable() {
    return oneOpenRegistrationPerMember(Edit1, RadioButton3, DateTimePicker3,
                                        QStringLiteral("Katekisasi/Sidi"));
}

// ------------------------------------------------------------------------------ search window

TFCariKatekisasi::TFCariKatekisasi()
    : RegistrationSearchWindow(
          QStringLiteral("TFCariKatekisasi"), QStringLiteral("Pendaftaran >> Katekisasi/Sidi >> Pencarian"),
          registrationSearch(QStringLiteral("daftar_katekisasi_sidi"), QStringLiteral("Nama Katekisan"),
                             QStringLiteral("nama_sidi"), QStringLiteral("internal_eksternal"),
                             {{QStringLiteral("nama_sidi"), QStringLiteral("Nama Katekisan"), 200},
                              {QStringLiteral("internal_eksternal"), QStringLiteral("Status Gereja"), 90},
                              {QStringLiteral("nama_ayah"), QStringLiteral("Nama Ayah"), 160},
                              {QStringLiteral("nama_ibu"), QStringLiteral("Nama Ibu"), 160},
                              {QStringLiteral("validasi"), QStringLiteral("Validasi"), 70, true}}),
          [] { return single<TFKatekisasi>(); }) {
    // Sets the caption of the name filter, which is wider than the column caption.
    setNameFilterName(QStringLiteral("Nama Katekisan/Sidi"));
}

// The report takes its rows from the shared query DM->Q3 and fills its pastor label from
// presidingPastor before previewing over this window.
void TFCariKatekisasi::Button5Click() {
    TFQRDaftarKatekisasi form;
    form.take(DM->Q3);
    form.QRLabelPendeta->setCaption(presidingPastor());
    form.preview(this);
}

} // namespace talwen
