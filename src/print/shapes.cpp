/*
 * Lays texts out once for a given device and scale, and keeps the result so that measuring during
 * page layout and each later drawing reuse the same lines and glyph runs. measureDevice gives one
 * 1×1 image whose resolution is set to MeasureDpi, and forMeasuring builds a TextShapes on it.
 * shape() looks its key up in a hash. On a miss it resolves the font through fontOf, breaks the
 * text into lines with QTextLayout, stacks the lines on whole pixels and shifts the glyph runs of
 * right or centred lines.
 */
#include "shapes.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QTextLayout>
#include <cmath>

namespace talwen::print {

QPaintDevice* measureDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // QImage keeps its resolution in dots per metre: 1200 / 0.0254 ≈ 47244, which logicalDpiY
        // reads back as 1200.
        const int dpm = qRound(MeasureDpi / 0.0254);
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        return image;
    }();
    return &device;
}

// Empty text, underlined text, a space at either end and any character below 0x20 (line breaks,
// tabs) or 0x9C all return false.
bool shapedHere(const QString& text, const TextStyle& style) {
    if (text.isEmpty() || style.underline)
        return false;
    if (text.front().isSpace() || text.back().isSpace())
        return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x9C)
            return false;
    return true;
}

TextShapes::TextShapes(QPaintDevice* device, double pixelsPerPoint, double fontFactor)
    : m_device(device)
    , m_dpi(device->logicalDpiY())
    , m_pixelsPerPoint(pixelsPerPoint)
    , m_fontFactor(fontFactor) {}

TextShapes TextShapes::forMeasuring() {
    return TextShapes(measureDevice(), 1 / PointsPerMeasurePixel, 1.0);
}

// The device pointer is not compared, so two sets made for different devices with equal dpi, scale
// and font factor count as the same.
bool TextShapes::sameAs(const TextShapes& other) const {
    return m_dpi == other.m_dpi && m_pixelsPerPoint == other.m_pixelsPerPoint &&
           m_fontFactor == other.m_fontFactor;
}

// Fonts are matched on size, bold and italic only; underline, alignment, wrap and colour do not
// change the entry. A deque is used because push_back keeps references to earlier entries valid.
const TextShapes::FontOf& TextShapes::fontOf(const TextStyle& s) {
    for (const FontOf& f : m_fonts)
        if (f.style.size == s.size && f.style.bold == s.bold && f.style.italic == s.italic)
            return f;
    const QFont font(fontFor(s, m_fontFactor), m_device);
    m_fonts.push_back({s, font, QFontMetricsF(font).leading()});
    return m_fonts.back();
}

const ShapedText& TextShapes::shape(const QString& text, const TextStyle& style, double width) {
    // Flags pack bold into bit 0, italic into bit 1, wrap into bit 2 and the alignment from bit 3
    // up. Example: bold, wrapping, AlignRight (0x2) gives 1 | 4 | 16 = 21.
    const Key key{text, style.size,
                  unsigned(style.bold) | unsigned(style.italic) << 1 | unsigned(style.wrap) << 2 |
                      unsigned(style.align) << 3,
                  width};
    auto it = m_shaped.constFind(key);
    if (it != m_shaped.cend())
        return *it;

    const FontOf& font = fontOf(style);
    // At the measuring resolution pixelsPerPoint is 1200/72 ≈ 16.67, so a 100-point room is about
    // 1667 pixels.
    const qreal room = width * m_pixelsPerPoint;
    QTextLayout layout(text, font.font);
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    if (!style.wrap)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    // A non-wrapping text gets a very large line width, so it stays on one line. A wrapping text
    // gets the room, with a negative width clamped to 0.
    const qreal lineWidth = style.wrap ? std::max<qreal>(0, room) : qreal(0x01000000);
    ShapedText shaped;
    // Starting at minus the leading means the first line adds none, while each later line is
    // preceded by it.
    qreal height = -font.leading;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height += font.leading;
        height = std::ceil(height); // lines start on whole pixels
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        shaped.width = std::max(shaped.width, line.naturalTextWidth());
    }
    layout.endLayout();
    shaped.height = height;

    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        qreal x = 0;
        // The offset can be negative when a line is wider than the room. For a room of 100 px and
        // a line of 120 px, right alignment gives −20 and centring gives −10.
        if (style.align & Qt::AlignRight)
            x = room - line.horizontalAdvance();
        else if (style.align & Qt::AlignHCenter)
            x = (room - line.horizontalAdvance()) / 2;
        for (QGlyphRun run : line.glyphRuns()) {
            if (x != 0) {
                QList<QPointF> positions = run.positions();
                for (QPointF& p : positions)
                    p.rx() += x;
                run.setPositions(positions);
            }
            shaped.runs.append(run);
        }
    }
    return *m_shaped.insert(key, shaped);
}

} // namespace talwen::print
