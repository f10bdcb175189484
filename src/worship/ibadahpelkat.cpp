/*
 * Manages the record of a category-ministry (PelKat) service: a header row in ibadah_pelkat plus
 * its meeting places, each keyed by region, place and class. While a record is open, its places
 * sit in the working table ibadah_pelkat_detail_temp. loadPlaces copies the stored places in when
 * the key changes; Add, Hapus and a double click on the grid edit that working list; and sumPlaces
 * recomputes the collection and thanksgiving totals from it. Saving passes through readyToSave,
 * which needs at least one place and refreshes the totals, then bindMore, which binds those totals
 * into the header statements, then saveDetails, which replaces the stored places with the working
 * list.
 */
#include "ibadahpelkat.h"

#include "data/dberror.h"
#include "data/dm.h"
#include "data/keys.h"
#include "data/values.h"
#include "members/memberpicker.h"
#include "print/printouts.h"
#include "ui/boxes.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/keybox.h"
#include "ui/msg.h"
#include "ui/registry.h"
#include "ui/statuspanels.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace talwen {

namespace {

// The host kind that stands for the board. Choosing it fills both host boxes with this word and
// disables the member picker.
const QString kBoard = QStringLiteral("Pengurus");
const QString kBoardPrompt = QStringLiteral("[Ketik Nama Pengurus Disini]");
// Default text of the evaluation memo after a reset.
const QString kFreshEvaluation = QStringLiteral("Evaluasi Ibadah");
// The columns of a meeting place, in the order of the working and the stored table.
const QString kPlaceColumns = QStringLiteral(
    "wilayah,tuan_rumah,nama_tuan_rumah,ayat,sts_pf,pf,nama_pf,liturgos,nama_liturgos,pkt,nama_pkt,kolekte,"
    "syukur,keterangan,jml_jemaat,sts_tuan_rumah,tempat,kelas");

// The header statements bind :pe from the PelKat list and :tk and :ts from bindMore; no place
// column passes through them.
WorshipKind ministry() {
    WorshipKind k;
    k.prefix = QStringLiteral("IP-");
    k.table = QStringLiteral("ibadah_pelkat");
    k.insert = QStringLiteral(
        "insert into "
        "ibadah_pelkat(kode,tgl,jam,pelkat,validasi,total_kolekte,total_syukur,username)values(:ko,"
        ":tgl,:jam,:pe,:va,:tk,:ts,:un)");
    k.update = QStringLiteral("update ibadah_pelkat set "
                              "tgl=:tgl,jam=:jam,pelkat=:pe,validasi=:va,total_kolekte=:tk,total_syukur=:ts,"
                              "username=:un");
    k.inserted = QStringLiteral("Data Ibadah Pelkat berhasil di-input");
    k.updated = QStringLiteral("Data Ibadah Pelkat berhasil di-ubah");
    // The detail table is named as a part keyed on kode. It is the same table that saveDetails
    // rewrites and that the search window's second delete clears.
    k.parts = {{QStringLiteral("ibadah_pelkat_detail"), QStringLiteral("kode")}};
    return k;
}

// Zero is written as a plain "0"; any other amount goes through formatMoney.
QString shownTotal(qint64 amount) {
    return amount == 0 ? QStringLiteral("0") : formatMoney(amount);
}

} // namespace

// PA and PT have their own classes. Every other ministry gets a one-item list holding its own
// name, so for "GP" the class list is {"GP"} and the kelas column stores "GP".
QStringList TFIbadahPelkat::classesOf(const QString& ministry) {
    if (ministry == QLatin1String("PA"))
        return {QStringLiteral("TK"), QStringLiteral("Kecil A"), QStringLiteral("Kecil B"),
                QStringLiteral("Tanggung"), QStringLiteral("Pra PT")};
    if (ministry == QLatin1String("PT"))
        return {QStringLiteral("Eka Junior"), QStringLiteral("Eka Senior"), QStringLiteral("Dwi")};
    return {ministry};
}

// Static; readyToSave shows it when the working list holds no place.
QString TFIbadahPelkat::missingPlacesMessage() {
    return QStringLiteral(
        "Maaf...Tempat ibadah masih kosong. Silahkan Add minimal satu tempat ibadah sebelum "
        "data disimpan");
}

