#pragma once

#include <QColor>
#include <QFont>

namespace talwen::print {

// How a text of a printout looks. Sizes are in points.
struct TextStyle {
    double size = 7;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Qt::Alignment align = Qt::AlignLeft;
    // Word-wraps inside its width; its band grows to hold every line.
    bool wrap = false;
    QColor color = Qt::black;
};

enum StyleFlag : unsigned {
    Plain = 0,
    Bold = 1u << 0,
    Italic = 1u << 1,
    Underline = 1u << 2,
    Center = 1u << 3,
    Right = 1u << 4,
    Wrap = 1u << 5,
};

// style(8, Bold | Center)
TextStyle style(double size, unsigned flags = Plain);

// The printing font at a size; the same family for laying out and for painting.
QFont fontFor(const TextStyle& style, double sizeFactor = 1.0);

// The silver of band and box backgrounds.
inline const QColor Silver{0xC0, 0xC0, 0xC0};

} // namespace talwen::print
