#include "render.h"

#include "print/richtext.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>
#include <deque>

namespace talwen::print {

namespace {

// What decides how a text is laid out: the text, its font and its room in device pixels.
struct TextKey {
    QString text;
    double size = 0;
    unsigned flags = 0;
    double width = 0;
    double height = 0;

    bool operator==(const TextKey& o) const {
        return text == o.text && size == o.size && flags == o.flags && width == o.width && height == o.height;
    }
};

size_t qHash(const TextKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.text, k.size, k.flags, k.width, k.height);
}

// Whether a text is drawn from its glyphs. The others (rich text, underlined text, and text with
// line breaks, tabs or spaces at either end, which the painter treats in its own ways) go through
// drawText.
bool drawnAsGlyphs(const PageItem& item) {
    if (!item.html.isEmpty() || item.style.underline)
        return false;
    if (item.text.front().isSpace() || item.text.back().isSpace())
        return false;
    for (const QChar c : item.text)
        if (c.unicode() < 0x20 || c.unicode() == 0x9C)
            return false;
    return true;
}

} // namespace

struct PagePainter::Private {
    Private(QPainter& painter, Texts texts)
        : painter(painter)
        , texts(texts) {}

    struct FontOf {
        TextStyle style;
        QFont font;     // as asked for
        QFont resolved; // as the painter holds it for its device
        qreal leading = 0;
    };

    QPainter& painter;
    Texts texts;
    double scale = 0;
    double fontFactor = 1;
    std::deque<FontOf> fonts; // most texts of a printout share a few styles
    const FontOf* painterFont = nullptr;
    QColor pen;
    bool penSet = false;
    QHash<TextKey, QList<QGlyphRun>> laid; // glyphs placed from the top left corner of the room

    // Glyphs of consecutive texts in the same font and colour go to the device as one run: each
    // drawn run costs the device as much again as its glyphs (a PDF text object, its font and
    // colour), and a list line holds a dozen short texts.
    QRawFont pendingFont;
    QList<quint32> pendingGlyphs;
    QList<QPointF> pendingPositions;

    void queue(const QGlyphRun& run, QPointF at) {
        const QRawFont font = run.rawFont();
        if (!pendingGlyphs.isEmpty() && !(font == pendingFont))
            flush();
        pendingFont = font;
        pendingGlyphs.append(run.glyphIndexes());
        for (const QPointF& p : run.positions())
            pendingPositions.append(p + at);
    }

    void flush() {
        if (pendingGlyphs.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(pendingFont);
        run.setGlyphIndexes(pendingGlyphs);
        run.setPositions(pendingPositions);
        painter.drawGlyphRun(QPointF(), run);
        pendingGlyphs.clear();
        pendingPositions.clear();
    }

    void setScale(double s) {
        if (s == scale)
            return;
        scale = s;
        // Point sizes are turned into the device's pixels by the painter; our scale already holds
        // the device resolution, so the fonts only take the fitting factor.
        fontFactor = s * 72.0 / painter.device()->logicalDpiY();
        fonts.clear();
        laid.clear();
        painterFont = nullptr;
    }

    const FontOf& fontOf(const TextStyle& s) {
        for (const FontOf& f : fonts)
            if (f.style.size == s.size && f.style.bold == s.bold && f.style.italic == s.italic &&
                f.style.underline == s.underline)
                return f;
        FontOf f{s, fontFor(s, fontFactor), {}, 0};
        painter.setFont(f.font);
        f.resolved = painter.font();
        f.leading = QFontMetricsF(f.resolved).leading();
        fonts.push_back(f);
        painterFont = &fonts.back();
        return fonts.back();
    }

    void setFont(const FontOf& f) {
        if (painterFont != &f) {
            painter.setFont(f.font);
            painterFont = &f;
        }
    }

    void setPen(const QColor& color) {
        if (!penSet || pen != color) {
            flush();
            painter.setPen(color);
            pen = color;
            penSet = true;
        }
    }

    // The glyphs of a text as the painter's drawText places them in a room of `room` size: lines
    // broken at words when the text wraps, each line aligned in the room's width.
    QList<QGlyphRun> layOut(const PageItem& item, const FontOf& font, QSizeF room) {
        const bool wrap = item.style.wrap;
        QTextLayout layout(item.text, font.resolved);
        layout.setCacheEnabled(true);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        if (!wrap)
            option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        const qreal lineWidth = wrap ? std::max<qreal>(0, room.width()) : qreal(0x01000000);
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
        }
        layout.endLayout();

        QList<QGlyphRun> runs;
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            qreal x = 0;
            if (item.style.align & Qt::AlignRight)
                x = room.width() - line.horizontalAdvance();
            else if (item.style.align & Qt::AlignHCenter)
                x = (room.width() - line.horizontalAdvance()) / 2;
            for (QGlyphRun run : line.glyphRuns()) {
                if (x != 0) {
                    QList<QPointF> positions = run.positions();
                    for (QPointF& p : positions)
                        p.rx() += x;
                    run.setPositions(positions);
                }
                runs.append(run);
            }
        }
        return runs;
    }

    void drawText(const PageItem& item, const QRectF& r) {
        const FontOf& font = fontOf(item.style);
        setPen(item.style.color);
        if (texts == Texts::DrawText || !drawnAsGlyphs(item)) {
            flush();
            setFont(font);
            // A text wider than its room is cut at its rectangle, as a label of fixed size is; the
            // others may run a hair wider at another resolution than the one they were measured at.
            const int flags = int(item.style.align) | Qt::AlignTop |
                              (item.style.wrap ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine)) |
                              (item.clipped ? 0 : int(Qt::TextDontClip));
            painter.drawText(r, flags, item.text);
            return;
        }
        const TextKey key{item.text, item.style.size,
                          unsigned(item.style.bold) | unsigned(item.style.italic) << 1 |
                              unsigned(item.style.wrap) << 2 | unsigned(item.style.align) << 3,
                          r.width(), r.height()};
        auto it = laid.constFind(key);
        if (it == laid.cend())
            it = laid.insert(key, layOut(item, font, r.size()));
        if (item.clipped) {
            flush();
            painter.save();
            painter.setClipRect(r, Qt::IntersectClip);
            for (const QGlyphRun& run : *it)
                painter.drawGlyphRun(r.topLeft(), run);
            painter.restore();
            return;
        }
        for (const QGlyphRun& run : *it)
            queue(run, r.topLeft());
    }
};