// The guard watches the working table and reloads it through loadPlaces with m_key, the key last
// loaded.
TFIbadahPelkat::TFIbadahPelkat()
    : WorshipEntryWindow(QStringLiteral("TFIbadahPelkat"), QStringLiteral("Ibadah >> Ibadah PelKat"),
                         ministry())
    , m_guard(QStringLiteral("ibadah_pelkat_detail_temp"), [this] { loadPlaces(m_key); }) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    // " Ibadah "
    Form service = serviceGroup(&DateTimePicker1);
    // Bound to the jam column under the name :jam, matching the header insert and update.
    DateTimePicker2 = time(service, QStringLiteral("Jam"), QStringLiteral("DateTimePicker2"),
                           QStringLiteral("jam"), QStringLiteral("jam"), false, QTime::currentTime());
    // The PelKat list fills the pelkat column through :pe. Changing it refills the class list
    // through ministryChanged.
    ComboBox1 = list(service, QStringLiteral("PelKat"), QStringLiteral("ComboBox1"),
                     {QStringLiteral("PA"), QStringLiteral("PT"), QStringLiteral("GP"), QStringLiteral("PKP"),
                      QStringLiteral("PKB"), QStringLiteral("PKLU")},
                     QStringLiteral("pelkat"), QStringLiteral("pe"));
    // No column or parameter is given here: the reading belongs to each meeting place and reaches
    // the ayat column only through Add.
    Edit6 = text(service, QStringLiteral("Ayat Bacaan"), QStringLiteral("Edit6"), {}, {});
    Edit6->setMaxLength(255);
    top->addWidget(service.group, 1);

    // " Validasi Setor Duit "
    Form validation = validationGroup(QStringLiteral("Pengurus"), QStringLiteral("Edit2"),
                                      QStringLiteral("Edit3"), &Edit2, &Edit3, &SpeedButton4);
    validation.grid->setRowStretch(validation.row, 1);
    top->addWidget(validation.group, 1);

    // " Wilayah ": one meeting place, "Add" and the list
    Form place = group(this, QStringLiteral(" Wilayah "));
    // The place form is split into a left part for where and who and a right part for the numbers,
    // at a width ratio of 3 to 2.
    auto* placeColumns = new QHBoxLayout;
    auto* placeLeft = new QWidget(place.group);
    auto* placeRight = new QWidget(place.group);
    placeColumns->addWidget(placeLeft, 3);
    placeColumns->addWidget(placeRight, 2);
    place.grid->addLayout(placeColumns, 0, 0, 1, 3);
    ++place.row;
    // Rows of the left part are added through this Form, whose group stays the place group box.
    Form where{place.group, new QGridLayout(placeLeft), 0};
    where.grid->setContentsMargins(0, 0, 0, 0);
    where.grid->setColumnStretch(2, 1);
    ComboBox2 = list(where, QStringLiteral("Wilayah"), QStringLiteral("ComboBox2"),
                     {QStringLiteral("Gabung"), QStringLiteral("Utara"), QStringLiteral("Selatan")}, {}, {});
    ComboBox6 = list(where, QStringLiteral("Tempat"), QStringLiteral("ComboBox6"),
                     {QStringLiteral("Gereja"), QStringLiteral("POS"), QStringLiteral("Rumah")}, {}, {});
    // Starts with the PA classes to match the first PelKat entry; ministryChanged replaces them
    // later.
    ComboBox5 = list(where, QStringLiteral("Kelas"), QStringLiteral("ComboBox5"),
                     classesOf(QStringLiteral("PA")), {}, {});
    ComboBox4 = list(where, QStringLiteral("Tuan Rumah"), QStringLiteral("ComboBox4"),
                     {QStringLiteral("Anggota"), kBoard}, {}, {});
    // Builds one caption row made of a locked number box, a picker button and a locked upper-case
    // name box, and hands the three widgets back through the reference parameters.
    const auto pair = [&](const QString& caption, QLineEdit*& number, const QString& numberName,
                          QPushButton*& button, const QString& buttonName, QLineEdit*& name,
                          const QString& nameName) {
        auto* line = new QWidget(place.group);
        auto* l = new QHBoxLayout(line);
        l->setContentsMargins(0, 0, 0, 0);
        number = textBox(line, numberName, {}, {}, Locked);
        number->setMaxLength(40);
        number->setMaximumWidth(130);
        // A member's number, or a pastor's as the register writes it.
        fitWidthToText(number, longestKey(Keys::member(longestKey(Keys::family()))));
        fitWidthToText(number, QStringLiteral("NIP-0000000000"));
        button = dotsButton(line, buttonName);
        name = textBox(line, nameName, {}, {}, Upper | Locked);
        name->setMaxLength(100);
        fitWidthToName(name);
        l->addWidget(number);
        l->addWidget(button);
        l->addWidget(name, 1);
        addRow(where, caption, line);
    };
    pair(QStringLiteral("Nama"), Edit4, QStringLiteral("Edit4"), SpeedButton1, QStringLiteral("SpeedButton1"),
         Edit5, QStringLiteral("Edit5"));
    // The board as host is stored as the word is spelled, like the host kind itself.
    if (auto* upper = qobject_cast<UpperEdit*>(Edit5))
        upper->keepAsWritten({kBoard});
    // Its current text is stored as sts_pf with each place.
    ComboBox3 = list(where, QStringLiteral("PF"), QStringLiteral("ComboBox3"), {}, {}, {});
    pair(QStringLiteral("No.Induk"), Edit7, QStringLiteral("Edit7"), SpeedButton2,
         QStringLiteral("SpeedButton2"), Edit8, QStringLiteral("Edit8"));
    pair(QStringLiteral("Liturgos"), Edit9, QStringLiteral("Edit9"), SpeedButton3,
         QStringLiteral("SpeedButton3"), Edit13, QStringLiteral("Edit13"));
    pair(QStringLiteral("PKT"), Edit10, QStringLiteral("Edit10"), SpeedButton5,
         QStringLiteral("SpeedButton5"), Edit14, QStringLiteral("Edit14"));

    Form amounts{place.group, new QGridLayout(placeRight), 0};
    amounts.grid->setContentsMargins(0, 0, 0, 0);
    amounts.grid->setColumnStretch(2, 1);
    // Builds a right-aligned DigitEdit on the right part. Attendance takes up to 9 characters, and
    // the two amounts take up to 15.
    const auto number = [&](const QString& caption, const QString& name, int maxLength) {
        auto* box = new DigitEdit(placeRight);
        box->setObjectName(name);
        box->setAlignment(Qt::AlignRight);
        box->setMaxLength(maxLength);
        box->setMaximumWidth(150);
        addRow(amounts, caption, box);
        return box;
    };
    Edit15 = number(QStringLiteral("Jumlah Jemaat"), QStringLiteral("Edit15"), 9);
    Memo1 = new QPlainTextEdit(placeRight);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFixedHeight(70);
    amounts.grid->addWidget(Memo1, amounts.row++, 0, 1, 3);
    Edit11 = number(QStringLiteral("Kolekte"), QStringLiteral("Edit11"), 15);
    Edit12 = number(QStringLiteral("Syukur"), QStringLiteral("Edit12"), 15);
    Button1 = makeButton(placeRight, QStringLiteral("Button1"), QStringLiteral("Add"), QStyle::SP_ArrowDown);
    Button2 =
        makeButton(placeRight, QStringLiteral("Button2"), QStringLiteral("Hapus"), QStyle::SP_TrashIcon);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    amounts.grid->addLayout(buttons, amounts.row++, 0, 1, 3);
    amounts.grid->setRowStretch(amounts.row, 1);

    // The grid is bound to DM->DS_QTemp2, while showPlaces reopens DM->QTemp2 in region, place,
    // class order. Hapus and a double click act on QTemp2's current row.
    DBGrid1 = new DBGrid(place.group);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DM->DS_QTemp2,
                           {{QStringLiteral("wilayah"), QStringLiteral("Wilayah"), 60},
                            {QStringLiteral("kelas"), QStringLiteral("Kelas"), 80},
                            {QStringLiteral("tempat"), QStringLiteral("Tempat"), 60},
                            {QStringLiteral("nama_tuan_rumah"), QStringLiteral("Tuan Rumah"), 160},
                            {QStringLiteral("nama_pf"), QStringLiteral("Pelayan Firman"), 160},
                            {QStringLiteral("liturgos"), QStringLiteral("Liturgos"), 110},
                            {QStringLiteral("pkt"), QStringLiteral("PKT"), 110}});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setMinimumHeight(140);
    DBGrid1->setMinimumWidth(780);
    place.grid->addWidget(DBGrid1, place.row++, 0, 1, 3);

    auto* totals = new QHBoxLayout;
    // Adds a caption and a coloured bold label to the totals row and returns the label. showTotals
    // writes into the two labels made here, Label19 and Label21.
    const auto total = [&](const QString& caption, const QString& name, const QString& colour) {
        auto* l = new QLabel(place.group);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(140);
        l->setStyleSheet(
            QStringLiteral("QLabel { background: %1; color: black; font-weight: bold; padding: 2px 6px; }")
                .arg(colour));
        totals->addWidget(new QLabel(caption, place.group));
        totals->addWidget(l);
        return l;
    };
    totals->addStretch(1);
    Label19 = total(QStringLiteral("TOTAL KOLEKTE :"), QStringLiteral("Label19"), QStringLiteral("#fff36b"));
    totals->addSpacing(20);
    Label21 = total(QStringLiteral("TOTAL SYUKUR :"), QStringLiteral("Label21"), QStringLiteral("#8ee68e"));
    place.grid->addLayout(totals, place.row++, 0, 1, 3);
    layout->addWidget(place.group);

    // Returns a factory that builds a MemberPick with the given prompt, so each slot gets its own
    // prompt text.
    const auto members = [](const QString& prompt) {
        return [prompt] {
            MemberPick p;
            p.prompt = prompt;
            return p;
        };
    };
    // The host and board-preacher slots get no button of their own. SpeedButton1 is wired below,
    // so hostKindChanged can disable it, and the board preacher is picked through the callback
    // given to setOfficerPreacherKinds.
    host = new MemberSlot(Edit4, Edit5, nullptr, members(QStringLiteral("[Ketik Nama Jemaat Disini]")), this);
    liturgist = new MemberSlot(Edit9, Edit13, SpeedButton3, members(kBoardPrompt), this);
    pkt = new MemberSlot(Edit10, Edit14, SpeedButton5, members(kBoardPrompt), this);
    boardPreacher = new MemberSlot(Edit7, Edit8, nullptr, members(kBoardPrompt), this);
    validator = new MemberSlot(Edit2, Edit3, SpeedButton4,
                               members(QStringLiteral("[Ketik Nama Jemaat Disini]")), this);
    // The validator's number is looked up in detail_kk by nij, the same column the printout joins
    // on.
    validator->setLookup(
        {QStringLiteral("select nama_gabung from detail_kk"), QStringLiteral("where nij=:ni")});

    // The preacher choice works on ComboBox3, Edit7, Edit8 and SpeedButton2. The callback passed
    // next opens boardPreacher's pick.
    preacher = new PreacherChoice(ComboBox3, Edit7, Edit8, SpeedButton2, nullptr, this);
    setOfficerPreacherKinds(preacher, QStringLiteral("[Ketik Nama Mahasiswa Praktek Disini]"),
                            [this] { boardPreacher->pickClick(); });

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ministryChanged(); });
    connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] { hostKindChanged(); });
    // The host picker, both buttons and the grid double click run through onGuarded rather than a
    // plain connect.
    onGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { host->pickClick(); });
    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    onGuarded(DBGrid1, &DBGrid::recordDoubleClicked, this, [this] { DBGrid1DblClick(); });

    finish(layout);
}

