#pragma once

#include "ui/window.h"

#include <QString>
#include <functional>

namespace talwen {
class PickerFrame;
} // namespace talwen

namespace talwen::test {

// The class name of a window without its namespace, as the menu knows it.
QString className(const QObject* w);

// Runs a picker's search for everything and chooses the first row the picker accepts (of the
// first twenty).
void pickFirstAccepted(PickerFrame* picker);

// Opens a window of the menu by its name as the menu does. When the window (its first modal
// opening) comes up, it is shown and visit() acts on it as the user; every picker it opens on the
// way goes to pick() (whose answer is the picker's result), and every other modal window to
// other() (closed at once when unset). False when the program has no such window or it never opened.
struct WindowWalk {
    std::function<void(TalwenWindow*)> visit;
    std::function<int(PickerFrame*)> pick = {}; // unset: pickFirstAccepted
    std::function<int(TalwenWindow*)> other = {};
    bool open(const QString& name) const;
};

} // namespace talwen::test
