#pragma once

#include "print/style.h"
#include "ui/spreadsheet.h"

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>

namespace talwen::print {

class TextShapes;

// One thing placed on a laid-out page. Positions are in points (1/72 inch) from the top left corner
// of the paper, so a page can be painted on any device and read by a test without painting.
struct PageItem {
    enum class Kind { Text, Picture, Box, Line };

    Kind kind = Kind::Text;
    QString name;         // the element's name in its layout (QRLabel15 ...), often empty
    QString band;         // the band that placed it: "title", "pageHeader", "detail" ...
    int bandInstance = 0; // counts the placed bands of the document, so a test can read lines
    QRectF rect;

    // Text; a rich-text block keeps its markup in `html` and its plain text in `text`
    QString text;
    QString html;
    TextStyle style;
    bool clipped = false; // text wider than its room: painted clipped to its rectangle

    // Picture
    QImage image;
    bool keepAspect = false;

    // Box (frame and/or fill) and line
    QColor fill;
    double frameWidth = 0;
};

struct Page {
    QList<PageItem> items;

    // Texts in the order they were placed: bands top to bottom, each band top-left to bottom-right.
    QStringList texts() const;
    bool hasText(const QString& text) const { return texts().contains(text); }
};

// A text of a laid-out page that a reader does not see whole: cut at the edge of its room, printed
// over a neighbour, or a caption whose colon meets the colon that follows it ("Total ::").
struct Overflow {
    enum class Kind { Cut, Overlap, DoubledColon };
    Kind kind = Kind::Cut;
    int page = 0; // 0-based
    QString band;
    QString name; // the element's name, often empty
    QString text;
    double width = 0;  // its room, in points
    double needed = 0; // the width the text needs (Cut), in points
    QString other;     // the neighbour's text (Overlap, DoubledColon)

    // "page 1, title, 'Tanggal Ceta…' (Tanggal Cetak): cut, 50.0 pt room, 52.3 pt needed"
    QString describe() const;
};

// The laid-out pages of one printout.
struct Document {
    QString title;
    QSizeF pageSize; // points
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<Page> pages;
    // The printed list as a table for "Export Excel"; null for a printout without a list.
    std::shared_ptr<const Sheet> sheet;
    // The texts as they were measured while the pages were laid out; drawing at that resolution
    // (the PDF) takes their lines and glyphs from here.
    std::shared_ptr<TextShapes> shapes;
    // Every text of the pages that does not show whole, in the order the pages were laid out.
    QList<Overflow> overflows;

    int pageCount() const { return pages.size(); }
    QStringList texts() const;
    // Every placed instance of a band, in order, each as its texts left to right (e.g. the printed
    // detail lines).
    QList<QStringList> bandLines(const QString& band) const;
    // Pages that hold a band (0-based), once per page.
    QList<int> pagesWithBand(const QString& band) const;
    // The first item of that name (on the given page, or anywhere), or null.
    const PageItem* item(const QString& name, int page = -1) const;
    QString textOf(const QString& name) const;
};

} // namespace talwen::print