// Refills the class list for the current ministry and selects its first class; choosing PT, for
// example, leaves "Eka Junior" selected.
void TFIbadahPelkat::ministryChanged() {
    fillList(ComboBox5, classesOf(ComboBox1->currentText()));
    ComboBox5->setCurrentIndex(0);
}

// For the board host, both boxes read "Pengurus" and the picker is off. For a member host, both
// boxes are emptied, so a member chosen earlier is dropped whenever the kind changes.
void TFIbadahPelkat::hostKindChanged() {
    const bool board = ComboBox4->currentText() == kBoard;
    SpeedButton1->setEnabled(!board);
    Edit4->setText(board ? kBoard : QString());
    Edit5->setText(board ? kBoard : QString());
}

// Returns the form to a blank service. The displayed totals start from zero, but the working list
// is not touched here.
void TFIbadahPelkat::resetMore() {
    ministryChanged();
    ComboBox2->setCurrentIndex(0);
    ComboBox6->setCurrentIndex(0);
    // Chosen quietly so hostKindChanged does not run. The picker is therefore enabled by hand on
    // the next line, and the host boxes are cleared in the loop below.
    chooseQuietly(ComboBox4, QStringLiteral("Anggota"));
    SpeedButton1->setEnabled(true);
    for (QLineEdit* box : {Edit3, Edit4, Edit5, Edit6, Edit9, Edit13, Edit10, Edit14})
        box->clear();
    preacher->reset();
    // The three number boxes start at "0" rather than empty.
    for (QLineEdit* box : {Edit11, Edit12, Edit15})
        box->setText(QStringLiteral("0"));
    Memo1->setPlainText(kFreshEvaluation);
    m_totalCollection = 0;
    m_totalThanksgiving = 0;
    showTotals();
}

