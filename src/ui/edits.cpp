/*
 * Line edits that restrict or shape their input: upper-casing on every text change, digit-only
 * typing, pasting and dropping, and a star-masked password box. They also cap a box's length at
 * its database column's width, read once per table from information_schema and cached.
 */
#include "edits.h"

#include "msg.h"

#include "data/dberror.h"
#include "data/dm.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>

namespace talwen {

UpperEdit::UpperEdit(QWidget* parent)
    : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        // The equality test ends the recursion, since setText raises textChanged again. Listed
        // whole words are left untouched.
        if (upper == text || m_kept.contains(text))
            return;
        // setText puts the cursor at the end, so the old position is restored.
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
        // Only ASCII digits pass, because isDigit also accepts digits of other scripts. Space,
        // Backspace and line breaks are let through.
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char(' ') && c != QLatin1Char('\b') &&
            c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            return false;
    }
    return true;
}

void DigitEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        pasteDigits();
        return;
    }
    // Editing keys and shortcuts (Delete, Escape, Ctrl+X, Ctrl+Z ...) type no character of their
    // own: they go to the box as usual. Only a typed character is checked.
    const QString typed = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    bool types = false;
    for (const QChar c : typed)
        types |= c.isPrint();
    if (shortcut || !types) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!isAllowed(typed)) {
        event->accept();
        Msg::error(QStringLiteral("Maaf...Hanya bisa masukan angka!"));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DigitEdit::pasteDigits() {
    // Unlike typing, a paste must be digits only, so a space in the clipboard refuses the whole
    // paste.
    if (isReadOnly())
        return;
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch()) {
        Msg::error(QStringLiteral("Maaf...Hanya bisa masukan angka!"));
        return;
    }
    insert(text);
}

void DigitEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu's paste goes through the same check as Ctrl+V.
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            // Dropping every receiver of triggered removes the standard paste, so only the checked
            // one runs.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &DigitEdit::pasteDigits);
        }
    }
    // The menu pops up without blocking and deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void DigitEdit::dropEvent(QDropEvent* event) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(event->mimeData()->text()).hasMatch()) {
        // Ignoring the event refuses the drop, so nothing is inserted.
        event->ignore();
        Msg::error(QStringLiteral("Maaf...Hanya bisa masukan angka!"));
        return;
    }
    QLineEdit::dropEvent(event);
}

void maskWithStars(QLineEdit* box) {
    box->setEchoMode(QLineEdit::Password);
    // The style property takes a character code; 42 is "*".
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

namespace {

// Widths of the text columns of one table, read once per database.
QHash<QString, int> columnWidths(const QString& table) {
    // The cache is keyed by database name and table and lives for the process, so a later change
    // to a table definition is not re-read. An empty result is cached too.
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
        // An unknown column gives 0 through value()'s default.
        return columnWidths(table).value(column.toLower());
    } catch (const DbError&) {
        // Without the definitions the server's own check still refuses what does not fit.
        return 0;
    }
}

void limitToColumns(const QString& table, const QList<QPair<QLineEdit*, QString>>& boxes) {
    for (const auto& [box, column] : boxes) {
        // Zero means no known width, so such a box keeps its current limit.
        if (const int width = columnWidth(table, column); width > 0)
            box->setMaxLength(width);
    }
}

} // namespace talwen
