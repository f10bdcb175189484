#pragma once

#include <QString>
#include <functional>

namespace talwen {

// Every window exists once for the whole run: created at its first use, then reused.
template <class Window> Window* single() {
    static Window* window = new Window();
    return window;
}

// The windows the main window opens, by their names (TFWargaJemaat, TFPendeta, ...). Each
// subsystem library defines its windows with TALWEN_WINDOW in one of its own files; the program
// links the libraries whole, so every window it contains is known by name.
namespace Windows {

using Opener = std::function<void()>;

bool define(const QString& name, Opener opener);
// Opens the named window modally; false when the program has no such window.
bool open(const QString& name);
bool has(const QString& name);
QStringList names();

} // namespace Windows
} // namespace talwen

#define TALWEN_WINDOW(Class)                                                                                 \
    static const bool Class##_isDefined =                                                                    \
        ::talwen::Windows::define(QStringLiteral(#Class), [] { ::talwen::single<Class>()->showModal(); })