// Each new record key reloads the working list for that key.
void TFIbadahPelkat::keyChanged() {
    loadPlaces(key());
}

// Remembers the key for the guard's reload, empties the working table, then copies in every stored
// place whose kode is the key. For a key with no stored places, such as a new record, the list
// ends empty.
void TFIbadahPelkat::loadPlaces(const QString& key) {
    m_key = key;
    BusyCursor busy;
    StatusBar1->setPanelText(0, QStringLiteral("Update Data...Mohon Menunggu"));
    TQuery* q = DM->Q7;
    q->setSql({QStringLiteral("delete from ibadah_pelkat_detail_temp")});
    q->exec();
    q->setSql({QStringLiteral("insert into ibadah_pelkat_detail_temp(") + kPlaceColumns + QLatin1Char(')'),
               QStringLiteral("select ") + kPlaceColumns + QStringLiteral(" from ibadah_pelkat_detail"),
               QStringLiteral("where kode=:ko")});
    q->setText(QStringLiteral("ko"), key);
    q->exec();
    showPlaces();
    // Called only after the copy has run and the grid has been reopened.
    m_guard.loaded();
    StatusBar1->setPanelText(0, {});
}

// Reopens QTemp2, the query that Button2Click and DBGrid1DblClick read, so it reflects the working
// table in region, place, class order.
void TFIbadahPelkat::showPlaces() {
    TQuery* q = DM->QTemp2;
    q->setSql({QStringLiteral("select * from ibadah_pelkat_detail_temp"),
               QStringLiteral("order by wilayah,tempat,kelas")});
    q->open();
}

