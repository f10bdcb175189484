#pragma once

#include "print/page.h"

#include <QString>
#include <memory>

class QPainter;
class QPrinter;

namespace talwen::print {

// Paints laid-out pages on one painter. A text is laid out (lines, alignment, glyphs) the first time
// it is painted in its style and room, and its glyphs are drawn as they are from then on: a long
// list repeats most of its texts (dates, categories, places, captions), and laying every text out
// anew is what costs most when thousands of pages go into a PDF.
class PagePainter {
public:
    enum class Texts {
        Glyphs,   // laid out once, glyphs drawn
        DrawText, // every text laid out and drawn by the painter's drawText, as it comes
    };

    // `laidOut`: the document's texts as its pages were laid out, used where the painter draws
    // at the same resolution.
    explicit PagePainter(QPainter& painter, Texts texts = Texts::Glyphs,
                         std::shared_ptr<TextShapes> laidOut = {});
    ~PagePainter();
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;

    // Paints one page with its top left corner at `origin` (device pixels), `scale` device pixels
    // per point.
    void paint(const Page& page, QPointF origin, double scale);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Paints one laid-out page with its top left corner at `origin` (device pixels), `scale` device
// pixels per point.
void paintPage(QPainter& painter, const Page& page, QPointF origin, double scale);

// Prints the pages on a printer (also the preview's printer), honouring a chosen page range.
// Pages are scaled down to fit when the printer's paper is smaller than the layout's.
void printDocument(const Document& document, QPrinter* printer);

// Writes the same pages into a PDF file. False, with the reason, when the file cannot be written.
bool exportPdf(const Document& document, const QString& path, QString* error = nullptr,
               PagePainter::Texts texts = PagePainter::Texts::Glyphs);

} // namespace talwen::print
