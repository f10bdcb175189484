#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace talwen {

// The bars of a Code 39 symbol (start and stop characters included), in the encoder's units.
struct Code39Bars {
    QList<QRectF> bars;
    QSizeF size;
    bool valid() const { return !bars.isEmpty(); }
};

// Encodes digits, upper-case letters and the few signs Code 39 knows; invalid for anything else.
Code39Bars encodeCode39(const QString& text);

// Draws the symbol stretched to the target rectangle.
void paintCode39(QPainter& painter, const QRectF& target, const Code39Bars& bars, const QColor& colour);

// The symbol on white with a quiet zone around it, `unit` pixels per encoder unit (scanners and
// tests read it).
QImage code39Image(const QString& text, int unit = 2, int barHeight = 60);

// A label that shows a text as a Code 39 barcode.
class BarcodeLabel : public QWidget {
    Q_OBJECT
public:
    explicit BarcodeLabel(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return m_text; }
    void setColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    Code39Bars m_bars;
    QColor m_colour = Qt::black;
};

} // namespace talwen
