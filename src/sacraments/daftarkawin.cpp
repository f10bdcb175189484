/*
 * Builds the marriage registration window and its search window. At the top are the registration
 * number, a Sudah/Batal validation pair and the couple's photo. Five tabs follow: groom, bride,
 * both sides' parents or guardian, witnesses, and civil registry, blessing and pastoral care.
 * personTab and parentsGroup build the same set of boxes twice from a suffix (pria/wanita) and
 * start numbers, so each box gets a column such as nama_pria and an object name such as Edit14.
 * The Side and Parents members outlive the lambdas that capture them by reference. The
 * parents/guardian mode has no column: resetMore sets it to Orang Tua, and beforeFill infers it
 * from the father's number when a row is loaded.
 */
#include "daftarkawin.h"

#include "data/dm.h"
#include "members/memberpicker.h"
#include "qrdaftarnikah.h"
#include "ui/boxes.h"
#include "ui/buttonrow.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/photobox.h"
#include "ui/registry.h"
#include "ui/widgets.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace talwen {

TALWEN_WINDOW(TFDaftarKawin);

namespace {

// Same layout as the baptism kind, for the daftar_nikah table.
RegistrationKind marriage() {
    return {QStringLiteral("daftar_nikah"), Keys::marriage,
            QStringLiteral("Data Pendaftaran Nikah berhasil di-input"),
            QStringLiteral("Data Pendaftaran Nikah berhasil di-ubah"),
            QStringLiteral(
                "Maaf...Daftar Nikah untuk record ini telah dibatalkan atau sudah dilaksanakan,tidak dapat "
                "dirubah")};
}

// One value serves three uses: the guardian radio caption, the text applyParents writes into both
// number boxes, and the value beforeFill compares against. All three must stay equal.
const QString kWali = QStringLiteral("Wali");
// Shown when no default photo exists; Button2Click then closes the window.
const QString kNoDefaultPhoto =
    QStringLiteral("Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih "
                   "dahulu. Form Pendaftaran Nikah akan tertutup");

// Object names come from numbers, e.g. edit(14) gives "Edit14". The start numbers passed to the
// tab builders must therefore not overlap.
QString edit(int n) {
    return QStringLiteral("Edit") + QString::number(n);
}
QString picker(int n) {
    return QStringLiteral("DateTimePicker") + QString::number(n);
}
// Radio numbers in use: groom 1–2, bride 3–4, groom's parents 5–8, bride's parents 9–12, and the
// validation pair 13–14 below.
QRadioButton* radioButton(QWidget* parent, const QString& caption, int n) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QStringLiteral("RadioButton") + QString::number(n));
    return button;
}

} // namespace

