#include "pickerframe.h"

#include "data/dm.h"
#include "data/values.h"
#include "edits.h"
#include "guard.h"
#include "widgets.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace talwen {

PickerFrame::PickerFrame(const QString& className, const QString& caption, const QString& header,
                         const QList<GridColumn>& columns, Placement placement, QWidget* parent)
    : TalwenWindow(parent)
    , m_placement(placement) {
    setObjectName(className);
    setWindowTitle(caption);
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

    Label1 = new QLabel(header, frame);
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
    DBGrid1->setDataSource(DM->DS_Q4, columns);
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
        m_rowPicked = false;
        if (m_picking)
            m_searchTimer.start();
    });
    onGuarded(Edit1, &QLineEdit::returnPressed, this, [this] { searchNow(); });
    onGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onGuarded(DBGrid1, &DBGrid::recordDoubleClicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
    // A row the user clicked or moved to is the one "Pilih" takes, even when the text changed
    // since the list was searched; the cursor moves of a search itself do not count.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_searching)
            m_rowPicked = true;
    });
    connect(DBGrid1, &QAbstractItemView::pressed, this, [this] { m_rowPicked = true; });
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
}

bool PickerFrame::runPick() {
    m_picking = true;
    m_chosen = false;
    setResult(Rejected);
    showModal();
    // The request belongs to this opening only; a later opening brings its own.
    m_picking = false;
    m_searchTimer.stop();
    return m_chosen;
}

void PickerFrame::FormActivate() {
    if (m_picking) {
        // The prompt is searched like typed text; it matches no name, so the list opens empty.
        Edit1->setText(openingPrompt());
        searchNow();
    }
    if (m_placement == Placement::OverCaller) {
        if (QWidget* caller = QApplication::activeWindow(); caller && caller != this)
            move(caller->geometry().center() - rect().center());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    Edit1->setFocus();
    Edit1->selectAll();
}

void PickerFrame::done(int result) {
    m_searchTimer.stop();
    TalwenWindow::done(result);
}

void PickerFrame::searchNow() {
    m_searchTimer.stop();
    search();
}

void PickerFrame::search() {
    if (!m_picking)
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
    prepareSearch(q, containsPattern(Edit1->text()));
    ++m_searchCount;
    if (const int rows = searchPageRows(); rows > 0)
        q->openPaged(rows);
    else
        q->open();
    if (!q->isEmpty())
        q->first();
    m_rowPicked = false;
}

void PickerFrame::Button1Click() {
    if (!m_picking)
        return;
    // Typed text not yet searched is searched first, unless the user picked a row of the list
    // that is shown: then that row is meant.
    if (m_searchTimer.isActive()) {
        if (m_rowPicked)
            m_searchTimer.stop();
        else
            searchNow();
    }
    if (!choose(DM->Q4))
        return;
    m_chosen = true;
    accept();
}

bool PickerFrame::eventFilter(QObject* watched, QEvent* event) {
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
