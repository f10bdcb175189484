/*
 * Turns a text into Code 39 bar rectangles through the zint library's vector output, then scales
 * those rectangles onto whatever a QPainter targets. encodeCode39 yields the bars in encoder
 * units. paintCode39 stretches them into any rectangle. code39Image and BarcodeLabel both build on
 * that pair: the first gives a fixed-pixel image with a white quiet zone, the second re-encodes on
 * setText and repaints centred. An empty bar list marks failure, and each drawing path returns
 * early on it.
 */
#include "code39.h"

#include <QPainter>
#include <cmath>
#include <zint.h>

namespace talwen {

// Returns an empty, invalid result for empty text, for a failed symbol allocation or for an
// encoder error. Once the symbol exists it is freed on every path.
Code39Bars encodeCode39(const QString& text) {
    Code39Bars result;
    if (text.isEmpty())
        return result;
    zint_symbol* symbol = ZBarcode_Create();
    if (!symbol)
        return result;
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0;
    // QString::toLatin1 turns characters outside Latin-1 into '?', so such text reaches the
    // encoder altered, and the encoder decides whether it is valid.
    const QByteArray data = text.toLatin1();
    const int error = ZBarcode_Encode_and_Buffer_Vector(
        symbol, reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    // zint return codes below ZINT_ERROR are warnings, so a warning still produces bars.
    if (error < ZINT_ERROR && symbol->vector) {
        // The rectangles form a linked list inside the symbol; they are copied into QRectF here
        // because ZBarcode_Delete below frees them.
        for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
            result.bars << QRectF(r->x, r->y, r->width, r->height);
        result.size = QSizeF(symbol->vector->width, symbol->vector->height);
    }
    ZBarcode_Delete(symbol);
    return result;
}

void paintCode39(QPainter& painter, const QRectF& target, const Code39Bars& bars, const QColor& colour) {
    if (!bars.valid() || bars.size.isEmpty())
        return;
    // X and y scale separately, so the bars fill the target whatever its proportions. Example: a
    // symbol 100 units wide drawn into 300 pixels gives sx = 3.
    const double sx = target.width() / bars.size.width();
    const double sy = target.height() / bars.size.height();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (const QRectF& bar : bars.bars)
        painter.drawRect(QRectF(target.left() + bar.x() * sx, target.top() + bar.y() * sy, bar.width() * sx,
                                bar.height() * sy));
    painter.restore();
}

QImage code39Image(const QString& text, int unit, int barHeight) {
    const Code39Bars bars = encodeCode39(text);
    if (!bars.valid())
        return {};
    // Example with unit 2 and a symbol 100 units wide: quiet = 20 and width = 200, so a barHeight
    // of 60 gives a 240 × 100 image. The symbol's own height is ignored, and the bars are
    // stretched to barHeight.
    const int quiet = 10 * unit;
    const int width = int(bars.size.width() * unit);
    QImage image(width + 2 * quiet, barHeight + 2 * quiet, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintCode39(painter, QRectF(quiet, quiet, width, barHeight), bars, Qt::black);
    return image;
}

BarcodeLabel::BarcodeLabel(QWidget* parent)
    : QWidget(parent) {
    setMinimumSize(180, 33);
}

void BarcodeLabel::setText(const QString& text) {
    m_text = text;
    m_bars = encodeCode39(text);
    update();
}

void BarcodeLabel::setColour(const QColor& colour) {
    m_colour = colour;
    update();
}

void BarcodeLabel::paintEvent(QPaintEvent*) {
    if (!m_bars.valid())
        return;
    QPainter painter(this);
    // Whole pixels per unit keep the narrow and wide bars apart; centred in the label.
    const double unit = std::max(1.0, std::floor(width() / m_bars.size.width()));
    const double w = m_bars.size.width() * unit;
    paintCode39(painter, QRectF((width() - w) / 2, 0, w, height()), m_bars, m_colour);
}

} // namespace talwen