PagePainter::PagePainter(QPainter& painter, Texts texts)
    : d(std::make_unique<Private>(painter, texts)) {}

PagePainter::~PagePainter() = default;

void PagePainter::paint(const Page& page, QPointF origin, double scale) {
    d->setScale(scale);
    QPainter& painter = d->painter;
    const auto map = [&](const QRectF& r) {
        return QRectF(origin.x() + r.x() * scale, origin.y() + r.y() * scale, r.width() * scale,
                      r.height() * scale);
    };

    for (const PageItem& item : page.items) {
        const QRectF r = map(item.rect);
        if (item.kind != PageItem::Kind::Text)
            d->flush(); // what comes later paints over what came before
        switch (item.kind) {
        case PageItem::Kind::Box:
            painter.setPen(item.frameWidth > 0 ? QPen(Qt::black, item.frameWidth * scale) : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(r);
            d->penSet = false;
            break;
        case PageItem::Kind::Line:
            painter.setPen(QPen(Qt::black, item.frameWidth * scale));
            painter.drawLine(r.topLeft(), r.bottomRight());
            d->penSet = false;
            break;
        case PageItem::Kind::Picture: {
            QRectF target = r;
            if (item.keepAspect) {
                const QSizeF fitted = QSizeF(item.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.center().x() - fitted.width() / 2, r.center().y() - fitted.height() / 2,
                                fitted.width(), fitted.height());
            }
            painter.drawImage(target, item.image);
            break;
        }
        case PageItem::Kind::Text: {
            if (item.text.isEmpty())
                break;
            if (!item.html.isEmpty()) {
                d->flush();
                // Laid out where it was measured, then scaled onto the device.
                const auto doc = richDocument(item.html, item.style, item.rect.width());
                const double k = scale * richDocumentScale();
                painter.save();
                painter.translate(r.topLeft());
                painter.scale(k, k);
                doc->drawContents(&painter);
                painter.restore();
                break;
            }
            d->drawText(item, r);
            break;
        }
        }
    }
    d->flush();
}

void paintPage(QPainter& painter, const Page& page, QPointF origin, double scale) {
    PagePainter(painter).paint(page, origin, scale);
}

void printDocument(const Document& document, QPrinter* printer) {
    QPainter painter;
    if (!painter.begin(printer))
        return;
    const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
    const double pointsToPixels = printer->resolution() / 72.0;
    const double fit = std::min({1.0, paper.width() / (document.pageSize.width() * pointsToPixels),
                                 paper.height() / (document.pageSize.height() * pointsToPixels)});
    const double scale = pointsToPixels * fit;
    // Painter coordinates start at the printable area unless the printer prints the full page.
    const QPointF deviceOrigin =
        printer->fullPage() ? QPointF() : -printer->pageRect(QPrinter::DevicePixel).topLeft();
    const QPointF origin = deviceOrigin + QPointF((paper.width() - document.pageSize.width() * scale) / 2, 0);

    const QPageRanges ranges = printer->pageRanges();
    PagePainter pages(painter);
    bool first = true;
    for (int p = 0; p < document.pages.size(); ++p) {
        if (!ranges.isEmpty() && !ranges.contains(p + 1))
            continue;
        if (!first)
            printer->newPage();
        first = false;
        pages.paint(document.pages[p], origin, scale);
    }
    painter.end();
}

bool exportPdf(const Document& document, const QString& path, QString* error, PagePainter::Texts texts) {
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) {
            if (error)
                *error = probe.errorString();
            return false;
        }
    }
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("TALWEN"));
    writer.setTitle(document.title);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), document.orientation, QMarginsF()));
    writer.setResolution(1200);
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("PDF");
        return false;
    }
    const double scale = writer.resolution() / 72.0;
    PagePainter pages(painter, texts);
    for (int p = 0; p < document.pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        pages.paint(document.pages[p], QPointF(), scale);
    }
    painter.end();
    if (QFileInfo(path).size() == 0) {
        if (error)
            *error = QStringLiteral("PDF");
        return false;
    }
    return true;
}

} // namespace talwen::print