// The totals come from the working table, not from the stored places, so they follow each Add and
// Hapus before saving.
void TFIbadahPelkat::sumPlaces() {
    // Q8 is shared with placeCount and Button1Click. Each of them sets its own SQL, so no result
    // from Q8 can be kept across these calls.
    TQuery* q = DM->Q8;
    q->setSql({QStringLiteral(
        "select sum(kolekte) as totalk,sum(syukur) as totals from ibadah_pelkat_detail_temp")});
    q->open();
    m_totalCollection = q->field(QStringLiteral("totalk")).asMoney();
    m_totalThanksgiving = q->field(QStringLiteral("totals")).asMoney();
    showTotals();
}

void TFIbadahPelkat::showTotals() {
    Label19->setText(shownTotal(m_totalCollection));
    Label21->setText(shownTotal(m_totalThanksgiving));
}

// Counts the rows of the working table; readyToSave refuses to save when the count is zero.
int TFIbadahPelkat::placeCount() const {
    TQuery* q = DM->Q8;
    q->setSql({QStringLiteral("select count(*) as n from ibadah_pelkat_detail_temp")});
    q->open();
    return int(q->field(QStringLiteral("n")).asInteger());
}

void TFIbadahPelkat::takeMore(const TQuery* record) {
    // The ministry was chosen quietly: its classes come with it.
    ministryChanged();
    // The stored totals are shown until the list is changed.
    m_totalCollection = record->field(QStringLiteral("total_kolekte")).asMoney();
    m_totalThanksgiving = record->field(QStringLiteral("total_syukur")).asMoney();
    showTotals();
}

