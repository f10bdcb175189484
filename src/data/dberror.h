#pragma once

#include <QString>
#include <stdexcept>

namespace talwen {

// A statement the server refused, or a lost connection. The text is the server's own message,
// shown to the user by the window's error guard.
class DbError : public std::runtime_error {
public:
    DbError(const QString& text, int code = 0)
        : std::runtime_error(text.toStdString())
        , m_text(text)
        , m_code(code) {}
    const QString& text() const { return m_text; }
    // The server's error number (1062 duplicate key, 2006/2013 connection gone, ...), 0 if unknown.
    int code() const { return m_code; }

private:
    QString m_text;
    int m_code;
};

// A series whose counter has used up its digits: no new number can be made. A window that has its
// own words for this catches it; elsewhere it is shown like any refused statement.
class KeyOverflow : public DbError {
public:
    using DbError::DbError;
};

// A value that cannot be converted to the kind a statement or a window needs, such as letters in
// a box that must hold a whole number.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& text)
        : std::runtime_error(text.toStdString())
        , m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace talwen
