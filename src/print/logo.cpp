/*
 * Paints the church emblem once into a 420 by 420 image held in a function-local static, so every
 * call returns that same image. The drawing order matters. First the sky disc, then the sun, sea,
 * islands and waves clipped to the inner field. The cross goes above them, and the rings come
 * last, covering the clip edge.
 */
#include "layout.h"

#include <QPainter>
#include <QPainterPath>

namespace talwen::print {

// The congregation's emblem: a cross rising over islands in the sea, in a ring. Drawn once at a size
// that stays sharp when printed at 105 by 105 pixels of the layout.
QImage churchLogo() {
    // The lambda runs on the first call only; C++ makes this initialisation thread-safe.
    static const QImage logo = [] {
        // 420 is four times 105, the logo's size in layout pixels.
        const int size = 420;
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // Corners outside the disc stay white, so they print as paper.
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c(size / 2.0, size / 2.0);
        const double r = size / 2.0 - 6;

        const QColor navy(0x1F, 0x3A, 0x68);
        const QColor sky(0xD8, 0xE8, 0xF6);
        const QColor sea(0x2E, 0x75, 0xB6);
        const QColor land(0x3C, 0x8D, 0x4A);
        const QColor gold(0xE0, 0xA8, 0x20);

        // Field and ring.
        p.setPen(Qt::NoPen);
        p.setBrush(sky);
        p.drawEllipse(c, r, r);
        QPainterPath field;
        field.addEllipse(c, r - 26, r - 26);
        p.save();
        // Everything until restore is clipped to the field disc of radius r - 26, so the sea and
        // waves end inside the ring.
        p.setClipPath(field);

        // Sun behind the cross.
        p.setBrush(gold);
        p.drawEllipse(QPointF(c.x(), c.y() - 10), 70, 70);

        // Sea and islands.
        p.setBrush(sea);
        // The rectangle starts 70 below the centre and runs past the image; the clip trims it.
        p.drawRect(QRectF(0, c.y() + 70, size, size));
        p.setBrush(land);
        QPainterPath islands;
        islands.moveTo(c.x() - 170, c.y() + 72);
        islands.cubicTo(c.x() - 130, c.y() + 20, c.x() - 80, c.y() + 30, c.x() - 40, c.y() + 72);
        islands.moveTo(c.x() + 10, c.y() + 72);
        islands.cubicTo(c.x() + 60, c.y() + 5, c.x() + 130, c.y() + 25, c.x() + 175, c.y() + 72);
        p.drawPath(islands);
        p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            QPainterPath wave;
            const double y = c.y() + 98 + i * 26;
            wave.moveTo(c.x() - 170, y);
            for (int k = 0; k < 6; ++k)
                wave.quadTo(c.x() - 142 + k * 57, y + (k % 2 ? 12 : -12), c.x() - 113 + k * 57, y);
            p.drawPath(wave);
        }
        p.restore();

        // The cross.
        p.setPen(QPen(navy, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(c.x() - 17, c.y() - 135, 34, 215));
        p.drawRect(QRectF(c.x() - 75, c.y() - 75, 150, 34));
        p.setPen(Qt::NoPen);
        // The pen-less square fills the crossing, hiding the outlines the two bars draw across
        // each other.
        p.drawRect(QRectF(c.x() - 14, c.y() - 72, 28, 28));

        // Ring.
        p.setPen(QPen(navy, 22));
        p.setBrush(Qt::NoBrush);
        // The navy band spans r - 24 to r - 2. The thin gold ring, from r - 29 to r - 25, covers
        // the clip edge at r - 26.
        p.drawEllipse(c, r - 13, r - 13);
        p.setPen(QPen(gold, 4));
        p.drawEllipse(c, r - 27, r - 27);
        p.end();
        return image;
    }();
    return logo;
}

} // namespace talwen::print
