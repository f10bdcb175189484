/*
 * Paints small icons on transparent square pixmaps with QPainter. badge draws a rounded square
 * with a vertical gradient and a white caption. okMark and closeMark share roundMark, which paints
 * a coloured disc and hands the painter, already set to a thick round white pen, to a lambda that
 * strokes the mark at fractions of the icon size.
 */
#include "icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace talwen::Icons {

namespace {

QPixmap canvas(int size) {
    QPixmap pixmap(size, size);
    // A transparent fill keeps the corners outside the drawn shapes see-through.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QIcon roundMark(const QColor& colour, int size, const std::function<void(QPainter&, qreal)>& draw) {
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The one-pixel inset keeps the antialiased edge of the disc inside the pixmap.
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    // The stroke width grows with the icon: 18 pixels gives a 2-pixel pen.
    QPen pen(Qt::white, size / 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    draw(p, size);
    return QIcon(pixmap);
}

} // namespace

QIcon badge(const QString& caption, const QColor& colour, int size) {
    QPixmap pixmap = canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size);
    fill.setColorAt(0, colour.lighter(135));
    fill.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(fill);
    // Half-pixel insets put the 1-pixel outline on whole pixels, and the corner radius is a sixth
    // of the size.
    p.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), size / 6.0, size / 6.0);
    QFont font = p.font();
    font.setBold(true);
    // Integer arithmetic: at size 32, captions of more than two characters get 9-pixel text and
    // shorter ones 12 pixels, so longer captions still fit.
    font.setPixelSize(caption.size() > 2 ? size * 9 / 32 : size * 3 / 8);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, caption);
    return QIcon(pixmap);
}

QIcon okMark(int size) {
    return roundMark(QColor(0x2e, 0x8b, 0x3a), size, [](QPainter& p, qreal s) {
        QPainterPath tick;
        tick.moveTo(s * 0.27, s * 0.52);
        tick.lineTo(s * 0.44, s * 0.69);
        tick.lineTo(s * 0.74, s * 0.34);
        p.drawPath(tick);
    });
}

QIcon closeMark(int size) {
    return roundMark(QColor(0xc0, 0x39, 0x2b), size, [](QPainter& p, qreal s) {
        p.drawLine(QPointF(s * 0.33, s * 0.33), QPointF(s * 0.67, s * 0.67));
        p.drawLine(QPointF(s * 0.67, s * 0.33), QPointF(s * 0.33, s * 0.67));
    });
}

} // namespace talwen::Icons