TFDaftarKawin::TFDaftarKawin()
    : RegistrationWindow(QStringLiteral("TFDaftarKawin"),
                         QStringLiteral("Pendaftaran >> Perkawinan >> Pendaftaran Perkawinan"), marriage()) {
    auto* layout = new QVBoxLayout(this);

    // --- registration, validation and the couple's photo
    auto* top = new QHBoxLayout;
    auto* topLeft = new QVBoxLayout;
    Form reg = group(this, QStringLiteral(" Registrasi Pengantin "));
    addRow(reg, QStringLiteral("No.Registrasi"), {makeNumberBox(reg.group)});
    topLeft->addWidget(reg.group);
    Form valid = group(this, QString());
    auto* done = radioButton(valid.group, QStringLiteral("Sudah"), 13);
    auto* cancelled = radioButton(valid.group, QStringLiteral("Batal"), 14);
    // Registers the Sudah/Batal pair with the base.
    validation(done, cancelled);
    addRow(valid, QStringLiteral("Validasi Pelaksanaan"), {done, cancelled});
    topLeft->addWidget(valid.group);
    topLeft->addStretch(1);
    top->addLayout(topLeft, 1);

    auto* photoFrame = new QGroupBox(QStringLiteral("Photo Sepasang"), this);
    photoFrame->setObjectName(QStringLiteral("Panel1"));
    auto* photoColumn = new QVBoxLayout(photoFrame);
    Image1 = new PhotoBox(photoFrame);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(180, 120);
    photoColumn->addWidget(Image1, 0, Qt::AlignHCenter);
    // photoButtons creates Button1 and Button2 through the out-pointers; they are connected at the
    // end of the constructor.
    photoColumn->addLayout(photoButtons(photoFrame, &Button1, &Button2));
    // Binds the picture box to the foto column.
    photo(Image1, QStringLiteral("foto"), QStringLiteral("fo"));
    top->addWidget(photoFrame);
    layout->addLayout(top);

    // --- the tabs
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Groom: e=2 gives Edit2–Edit12, d=1 gives DateTimePicker1–3, and r=1 gives RadioButton1–2.
    // Bride: Edit13–Edit23, DateTimePicker4–6 and RadioButton3–4. Tab order is groom 0, bride 1,
    // parents 2, witnesses 3, service 4, and inputAcceptable relies on index 3.
    PageControl1->addTab(personTab(m_groom, QStringLiteral("pria"), 2, 1, 1, QStringLiteral("SpeedButton1")),
                         QStringLiteral("Pengantin Pria"));
    PageControl1->addTab(
        personTab(m_bride, QStringLiteral("wanita"), 13, 4, 3, QStringLiteral("SpeedButton2")),
        QStringLiteral("Pengantin Wanita"));
    PageControl1->addTab(parentsTab(), QStringLiteral("Orang Tua/Wali"));
    PageControl1->addTab(witnessTab(), QStringLiteral("Saksi"));
    PageControl1->addTab(serviceTab(), QStringLiteral("Pemberkatan && Catatan Sipil"));
    layout->addWidget(PageControl1);

    finish(layout, 5);
    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

// Builds one spouse's tab. e, d and r are the first Edit, DateTimePicker and RadioButton numbers.
// side is a member (m_groom or m_bride), so the pick lambda's reference to it stays valid for the
// window's lifetime.
QWidget* TFDaftarKawin::personTab(Side& side, const QString& suffix, int e, int d, int r,
                                  const QString& pickName) {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    // The short key letter is "p" only for pria; any other suffix gives "w".
    const QString s = suffix == QLatin1String("pria") ? QStringLiteral("p") : QStringLiteral("w");
    side.suffix = suffix;

    auto* statusPanel = new QWidget(page);
    auto* statusLine = new QHBoxLayout(statusPanel);
    statusLine->setContentsMargins(0, 0, 0, 0);
    auto* internal = radioButton(statusPanel, Internal, r);
    auto* external = radioButton(statusPanel, Eksternal, r + 1);
    statusLine->addWidget(new QLabel(QStringLiteral("Status Gereja :"), statusPanel));
    statusLine->addWidget(internal);
    statusLine->addWidget(external);
    statusLine->addStretch(1);
    column->addWidget(statusPanel);

    Form f = group(page, QString());
    // col("nij") gives "nij_pria" or "nij_wanita".
    const auto col = [&](const char* c) {
        return QString::fromLatin1(c) + QLatin1Char('_') + suffix;
    };
    side.nij = text(f.group, edit(e), col("nij"), QStringLiteral("nij") + s, Bold);
    side.pick = pickButton(f.group, pickName);
    QLineEdit* name = text(f.group, edit(e + 1), col("nama"), QStringLiteral("n") + s, Upper);
    QLineEdit* place = text(f.group, edit(e + 2), col("tmpt_lahir"), QStringLiteral("tl") + s);
    side.born = date(f.group, picker(d), col("tgl_lahir"), QStringLiteral("tgll") + s);
    QLineEdit* job = text(f.group, edit(e + 3), col("pekerjaan"), QStringLiteral("p") + s);
    QLineEdit* address = text(f.group, edit(e + 4), col("alamat"), QStringLiteral("a") + s);
    QLineEdit* sector = text(f.group, edit(e + 5), col("sekpel"), QStringLiteral("s") + s);
    sector->setMaximumWidth(50);
    QLineEdit* phone = text(f.group, edit(e + 6), col("no_tlp"), QStringLiteral("nt") + s);
    QLineEdit* church = text(f.group, edit(e + 7), col("jemaat"), QStringLiteral("j") + s);
    QLineEdit* baptismPlace = text(f.group, edit(e + 8), col("tmpt_baptis"), QStringLiteral("tb") + s);
    side.baptised = date(f.group, picker(d + 1), col("tgl_baptis"), QStringLiteral("tglb") + s);
    QLineEdit* confirmationPlace = text(f.group, edit(e + 9), col("tmpt_sidi"), QStringLiteral("ts") + s);
    side.confirmed = date(f.group, picker(d + 2), col("tgl_sidi"), QStringLiteral("tgls") + s);
    // Only the groom's nationality box is upper-case and limited to 3 characters; the bride's is
    // plain and unlimited, only narrowed to 60 pixels.
    QLineEdit* nation = text(f.group, edit(e + 10), col("suku_bangsa"), QStringLiteral("sb") + s,
                             suffix == QLatin1String("pria") ? Upper : Plain);
    if (suffix == QLatin1String("pria"))
        nation->setMaxLength(3);
    nation->setMaximumWidth(60);
    addRow(f, QStringLiteral("Nomor Induk Jemaat (NIJ)"), {side.nij, side.pick});
    addRow(f, QStringLiteral("Nama"), {name});
    addRow(f, QStringLiteral("Tempat/Tgl.Lahir"), {place, side.born});
    addRow(f, QStringLiteral("Pekerjaan"), {job});
    addRow(f, QStringLiteral("Alamat"), {address});
    addRow(f, QStringLiteral("Sektor Pelayanan"), {sector});
    addRow(f, QStringLiteral("No.Telpon"), {phone});
    addRow(f, QStringLiteral("Jemaat"), {church});
    addRow(f, QStringLiteral("Tempat/Tgl.Baptis"), {baptismPlace, side.baptised});
    addRow(f, QStringLiteral("Tempat/Tgl.Sidi"), {confirmationPlace, side.confirmed});
    addRow(f, QStringLiteral("Suku Bangsa"), {nation, new QLabel(QStringLiteral("(Ex. WNI/WNA)"), f.group)});
    column->addWidget(f.group);
    column->addStretch(1);
    // pickPerson indexes these by position, b[0] to b[9], so this order must not change.
    side.boxes = {name, place, job, address, sector, phone, church, baptismPlace, confirmationPlace, nation};

    // Status columns ineks_pria or ineks_wanita, with keys "ip" or "iw".
    Person& p = person(internal, external, QStringLiteral("ineks_") + suffix, QStringLiteral("i") + s);
    p.nij = {side.nij};
    p.fields = side.boxes;
    p.dates = {side.born, side.baptised, side.confirmed};
    p.pickers = {side.pick};
    onGuarded(side.pick, &QPushButton::clicked, this, [this, &side] { pickPerson(side); });
    return page;
}

// Builds one side's parents group. The father takes Edit e to e+2, the mother e+3 to e+5, and the
// guardian e+6 and e+7. Birth pickers are d, d+1 and d+2, and radios r to r+3. Example for the
// groom: e=24 puts nij_ayah_pria in Edit24 with key "nijap".
QGroupBox* TFDaftarKawin::parentsGroup(Parents& p, const QString& title, const QString& suffix, int e, int d,
                                       int r, const QString& fatherPickName, const QString& motherPickName) {
    Form f = group(this, title);
    const QString s = suffix == QLatin1String("pria") ? QStringLiteral("p") : QStringLiteral("w");
    const auto col = [&](const char* c) {
        return QString::fromLatin1(c) + QLatin1Char('_') + suffix;
    };
    auto* statusPanel = new QWidget(f.group);
    auto* statusLine = new QHBoxLayout(statusPanel);
    statusLine->setContentsMargins(0, 0, 0, 0);
    p.internal = radioButton(statusPanel, Internal, r);
    p.external = radioButton(statusPanel, Eksternal, r + 1);
    p.parents = radioButton(statusPanel, QStringLiteral("Orang Tua"), r + 2);
    p.guardian = radioButton(statusPanel, kWali, r + 3);
    // All four radios share statusPanel as parent, and Qt makes auto-exclusive siblings outside a
    // group exclusive together. Putting parents and guardian in their own QButtonGroup splits them
    // into two independent pairs: status, and mode.
    auto* mode = new QButtonGroup(this);
    mode->addButton(p.parents);
    mode->addButton(p.guardian);
    for (QWidget* w : {p.internal, p.external})
        statusLine->addWidget(w);
    statusLine->addSpacing(16);
    for (QWidget* w : {p.parents, p.guardian})
        statusLine->addWidget(w);
    statusLine->addStretch(1);
    addRow(f, QStringLiteral("Status Gereja"), {statusPanel});

    p.fatherNij = text(f.group, edit(e), col("nij_ayah"), QStringLiteral("nija") + s, Bold);
    p.fatherPick = pickButton(f.group, fatherPickName);
    p.fatherName = text(f.group, edit(e + 1), col("nama_ayah"), QStringLiteral("na") + s, Upper);
    p.fatherPlace = text(f.group, edit(e + 2), col("tmpt_lahir_ayah"), QStringLiteral("tla") + s);
    p.fatherBorn = date(f.group, picker(d), col("tgl_lahir_ayah"), QStringLiteral("tglla") + s);
    p.motherNij = text(f.group, edit(e + 3), col("nij_ibu"), QStringLiteral("niji") + s, Bold);
    p.motherPick = pickButton(f.group, motherPickName);
    p.motherName = text(f.group, edit(e + 4), col("nama_ibu"), QStringLiteral("ni") + s, Upper);
    p.motherPlace = text(f.group, edit(e + 5), col("tmpt_lahir_ibu"), QStringLiteral("tli") + s);
    p.motherBorn = date(f.group, picker(d + 1), col("tgl_lahir_ibu"), QStringLiteral("tglli") + s);
    p.guardianName = text(f.group, edit(e + 6), col("nama_wali"), QStringLiteral("nw") + s, Upper);
    p.guardianPlace = text(f.group, edit(e + 7), col("tmpt_lahir_wali"), QStringLiteral("tlw") + s);
    p.guardianBorn = date(f.group, picker(d + 2), col("tgl_lahir_wali"), QStringLiteral("tgllw") + s);
    addRow(f, QStringLiteral("NIJ Ayah"), {p.fatherNij, p.fatherPick});
    addRow(f, QStringLiteral("Nama Ayah/Wali"), {p.fatherName});
    addRow(f, QStringLiteral("Tempat/Tgl.Lahir"), {p.fatherPlace, p.fatherBorn});
    addRow(f, QStringLiteral("NIJ Ibu"), {p.motherNij, p.motherPick});
    addRow(f, QStringLiteral("Nama Ibu"), {p.motherName});
    addRow(f, QStringLiteral("Tempat/Tgl.Lahir"), {p.motherPlace, p.motherBorn});
    addRow(f, QStringLiteral("Nama Wali"), {p.guardianName});
    addRow(f, QStringLiteral("Tempat/Tgl.Lahir"), {p.guardianPlace, p.guardianBorn});

    // Status columns ineks_ortu_pria or ineks_ortu_wanita. apply is set to applyParents, the same
    // function the mode buttons below call.
    Person& status = person(p.internal, p.external, col("ineks_ortu"), QStringLiteral("io") + s);
    status.apply = [this, &p] {
        applyParents(p);
    };
    for (QRadioButton* button : {p.parents, p.guardian}) {
        // toggled fires for the button going off as well as the one going on. Checking on first
        // makes each switch run applyParents once.
        connect(button, &QRadioButton::toggled, this, [this, &p](bool on) {
            if (on)
                guarded([this, &p] { applyParents(p); });
        });
    }
    // Each parent picker writes only that parent's number, name, birthplace and birth date.
    onGuarded(p.fatherPick, &QPushButton::clicked, this,
              [this, &p] { pickParent(p.fatherNij, p.fatherName, p.fatherPlace, p.fatherBorn); });
    onGuarded(p.motherPick, &QPushButton::clicked, this,
              [this, &p] { pickParent(p.motherNij, p.motherName, p.motherPlace, p.motherBorn); });
    return f.group;
}

QWidget* TFDaftarKawin::parentsTab() {
    auto* page = new QWidget(this);
    auto* row = new QHBoxLayout(page);
    // Groom's parents: Edit24–31 range, DateTimePicker7–9, RadioButton5–8. Bride's parents: Edit32
    // upward, DateTimePicker10–12, RadioButton9–12.
    row->addWidget(parentsGroup(groomParents, QStringLiteral(" Orang Tua/Wali Pria "), QStringLiteral("pria"),
                                24, 7, 5, QStringLiteral("SpeedButton3"), QStringLiteral("SpeedButton9")));
    row->addWidget(parentsGroup(brideParents, QStringLiteral(" Orang Tua/Wali Wanita "),
                                QStringLiteral("wanita"), 32, 10, 9, QStringLiteral("SpeedButton4"),
                                QStringLiteral("SpeedButton10")));
    return page;
}

QWidget* TFDaftarKawin::witnessTab() {
    auto* page = new QWidget(this);
    auto* row = new QHBoxLayout(page);
    // Example: e=40 gives name Edit40, age Edit41, job Edit42 and address Edit43. The age box is
    // returned so the constructor keeps Edit41 and Edit45 for the digit check.
    const auto witness = [&](const QString& title, const QString& suffix, int e) {
        Form f = group(page, title);
        const QString s = suffix == QLatin1String("pria") ? QStringLiteral("p") : QStringLiteral("w");
        QLineEdit* name =
            text(f.group, edit(e), QStringLiteral("nama_saksi_") + suffix, QStringLiteral("ns") + s, Upper);
        QLineEdit* age = text(f.group, edit(e + 1), QStringLiteral("umur_saksi_") + suffix,
                              QStringLiteral("us") + s, Digits);
        age->setMaximumWidth(60);
        QLineEdit* job =
            text(f.group, edit(e + 2), QStringLiteral("pekerjaan_saksi_") + suffix, QStringLiteral("ps") + s);
        QLineEdit* address =
            text(f.group, edit(e + 3), QStringLiteral("alamat_saksi_") + suffix, QStringLiteral("as") + s);
        addRow(f, QStringLiteral("Nama Saksi"), {name});
        addRow(f, QStringLiteral("Umur"), {age});
        addRow(f, QStringLiteral("Pekerjaan"), {job});
        addRow(f, QStringLiteral("Alamat"), {address});
        row->addWidget(f.group, 1, Qt::AlignTop);
        return age;
    };
    Edit41 = witness(QStringLiteral(" Saksi Pria "), QStringLiteral("pria"), 40);
    Edit45 = witness(QStringLiteral(" Saksi Wanita "), QStringLiteral("wanita"), 44);
    return page;
}

QWidget* TFDaftarKawin::serviceTab() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    // Example: " Catatan Sipil " with e=48 and d=13 gives Edit48 tmpt_capil, DateTimePicker13
    // tgl_capil, DateTimePicker14 jam_capil and Edit49 dilayani_oleh_capil. Without withTime only
    // the place and date are built.
    const auto service = [&](const QString& title, const QString& what, const QString& s, int e, int d,
                             bool withTime) {
        Form f = group(page, title);
        QLineEdit* place = text(f.group, edit(e), QStringLiteral("tmpt_") + what, QStringLiteral("t") + s);
        DatePicker* day = date(f.group, picker(d), QStringLiteral("tgl_") + what, QStringLiteral("tgl") + s);
        addRow(f, QStringLiteral("Tempat/Tgl."), {place, day});
        if (withTime) {
            QTimeEdit* hour =
                time(f.group, picker(d + 1), QStringLiteral("jam_") + what, QStringLiteral("jam") + s);
            QLineEdit* by = text(f.group, edit(e + 1), QStringLiteral("dilayani_oleh_") + what,
                                 QStringLiteral("do") + s, Upper);
            addRow(f, QStringLiteral("Jam"), {hour});
            addRow(f, QStringLiteral("Dilayani Oleh"), {by});
        }
        return f.group;
    };
    grid->addWidget(service(QStringLiteral(" Catatan Sipil "), QStringLiteral("capil"), QStringLiteral("c"),
                            48, 13, true),
                    0, 0);
    grid->addWidget(service(QStringLiteral(" Pemberkatan "), QStringLiteral("pemberkatan"),
                            QStringLiteral("p"), 50, 15, true),
                    0, 1);
    grid->addWidget(service(QStringLiteral(" Pengembalaan "), QStringLiteral("pengembalaan"),
                            QStringLiteral("pe"), 52, 17, false),
                    1, 0);

    auto* generate = new QWidget(page);
    auto* generateColumn = new QVBoxLayout(generate);
    Button3 = makeButton(generate, QStringLiteral("Button3"),
                         QStringLiteral("Generate Majelis yang Bertugas"), QStyle::SP_FileDialogDetailedView);
    generateColumn->addWidget(Button3);
    for (const QString& note :
         {QStringLiteral("*Dibutuhkan Algoritma Penentuan"), QStringLiteral("1. Sesuai Sektor Pelayanan"),
          QStringLiteral("2. Jika dari Gereja Eksternal")}) {
        auto* label = new QLabel(note, generate);
        QFont small = label->font();
        // The notes are drawn at 85% of the label's default point size.
        small.setPointSizeF(small.pointSizeF() * 0.85);
        label->setFont(small);
        generateColumn->addWidget(label);
    }
    grid->addWidget(generate, 1, 1, Qt::AlignTop);
    connect(Button3, &QPushButton::clicked, this,
            [] { Msg::plain(QStringLiteral("Project Berikutnya ya...!")); });
    return page;
}

