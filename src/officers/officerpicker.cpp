#include "officerpicker.h"

#include "data/dm.h"
#include "data/values.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/photobox.h"
#include "ui/registry.h"
#include "ui/widgets.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace talwen {

namespace {

// Labels take text as edit boxes do (an officer's name shown beside his number).
bool isTextLabel(QWidget* target) {
    return qobject_cast<QLabel*>(target) && !qobject_cast<PhotoBox*>(target);
}

void write(const PickWrite& w, const PickedRow& row) {
    if (!isTextLabel(w.target)) {
        applyPickWrite(w, row);
        return;
    }
    auto* label = static_cast<QLabel*>(w.target);
    if (w.source == PickWrite::Source::Column)
        label->setText(row.field(w.value).asString());
    else if (w.source == PickWrite::Source::Fixed)
        label->setText(w.value);
    else
        label->clear();
}

void blank(const PickWrite& w) {
    if (isTextLabel(w.target))
        static_cast<QLabel*>(w.target)->clear();
    else
        blankPickTarget(w);
}

const QString kActive = QStringLiteral("Aktif");

} // namespace

OfficerPickerWindow::OfficerPickerWindow(const QString& className, OfficerList list)
    : m_list(std::move(list)) {
    setObjectName(className);
    setWindowTitle(m_list.header);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setStyleSheet(QStringLiteral("QFrame#Frame1 { border: 1px solid navy; }"));
    outer->addWidget(frame);

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 6);
    layout->setSpacing(4);
    Label1 = new QLabel(m_list.header, frame);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(
        QStringLiteral("QLabel { background: navy; color: white; font-weight: bold; padding: 4px 6px; }"));
    layout->addWidget(Label1);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 2, 6, 0);
    body->setSpacing(6);
    layout->addLayout(body);
    DBGrid1 = new DBGrid(frame);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DM->DS_Q4, m_list.columns);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    body->addWidget(DBGrid1, 1);
    Edit1 = new UpperEdit(frame);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    body->addWidget(Edit1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Button1 =
        makeButton(frame, QStringLiteral("Button1"), QStringLiteral("Pilih"), QStyle::SP_DialogApplyButton);
    Button2 =
        makeButton(frame, QStringLiteral("Button2"), QStringLiteral("Close"), QStyle::SP_DialogCloseButton);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    body->addLayout(buttons);
    setFixedSize(430, 340);

    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(kTypingPauseMs);
    connect(&m_searchTimer, &QTimer::timeout, this, [this] { guarded([this] { search(); }); });
    // Every change waits for the typing to pause, so a burst of keys costs one search.
    connect(Edit1, &QLineEdit::textChanged, this, [this] {
        if (m_request)
            m_searchTimer.start();
    });
    onGuarded(Edit1, &QLineEdit::returnPressed, this, [this] { searchNow(); });
    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onGuarded(DBGrid1, &DBGrid::recordDoubleClicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
}

bool OfficerPickerWindow::pick(const OfficerPick& request) {
    m_request = request;
    m_chosen = false;
    setResult(Rejected);
    showModal();
    // The request belongs to this opening only.
    m_request.reset();
    m_searchTimer.stop();
    return m_chosen;
}

void OfficerPickerWindow::FormActivate() {
    if (m_request) {
        // The placeholder is searched like typed text; it matches no name, so the list opens empty.
        Edit1->setText(m_request->prompt.isEmpty() ? m_list.prompt : m_request->prompt);
        searchNow();
    }
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Edit1->setFocus();
    Edit1->selectAll();
}

void OfficerPickerWindow::done(int result) {
    m_searchTimer.stop();
    TalwenWindow::done(result);
}

void OfficerPickerWindow::searchNow() {
    m_searchTimer.stop();
    search();
}

void OfficerPickerWindow::search() {
    if (!m_request)
        return;
    TQuery* q = DM->Q4;
    q->clear();
    q->add(m_request->select.isEmpty() ? m_list.select : m_request->select);
    for (const QString& line : std::as_const(m_list.where))
        q->add(line);
    q->setText(m_list.nameParam, containsPattern(Edit1->text()));
    for (const auto& [name, value] : std::as_const(m_list.params))
        q->setText(name, value);
    q->open();
}

void OfficerPickerWindow::Button1Click() {
    if (!m_request)
        return;
    if (m_searchTimer.isActive())
        searchNow();
    const OfficerPick request = *m_request;
    TQuery* q = DM->Q4;
    const bool empty = !q->isActive() || q->isEmpty();
    if (empty && !request.refuseEmpty.isEmpty()) {
        Msg::error(request.refuseEmpty);
        return;
    }
    const PickedRow row = empty ? PickedRow{} : PickedRow(q);
    if (request.confirm && !request.confirm(row))
        return;
    if (empty) {
        for (const PickWrite& w : request.onChoice)
            blank(w);
    } else {
        if (request.beforeChoice)
            request.beforeChoice();
        for (const PickWrite& w : request.onChoice)
            write(w, row);
    }
    if (request.chosen)
        request.chosen(row);
    m_chosen = true;
    accept();
}

bool OfficerPickerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == Edit1 && key == Qt::Key_Down) {
            // Down arrow goes from the search box to the list.
            guarded([this] {
                if (m_searchTimer.isActive())
                    searchNow();
            });
            DBGrid1->setFocus();
            if (!DBGrid1->currentIndex().isValid())
                DBGrid1->selectRecord(0);
            return true;
        }
        if (watched == DBGrid1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            guarded([this] { Button1Click(); });
            return true;
        }
    }
    return TalwenWindow::eventFilter(watched, event);
}

