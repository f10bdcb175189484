#pragma once

#include "print/page.h"
#include "print/report.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace talwen::print {

class PageView;

// The print preview: one page at a time, scaled to the window's width or to the whole page, with
// paging, printing, PDF and (for a list) Excel. Pages still to be laid out are laid out in short
// slices while the window waits for the user, so the first page shows at once and the page count
// fills in; a page asked for before its turn is laid out on the spot.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    // Pages laid out page by page, or a whole document.
    explicit PreviewDialog(std::unique_ptr<Pager> pager, QWidget* parent = nullptr);
    explicit PreviewDialog(Document document, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    // 0-based page shown.
    int currentPage() const { return m_current; }
    // Pages laid out so far; the report's page count once allPagesLaidOut().
    int pagesLaidOut() const;
    bool allPagesLaidOut() const;
    void showPage(int index);
    // Lays out the pages still to come, at once.
    const Document& wholeDocument();

    QAction* actionPrint = nullptr;
    QAction* actionSavePdf = nullptr;
    QAction* actionExportExcel = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The page follows the room the scroll area gives it: the area takes its size from the window's
    // layout after the window's own resize (and, without a window manager, nothing resizes it again).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Fit { Width, Page, Free };

    void build();
    void layoutSlice();
    void layoutUntil(int pages);
    const Page& page(int index) const;
    const Document& document() const;
    void refreshPaging();
    void applyZoom();
    void print();
    void savePdf();

    std::unique_ptr<Pager> m_pager;
    std::optional<Document> m_document; // set for a whole document
    int m_current = 0;
    Fit m_fit = Fit::Width;
    double m_zoom = 1.0; // screen pixels per point in Fit::Free
    QTimer m_idle;

    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCount = nullptr;
    QAction* m_first = nullptr;
    QAction* m_previous = nullptr;
    QAction* m_next = nullptr;
    QAction* m_last = nullptr;
};

} // namespace talwen::print