// ---------------------------------------------------------------------------- parents and guardian

void TFDaftarKawin::applyParents(Parents& p) {
    // Guardian mode: both number boxes read Wali, the parents' boxes are cleared and locked, the
    // guardian's are editable, and the pickers are off. Parents with Eksternal: the parents'
    // names, places and dates are typed by hand and the pickers are off. Parents with Internal:
    // nothing is typed, and the pickers are the only source. The number boxes are never editable.
    const bool guardian = p.guardian->isChecked();
    const bool external = p.external->isChecked();
    const QString word = guardian ? kWali : external ? Eksternal : Internal;
    const bool parentsTyped = !guardian && external;
    for (QLineEdit* nij : {p.fatherNij, p.motherNij}) {
        nij->setText(word);
        setBoxEditable(nij, false);
    }
    // Every call clears these boxes, so switching mode or status discards what was typed.
    for (QLineEdit* box : {p.fatherName, p.fatherPlace, p.motherName, p.motherPlace}) {
        box->clear();
        setBoxEditable(box, parentsTyped);
    }
    for (QLineEdit* box : {p.guardianName, p.guardianPlace}) {
        box->clear();
        setBoxEditable(box, guardian);
    }
    // Every birth date returns to today whatever the mode; only the enabled state differs.
    for (DatePicker* day : {p.fatherBorn, p.motherBorn, p.guardianBorn})
        day->setDate(QDate::currentDate());
    p.fatherBorn->setEnabled(parentsTyped);
    p.motherBorn->setEnabled(parentsTyped);
    p.guardianBorn->setEnabled(guardian);
    p.fatherPick->setEnabled(!guardian && !external);
    p.motherPick->setEnabled(!guardian && !external);
}