// Adds the place in the form to the working list, or overwrites the row with the same region,
// place and class.
void TFIbadahPelkat::Button1Click() {
    // The host, preacher, liturgist and PKT names must all be filled; a name of spaces only counts
    // as empty.
    for (QLineEdit* name : {Edit5, Edit8, Edit13, Edit14}) {
        if (name->text().trimmed().isEmpty()) {
            Msg::error(QStringLiteral("Maaf...Silahkan lengkapi dahulu DATA yang mau di-input"));
            return;
        }
    }
    const qint64 collection = numberIn(Edit11, QStringLiteral("Kolekte"), true);
    const qint64 thanksgiving = numberIn(Edit12, QStringLiteral("Syukur"), true);
    const qint64 attendance = numberIn(Edit15, QStringLiteral("Jumlah Jemaat"), false);
    const QString region = ComboBox2->currentText();
    const QString place = ComboBox6->currentText();
    const QString group = ComboBox5->currentText();

    // A place is identified by region, place and class together, so the same region and place with
    // two classes, say Kecil A and Kecil B, make two rows.
    TQuery* q = DM->Q8;
    q->setSql({QStringLiteral("select wilayah,tempat,kelas from ibadah_pelkat_detail_temp"),
               QStringLiteral("where wilayah=:wi and tempat=:te"), QStringLiteral("and kelas=:ks")});
    q->setText(QStringLiteral("wi"), region);
    q->setText(QStringLiteral("te"), place);
    q->setText(QStringLiteral("ks"), group);
    q->open();
    // A known triple turns the add into an update of that row, and the message announcing it
    // appears before the update runs.
    const bool known = !q->isEmpty();
    if (known) {
        Msg::error(QStringLiteral("Ibadah di Wilayah : ") + region + QStringLiteral(" dan Tempat : ") +
                   place + QStringLiteral(" dan Kelas : ") + group +
                   QStringLiteral(" sudah ada. Perubahan akan dilakukan"));
        q->setSql({QStringLiteral(
                       "update ibadah_pelkat_detail_temp set tuan_rumah=:tr,nama_tuan_rumah=:ntr,ayat=:ay,"
                       "sts_pf=:sp,pf=:pf,nama_pf=:np,liturgos=:li,nama_liturgos=:nl,pkt=:pkt,"
                       "nama_pkt=:npkt,kolekte=:kl,syukur=:sy,keterangan=:ke,jml_jemaat=:jj,"
                       "sts_tuan_rumah=:str"),
                   QStringLiteral("where wilayah=:wi and tempat=:te"), QStringLiteral("and kelas=:ks")});
    } else {
        // The values follow kPlaceColumns in order, from :wi for wilayah to :ks for kelas.
        // Reordering that list would put values into the wrong columns.
        q->setSql({QStringLiteral("insert into ibadah_pelkat_detail_temp(") + kPlaceColumns +
                   QStringLiteral(
                       ")values(:wi,:tr,:ntr,:ay,:sp,:pf,:np,:li,:nl,:pkt,:npkt,:kl,:sy,:ke,:jj,:str,:te,"
                       ":ks)")});
    }
    // Every name bound here is used by both the update and the insert, so one set of bindings
    // serves either statement.
    q->setText(QStringLiteral("wi"), region);
    q->setText(QStringLiteral("te"), place);
    q->setText(QStringLiteral("ks"), group);
    q->setText(QStringLiteral("tr"), Edit4->text());
    q->setText(QStringLiteral("ntr"), Edit5->text());
    q->setText(QStringLiteral("ay"), Edit6->text());
    q->setText(QStringLiteral("sp"), ComboBox3->currentText());
    q->setText(QStringLiteral("pf"), Edit7->text());
    q->setText(QStringLiteral("np"), Edit8->text());
    q->setText(QStringLiteral("li"), Edit9->text());
    q->setText(QStringLiteral("nl"), Edit13->text());
    q->setText(QStringLiteral("pkt"), Edit10->text());
    q->setText(QStringLiteral("npkt"), Edit14->text());
    q->setMoney(QStringLiteral("kl"), collection);
    q->setMoney(QStringLiteral("sy"), thanksgiving);
    q->setText(QStringLiteral("ke"), Memo1->toPlainText());
    q->setInteger(QStringLiteral("jj"), attendance);
    q->setText(QStringLiteral("str"), ComboBox4->currentText());
    q->exec();
    // The second message is shown only when an existing row was changed.
    if (known)
        Msg::info(QStringLiteral("Tuan Rumah di Wilayah: ") + region + QStringLiteral(" sudah di-ubah"));
    // The form keeps its values after the add; only the focus returns to the region list.
    ComboBox2->setFocus();
    // The grid and the totals are refreshed after every change to the working list.
    showPlaces();
    sumPlaces();
}

// Removes the current grid place from the working list after confirmation; nothing happens when
// the list has no current row.
void TFIbadahPelkat::Button2Click() {
    TQuery* list = DM->QTemp2;
    if (!list->atRecord())
        return;
    if (!Msg::confirm(QStringLiteral("Anda yakin mau batalkan record ini ?")))
        return;
    // The delete runs on QDelete, so QTemp2, whose current row supplies the triple, is left for
    // showPlaces to reopen.
    TQuery* q = DM->QDelete;
    q->setSql({QStringLiteral("delete from ibadah_pelkat_detail_temp"),
               QStringLiteral("where wilayah=:wi and tempat=:te"), QStringLiteral("and kelas=:ks")});
    q->setText(QStringLiteral("wi"), list->field(QStringLiteral("wilayah")).asString());
    q->setText(QStringLiteral("te"), list->field(QStringLiteral("tempat")).asString());
    q->setText(QStringLiteral("ks"), list->field(QStringLiteral("kelas")).asString());
    q->exec();
    showPlaces();
    sumPlaces();
}

