#pragma once
// The common output of the benchmarks: every figure on one line next to the baseline measured in the
// same run, so that runs on a busy machine are compared by their ratios.

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

inline void figure(const char* name, double value, const char* unit, const char* baseline, double baseValue,
                   const char* baseUnit) {
    std::printf("figure: %s = %.4g %s (baseline %s = %.4g %s)\n", name, value, unit, baseline, baseValue,
                baseUnit);
    std::fflush(stdout);
}

template <class Fn> double milliseconds(Fn&& fn) {
    QElapsedTimer t;
    t.start();
    fn();
    return t.nsecsElapsed() / 1e6;
}

// The p-th percentile (0..100) of a set of samples, nearest rank.
inline double percentile(std::vector<double> samples, double p) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t rank = std::min(samples.size() - 1, size_t(p / 100.0 * double(samples.size())));
    return samples[rank];
}

inline double median(const std::vector<double>& samples) {
    return percentile(samples, 50);
}

} // namespace bench