void TFDaftarKawin::resetMore() {
    PageControl1->setCurrentIndex(0);
    for (Parents* p : {&groomParents, &brideParents}) {
        // With signals blocked, toggled does not run applyParents as well. The explicit call below
        // still runs when Orang Tua was already checked, a case in which no toggle would fire.
        const QSignalBlocker quiet(p->parents);
        p->parents->setChecked(true);
        applyParents(*p);
    }
    // The old picture is cleared first, then the default from the foto_nikah column of DM->Q1 is
    // shown.
    Image1->clearPicture();
    showDefaultPhoto(Image1, DM->Q1, QStringLiteral("foto_nikah"));
}

// The mode is not stored: a side whose father's number holds "Wali" had a guardian.
void TFDaftarKawin::beforeFill(const TQuery* row) {
    // Example: nij_ayah_pria holding "Wali" checks the groom side's guardian button; any other
    // value checks Orang Tua.
    const std::pair<Parents*, QString> sides[] = {{&groomParents, QStringLiteral("nij_ayah_pria")},
                                                  {&brideParents, QStringLiteral("nij_ayah_wanita")}};
    for (const auto& [p, column] : sides) {
        QRadioButton* mode = row->field(column).asString() == kWali ? p->guardian : p->parents;
        // A toggle runs applyParents, which clears the names and places and resets the dates. The
        // button is checked only when the mode actually changes.
        if (!mode->isChecked())
            mode->setChecked(true);
    }
}

