#include "render.h"

#include "print/richtext.h"

#include <QFile>
#include <QFileInfo>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace talwen::print {

void paintPage(QPainter& painter, const Page& page, QPointF origin, double scale) {
    // Point sizes are turned into the device's pixels by the painter; our scale already holds the
    // device resolution, so the fonts only take the fitting factor.
    const double fontFactor = scale * 72.0 / painter.device()->logicalDpiY();
    const auto map = [&](const QRectF& r) {
        return QRectF(origin.x() + r.x() * scale, origin.y() + r.y() * scale, r.width() * scale,
                      r.height() * scale);
    };

    // Most texts of a page share a few styles; a font is made once per style.
    struct FontOf {
        TextStyle style;
        QFont font;
    };
    QList<FontOf> fonts;
    const auto fontOf = [&](const TextStyle& s) -> const QFont& {
        for (const FontOf& f : fonts)
            if (f.style.size == s.size && f.style.bold == s.bold && f.style.italic == s.italic &&
                f.style.underline == s.underline)
                return f.font;
        fonts.append({s, fontFor(s, fontFactor)});
        return fonts.last().font;
    };

    for (const PageItem& item : page.items) {
        const QRectF r = map(item.rect);
        switch (item.kind) {
        case PageItem::Kind::Box:
            painter.setPen(item.frameWidth > 0 ? QPen(Qt::black, item.frameWidth * scale) : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(r);
            break;
        case PageItem::Kind::Line:
            painter.setPen(QPen(Qt::black, item.frameWidth * scale));
            painter.drawLine(r.topLeft(), r.bottomRight());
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
            painter.setFont(fontOf(item.style));
            painter.setPen(item.style.color);
            // A text wider than its room is cut at its rectangle, as a label of fixed size is; the
            // others may run a hair wider at another resolution than the one they were measured at.
            const int flags = int(item.style.align) | Qt::AlignTop |
                              (item.style.wrap ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine)) |
                              (item.clipped ? 0 : int(Qt::TextDontClip));
            painter.drawText(r, flags, item.text);
            break;
        }
        }
    }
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
    bool first = true;
    for (int p = 0; p < document.pages.size(); ++p) {
        if (!ranges.isEmpty() && !ranges.contains(p + 1))
            continue;
        if (!first)
            printer->newPage();
        first = false;
        paintPage(painter, document.pages[p], origin, scale);
    }
    painter.end();
}

bool exportPdf(const Document& document, const QString& path, QString* error) {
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
    for (int p = 0; p < document.pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        paintPage(painter, document.pages[p], QPointF(), scale);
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
