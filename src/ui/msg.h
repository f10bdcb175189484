#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace talwen {

// The system's message boxes: error, warning and information with one OK button, confirmation
// with Yes and No (only Yes proceeds), and the plain message. Every window shows its messages
// through here, so a test can record them and answer the confirmations instead of a person.
namespace Msg {

enum class Kind { Error, Warning, Information, Confirmation, Plain };

void error(const QString& text);
void warning(const QString& text);
void info(const QString& text);
// True when the user answered Yes.
bool confirm(const QString& text);
void plain(const QString& text);

// Replaces the real boxes (tests). The handler returns the answer to a confirmation; for the
// other kinds the result is ignored. An empty handler restores the real boxes.
using Handler = std::function<bool(Kind, const QString&)>;
void setHandler(Handler handler);

} // namespace Msg
} // namespace talwen