// ----------------------------------------------------------------------------------- pickers

const QString TFCariNIM::BoardSelect = QStringLiteral(
    "select m.nimp,d.nama_gabung,m.pnt_dkn,m.foto,m.periode,m.sts_aktif from majelis m,detail_kk d");
const QString TFCariNIM::GroupSelect =
    QStringLiteral("select m.nimp,d.nama_gabung,m.pnt_dkn,m.foto,m.periode,m.sts_aktif,d.sekpel,d.sex,"
                   "d.tgl_lahir,d.foto from majelis m,detail_kk d");

TFCariNIM::TFCariNIM()
    : OfficerPickerWindow(QStringLiteral("TFCariNIM"),
                          {QStringLiteral("Cari NIMP"),
                           QStringLiteral("[Ketik Nama Majelis Disini]"),
                           QStringLiteral("select m.nimp,d.nama_gabung,m.pnt_dkn from majelis m,detail_kk d"),
                           {QStringLiteral("where m.nij=d.nij"),
                            QStringLiteral("and d.nama_gabung like :ng and m.sts_aktif=:sa")},
                           QStringLiteral("ng"),
                           {{QStringLiteral("sa"), kActive}},
                           {{QStringLiteral("nimp"), QStringLiteral("NIMP"), 100},
                            {QStringLiteral("nama_gabung"), QStringLiteral("Nama"), 220},
                            {QStringLiteral("pnt_dkn"), QStringLiteral("Jabatan"), 60}}}) {}

TFCariNIP::TFCariNIP()
    : OfficerPickerWindow(QStringLiteral("TFCariNIP"),
                          {QStringLiteral("Cari NIP"),
                           QStringLiteral("[Ketik Nama Pendeta Disini]"),
                           QStringLiteral("select * from pendeta"),
                           {QStringLiteral("where nama_pdt like :np and sts_aktif=:sa")},
                           QStringLiteral("np"),
                           {{QStringLiteral("sa"), kActive}},
                           {{QStringLiteral("nip"), QStringLiteral("NIP"), 100},
                            {QStringLiteral("nama_pdt"), QStringLiteral("Nama"), 220},
                            {QStringLiteral("jabatan"), QStringLiteral("Jabatan"), 60}}}) {}

TFCariNIV::TFCariNIV()
    : OfficerPickerWindow(
          QStringLiteral("TFCariNIV"),
          {QStringLiteral("Cari NIV"),
           QStringLiteral("[Ketik Nama Vikaris Disini]"),
           QStringLiteral("select * from vikaris"),
           {QStringLiteral("where nama_vik like :nv and ((sts_aktif=:sa)or(sts_aktif=:sa1))")},
           QStringLiteral("nv"),
           {{QStringLiteral("sa"), kActive}, {QStringLiteral("sa1"), QStringLiteral("Peneguhan")}},
           {{QStringLiteral("niv"), QStringLiteral("NIV"), 100},
            {QStringLiteral("nama_vik"), QStringLiteral("Nama"), 220},
            {QStringLiteral("masa_vik_ke"), QStringLiteral("Periode"), 60}}}) {}

TFCariNIMPra::TFCariNIMPra()
    : OfficerPickerWindow(QStringLiteral("TFCariNIMPra"),
                          {QStringLiteral("Cari NIM Praktek"),
                           QStringLiteral("[Ketik Nama Mahasiswa Praktek Disini]"),
                           QStringLiteral("select nim,nama,sts_aktif from mhs_praktek"),
                           {QStringLiteral("where nama like :na")},
                           QStringLiteral("na"),
                           {},
                           {{QStringLiteral("nim"), QStringLiteral("NIM"), 100},
                            {QStringLiteral("nama"), QStringLiteral("Nama"), 220},
                            {QStringLiteral("sts_aktif"), QStringLiteral("Status"), 60}}}) {}

bool pickElder(const OfficerPick& request) {
    return single<TFCariNIM>()->pick(request);
}

bool pickPastor(const OfficerPick& request) {
    return single<TFCariNIP>()->pick(request);
}

bool pickVicar(const OfficerPick& request) {
    return single<TFCariNIV>()->pick(request);
}

bool pickStudent(const OfficerPick& request) {
    return single<TFCariNIMPra>()->pick(request);
}

} // namespace talwen
