/*
 * Shows one laid-out page at a time, from either a whole Document or a Pager that is still laying
 * pages out. With a pager, a zero-interval timer calls layoutSlice, which lays out pages for about
 * 25 ms per tick. Paging calls layoutUntil to lay a page out on demand, and print, PDF and the
 * last-page action call wholeDocument first. Every page or zoom change goes through applyZoom,
 * which hands PageView a callback that fetches the page at paint time, then through refreshPaging,
 * which brings the spin box, page label and actions into line. document(), pagesLaidOut() and
 * page() each read m_document when it is set and the pager otherwise.
 */
#include "previewdialog.h"

#include "print/render.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/msg.h"
#include "ui/spreadsheet.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace talwen::print {

// Paints one laid-out page as white paper on the grey of the preview.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("pageView"));
        // paintEvent fills the whole widget itself, so Qt need not erase it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // The page is fetched at every paint: pages laid out later may move the earlier ones in memory.
    void show(std::function<const Page*()> page, QSizeF paper, double scale) {
        m_page = std::move(page);
        m_paper = paper;
        m_scale = scale;
        // The widget is the scaled paper, rounded up, plus Gap on every side; e.g. 612 pt wide at
        // scale 1.5 gives 918 + 24 = 942 px.
        setFixedSize(qCeil(paper.width() * scale) + 2 * Gap, qCeil(paper.height() * scale) + 2 * Gap);
        update();
    }

    static constexpr int Gap = 12;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        const QRectF paper(Gap, Gap, m_paper.width() * m_scale, m_paper.height() * m_scale);
        // The shadow is painted first, offset 3 px, so the paper covers all of it but its right
        // and bottom edges.
        painter.fillRect(paper.translated(3, 3), QColor(0x50, 0x50, 0x50));
        painter.fillRect(paper, Qt::white);
        // No page (its index not laid out yet) leaves blank paper.
        const Page* page = m_page ? m_page() : nullptr;
        if (!page)
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Items reaching past the paper are cut off there instead of painting over the grey.
        painter.setClipRect(paper);
        paintPage(painter, *page, paper.topLeft(), m_scale);
    }

private:
    std::function<const Page*()> m_page;
    QSizeF m_paper;
    double m_scale = 1;
};

namespace {

// Layout in the background takes slices this long, so that the window answers the user between them.
constexpr int SliceMs = 25;

} // namespace

PreviewDialog::PreviewDialog(std::unique_ptr<Pager> pager, QWidget* parent)
    : QDialog(parent)
    , m_pager(std::move(pager)) {
    build();
    // The timer runs only while pages remain; an interval of 0 fires each time the event loop has
    // nothing else to do.
    if (!m_pager->finished()) {
        connect(&m_idle, &QTimer::timeout, this, [this] { layoutSlice(); });
        m_idle.start(0);
    }
}

// For a whole document m_pager stays null; every use of m_pager below is reached only when
// m_document is empty.
PreviewDialog::PreviewDialog(Document document, QWidget* parent)
    : QDialog(parent)
    , m_document(std::move(document)) {
    build();
}

PreviewDialog::~PreviewDialog() = default;

const Document& PreviewDialog::document() const {
    return m_document ? *m_document : m_pager->laidOut();
}

int PreviewDialog::pagesLaidOut() const {
    return m_document ? m_document->pageCount() : m_pager->pageCount();
}

bool PreviewDialog::allPagesLaidOut() const {
    return m_document || m_pager->finished();
}

const Page& PreviewDialog::page(int index) const {
    return m_document ? m_document->pages.at(index) : m_pager->page(index);
}

