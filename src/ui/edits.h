#pragma once

#include <QLineEdit>

namespace talwen {

// An edit box that holds its text in upper case, whether typed, pasted or set by the program.
class UpperEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UpperEdit(QWidget* parent = nullptr);
};

// An edit box for numbers: Backspace, Enter, space and the digits 0 to 9 pass; any other
// character is dropped with "Maaf...Hanya bisa masukan angka!". Keys that type nothing (arrows,
// Tab, Delete) work as usual.
class DigitEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DigitEdit(QWidget* parent = nullptr);

    static bool isAllowed(const QString& typed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace talwen
