/*
 * Keeps a process-wide list of printout names without duplicates; define always returns true so it
 * can initialise a static bool, and names returns a sorted copy.
 */
#include "printouts.h"

namespace talwen::print::Printouts {

namespace {
QStringList& registered() {
    static QStringList names;
    return names;
}
} // namespace

bool define(const QString& name) {
    if (!registered().contains(name))
        registered().append(name);
    return true;
}

bool has(const QString& name) {
    return registered().contains(name);
}

QStringList names() {
    QStringList sorted = registered();
    sorted.sort();
    return sorted;
}

} // namespace talwen::print::Printouts
