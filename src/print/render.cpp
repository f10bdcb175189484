#include "render.h"

#include "print/richtext.h"
#include "print/shapes.h"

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

struct PagePainter::Private {
    Private(QPainter& painter, Texts texts, std::shared_ptr<TextShapes> laidOut)
        : painter(painter)
        , texts(texts)
        , laidOut(std::move(laidOut)) {}

    QPainter& painter;
    Texts texts;
    std::shared_ptr<TextShapes> laidOut; // the texts as the pages were laid out
    std::shared_ptr<TextShapes> shapes;  // the texts as they are drawn here
    double scale = 0;
    double fontFactor = 1;
    struct FontOf {
        TextStyle style;
        QFont font;
    };
    std::deque<FontOf> fonts; // for the texts drawText draws
    const FontOf* painterFont = nullptr;
    QColor pen;
    bool penSet = false;

    void setScale(double s) {
        if (s == scale)
            return;
        scale = s;
        // Point sizes are turned into the device's pixels by the painter; our scale already holds
        // the device resolution, so the fonts only take the fitting factor.
        fontFactor = s * 72.0 / painter.device()->logicalDpiY();
        shapes = std::make_shared<TextShapes>(painter.device(), s, fontFactor);
        // Drawn at the resolution the pages were laid out at, the texts are drawn as they were
        // measured.
        if (laidOut && laidOut->sameAs(*shapes))
            shapes = laidOut;
        fonts.clear();
        painterFont = nullptr;
    }

    void setFont(const TextStyle& s) {
        for (const FontOf& f : fonts)
            if (f.style.size == s.size && f.style.bold == s.bold && f.style.italic == s.italic &&
                f.style.underline == s.underline) {
                if (painterFont != &f) {
                    painter.setFont(f.font);
                    painterFont = &f;
                }
                return;
            }
        fonts.push_back({s, fontFor(s, fontFactor)});
        painter.setFont(fonts.back().font);
        painterFont = &fonts.back();
    }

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

    void setPen(const QColor& color) {
        if (!penSet || pen != color) {
            flush();
            painter.setPen(color);
            pen = color;
            penSet = true;
        }
    }

    void drawText(const PageItem& item, const QRectF& r) {
        setPen(item.style.color);
        if (texts == Texts::DrawText || !shapedHere(item.text, item.style)) {
            flush();
            setFont(item.style);
            // A text wider than its room is cut at its rectangle, as a label of fixed size is; the
            // others may run a hair wider at another resolution than the one they were measured at.
            const int flags = int(item.style.align) | Qt::AlignTop |
                              (item.style.wrap ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine)) |
                              (item.clipped ? 0 : int(Qt::TextDontClip));
            painter.drawText(r, flags, item.text);
            return;
        }
        const ShapedText& shaped = shapes->shape(item.text, item.style, item.rect.width());
        if (item.clipped) {
            flush();
            painter.save();
            painter.setClipRect(r, Qt::IntersectClip);
            for (const QGlyphRun& run : shaped.runs)
                painter.drawGlyphRun(r.topLeft(), run);
            painter.restore();
            return;
        }
        for (const QGlyphRun& run : shaped.runs)
            queue(run, r.topLeft());
    }
};

PagePainter::PagePainter(QPainter& painter, Texts texts, std::shared_ptr<TextShapes> laidOut)
    : d(std::make_unique<Private>(painter, texts, std::move(laidOut))) {}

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
    PagePainter pages(painter, PagePainter::Texts::Glyphs, document.shapes);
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
    PagePainter pages(painter, texts, document.shapes);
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
