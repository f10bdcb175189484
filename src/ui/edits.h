#pragma once

#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace talwen {

// An edit box that holds its text in upper case, whether typed, pasted or set by the program.
class UpperEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UpperEdit(QWidget* parent = nullptr);

    // Whole texts that stay as written (fixed words the program puts into the box and stores as
    // they are spelled, e.g. "Presbiter"); everything else is written in capitals.
    void keepAsWritten(const QStringList& words) { m_kept = words; }

private:
    QStringList m_kept;
};

// An edit box for numbers: Backspace, Enter, space and the digits 0 to 9 pass; any other
// character is dropped with "Maaf...Hanya bisa masukan angka!". Editing keys that type no
// character (Delete, arrows, Home/End, Escape) and the clipboard shortcuts work as usual; a paste
// is taken only when all of it is digits, otherwise the message and nothing is pasted.
class DigitEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DigitEdit(QWidget* parent = nullptr);

    static bool isAllowed(const QString& typed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void pasteDigits();
};

// A password or PIN box: what is typed shows as "*".
void maskWithStars(QLineEdit* box);

// Limits each box to the width of the text column it is saved into (table.column), read from the
// database's own column definitions, so a box never takes more than the column can hold.
void limitToColumns(const QString& table, const QList<QPair<QLineEdit*, QString>>& boxes);
// The width of a text column; 0 when it is not a text column or cannot be read.
int columnWidth(const QString& table, const QString& column);

} // namespace talwen
