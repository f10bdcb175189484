#pragma once

#include <QDate>
#include <QStringList>
#include <cstdint>
#include <random>
#include <vector>

namespace talwen::demo {

// The demo's only source of chance. Everything it draws follows from the seed, so the same seed
// on the same day gives the same congregation. Each part of the congregation draws from its own
// stream (fork), so changing how one part is made does not reshuffle the others.
class Rng {
public:
    explicit Rng(std::uint64_t seed)
        : m_seed(seed)
        , m_engine(seed) {}

    std::uint64_t next() { return m_engine(); }

    // 0 <= value < n; n must be positive.
    int below(int n) {
        // top 32 bits scaled to n: no modulo bias worth speaking of, and no 128-bit arithmetic
        return static_cast<int>(((next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
    }
    // lo <= value <= hi
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    // A real number in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    bool chance(double p) { return unit() < p; }

    template <class List> const auto& pick(const List& list) {
        return list[below(static_cast<int>(list.size()))];
    }

    // An index chosen with the given weights.
    int weighted(const std::vector<int>& weights) {
        int total = 0;
        for (int w : weights)
            total += w;
        int r = below(total);
        for (int i = 0; i < static_cast<int>(weights.size()); ++i) {
            if (r < weights[i])
                return i;
            r -= weights[i];
        }
        return static_cast<int>(weights.size()) - 1;
    }

    // A day between both dates, both included (from <= to).
    QDate date(const QDate& from, const QDate& to) {
        const qint64 span = from.daysTo(to);
        if (span <= 0)
            return from;
        return from.addDays(static_cast<qint64>(unit() * static_cast<double>(span + 1)));
    }

    // Rounds a random amount between lo and hi to whole steps (rupiah amounts end in 500 or 000).
    qint64 amount(qint64 lo, qint64 hi, qint64 step) {
        const double value = static_cast<double>(lo) + unit() * static_cast<double>(hi - lo);
        return static_cast<qint64>(value / static_cast<double>(step) + 0.5) * step;
    }

    template <class Vec> void shuffle(Vec& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
            std::swap(items[i], items[below(i + 1)]);
    }

    // An independent stream for one part of the congregation.
    Rng fork(const char* part) const {
        std::uint64_t h = m_seed ^ 0x9e3779b97f4a7c15ULL;
        for (const char* c = part; *c; ++c)
            h = (h ^ static_cast<unsigned char>(*c)) * 0x100000001b3ULL;
        // splitmix64 finaliser: nearby seeds give unrelated streams
        h ^= h >> 30;
        h *= 0xbf58476d1ce4e5b9ULL;
        h ^= h >> 27;
        h *= 0x94d049bb133111ebULL;
        h ^= h >> 31;
        return Rng(h);
    }

private:
    std::uint64_t m_seed;
    std::mt19937_64 m_engine;
};

} // namespace talwen::demo
