#include "keybox.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace talwen {

QString longestKey(const KeyRule& rule) {
    qint64 highest = 9;
    for (int i = 1; i < rule.counterLength; ++i)
        highest = highest * 10 + 9;
    return rule.format(highest);
}

void fitWidthToText(QLineEdit* box, const QString& longest) {
    const QFontMetrics metrics(box->font());
    QChar widest = QLatin1Char('0');
    for (char d = '1'; d <= '9'; ++d)
        if (metrics.horizontalAdvance(QLatin1Char(d)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(d);
    QString shape = longest;
    for (QChar& c : shape)
        if (c.isDigit())
            c = widest;
    // What the box's frame takes from its width, as the box's style draws it; the box keeps a
    // further margin of 2 pixels on each side of its text.
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.rect = QRect(0, 0, 1000, box->sizeHint().height());
    frame.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    frame.state |= QStyle::State_Sunken;
    const int contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box).width();
    const QMargins margins = box->textMargins();
    const int width = metrics.horizontalAdvance(shape) + (1000 - contents) + margins.left() +
                      margins.right() + insideButtonsWidth(box) + 4 + 1;
    box->setMinimumWidth(std::max(box->minimumWidth(), width));
    if (box->maximumWidth() < width)
        box->setMaximumWidth(width);
}

int insideButtonWidth(const QLineEdit* box) {
    // As the line edit lays out its side buttons: the icon, 6 pixels around it, and the margin.
    return box->style()->pixelMetric(QStyle::PM_LineEditIconSize, nullptr, box) + 6 +
           box->style()->pixelMetric(QStyle::PM_LineEditIconMargin, nullptr, box);
}

int insideButtonsWidth(const QLineEdit* box) {
    // The line edit shows each action placed inside it as a tool button of its own.
    int shown = 0;
    for (const QToolButton* button : box->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (!button->isHidden())
            ++shown;
    return shown * insideButtonWidth(box);
}

namespace {

// A line of this many characters drawn from a sample of the letters such texts use, so that its
// width is the characters' mean width times their number.
QString lineOf(int characters, const QString& sample) {
    QString line;
    while (line.size() < characters)
        line += sample;
    return line.left(characters);
}

} // namespace

void fitWidthToName(QLineEdit* box) {
    fitWidthToText(box, lineOf(32, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ ")));
}

void fitWidthToAddress(QLineEdit* box) {
    fitWidthToText(box, lineOf(64, QStringLiteral("Jl. Abcdefghijklmnopqrstuvwxyz No. 12, RT 04/RW 06, ")));
}

} // namespace talwen
