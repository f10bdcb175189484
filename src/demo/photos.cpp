/*
 * Draws small JPEG pictures for the demo: a vertical gradient canvas with one or more simple
 * figures painted on it. canvas opens the caller's painter on the new image and leaves it active,
 * so each picture function draws, ends the painter and only then encodes. PhotoPool::make fills a
 * pool from one random stream, with three family pictures for each group size from two to six.
 */
#include "photos.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace talwen::demo {

namespace {

// Family pictures per group size; make and familyPicture both lay out families in blocks of this
// size, so they must agree on it.
constexpr int kFamilyVariants = 3;

QByteArray encode(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 80);
    return bytes;
}

struct Look {
    QColor skin, hair, shirt;
};

Look lookFrom(Rng& rng) {
    static const QColor skins[] = {QColor(241, 200, 160), QColor(224, 172, 125), QColor(198, 134, 86),
                                   QColor(161, 102, 62), QColor(120, 74, 45)};
    static const QColor hairs[] = {QColor(20, 16, 14), QColor(45, 30, 22), QColor(80, 55, 35),
                                   QColor(150, 150, 150), QColor(210, 210, 210)};
    Look look;
    look.skin = skins[rng.below(5)];
    // Seven draws in ten take one of the first three hair colours, the rest one of the last two.
    look.hair = hairs[rng.below(10) < 7 ? rng.below(3) : 3 + rng.below(2)];
    look.shirt = QColor::fromHsv(rng.below(360), 90 + rng.below(120), 90 + rng.below(140));
    return look;
}

// One person standing at centre x, head of radius r at height headY.
void drawPerson(QPainter& p, double x, double headY, double r, const Look& look) {
    // Painted back to front: body, neck, head, then the hair chord over the head's top, so later
    // shapes cover earlier ones.
    QPainterPath body;
    body.moveTo(x - 2.3 * r, headY + 5 * r);
    body.cubicTo(x - 2.2 * r, headY + 1.6 * r, x + 2.2 * r, headY + 1.6 * r, x + 2.3 * r, headY + 5 * r);
    body.closeSubpath();
    p.setBrush(look.shirt);
    p.drawPath(body);
    p.setBrush(look.skin);
    p.drawRect(QRectF(x - 0.35 * r, headY + 0.7 * r, 0.7 * r, 0.8 * r));
    p.drawEllipse(QPointF(x, headY), 0.85 * r, r);
    p.setBrush(look.hair);
    // Angles are in sixteenths of a degree, so this fills the upper half of the ellipse.
    p.drawChord(QRectF(x - 0.92 * r, headY - 1.1 * r, 1.84 * r, 1.5 * r), 0, 180 * 16);
}

QImage canvas(int w, int h, const QColor& top, const QColor& bottom, QPainter& p) {
    QImage image(w, h, QImage::Format_RGB32);
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(image.rect(), g);
    p.setPen(Qt::NoPen);
    return image;
}

} // namespace

namespace Photos {

QByteArray defaultPhoto() {
    QPainter p;
    QImage image = canvas(120, 150, QColor(236, 238, 241), QColor(205, 209, 214), p);
    const Look grey{QColor(160, 166, 173), QColor(160, 166, 173), QColor(160, 166, 173)};
    drawPerson(p, 60, 62, 26, grey);
    p.end();
    return encode(image);
}

QByteArray defaultCouplePhoto() {
    QPainter p;
    QImage image = canvas(200, 150, QColor(236, 238, 241), QColor(205, 209, 214), p);
    const Look grey{QColor(160, 166, 173), QColor(160, 166, 173), QColor(160, 166, 173)};
    const Look lighter{QColor(178, 183, 189), QColor(178, 183, 189), QColor(178, 183, 189)};
    drawPerson(p, 72, 66, 24, grey);
    drawPerson(p, 128, 72, 22, lighter);
    p.end();
    return encode(image);
}

QByteArray portrait(Rng& rng) {
    QPainter p;
    const QColor back = QColor::fromHsv(rng.below(360), 30 + rng.below(50), 200 + rng.below(50));
    QImage image = canvas(120, 150, back.lighter(115), back.darker(115), p);
    drawPerson(p, 60, 60 + rng.below(8), 25 + rng.below(4), lookFrom(rng));
    p.end();
    return encode(image);
}

QByteArray familyPicture(Rng& rng, int people) {
    QPainter p;
    const QColor back = QColor::fromHsv(rng.below(360), 25 + rng.below(40), 210 + rng.below(40));
    QImage image = canvas(200, 150, back.lighter(110), back.darker(120), p);
    // Figures are spaced evenly across the width: with three people step is 50, so they stand at x
    // = 50, 100 and 150.
    const double step = 200.0 / (people + 1);
    for (int i = 0; i < people; ++i) {
        // parents first and tallest, children after them
        const bool adult = i < 2;
        // The first two are adults, larger and higher; the rest are children with radius 12 to 15
        // placed lower.
        const double r = adult ? 17 : 12 + rng.below(4);
        drawPerson(p, step * (i + 1), adult ? 58 : 78, r, lookFrom(rng));
    }
    p.end();
    return encode(image);
}

} // namespace Photos

// The stream is taken by value, so the caller's Rng does not advance.
PhotoPool PhotoPool::make(Rng rng, int portraits) {
    PhotoPool pool;
    pool.defaultPhoto = Photos::defaultPhoto();
    pool.defaultCouple = Photos::defaultCouplePhoto();
    for (int i = 0; i < portraits; ++i)
        pool.portraits.push_back(Photos::portrait(rng));
    for (int people = 2; people <= 6; ++people) {
        for (int v = 0; v < kFamilyVariants; ++v)
            pool.families.push_back(Photos::familyPicture(rng, people));
    }
    return pool;
}

const QByteArray& PhotoPool::familyPicture(int index, int people) const {
    const int n = std::clamp(people, 2, 6);
    // With people 4 and index 7 this gives (4-2)*3 + 7%3 = 7; index must not be negative.
    return families[static_cast<std::size_t>((n - 2) * kFamilyVariants + index % kFamilyVariants)];
}

} // namespace talwen::demo
