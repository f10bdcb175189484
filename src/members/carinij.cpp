#include "carinij.h"

#include "data/dm.h"
#include "data/values.h"
#include "ui/dbgrid.h"
#include "ui/edits.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talwen {

TFCariNIJ::TFCariNIJ(QWidget* parent)
    : TalwenWindow(parent) {
    setObjectName(QStringLiteral("TFCariNIJ"));
    setWindowTitle(QStringLiteral("#Cari NIJ"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setStyleSheet(QStringLiteral("QFrame#Frame1 { border: 1px solid navy; }"));
    frame->setObjectName(QStringLiteral("Frame1"));
    outer->addWidget(frame);

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 6);
    layout->setSpacing(4);

    Label1 = new QLabel(QStringLiteral("Cari NIJ"), frame);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1->setAutoFillBackground(true);
    Label1->setStyleSheet(
        QStringLiteral("QLabel { background: navy; color: white; font-weight: bold; padding: 4px 6px; }"));
    layout->addWidget(Label1);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 2, 6, 0);
    body->setSpacing(6);
    layout->addLayout(body);

    DBGrid1 = new DBGrid(frame);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DM->DS_Q4, {{QStringLiteral("nij"), QStringLiteral("NIJ"), 110},
                                       {QStringLiteral("nama_gabung"), QStringLiteral("Nama"), 220},
                                       {QStringLiteral("sekpel"), QStringLiteral("SekPel"), 50}});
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
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    onGuarded(Edit1, &QLineEdit::returnPressed, this, [this] { searchNow(); });
    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onGuarded(DBGrid1, &DBGrid::recordDoubleClicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
}

bool TFCariNIJ::pick(const MemberPick& request) {
    m_request = request;
    m_chosen = false;
    setResult(Rejected);
    showModal();
    // The request belongs to this opening only; a later opening brings its own.
    m_request.reset();
    m_searchTimer.stop();
    return m_chosen;
}

void TFCariNIJ::FormActivate() {
    if (m_request) {
        Edit1->setText(m_request->prompt);
        searchNow();
    }
    if (QWidget* caller = QApplication::activeWindow(); caller && caller != this)
        move(caller->geometry().center() - rect().center());
    Edit1->setFocus();
    Edit1->selectAll();
}

void TFCariNIJ::done(int result) {
    m_searchTimer.stop();
    TalwenWindow::done(result);
}

void TFCariNIJ::Edit1Change() {
    // Every change waits for the typing to pause, so a burst of keys costs one search.
    if (m_request)
        m_searchTimer.start();
}

void TFCariNIJ::searchNow() {
    m_searchTimer.stop();
    search();
}

void TFCariNIJ::search() {
    if (!m_request)
        return;
    if (m_searching) {
        // One search at a time: the text that changed meanwhile is searched when this one ends.
        m_searchTimer.start();
        return;
    }
    m_searching = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } searching{m_searching};

    TQuery* q = DM->Q4;
    q->clear();
    q->add(m_request->select);
    q->add(m_request->nameCondition);
    for (const QString& line : std::as_const(m_request->filter))
        q->add(line);
    q->setText(QStringLiteral("ng"), containsPattern(Edit1->text()));
    for (const auto& [name, value] : std::as_const(m_request->params))
        q->setText(name, value);
    ++m_searchCount;
    q->open();
    if (!q->isEmpty())
        q->first();
}

void TFCariNIJ::Button1Click() {
    if (!m_request)
        return;
    if (m_searchTimer.isActive())
        searchNow();
    const MemberPick request = *m_request;
    TQuery* q = DM->Q4;
    if (q->isEmpty()) {
        if (!request.refuseEmpty.isEmpty()) {
            Msg::error(request.refuseEmpty);
            return;
        }
        if (request.onEmpty) {
            for (const PickWrite& write : *request.onEmpty)
                applyPickWrite(write, {});
        } else {
            for (const PickWrite& write : request.onChoice)
                blankPickTarget(write);
        }
        if (request.chosen)
            request.chosen(PickedRow{});
    } else {
        PickedRow row(q);
        QStringList missing;
        for (const PickWrite& write : request.onChoice) {
            if (write.source == PickWrite::Source::Column && !row.has(write.value) &&
                !missing.contains(write.value))
                missing << write.value;
        }
        row.fetch(missing);
        if (request.beforeChoice)
            request.beforeChoice();
        for (const PickWrite& write : request.onChoice)
            applyPickWrite(write, row);
        if (request.chosen)
            request.chosen(row);
    }
    m_chosen = true;
    accept();
}

bool TFCariNIJ::eventFilter(QObject* watched, QEvent* event) {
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

} // namespace talwen
