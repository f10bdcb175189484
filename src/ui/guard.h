#pragma once

#include <QObject>
#include <functional>

namespace talwen {

// Runs one user action. A database or conversion error ends the action with the error box and the
// window stays open with its values; returns false in that case.
bool guarded(const std::function<void()>& action);

// Connects a signal to an action that runs under guarded().
template <class Sender, class Signal, class Action>
QMetaObject::Connection onGuarded(Sender* sender, Signal signal, QObject* context, Action action) {
    return QObject::connect(sender, signal, context, [action](auto&&...) { guarded(action); });
}

} // namespace talwen