void PreviewDialog::build() {
    setObjectName(QStringLiteral("PreviewDialog"));
    setWindowTitle(QStringLiteral("Print Preview - ") + document().title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("previewToolBar"));
    const auto add = [&](QStyle::StandardPixmap icon, const QString& text, const QString& name) {
        QAction* action = toolbar->addAction(style()->standardIcon(icon), text);
        action->setObjectName(name);
        return action;
    };

    m_first =
        add(QStyle::SP_MediaSkipBackward, QStringLiteral("Halaman pertama"), QStringLiteral("actionFirst"));
    m_previous =
        add(QStyle::SP_ArrowLeft, QStringLiteral("Halaman sebelumnya"), QStringLiteral("actionPrevious"));
    m_previous->setShortcut(QKeySequence::MoveToPreviousPage);
    m_pageBox = new QSpinBox(toolbar);
    m_pageBox->setObjectName(QStringLiteral("pageNumber"));
    m_pageBox->setMinimum(1);
    // valueChanged fires on Enter or loss of focus, not on each keystroke, so typing "12" does not
    // first jump to page 1.
    m_pageBox->setKeyboardTracking(false);
    toolbar->addWidget(m_pageBox);
    m_pageCount = new QLabel(toolbar);
    m_pageCount->setObjectName(QStringLiteral("pageCount"));
    m_pageCount->setContentsMargins(4, 0, 4, 0);
    toolbar->addWidget(m_pageCount);
    m_next = add(QStyle::SP_ArrowRight, QStringLiteral("Halaman berikutnya"), QStringLiteral("actionNext"));
    m_next->setShortcut(QKeySequence::MoveToNextPage);
    m_last =
        add(QStyle::SP_MediaSkipForward, QStringLiteral("Halaman terakhir"), QStringLiteral("actionLast"));
    toolbar->addSeparator();
    QAction* fitWidth = toolbar->addAction(QStringLiteral("Lebar halaman"));
    fitWidth->setObjectName(QStringLiteral("actionFitWidth"));
    QAction* fitPage = toolbar->addAction(QStringLiteral("Satu halaman"));
    fitPage->setObjectName(QStringLiteral("actionFitPage"));
    QAction* zoomIn = toolbar->addAction(QStringLiteral("+"));
    zoomIn->setObjectName(QStringLiteral("actionZoomIn"));
    zoomIn->setToolTip(QStringLiteral("Perbesar"));
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    QAction* zoomOut = toolbar->addAction(QStringLiteral("-"));
    zoomOut->setObjectName(QStringLiteral("actionZoomOut"));
    zoomOut->setToolTip(QStringLiteral("Perkecil"));
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    toolbar->addSeparator();
    actionPrint = add(QStyle::SP_DialogApplyButton, QStringLiteral("Cetak"), QStringLiteral("actionPrint"));
    actionPrint->setShortcut(QKeySequence::Print);
    actionSavePdf =
        add(QStyle::SP_DialogSaveButton, QStringLiteral("Simpan PDF"), QStringLiteral("actionSavePdf"));
    actionSavePdf->setToolTip(QStringLiteral("Simpan sebagai file PDF"));
    // The Excel action exists only for a printout with a list; otherwise actionExportExcel stays
    // null, which the loop below and the connect further down check.
    if (m_document ? bool(m_document->sheet) : m_pager->hasSheet()) {
        actionExportExcel =
            add(QStyle::SP_FileDialogDetailedView, ExportExcelCaption, QStringLiteral("actionExportExcel"));
        actionExportExcel->setToolTip(QStringLiteral("Simpan daftar ini sebagai file Excel (.xlsx)"));
    }
    toolbar->addSeparator();
    QAction* close =
        add(QStyle::SP_DialogCloseButton, QStringLiteral("Tutup"), QStringLiteral("actionClose"));
    // Paging and zoom show their icons (their names are the tips); the actions on the whole
    // printout also say what they do.
    for (QAction* action : {actionPrint, actionSavePdf, actionExportExcel, close})
        if (action)
            if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action)))
                button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageArea"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_scroll);
    m_scroll->setWidget(m_view);
    m_scroll->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QAction::triggered, this, [this] { showPage(0); });
    connect(m_previous, &QAction::triggered, this, [this] { showPage(m_current - 1); });
    connect(m_next, &QAction::triggered, this, [this] { showPage(m_current + 1); });
    // Everything is laid out first, so pagesLaidOut() - 1 is the real last page and not only the
    // last one laid out so far.
    connect(m_last, &QAction::triggered, this, [this] {
        guarded([this] {
            wholeDocument();
            showPage(pagesLaidOut() - 1);
        });
    });
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) {
        // Skips showPage, which would reset the scroll position, when the box already shows the
        // current page.
        if (value - 1 != m_current)
            showPage(value - 1);
    });
    connect(fitWidth, &QAction::triggered, this, [this] {
        m_fit = Fit::Width;
        applyZoom();
    });
    connect(fitPage, &QAction::triggered, this, [this] {
        m_fit = Fit::Page;
        applyZoom();
    });
    const auto zoomBy = [this](double factor) {
        const QSizeF paper = document().pageSize;
        // Starts from the scale now shown (view width without the gaps, over the paper width);
        // e.g. (942 - 24) / 612 = 1.5, zoomed in to 1.875, kept within 0.25 to 8.
        m_zoom = std::clamp(double(m_view->width() - 2 * PageView::Gap) / paper.width() * factor, 0.25, 8.0);
        // Free keeps this zoom: the viewport filter no longer refits, and applyZoom uses m_zoom.
        m_fit = Fit::Free;
        applyZoom();
    };
    connect(zoomIn, &QAction::triggered, this, [zoomBy] { zoomBy(1.25); });
    connect(zoomOut, &QAction::triggered, this, [zoomBy] { zoomBy(0.8); });
    connect(actionPrint, &QAction::triggered, this, [this] { guarded([this] { print(); }); });
    connect(actionSavePdf, &QAction::triggered, this, [this] { guarded([this] { savePdf(); }); });
    if (actionExportExcel)
        connect(actionExportExcel, &QAction::triggered, this, [this] {
            guarded([this] {
                // A null sheet makes the action do nothing.
                const std::shared_ptr<const Sheet> sheet = m_document ? m_document->sheet : m_pager->sheet();
                if (sheet)
                    saveSheetAs(*sheet, this);
            });
        });
    connect(close, &QAction::triggered, this, &QDialog::reject);

    // Lays out and shows the first page and sets the first zoom and paging state.
    showPage(0);
}

