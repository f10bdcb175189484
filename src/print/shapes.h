#pragma once

#include "print/style.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>
#include <deque>

class QPaintDevice;

namespace talwen::print {

// Texts are measured at a high resolution, so that the laid-out pages do not depend on the
// screen and match what the printer and the PDF writer draw.
constexpr double MeasureDpi = 1200;
constexpr double PointsPerMeasurePixel = 72.0 / MeasureDpi;
QPaintDevice* measureDevice();

// A text laid out as the painter's drawText lays it out in a room of a given width: lines broken
// at words when it wraps, each line aligned in the room's width.
struct ShapedText {
    QList<QGlyphRun> runs; // glyphs placed from the top left corner of the room, in device pixels
    qreal width = 0;       // the widest line
    qreal height = 0;      // all its lines
};

// Whether a text is laid out here. The others (underlined text, text with line breaks, tabs or
// spaces at either end, which drawText treats in its own ways) go through drawText.
bool shapedHere(const QString& text, const TextStyle& style);

// The texts of a printout laid out for one device and scale, each distinct text in its style and
// room once: measuring a text while the pages are laid out and drawing it again and again (a
// long list repeats most of its texts) use the same lines and glyphs.
class TextShapes {
public:
    // Fonts resolved for `device`, sizes multiplied by `fontFactor`; rooms are given in points and
    // turned into `pixelsPerPoint` device pixels.
    TextShapes(QPaintDevice* device, double pixelsPerPoint, double fontFactor);
    // At the measuring resolution, as the pages are laid out and the PDF is written.
    static TextShapes forMeasuring();

    bool sameAs(const TextShapes& other) const;

    // A text that shapedHere() accepts, in a room `width` points wide.
    const ShapedText& shape(const QString& text, const TextStyle& style, double width);
    qsizetype size() const { return m_shaped.size(); }

private:
    struct FontOf {
        TextStyle style;
        QFont font;
        qreal leading = 0;
    };
    struct Key {
        QString text;
        double size = 0;
        unsigned flags = 0;
        double width = 0;
        bool operator==(const Key& o) const {
            return text == o.text && size == o.size && flags == o.flags && width == o.width;
        }
        friend size_t qHash(const Key& k, size_t seed = 0) {
            return qHashMulti(seed, k.text, k.size, k.flags, k.width);
        }
    };

    const FontOf& fontOf(const TextStyle& style);

    QPaintDevice* m_device;
    int m_dpi;
    double m_pixelsPerPoint;
    double m_fontFactor;
    std::deque<FontOf> m_fonts; // most texts of a printout share a few styles
    QHash<Key, ShapedText> m_shaped;
};

} // namespace talwen::print