// Loads the current place back into the form; a later Add with the same region, place and class
// overwrites that row.
void TFIbadahPelkat::DBGrid1DblClick() {
    const TQuery* list = DM->QTemp2;
    if (!list->atRecord())
        return;
    const auto text = [list](const char* column) {
        return list->field(QLatin1String(column)).asString();
    };
    // The class list is refilled for the current ministry first, so the stored class can be found
    // in it.
    ministryChanged();
    chooseQuietly(ComboBox2, text("wilayah"));
    chooseQuietly(ComboBox6, text("tempat"));
    chooseQuietly(ComboBox5, text("kelas"));
    // Chosen quietly so hostKindChanged does not replace the host boxes; the picker state is set
    // by hand on the next line instead.
    chooseQuietly(ComboBox4, text("sts_tuan_rumah"));
    SpeedButton1->setEnabled(ComboBox4->currentText() != kBoard);
    chooseQuietly(ComboBox3, text("sts_pf"));
    // The preacher's number and name are set after apply, so the row's own values are what stay in
    // Edit7 and Edit8.
    preacher->apply(false);
    Edit4->setText(text("tuan_rumah"));
    Edit5->setText(text("nama_tuan_rumah"));
    Edit6->setText(text("ayat"));
    Edit7->setText(text("pf"));
    Edit8->setText(text("nama_pf"));
    Edit9->setText(text("liturgos"));
    Edit13->setText(text("nama_liturgos"));
    Edit10->setText(text("pkt"));
    Edit14->setText(text("nama_pkt"));
    Edit15->setText(QString::number(list->field(QStringLiteral("jml_jemaat")).asInteger()));
    // Amounts come back as plain digits through QString::number, not in formatMoney's form.
    Edit11->setText(QString::number(list->field(QStringLiteral("kolekte")).asMoney()));
    Edit12->setText(QString::number(list->field(QStringLiteral("syukur")).asMoney()));
    Memo1->setPlainText(text("keterangan"));
}

bool TFIbadahPelkat::readyToSave() {
    if (!m_guard.readyToSave())
        return false;
    // The search finds a service through its meeting places: one without any could never be found.
    if (placeCount() == 0) {
        Msg::error(missingPlacesMessage());
        return false;
    }
    // The stored totals are those of the places stored with them.
    sumPlaces();
    return true;
}

// Binds the totals last set by sumPlaces or takeMore into the header's :tk and :ts.
void TFIbadahPelkat::bindMore(TQuery* q) const {
    q->setMoney(QStringLiteral("tk"), m_totalCollection);
    q->setMoney(QStringLiteral("ts"), m_totalThanksgiving);
}

// Replaces the key's stored places with the working list: all of its rows are deleted, then every
// working row is copied in with the key as kode. This serves a new and an existing service alike.
void TFIbadahPelkat::saveDetails(const QString& key, bool isNew) {
    Q_UNUSED(isNew)
    // A list that went with a lost connection is never stored over the service's places.
    if (m_guard.lost())
        throw DbError(WorkingListGuard::lostMessage());
    TQuery* q = DM->Q2;
    q->setSql({QStringLiteral("delete from ibadah_pelkat_detail"), QStringLiteral("where kode=:ko")});
    q->setText(QStringLiteral("ko"), key);
    q->exec();
    q->setSql(
        {QStringLiteral("insert into ibadah_pelkat_detail(kode,") + kPlaceColumns + QLatin1Char(')'),
         QStringLiteral("select :ko,") + kPlaceColumns + QStringLiteral(" from ibadah_pelkat_detail_temp")});
    q->setText(QStringLiteral("ko"), key);
    q->exec();
}

void TFIbadahPelkat::searchClick() {
    single<TFCariIbadahPelkat>()->showModal();
}

// The search joins header and places, so a service is listed once per place and one without places
// never appears. Each filter adds an and-clause on i or d to the join's where.
TFCariIbadahPelkat::TFCariIbadahPelkat()
    : WorshipSearchWindow(
          QStringLiteral("TFCariIbadahPelkat"), QStringLiteral("Ibadah >> Ibadah Pelkat >> Pencarian"),
          {QStringLiteral("ibadah_pelkat"),
           {QStringLiteral("delete from ibadah_pelkat where kode=:ko"),
            QStringLiteral("delete from ibadah_pelkat_detail where kode=:ko")},
           {byDate(QStringLiteral("and i.tgl>=:t1 and i.tgl<=:t2")),
            {WorshipFilter::Kind::TwoLists,
             QStringLiteral("PelKat"),
             QStringLiteral("Pelayanan Kategorial dan Wilayah"),
             QStringLiteral("and i.pelkat=:pe and d.wilayah=:wi"),
             {QStringLiteral("PA"), QStringLiteral("PT"), QStringLiteral("GP"), QStringLiteral("PKP"),
              QStringLiteral("PKB"), QStringLiteral("PKLU")},
             QStringLiteral("pe"),
             {QStringLiteral("Gabung"), QStringLiteral("Utara"), QStringLiteral("Selatan")},
             QStringLiteral("wi")},
            {WorshipFilter::Kind::Text,
             QStringLiteral("Tuan Rumah"),
             QStringLiteral("Nama Tuan Rumah"),
             QStringLiteral("and d.nama_tuan_rumah like :ntr"),
             {},
             QStringLiteral("ntr")}},
           {{QStringLiteral("tgl"), QStringLiteral("Tanggal"), 80},
            {QStringLiteral("pelkat"), QStringLiteral("PelKat"), 50},
            {QStringLiteral("wilayah"), QStringLiteral("Wilayah"), 60},
            {QStringLiteral("tempat"), QStringLiteral("Tempat"), 60},
            {QStringLiteral("kelas"), QStringLiteral("Kelas"), 80},
            {QStringLiteral("nama_tuan_rumah"), QStringLiteral("Tuan Rumah"), 180},
            {QStringLiteral("validasi"), QStringLiteral("Validasi"), 120}},
           {QStringLiteral("select i.*,d.wilayah,d.nama_tuan_rumah,d.tuan_rumah,d.sts_pf,d.pf,d.nama_pf,"
                           "d.nama_liturgos,d.nama_pkt,d.jml_jemaat,d.ayat,d.kolekte,d.syukur,d.keterangan,"
                           "d.tempat,d.kelas from ibadah_pelkat i,ibadah_pelkat_detail d"),
            QStringLiteral("where i.kode=d.kode")},
           QStringLiteral("order by i.tgl,i.pelkat,d.wilayah")}) {}