bool TFDaftarKawin::inputAcceptable() {
    // Typing lets only digits through; a pasted age is checked here.
    static const QRegularExpression digits(QStringLiteral("^[0-9 ]*$"));
    for (QLineEdit* age : {Edit41, Edit45}) {
        if (!digits.match(age->text()).hasMatch()) {
            // Index 3 is the witnesses tab, which brings the bad box into view before it takes
            // focus.
            PageControl1->setCurrentIndex(3);
            age->setFocus();
            Msg::error(QStringLiteral("Maaf...Hanya bisa masukan angka!"));
            return false;
        }
    }
    return true;
}

// ------------------------------------------------------------------------------------- photo

void TFDaftarKawin::Button1Click() {
    uploadPhoto(Image1);
}

void TFDaftarKawin::Button2Click() {
    // The couple's default photo, as on opening.
    if (!resetPhoto(Image1, DM->Q1, kNoDefaultPhoto, QStringLiteral("foto_nikah")))
        reject();
}

// ----------------------------------------------------------------------------------- pickers

void TFDaftarKawin::pickPerson(const Side& side) {
    // Positions in the box list: 0 name, 1 birthplace, 2 job, 3 address, 4 sector, 5 phone, 6
    // church, 7 baptism place, 8 confirmation place, 9 nationality.
    const QList<QLineEdit*>& b =
        side.boxes; // name, place, job, address, sector, phone, church, baptism, sidi, nation
    MemberPick pick;
    pick.select =
        QStringLiteral("select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,alamat,tmpt_baptis,tgl_baptis,"
                       "no_hp,pekerjaan,tmpt_sidi,tgl_sidi,suku_bangsa from detail_kk");
    // Only members whose baptis and sidi columns are both SUDAH are offered.
    pick.filter = {QStringLiteral("and baptis=:ba and sidi=:si")};
    pick.params = {{QStringLiteral("ba"), QStringLiteral("SUDAH")},
                   {QStringLiteral("si"), QStringLiteral("SUDAH")}};
    pick.onChoice = {Pick::column(QStringLiteral("nij"), side.nij),
                     Pick::column(QStringLiteral("nama_gabung"), b[0]),
                     Pick::column(QStringLiteral("tmpt_lahir"), b[1]),
                     Pick::column(QStringLiteral("tgl_lahir"), side.born),
                     Pick::column(QStringLiteral("pekerjaan"), b[2]),
                     Pick::column(QStringLiteral("alamat"), b[3]),
                     Pick::column(QStringLiteral("no_hp"), b[5]),
                     Pick::column(QStringLiteral("sekpel"), b[4]),
                     Pick::fixed(b[6], Internal),
                     Pick::column(QStringLiteral("tmpt_baptis"), b[7]),
                     Pick::column(QStringLiteral("tgl_baptis"), side.baptised),
                     Pick::column(QStringLiteral("tmpt_sidi"), b[8]),
                     Pick::column(QStringLiteral("tgl_sidi"), side.confirmed),
                     Pick::column(QStringLiteral("suku_bangsa"), b[9])};
    // An empty pick writes Internal into the number box, clears all ten boxes and resets the three
    // dates to today.
    QList<PickWrite> empty{Pick::fixed(side.nij, Internal)};
    for (QLineEdit* box : b)
        empty << Pick::clear(box);
    empty << Pick::today(side.born) << Pick::today(side.baptised) << Pick::today(side.confirmed);
    pick.onEmpty = empty;
    pickMember(pick);
}

