#include "edits.h"

#include "msg.h"

#include "data/dberror.h"
#include "data/dm.h"

#include <QHash>
#include <QKeyEvent>

namespace talwen {

UpperEdit::UpperEdit(QWidget* parent)
    : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text || m_kept.contains(text))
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

void maskWithStars(QLineEdit* box) {
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

namespace {

// Widths of the text columns of one table, read once per database.
QHash<QString, int> columnWidths(const QString& table) {
    static QHash<QString, QHash<QString, int>> cache;
    if (!DM)
        return {};
    const QString key = DM->database().databaseName() + QLatin1Char('.') + table;
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QHash<QString, int> widths;
    TQuery q(QStringLiteral("QColumnWidths"), DM);
    q.setSql(
        {QStringLiteral("select column_name, character_maximum_length from information_schema.columns"),
         QStringLiteral("where table_schema=database() and table_name=:tn and character_maximum_length is "
                        "not null")});
    q.setText(QStringLiteral("tn"), table);
    q.open();
    for (int row = 0; row < q.recordCount(); ++row)
        widths.insert(q.value(row, 0).toString().toLower(),
                      int(qMin<qint64>(q.value(row, 1).toLongLong(), 32767)));
    cache.insert(key, widths);
    return widths;
}

} // namespace

int columnWidth(const QString& table, const QString& column) {
    try {
        return columnWidths(table).value(column.toLower());
    } catch (const DbError&) {
        // Without the definitions the server's own check still refuses what does not fit.
        return 0;
    }
}

void limitToColumns(const QString& table, const QList<QPair<QLineEdit*, QString>>& boxes) {
    for (const auto& [box, column] : boxes) {
        if (const int width = columnWidth(table, column); width > 0)
            box->setMaxLength(width);
    }
}

} // namespace talwen
