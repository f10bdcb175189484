/*
 * Keeps the name-to-opener map in a function-local static, so definitions made by static
 * initialisers in any file find it already built.
 */
#include "registry.h"

#include <QMap>

namespace talwen::Windows {

namespace {
QMap<QString, Opener>& openers() {
    static QMap<QString, Opener> map;
    return map;
}
} // namespace

bool define(const QString& name, Opener opener) {
    // A repeated name replaces the earlier opener; returning true lets a static bool hold the
    // call.
    openers().insert(name, std::move(opener));
    return true;
}

bool open(const QString& name) {
    const auto it = openers().constFind(name);
    if (it == openers().constEnd())
        return false;
    it.value()();
    return true;
}

bool has(const QString& name) {
    return openers().contains(name);
}

QStringList names() {
    return openers().keys();
}

} // namespace talwen::Windows
