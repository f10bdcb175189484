/*
 * Finds which officers serve on a given day and returns their indices into the Officers lists. It
 * uses that to choose a pastor for a day and to build a name for someone outside the lists.
 */
#include "context.h"
#include "wordlists.h"

namespace talwen::demo {

namespace {
// Scans the list in order, so the indices come out ascending; an empty vector means nobody serves
// that day.
template <class List> std::vector<int> servingOn(const List& list, const QDate& day) {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (list[static_cast<std::size_t>(i)].servesOn(day))
            out.push_back(i);
    }
    return out;
}
} // namespace

std::vector<int> pastorsOn(const Officers& o, const QDate& day) {
    return servingOn(o.pastors, day);
}

std::vector<int> vicarsOn(const Officers& o, const QDate& day) {
    return servingOn(o.vicars, day);
}

std::vector<int> studentsOn(const Officers& o, const QDate& day) {
    return servingOn(o.students, day);
}

std::vector<int> termsOn(const Officers& o, const QDate& day) {
    return servingOn(o.terms, day);
}

// Prefers someone serving that day, passing their indices to rng.pick. Otherwise it takes the
// first active KMJ pastor, and then the first pastor in the list, so o.pastors must hold at least
// one entry.
const Pastor& pastorOn(const Officers& o, const QDate& day, Rng& rng) {
    const std::vector<int> serving = pastorsOn(o, day);
    if (!serving.empty())
        return o.pastors[static_cast<std::size_t>(rng.pick(serving))];
    for (const Pastor& p : o.pastors) {
        if (p.status == QLatin1String("Aktif") && p.position == QLatin1String("KMJ"))
            return p;
    }
    return o.pastors.front();
}

// The surname comes from the same ethnicity that was picked first, while the first name depends
// only on the man flag.
QString outsiderName(Rng& rng, bool man) {
    const auto& eth = rng.pick(Words::ethnicities());
    return rng.pick(man ? Words::menNames() : Words::womenNames()) + QLatin1Char(' ') +
           rng.pick(eth.surnames);
}

} // namespace talwen::demo