// Unlike pickPerson there is no filter, so any member can be picked as a parent, and only four
// boxes are written.
void TFDaftarKawin::pickParent(QLineEdit* nij, QLineEdit* name, QLineEdit* place, DatePicker* born) {
    MemberPick pick;
    pick.select =
        QStringLiteral("select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,alamat,tmpt_baptis,tgl_baptis,"
                       "no_hp,pekerjaan,tmpt_sidi,tgl_sidi,suku_bangsa from detail_kk");
    pick.onChoice = {
        Pick::column(QStringLiteral("nij"), nij), Pick::column(QStringLiteral("nama_gabung"), name),
        Pick::column(QStringLiteral("tmpt_lahir"), place), Pick::column(QStringLiteral("tgl_lahir"), born)};
    pick.onEmpty = QList<PickWrite>{Pick::fixed(nij, Internal), Pick::clear(name), Pick::clear(place),
                                    Pick::today(born)};
    pickMember(pick);
}

void TFDaftarKawin::OpenSearch() {
    single<TFCariDaftarNikah>()->showModal();
}

// ------------------------------------------------------------------------------ search window

TFCariDaftarNikah::TFCariDaftarNikah()
    : RegistrationSearchWindow(
          QStringLiteral("TFCariDaftarNikah"),
          QStringLiteral("Pendaftaran >> Perkawinan >> Pendaftaran Perkawinan >> Pencarian"),
          registrationSearch(QStringLiteral("daftar_nikah"), QStringLiteral("Nama yang Menikah (Pria)"),
                             QStringLiteral("nama_pria"), QStringLiteral("ineks_pria"),
                             {{QStringLiteral("nama_pria"), QStringLiteral("Nama Pengantin (Pria)"), 200},
                              {QStringLiteral("ineks_pria"), QStringLiteral("Status Gereja"), 90},
                              {QStringLiteral("nama_ayah_pria"), QStringLiteral("Nama Ayah (Pria)"), 160},
                              {QStringLiteral("nama_ibu_pria"), QStringLiteral("Nama Ibu (Pria)"), 160},
                              {QStringLiteral("validasi"), QStringLiteral("Validasi"), 70, true}}),
          [] { return single<TFDaftarKawin>(); }) {}

void TFCariDaftarNikah::Button5Click() {
    TFQRDaftarNikah form;
    // Before the preview, the report takes its rows from DM->Q3 and puts presidingPastor() in
    // QRLabelKetua.
    form.take(DM->Q3);
    form.QRLabelKetua->setCaption(presidingPastor());
    form.preview(this);
}

} // namespace talwen
