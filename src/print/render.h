#pragma once

#include "print/page.h"

#include <QString>

class QPainter;
class QPrinter;

namespace talwen::print {

// Paints one laid-out page with its top left corner at `origin` (device pixels), `scale` device
// pixels per point.
void paintPage(QPainter& painter, const Page& page, QPointF origin, double scale);

// Prints the pages on a printer (also the preview's printer), honouring a chosen page range.
// Pages are scaled down to fit when the printer's paper is smaller than the layout's.
void printDocument(const Document& document, QPrinter* printer);

// Writes the same pages into a PDF file. False, with the reason, when the file cannot be written.
bool exportPdf(const Document& document, const QString& path, QString* error = nullptr);

} // namespace talwen::print
