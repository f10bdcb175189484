/*
 * Implements the member entry window. It builds its form in code and fills it blank for a new
 * member of a family (prepareNew) or from a loaded detail_kk row (prepareExisting). "Simpan"
 * writes it back. When the shown NIJ has no detail_kk row, a registration and a member are
 * inserted in one transaction. Otherwise that row is updated, with m_loaded consulted through
 * verifySave. After a save, Timer1 waits with a wait cursor, then reloads Q4 with the family's
 * members and accepts; closing earlier also reloads, in done(). The member's own work runs on Q1,
 * Q2 and Q5, so Q4 changes only in that reload.
 */
#include "penambahanjemaat.h"

#include "data/dberror.h"
#include "data/dm.h"
#include "data/transaction.h"
#include "data/values.h"
#include "duplicatewarning.h"
#include "memberprints.h"
#include "ui/boxes.h"
#include "ui/buttonrow.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/photobox.h"
#include "ui/recordhistory.h"
#include "ui/session.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <vector>

namespace talwen {

namespace {

// Shown in the NIJ and registration-number boxes of a member not yet saved. No detail_kk row has
// this NIJ, so the save takes the insert path and replaces it with the numbers it draws.
const QString kAuto = QStringLiteral("[Auto]");
// The choice in the three sacrament lists that opens their place and date.
const QString kSudah = QStringLiteral("SUDAH");
// The status that opens the place and date of death.
const QString kMeninggal = QStringLiteral("Meninggal");

// Caption, ":" and control, one line of a group.
class Rows {
public:
    // The grid has three columns; only column 2, the controls, takes extra width.
    explicit Rows(QGroupBox* group)
        : m_group(group)
        , m_grid(new QGridLayout(group)) {
        m_grid->setHorizontalSpacing(6);
        m_grid->setVerticalSpacing(4);
        m_grid->setColumnStretch(2, 1);
    }
    // Names the control, puts caption, colon and control on the next free row, and returns the
    // control with its own type so it can be assigned straight to a typed member pointer.
    template <class W> W* add(const QString& caption, W* control, const QString& name) {
        control->setObjectName(name);
        m_grid->addWidget(new QLabel(caption, m_group), m_row, 0);
        m_grid->addWidget(new QLabel(QStringLiteral(":"), m_group), m_row, 1);
        m_grid->addWidget(control, m_row, 2);
        ++m_row;
        return control;
    }
    // A stretching empty row below the last line keeps the lines packed at the top of the group.
    void finish() { m_grid->setRowStretch(m_row, 1); }
    QGridLayout* grid() const { return m_grid; }
    int row() const { return m_row; }
    void skip() { ++m_row; }

private:
    QGroupBox* m_group;
    QGridLayout* m_grid;
    int m_row = 0;
};

QComboBox* list(QWidget* parent, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    fillList(combo, items);
    return combo;
}

// SUDAH comes first, so index 0 of each sacrament list means "already happened"; prepareNew relies
// on this.
const QStringList kEventItems{QStringLiteral("SUDAH"), QStringLiteral("BELUM")};

} // namespace

TFPenambahanJemaat::TFPenambahanJemaat(QWidget* parent)
    : TalwenWindow(parent) {
    setObjectName(QStringLiteral("TFPenambahanJemaat"));
    setWindowTitle(QStringLiteral("File >> Warga Jemaat >> Detail >> Penambahan"));

    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);

    // Person
    auto* person = new QGroupBox(QStringLiteral(" Data Pribadi "), this);
    person->setObjectName(QStringLiteral("GroupBox1"));
    Rows p(person);
    Edit1 =
        p.add(QStringLiteral("Nomor Induk Keluarga (NIK)"), new QLineEdit(person), QStringLiteral("Edit1"));
    Edit2 = p.add(QStringLiteral("Nama KK"), new UpperEdit(person), QStringLiteral("Edit2"));
    Edit7 = p.add(QStringLiteral("Nomor Induk Jemaat (NIJ)"), new QLineEdit(person), QStringLiteral("Edit7"));
    Edit8 = p.add(QStringLiteral("Nama Depan"), new UpperEdit(person), QStringLiteral("Edit8"));
    Edit9 = p.add(QStringLiteral("Nama Tengah"), new UpperEdit(person), QStringLiteral("Edit9"));
    Edit10 = p.add(QStringLiteral("Nama Belakang"), new UpperEdit(person), QStringLiteral("Edit10"));
    Edit11 = p.add(QStringLiteral("Tempat Lahir"), new QLineEdit(person), QStringLiteral("Edit11"));
    DateTimePicker1 =
        p.add(QStringLiteral("Tgl.Lahir"), new DatePicker(person), QStringLiteral("DateTimePicker1"));
    Edit12 = p.add(QStringLiteral("Alamat"), new QLineEdit(person), QStringLiteral("Edit12"));
    Edit13 = p.add(QStringLiteral("No.HP"), new QLineEdit(person), QStringLiteral("Edit13"));
    Edit14 = p.add(QStringLiteral("Suku"), new QLineEdit(person), QStringLiteral("Edit14"));
    DateTimePicker2 =
        p.add(QStringLiteral("Tgl.Input Data"), new DatePicker(person), QStringLiteral("DateTimePicker2"));
    ComboBox1 =
        p.add(QStringLiteral("ID.Card"),
              list(person, {QStringLiteral("KTP"), QStringLiteral("SIM"), QStringLiteral("PASSPORT")}),
              QStringLiteral("ComboBox1"));
    Edit15 = p.add(QStringLiteral("No.ID Card"), new QLineEdit(person), QStringLiteral("Edit15"));
    p.finish();
    addRecordHistory(Edit7, QStringLiteral("detail_kk"));
    // Family number, family head and NIJ come from the family and from key numbering, not from
    // typing. The cast is needed because Edit2 is an UpperEdit and the initializer list needs one
    // element type.
    for (QLineEdit* box : {Edit1, static_cast<QLineEdit*>(Edit2), Edit7})
        setBoxEditable(box, false);
    // The bold font is copied from the box's own font, so only the weight changes.
    QFont bold = Edit7->font();
    bold.setBold(true);
    Edit1->setFont(bold);
    Edit7->setFont(bold);
    person->setMinimumWidth(360);
    columns->addWidget(person);

