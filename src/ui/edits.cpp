#include "edits.h"

#include "msg.h"

#include <QKeyEvent>

namespace talwen {

UpperEdit::UpperEdit(QWidget* parent)
    : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = cursorPosition();
        setText(upper);
        setCursorPosition(cursor);
    });
}

DigitEdit::DigitEdit(QWidget* parent)
    : QLineEdit(parent) {}

bool DigitEdit::isAllowed(const QString& typed) {
    if (typed.isEmpty())
        return true;
    for (const QChar c : typed) {
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char(' ') && c != QLatin1Char('\b') &&
            c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            return false;
    }
    return true;
}

void DigitEdit::keyPressEvent(QKeyEvent* event) {
    // Shortcuts such as copy (Ctrl+C) type nothing into the box and go to the edit as usual.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!isAllowed(event->text())) {
        event->accept();
        Msg::error(QStringLiteral("Maaf...Hanya bisa masukan angka!"));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace talwen
