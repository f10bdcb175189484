#pragma once

#include "print/style.h"

#include <QTextDocument>
#include <memory>

namespace talwen::print {

// A rich-text block laid out at the resolution texts are measured at, `width` points wide. Its
// sizes are in that resolution's pixels; richDocumentScale() turns them into points.
std::unique_ptr<QTextDocument> richDocument(const QString& html, const TextStyle& style, double width);
double richDocumentScale();

} // namespace talwen::print