    // Family position, education, work and ministry
    auto* more = new QGroupBox(QStringLiteral(" Keluarga dan Pelayanan "), this);
    more->setObjectName(QStringLiteral("GroupBox2"));
    Rows m(more);
    ComboBox2 =
        m.add(QStringLiteral("Status Keluarga"),
              list(more, {QStringLiteral("Kepala Keluarga"), QStringLiteral("Suami"), QStringLiteral("Istri"),
                          QStringLiteral("Anak"), QStringLiteral("Cucu"), QStringLiteral("Kakak"),
                          QStringLiteral("Adik"), QStringLiteral("Orang Tua"), QStringLiteral("Keponakan"),
                          QStringLiteral("Lainnya")}),
              QStringLiteral("ComboBox2"));
    ComboBox3 =
        m.add(QStringLiteral("Jenis Kelamin"), list(more, {QStringLiteral("Pria"), QStringLiteral("Wanita")}),
              QStringLiteral("ComboBox3"));
    ComboBox4 = m.add(
        QStringLiteral("Gol.Darah"),
        list(more, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB"), QStringLiteral("O")}),
        QStringLiteral("ComboBox4"));
    ComboBox12 =
        m.add(QStringLiteral("Suku Bangsa"), list(more, {QStringLiteral("WNI"), QStringLiteral("WNA")}),
              QStringLiteral("ComboBox12"));
    ComboBox5 = m.add(QStringLiteral("Pendidikan Terakhir"),
                      list(more, {QStringLiteral("SD"), QStringLiteral("SMP"), QStringLiteral("SMA"),
                                  QStringLiteral("DIPLOMA"), QStringLiteral("S1"), QStringLiteral("S2"),
                                  QStringLiteral("S3"), QStringLiteral("NON")}),
                      QStringLiteral("ComboBox5"));
    Edit17 = m.add(QStringLiteral("Gelar"), new QLineEdit(more), QStringLiteral("Edit17"));
    Edit18 = m.add(QStringLiteral("Jurusan"), new QLineEdit(more), QStringLiteral("Edit18"));
    Edit19 = m.add(QStringLiteral("Pekerjaan"), new QLineEdit(more), QStringLiteral("Edit19"));
    Edit20 = m.add(QStringLiteral("Bhs. Asing"), new QLineEdit(more), QStringLiteral("Edit20"));
    Edit21 = m.add(QStringLiteral("Skill"), new QLineEdit(more), QStringLiteral("Edit21"));
    Edit3 = m.add(QStringLiteral("Email"), new QLineEdit(more), QStringLiteral("Edit3"));
    // The sector is shown as text, but the save converts it with toInteger and binds it as a whole
    // number.
    ComboBox6 = m.add(QStringLiteral("SekPel"), list(more, sectorItems()), QStringLiteral("ComboBox6"));
    ComboBox7 = m.add(QStringLiteral("Pelkat"),
                      list(more, {QStringLiteral("PA"), QStringLiteral("PT"), QStringLiteral("GP"),
                                  QStringLiteral("PKP"), QStringLiteral("PKB"), QStringLiteral("PKLU")}),
                      QStringLiteral("ComboBox7"));
    m.finish();
    more->setMinimumWidth(300);
    columns->addWidget(more);

    // Photo and registration
    auto* side = new QVBoxLayout;
    auto* photo = new QGroupBox(QStringLiteral(" Photo "), this);
    photo->setObjectName(QStringLiteral("GroupBox3"));
    auto* photoLayout = new QVBoxLayout(photo);
    Image2 = new PhotoBox(photo);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setFixedSize(150, 180);
    photoLayout->addWidget(Image2, 0, Qt::AlignHCenter);
    // photoButtons fills Button1 (upload) and Button2 (reset) through the pointers; both are
    // connected below.
    photoLayout->addLayout(photoButtons(photo, &Button1, &Button2));
    side->addWidget(photo);

    auto* registration = new QGroupBox(QStringLiteral(" Registrasi "), this);
    registration->setObjectName(QStringLiteral("GroupBox4"));
    Rows r(registration);
    // Both registration boxes are read-only. They show [Auto] and today, or the member's newest
    // registrasi row.
    Edit4 = r.add(QStringLiteral("No.Registrasi"), new QLineEdit(registration), QStringLiteral("Edit4"));
    Edit5 = r.add(QStringLiteral("Tanggal"), new QLineEdit(registration), QStringLiteral("Edit5"));
    setBoxEditable(Edit4, false);
    setBoxEditable(Edit5, false);
    Edit4->setFont(bold);
    Edit4->setMinimumWidth(175);
    side->addWidget(registration);
    side->addStretch(1);
    columns->addLayout(side);

    // Sacraments and membership state, each with its place and date
    auto* events = new QGroupBox(QStringLiteral(" Sakramen dan Status "), this);
    events->setObjectName(QStringLiteral("GroupBox5"));
    auto* eg = new QGridLayout(events);
    eg->setHorizontalSpacing(6);
    eg->setVerticalSpacing(4);
    int row = 0;
    // The lambda captures row by reference, so each call fills the next grid row: caption, list,
    // place caption, place, date caption, date.
    auto addEvent = [&](const QString& caption, QComboBox* choice, const QString& choiceName,
                        QLineEdit* place, const QString& placeName, const QString& placeCaption,
                        DatePicker* date, const QString& dateName, const QString& dateCaption) {
        choice->setObjectName(choiceName);
        place->setObjectName(placeName);
        date->setObjectName(dateName);
        eg->addWidget(new QLabel(caption, events), row, 0);
        eg->addWidget(choice, row, 1);
        eg->addWidget(new QLabel(placeCaption, events), row, 2);
        eg->addWidget(place, row, 3);
        eg->addWidget(new QLabel(dateCaption, events), row, 4);
        eg->addWidget(date, row, 5);
        ++row;
    };
    ComboBox8 = list(events, kEventItems);
    Edit22 = new QLineEdit(events);
    DateTimePicker3 = new DatePicker(events);
    addEvent(QStringLiteral("Baptis ?"), ComboBox8, QStringLiteral("ComboBox8"), Edit22,
             QStringLiteral("Edit22"), QStringLiteral("Tempat"), DateTimePicker3,
             QStringLiteral("DateTimePicker3"), QStringLiteral("Tanggal"));
    ComboBox9 = list(events, kEventItems);
    Edit23 = new QLineEdit(events);
    DateTimePicker4 = new DatePicker(events);
    addEvent(QStringLiteral("Sidi ?"), ComboBox9, QStringLiteral("ComboBox9"), Edit23,
             QStringLiteral("Edit23"), QStringLiteral("Tempat"), DateTimePicker4,
             QStringLiteral("DateTimePicker4"), QStringLiteral("Tanggal"));
    ComboBox10 = list(events, kEventItems);
    Edit24 = new QLineEdit(events);
    DateTimePicker5 = new DatePicker(events);
    addEvent(QStringLiteral("Nikah ?"), ComboBox10, QStringLiteral("ComboBox10"), Edit24,
             QStringLiteral("Edit24"), QStringLiteral("Tempat"), DateTimePicker5,
             QStringLiteral("DateTimePicker5"), QStringLiteral("Tanggal"));
    // Meninggal is the second item, so the default, index 0, is Hidup and keeps the place and date
    // of death closed.
    ComboBox11 = list(events, {QStringLiteral("Hidup"), kMeninggal, QStringLiteral("Attestasi")});
    Edit25 = new QLineEdit(events);
    DateTimePicker6 = new DatePicker(events);
    addEvent(QStringLiteral("Status"), ComboBox11, QStringLiteral("ComboBox11"), Edit25,
             QStringLiteral("Edit25"), QStringLiteral("Tempat (Jika Meninggal)"), DateTimePicker6,
             QStringLiteral("DateTimePicker6"), QStringLiteral("Tanggal (Jika Meninggal)"));
    eg->setColumnStretch(3, 1);
    layout->addWidget(events);

    // Each free-text box is paired with the detail_kk column the save writes it to; the boxes for
    // names in capitals are UpperEdit.
    limitToColumns(QStringLiteral("detail_kk"), {{Edit8, QStringLiteral("nama_dpn")},
                                                 {Edit9, QStringLiteral("nama_tengah")},
                                                 {Edit10, QStringLiteral("nama_blkg")},
                                                 {Edit11, QStringLiteral("tmpt_lahir")},
                                                 {Edit12, QStringLiteral("alamat")},
                                                 {Edit13, QStringLiteral("no_hp")},
                                                 {Edit14, QStringLiteral("suku")},
                                                 {Edit15, QStringLiteral("no_id_card")},
                                                 {Edit17, QStringLiteral("gelar")},
                                                 {Edit18, QStringLiteral("jurusan")},
                                                 {Edit19, QStringLiteral("pekerjaan")},
                                                 {Edit20, QStringLiteral("bhs_asing_1")},
                                                 {Edit21, QStringLiteral("skill")},
                                                 {Edit3, QStringLiteral("email")},
                                                 {Edit22, QStringLiteral("tmpt_baptis")},
                                                 {Edit23, QStringLiteral("tmpt_sidi")},
                                                 {Edit24, QStringLiteral("tmpt_nikah")},
                                                 {Edit25, QStringLiteral("tmpt_meninggal")}});

    // Close sits after the stretch, apart from Simpan and Print Perorangan.
    addButtonRow(layout, this,
                 {{&SpeedButton1, QStringLiteral("SpeedButton1"), QStringLiteral("Simpan"),
                   QStyle::SP_DialogSaveButton},
                  {&SpeedButton4, QStringLiteral("SpeedButton4"), QStringLiteral("Print Perorangan"),
                   QStyle::SP_FileIcon},
                  rowStretch(),
                  {&SpeedButton5, QStringLiteral("SpeedButton5"), QStringLiteral("Close"),
                   QStyle::SP_DialogCloseButton}});

    // Single shot: one timeout per save, which reloads the family list and accepts the window.
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(kCloseDelayMs);
    Timer1.setSingleShot(true);

    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    onGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    onGuarded(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    // Close only rejects the window; done() below still reloads the family list when a save has
    // happened.
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { reject(); });
    onGuarded(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // These react only to the user's choices. The prepare functions block the lists' signals and
    // set places and dates themselves.
    connect(ComboBox8, &QComboBox::currentIndexChanged, this,
            [this] { eventChosen(ComboBox8, Edit22, DateTimePicker3); });
    connect(ComboBox9, &QComboBox::currentIndexChanged, this,
            [this] { eventChosen(ComboBox9, Edit23, DateTimePicker4); });
    connect(ComboBox10, &QComboBox::currentIndexChanged, this,
            [this] { eventChosen(ComboBox10, Edit24, DateTimePicker5); });
    connect(ComboBox11, &QComboBox::currentIndexChanged, this, [this] { statusChosen(); });

    // The window takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Any change of choice resets the date to today. While the choice is not SUDAH the date is
// disabled, and the save binds ZeroDate for it whatever the picker shows (see eventDate in
// SpeedButton1Click).
void TFPenambahanJemaat::eventChosen(QComboBox* list, QLineEdit* place, DatePicker* date) {
    const bool happened = list->currentText() == kSudah;
    if (happened)
        place->clear();
    setBoxEditable(place, happened);
    date->setDate(QDate::currentDate());
    date->setEnabled(happened);
}

// Leaving Meninggal empties the place of death. The date of death is written only while Meninggal
// is chosen.
void TFPenambahanJemaat::statusChosen() {
    const bool deceased = ComboBox11->currentText() == kMeninggal;
    if (!deceased)
        Edit25->clear();
    setBoxEditable(Edit25, deceased);
    DateTimePicker6->setDate(QDate::currentDate());
    DateTimePicker6->setEnabled(deceased);
}

// Every list of the form, in the order of prepareNew's default comment; the prepare functions
// block their signals.
QList<QComboBox*> TFPenambahanJemaat::allLists() const {
    return {ComboBox1, ComboBox2, ComboBox3, ComboBox4,  ComboBox5,  ComboBox6,
            ComboBox7, ComboBox8, ComboBox9, ComboBox10, ComboBox11, ComboBox12};
}

void TFPenambahanJemaat::prepareNew(const QString& nik, const QString& familyHead) {
    // Preparing sets the lists without the effects of a user's choice.
    const QList<QComboBox*> lists = allLists();
    // Each blocker keeps its list's signals off until the function returns, so eventChosen and
    // statusChosen do not run while defaults are set.
    std::vector<QSignalBlocker> quiet;
    quiet.reserve(lists.size());
    for (QComboBox* l : lists)
        quiet.emplace_back(l);

    Edit1->setText(nik);
    Edit2->setText(familyHead);
    // [Auto] in the NIJ box makes the save's lookup find no row, which sends it down the insert
    // path.
    Edit7->setText(kAuto);
    Edit4->setText(kAuto);
    // The short form written here is parsed back with parseShortDate on save; a text it cannot
    // read stops the save.
    Edit5->setText(shortDate(QDate::currentDate()));
    for (QLineEdit* box : {Edit3, static_cast<QLineEdit*>(Edit8), static_cast<QLineEdit*>(Edit9),
                           static_cast<QLineEdit*>(Edit10), Edit11, Edit12, Edit13, Edit14, Edit15, Edit17,
                           Edit18, Edit19, Edit20, Edit21, Edit22, Edit23, Edit24, Edit25})
        box->clear();
    for (DatePicker* date : {DateTimePicker1, DateTimePicker2, DateTimePicker3, DateTimePicker4,
                             DateTimePicker5, DateTimePicker6})
        date->setDate(QDate::currentDate());
    // Index 0 chooses SUDAH for all three sacraments and Hidup for the status. This is why their
    // places and dates are opened below and the ones for death closed.
    for (QComboBox* l : lists)
        l->setCurrentIndex(0); // KTP, Kepala Keluarga, Pria, A, SD, 1, PA, SUDAH x3, Hidup, WNI

    for (QLineEdit* place : {Edit22, Edit23, Edit24})
        setBoxEditable(place, true);
    for (DatePicker* date : {DateTimePicker3, DateTimePicker4, DateTimePicker5})
        date->setEnabled(true);
    setBoxEditable(Edit25, false);
    DateTimePicker6->setEnabled(false);

    // The default photo is read through Q3, which leaves Q1 and Q4 as they are.
    showDefaultPhoto(Image2, DM->Q3);
    // A new member has no loaded row to check on save. Clearing m_saved means that closing without
    // saving does not reload the family list.
    m_loaded.forget();
    m_saved = false;
}

// member is a query standing on the member's detail_kk record; every value below is read from that
// current record by column name.
void TFPenambahanJemaat::prepareExisting(const QString& nik, const QString& familyHead,
                                         const TQuery* member) {
    // Preparing sets the lists without the effects of a user's choice.
    const QList<QComboBox*> lists = allLists();
    std::vector<QSignalBlocker> quiet;
    quiet.reserve(lists.size());
    for (QComboBox* l : lists)
        quiet.emplace_back(l);

    auto text = [member](const char* column) {
        return member->field(QLatin1String(column)).asString();
    };
    auto date = [member](const char* column) {
        return member->field(QLatin1String(column)).asDate();
    };

    Edit1->setText(nik);
    Edit2->setText(familyHead);
    Edit7->setText(text("nij"));
    Edit8->setText(text("nama_dpn"));
    Edit9->setText(text("nama_tengah"));
    Edit10->setText(text("nama_blkg"));
    Edit11->setText(text("tmpt_lahir"));
    showDate(DateTimePicker1, date("tgl_lahir"));
    Edit12->setText(text("alamat"));
    Edit13->setText(text("no_hp"));
    Edit14->setText(text("suku"));
    showDate(DateTimePicker2, date("tgl_input"));
    chooseItem(ComboBox1, text("id_card"));
    Edit15->setText(text("no_id_card"));
    chooseItem(ComboBox2, text("sts_kel"));
    chooseItem(ComboBox3, text("sex"));
    chooseItem(ComboBox4, text("gol_darah"));
    chooseItem(ComboBox12, text("suku_bangsa"));
    // The photo is stored as JPEG bytes in foto and shown from them directly.
    Image2->setJpeg(member->field(QStringLiteral("foto")).asBlob());
    chooseItem(ComboBox5, text("pend_akhir"));
    Edit17->setText(text("gelar"));
    Edit18->setText(text("jurusan"));
    Edit19->setText(text("pekerjaan"));
    Edit20->setText(text("bhs_asing_1"));
    Edit21->setText(text("skill"));
    Edit3->setText(text("email"));
    chooseItem(ComboBox6, text("sekpel"));
    chooseItem(ComboBox7, text("pelkat"));
    chooseItem(ComboBox8, text("baptis"));
    Edit22->setText(text("tmpt_baptis"));
    showDate(DateTimePicker3, date("tgl_baptis"));
    chooseItem(ComboBox9, text("sidi"));
    Edit23->setText(text("tmpt_sidi"));
    showDate(DateTimePicker4, date("tgl_sidi"));
    chooseItem(ComboBox10, text("nikah"));
    Edit24->setText(text("tmpt_nikah"));
    showDate(DateTimePicker5, date("tgl_nikah"));
    chooseItem(ComboBox11, text("sts_hidup"));
    Edit25->setText(text("tmpt_meninggal"));
    showDate(DateTimePicker6, date("tgl_meninggal"));

    // Each place and date is open exactly when its list says it applies to this member.
    const struct {
        QComboBox* list;
        QLineEdit* place;
        DatePicker* date;
    } events[] = {{ComboBox8, Edit22, DateTimePicker3},
                  {ComboBox9, Edit23, DateTimePicker4},
                  {ComboBox10, Edit24, DateTimePicker5}};
    for (const auto& e : events) {
        const bool applies = e.list->currentText() == kSudah;
        setBoxEditable(e.place, applies);
        e.date->setEnabled(applies);
    }
    const bool deceased = ComboBox11->currentText() == kMeninggal;
    setBoxEditable(Edit25, deceased);
    DateTimePicker6->setEnabled(deceased);

    // Q5 holds the registration lookup. Of several registrations, the latest tgl_reg wins, and on
    // the same date the highest no_reg. SpeedButton4Click later reuses Q5 for the print.
    TQuery* q = DM->Q5;
    // The member's own, newest registration.
    q->setSql({QStringLiteral("select * from registrasi"), QStringLiteral("where nik=:ni and nij=:nj"),
               QStringLiteral("order by tgl_reg desc, no_reg desc limit 1")});
    q->setText(QStringLiteral("ni"), nik);
    q->setText(QStringLiteral("nj"), Edit7->text());
    q->open();
    // A member with no registration shows [Auto] and today. The update path writes detail_kk
    // alone, so no registration is created for it on save.
    if (q->isEmpty()) {
        Edit4->setText(kAuto);
        Edit5->setText(shortDate(QDate::currentDate()));
    } else {
        Edit4->setText(q->field(QStringLiteral("no_reg")).asString());
        Edit5->setText(shortDate(q->field(QStringLiteral("tgl_reg")).asDate()));
    }
    // Hands the shown NIJ and the loaded row to m_loaded, which the save consults through
    // verifySave.
    m_loaded.take(Edit7->text(), member);
    m_saved = false;
}

void TFPenambahanJemaat::FormActivate() {
    // Cancels a close still pending from an earlier save when the window becomes active again.
    // Focus lands on the first name with its text selected, ready to type over.
    Timer1.stop();
    Edit8->setFocus();
    Edit8->selectAll();
}

void TFPenambahanJemaat::Button1Click() {
    // The photo only changes in the box; it reaches the database with the next save.
    uploadPhoto(Image2);
}

// When resetPhoto reports failure, the window closes, as its message says.
void TFPenambahanJemaat::Button2Click() {
    // Not on Q4: that holds the family detail's member list behind this window.
    if (!resetPhoto(
            Image2, DM->Q1,
            QStringLiteral("Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. "
                           "Form Penambahan Jemaat akan tertutup")))
        reject();
}

// Checks the names and the registration date, then either inserts a new member with its
// registration or updates the existing row. On success it marks the window saved and starts
// Timer1, which closes it.
void TFPenambahanJemaat::SpeedButton1Click() {
    // A member with a single name is real; only a member without any name is refused.
    if (Edit8->text().trimmed().isEmpty() && Edit9->text().trimmed().isEmpty() &&
        Edit10->text().trimmed().isEmpty()) {
        Msg::error(QStringLiteral("Maaf...Data Nama Depan belum dimasukkan"));
        return;
    }
    // The photo bytes are taken once, before any numbering, and bound from this copy in every
    // statement.
    const QByteArray photo = Image2->jpeg();
    // Nothing has been written yet when the registration date cannot be read, so the throw leaves
    // the database untouched.
    const QDate registered = parseShortDate(Edit5->text());
    if (!registered.isValid())
        throw ConversionError(
            QStringLiteral("Maaf...Tanggal registrasi '%1' bukan tanggal yang dikenali").arg(Edit5->text()));

    // The parts are joined with single spaces even when empty: "BUDI", "", "" gives "BUDI"
    // followed by two spaces. The duplicate check compares through comparableText, which collapses
    // those spaces, but nama_gabung is stored as joined.
    const QString fullName =
        Edit8->text() + QLatin1Char(' ') + Edit9->text() + QLatin1Char(' ') + Edit10->text();

    // The member's own lookups and statements run on Q2, so the family's member list in Q4 stays
    // as the family detail shows it until it is reloaded.
    TQuery* q = DM->Q2;
    // Binds every member value on q. The insert and the update share it, and it must run after the
    // statement has been set with setSql.
    auto bindMember = [&](const QString& nij) {
        const auto eventDate = [](QComboBox* list, DatePicker* date) {
            // A sacrament date is written only when its list says SUDAH; otherwise the zero date
            // is written, whatever the picker shows.
            return list->currentText() == kSudah ? date->date() : ZeroDate;
        };
        q->setText(QStringLiteral("nik"), Edit1->text());
        q->setText(QStringLiteral("ni"), nij);
        q->setText(QStringLiteral("nd"), Edit8->text());
        q->setText(QStringLiteral("nt"), Edit9->text());
        q->setText(QStringLiteral("nb"), Edit10->text());
        q->setText(QStringLiteral("ng"), fullName);
        q->setText(QStringLiteral("tl"), Edit11->text());
        q->setDate(QStringLiteral("tgl"), DateTimePicker1->date());
        q->setText(QStringLiteral("al"), Edit12->text());
        q->setText(QStringLiteral("nh"), Edit13->text());
        q->setText(QStringLiteral("su"), Edit14->text());
        q->setDate(QStringLiteral("ti"), DateTimePicker2->date());
        q->setText(QStringLiteral("ic"), ComboBox1->currentText());
        q->setText(QStringLiteral("nic"), Edit15->text());
        q->setText(QStringLiteral("sk"), ComboBox2->currentText());
        q->setText(QStringLiteral("sx"), ComboBox3->currentText());
        // The sector list holds numbers as text; it is bound as an integer.
        q->setInteger(QStringLiteral("se"), toInteger(ComboBox6->currentText()));
        q->setText(QStringLiteral("pe"), ComboBox7->currentText());
        q->setText(QStringLiteral("ba"), ComboBox8->currentText());
        q->setText(QStringLiteral("tb"), Edit22->text());
        q->setDate(QStringLiteral("tglb"), eventDate(ComboBox8, DateTimePicker3));
        q->setText(QStringLiteral("si"), ComboBox9->currentText());
        q->setText(QStringLiteral("ts"), Edit23->text());
        q->setDate(QStringLiteral("tgls"), eventDate(ComboBox9, DateTimePicker4));
        q->setText(QStringLiteral("nk"), ComboBox10->currentText());
        q->setText(QStringLiteral("tn"), Edit24->text());
        q->setDate(QStringLiteral("tgln"), eventDate(ComboBox10, DateTimePicker5));
        q->setText(QStringLiteral("gd"), ComboBox4->currentText());
        q->setText(QStringLiteral("pa"), ComboBox5->currentText());
        q->setText(QStringLiteral("ju"), Edit18->text());
        q->setText(QStringLiteral("ge"), Edit17->text());
        q->setText(QStringLiteral("pk"), Edit19->text());
        q->setText(QStringLiteral("em"), Edit3->text());
        q->setText(QStringLiteral("ba1"), Edit20->text());
        q->setText(QStringLiteral("ski"), Edit21->text());
        q->setText(QStringLiteral("sh"), ComboBox11->currentText());
        q->setText(QStringLiteral("tm"), Edit25->text());
        // The date of death follows the same rule as the sacraments, keyed on Meninggal.
        q->setDate(QStringLiteral("tglm"),
                   ComboBox11->currentText() == kMeninggal ? DateTimePicker6->date() : ZeroDate);
        q->setBlob(QStringLiteral("fo"), photo);
        q->setText(QStringLiteral("sb"), ComboBox12->currentText());
        // The signed-in user is recorded with every insert and update of the member.
        q->setText(QStringLiteral("un"), currentUser());
    };

    // This lookup decides between insert and update. A new member's [Auto] NIJ never matches; an
    // existing member whose row has been deleted elsewhere also fails to match, and verifySave is
    // consulted for that case.
    q->setSql({QStringLiteral("select nij from detail_kk"), QStringLiteral("where nij=:ni")});
    q->setText(QStringLiteral("ni"), Edit7->text());
    q->open();
    if (q->isEmpty()) {
        // The member this window opened is gone: it is not written again under a new number.
        m_loaded.verifySave(Edit7->text());
        // The question comes before the transaction opens, as the duplicate check requires.
        // Declining returns with nothing written and the window left open.
        if (!confirmNewMember(fullName, DateTimePicker1->date()))
            return;
        // Declared outside the block so the numbers drawn inside it can be shown once the save
        // succeeds.
        QString noReg;
        QString nij;
        // All numbers are drawn and all values bound inside the block, so it can be run again from
        // the start.
        retrySave([&] {
            // Registration and member are written together or not at all, both numbered under the
            // shared key locks.
            Transaction tx;
            // The registration number is drawn under a key made from the registration date, the
            // member number under a key made from the family number.
            noReg = tx.nextKey(Keys::registration(registered));
            nij = tx.nextKey(Keys::member(Edit1->text()));
            q->setSql(
                {QStringLiteral("insert into registrasi(no_reg,tgl_reg,nik,nij)values(:nr,:tr,:ni,:nj)")});
            q->setText(QStringLiteral("nr"), noReg);
            q->setDate(QStringLiteral("tr"), registered);
            q->setText(QStringLiteral("ni"), Edit1->text());
            q->setText(QStringLiteral("nj"), nij);
            // The registration row is written first; the member row follows, and both become
            // visible only at the commit.
            q->exec();
            q->setSql({QStringLiteral(
                "insert into "
                "detail_kk(nik,nij,nama_dpn,nama_tengah,nama_blkg,nama_gabung,tmpt_lahir,tgl_lahir,alamat,"
                "no_hp,suku,tgl_input,id_card,no_id_card,sts_kel,sex,sekpel,pelkat,baptis,tmpt_baptis,tgl_"
                "baptis,sidi,"
                "tmpt_sidi,tgl_sidi,nikah,tmpt_nikah,tgl_nikah,gol_darah,pend_akhir,jurusan,gelar,pekerjaan,"
                "email,bhs_"
                "asing_1,skill,sts_hidup,tmpt_meninggal,tgl_meninggal,foto,suku_bangsa,username)values(:nik,:"
                "ni,:nd,:"
                "nt,:nb,:ng,:tl,:tgl,:al,:nh,:su,:ti,:ic,:nic,:sk,:sx,:se,:pe,:ba,:tb,:tglb,:si,:ts,:tgls,:"
                "nk,:tn,:"
                "tgln,:gd,:pa,:ju,:ge,:pk,:em,:ba1,:ski,:sh,:tm,:tglm,:fo,:sb,:un)")});
            bindMember(nij);
            q->exec();
            tx.commit();
        });
        // The boxes change only after the save has returned; if it throws, they keep [Auto].
        Edit4->setText(noReg);
        Edit7->setText(nij);
        Msg::info(QStringLiteral("Data Warga Jemaat [Detail] berhasil di-input"));
    } else {
        // On the update path, verifySave runs inside the transaction, just before the row is
        // rewritten.
        retrySave([&] {
            Transaction tx;
            m_loaded.verifySave(Edit7->text());
            q->setSql(
                {QStringLiteral("update detail_kk set nama_dpn=:nd,nama_tengah=:nt,nama_blkg=:nb,"
                                "nama_gabung=:ng,tmpt_lahir=:tl,tgl_lahir=:tgl,alamat=:al,no_hp=:nh,"
                                "suku=:su,tgl_input=:ti,id_card=:ic,no_id_card=:nic,sts_kel=:sk,sex=:sx,"
                                "sekpel=:se,pelkat=:pe,baptis=:ba,tmpt_baptis=:tb,tgl_baptis=:tglb,"
                                "sidi=:si,tmpt_sidi=:ts,tgl_sidi=:tgls,nikah=:nk,tmpt_nikah=:tn,"
                                "tgl_nikah=:tgln,gol_darah=:gd,pend_akhir=:pa,jurusan=:ju,gelar=:ge,"
                                "pekerjaan=:pk,email=:em,bhs_asing_1=:ba1,skill=:ski,sts_hidup=:sh,"
                                "tmpt_meninggal=:tm,tgl_meninggal=:tglm,foto=:fo,suku_bangsa=:sb,"
                                "username=:un"),
                 QStringLiteral("where nij=:ni")});
            bindMember(Edit7->text());
            q->exec();
            tx.commit();
        });
        // The save succeeded, so m_loaded is told the member as now stored under the same NIJ.
        m_loaded.retake(Edit7->text());
        Msg::info(QStringLiteral("Data Warga Jemaat [Detail] berhasil di-ubah"));
    }
    // m_saved makes done() reload the family list if the window closes before the timer fires.
    // m_busy keeps the wait cursor from being pushed twice by two quick saves.
    m_saved = true;
    if (!m_busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_busy = true;
    }
    Timer1.start();
}

// The member card reads the member from Q5, so the member is reloaded there by the shown NIJ.
// Before the first save the NIJ is [Auto], which finds no member.
void TFPenambahanJemaat::SpeedButton4Click() {
    TQuery* q = DM->Q5;
    q->setSql({QStringLiteral("select * from detail_kk"), QStringLiteral("where nij=:ni")});
    q->setText(QStringLiteral("ni"), Edit7->text());
    q->open();
    printMemberCard(this);
}

// The order matters: reloadFamilyList clears m_saved, so the accept that follows goes through
// done() without reloading a second time.
void TFPenambahanJemaat::Timer1Timer() {
    reloadFamilyList();
    endBusy();
    accept();
}

// m_saved is cleared first, so each save causes exactly one reload. Q4 is reopened with every
// member of the shown family, for the family detail behind this window.
void TFPenambahanJemaat::reloadFamilyList() {
    m_saved = false;
    TQuery* q = DM->Q4;
    q->setSql({QStringLiteral("select * from detail_kk"), QStringLiteral("where nik=:ni")});
    q->setText(QStringLiteral("ni"), Edit1->text());
    q->open();
}

void TFPenambahanJemaat::endBusy() {
    // Only a cursor this window pushed is popped, so QApplication's stack of override cursors
    // stays balanced.
    if (m_busy) {
        QApplication::restoreOverrideCursor();
        m_busy = false;
    }
}

void TFPenambahanJemaat::done(int result) {
    // Stopping the timer keeps a timeout from reaching a window that is already closing.
    Timer1.stop();
    endBusy();
    // Closed before the timer: the family detail still gets the saved member in its list.
    if (m_saved)
        guarded([this] { reloadFamilyList(); });
    TalwenWindow::done(result);
}

} // namespace talwen