// Passes the chosen row to the entry window's takeRecord.
void TFCariIbadahPelkat::handBack(const TQuery* record) {
    single<TFIbadahPelkat>()->takeRecord(record);
}

// Prints only the chosen place: the four values match the printout's where clause on kode, region,
// place and class.
void TFCariIbadahPelkat::print(const TQuery* record) {
    const auto text = [record](const char* column) {
        return record->field(QLatin1String(column)).asString();
    };
    single<TFQRRepIbadahPelkat>()->show({{QStringLiteral("ko"), text("kode")},
                                         {QStringLiteral("wi"), text("wilayah")},
                                         {QStringLiteral("te"), text("tempat")},
                                         {QStringLiteral("ks"), text("kelas")}});
}

TALWEN_PRINTOUT(TFQRRepIbadahPelkat);

// Prints one place with its service header. The validator's name comes from detail_kk and is empty
// when no row matches. nama_pf_cetak is built by titledPreacherName over the detail row, with
// majelis joined on its pf.
TFQRRepIbadahPelkat::TFQRRepIbadahPelkat()
    : HomePrintout(
          QStringLiteral("IBADAH PELAYANAN KATEGORIAL"), QStringLiteral("QRepIP"),
          {QStringLiteral(
               "select i.kode,i.tgl,i.jam,i.pelkat,i.validasi,d.wilayah,d.tempat,d.kelas,d.tuan_rumah,"
               "d.nama_tuan_rumah,d.sts_pf,d.pf,d.nama_pf,d.ayat,d.nama_liturgos,d.nama_pkt,d.jml_jemaat,"
               "d.kolekte,d.syukur,d.keterangan,") +
               titledPreacherName(QStringLiteral("d")) +
               QStringLiteral(" as nama_pf_cetak,ifnull(dv.nama_gabung,'') as nama_validasi"),
           QStringLiteral("from ibadah_pelkat i join ibadah_pelkat_detail d on d.kode=i.kode"),
           QStringLiteral("left join majelis mp on mp.nimp=d.pf left join detail_kk dv on dv.nij=i.validasi"),
           QStringLiteral("where i.kode=:ko and d.wilayah=:wi and d.tempat=:te and d.kelas=:ks")},
          {{QStringLiteral("Kode"), QStringLiteral("kode")},
           {QStringLiteral("Tanggal"), QStringLiteral("tgl"), Kind::Date},
           {QStringLiteral("Jam"), QStringLiteral("jam"), Kind::Hour},
           {QStringLiteral("PelKat"), QStringLiteral("pelkat")},
           {QStringLiteral("Wilayah"), QStringLiteral("wilayah")},
           {QStringLiteral("Tempat"), QStringLiteral("tempat")},
           {QStringLiteral("Kelas"), QStringLiteral("kelas")},
           {QStringLiteral("Tuan Rumah"), QStringLiteral("tuan_rumah")},
           {QStringLiteral("Nama Tuan Rumah"), QStringLiteral("nama_tuan_rumah")},
           {QStringLiteral("PF"), QStringLiteral("sts_pf")},
           {QStringLiteral("Nama PF"), QStringLiteral("nama_pf_cetak")},
           {QStringLiteral("Ayat Bacaan"), QStringLiteral("ayat")},
           {QStringLiteral("Liturgos"), QStringLiteral("nama_liturgos")},
           {QStringLiteral("PKT"), QStringLiteral("nama_pkt")},
           {QStringLiteral("Jumlah Jemaat"), QStringLiteral("jml_jemaat")}},
          QStringLiteral("Pengurus PelKat")) {}

TALWEN_WINDOW(TFIbadahPelkat);

} // namespace talwen