void PreviewDialog::layoutSlice() {
    QElapsedTimer slice;
    slice.start();
    const bool ok = guarded([&] {
        // Pages are laid out one at a time and the clock is checked before each, so one slow page
        // can run past the slice.
        while (!m_pager->finished() && slice.elapsed() < SliceMs)
            m_pager->layoutUntil(m_pager->pageCount() + 1);
    });
    // A failed slice also stops the timer, so a layout that throws is not retried on every idle
    // tick.
    if (!ok || m_pager->finished())
        m_idle.stop();
    refreshPaging();
}

void PreviewDialog::layoutUntil(int pages) {
    // Nothing to do for a whole document, when enough pages exist, or when layout has finished.
    if (m_document || m_pager->pageCount() >= pages || m_pager->finished())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is restored on both paths; on failure the idle timer also stops and the
    // exception goes on to the caller's guard.
    try {
        m_pager->layoutUntil(pages);
    } catch (...) {
        m_idle.stop();
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (m_pager->finished())
        m_idle.stop();
}

const Document& PreviewDialog::wholeDocument() {
    // The largest int means every remaining page.
    layoutUntil(std::numeric_limits<int>::max());
    return document();
}

void PreviewDialog::showPage(int index) {
    // If layout fails, the clamp below still runs on the pages laid out so far.
    guarded([&] { layoutUntil(index + 1); });
    // Out-of-range requests settle on a real page: -1 gives 0, and 7 with 5 pages gives 4; with no
    // pages at all it gives 0.
    m_current = std::clamp(index, 0, std::max(0, pagesLaidOut() - 1));
    applyZoom();
    // A new page starts at its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void PreviewDialog::refreshPaging() {
    // At least 1, so the spin box maximum never falls below its minimum of 1 and the label never
    // reads "dari 0".
    const int pages = std::max(1, pagesLaidOut());
    // Without the blocker, setValue would emit valueChanged and call showPage again.
    const QSignalBlocker block(m_pageBox);
    // While pages are still being laid out the user may ask for any page: it is laid out then.
    m_pageBox->setMaximum(allPagesLaidOut() ? pages : std::numeric_limits<int>::max());
    m_pageBox->setValue(m_current + 1);
    m_pageCount->setText(allPagesLaidOut() ? QStringLiteral("dari %1").arg(pages)
                                           : QStringLiteral("dari %1 ...").arg(pages));
    m_first->setEnabled(m_current > 0);
    m_previous->setEnabled(m_current > 0);
    // While layout continues, Next and Last stay enabled on the last laid-out page, because more
    // pages may follow.
    m_next->setEnabled(!allPagesLaidOut() || m_current + 1 < pages);
    m_last->setEnabled(!allPagesLaidOut() || m_current + 1 < pages);
}

void PreviewDialog::applyZoom() {
    const QSizeF paper = document().pageSize;
    const QSize room = m_scroll->viewport()->size() - QSize(2 * PageView::Gap, 2 * PageView::Gap);
    double scale = m_zoom;
    // The vertical scroll bar's width is subtracted so the page still fits across once the bar
    // appears; e.g. room 976, bar 17 and paper 612 give 959 / 612 ≈ 1.57.
    if (m_fit == Fit::Width)
        scale = (room.width() - m_scroll->verticalScrollBar()->sizeHint().width()) / paper.width();
    else if (m_fit == Fit::Page)
        scale = std::min(room.width() / paper.width(), room.height() / paper.height());
    // The floor keeps the scale positive when the viewport is smaller than the gaps, as it can be
    // before the window is shown.
    scale = std::max(scale, 0.1);
    // The callback reads m_current and the page at each paint and gives null while that page is
    // not laid out.
    m_view->show([this]() -> const Page* { return m_current < pagesLaidOut() ? &page(m_current) : nullptr; },
                 paper, scale);
    refreshPaging();
}

void PreviewDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    applyZoom();
}

void PreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    applyZoom();
}

bool PreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_fit != Fit::Free)
        applyZoom();
    return QDialog::eventFilter(watched, event);
}

void PreviewDialog::print() {
    const Document& whole = wholeDocument();
    // Laying out the rest may have changed the page count, so the paging controls are updated
    // before the dialog opens.
    refreshPaging();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(whole.title);
    printer.setFullPage(true);
    // Letter paper without margins, in the document's orientation; with setFullPage, coordinates
    // start at the paper's corner.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), whole.orientation, QMarginsF()));
    // The range starts as every page, and PrintPageRange lets the user narrow it; printDocument
    // then skips pages outside the chosen ranges.
    printer.setFromTo(1, whole.pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, whole.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printDocument(whole, &printer);
}

void PreviewDialog::savePdf() {
    const Document& whole = wholeDocument();
    refreshPaging();
    QString path = FileDialogs::saveFile(this, QStringLiteral("PDF|*.pdf"),
                                         FileDialogs::fileNameFor(whole.title, QStringLiteral(".pdf")));
    // An empty path means the user cancelled.
    if (path.isEmpty())
        return;
    // The check ignores case, so "Laporan.PDF" keeps its own extension.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString why;
    // On failure, exportPdf puts the file's open error, or "PDF", into why.
    if (exportPdf(whole, path, &why))
        Msg::info(QStringLiteral("File PDF berhasil disimpan: ") + path);
    else
        Msg::error(QStringLiteral("Maaf...File PDF tidak dapat disimpan: ") + path + QStringLiteral("\n") +
                   why);
}

} // namespace talwen::print
