#pragma once
// Timing for benchmarks that report a ratio of two measurements in one run.

#include <QList>

#include <algorithm>
#include <ctime>
#include <functional>

namespace testing {

inline double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The median of runs of fn in processor time of this thread, which other
// work on a shared machine disturbs less than the clock; prepare runs before
// each, untimed.
inline double medianMs(const std::function<void()>& fn, int runs,
                       const std::function<void()>& prepare = {})
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        const double start = threadCpuMs();
        fn();
        times << threadCpuMs() - start;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// The medians of several functions timed in turns, one run of each after
// another: a drift of the machine (other work, the processor's clock) falls
// on each alike, so their ratios hold better than those of medians taken
// one function after another.
// prepares, where given, holds one function per fn run before each of its
// runs, untimed (an empty one prepares nothing).
inline QList<double> medianMsInTurns(const QList<std::function<void()>>& fns, int runs,
                                     const QList<std::function<void()>>& prepares = {})
{
    QList<QList<double>> times(fns.size());
    for (int i = 0; i < runs; ++i) {
        for (qsizetype f = 0; f < fns.size(); ++f) {
            if (f < prepares.size() && prepares.at(f))
                prepares.at(f)();
            const double start = threadCpuMs();
            fns.at(f)();
            times[f] << threadCpuMs() - start;
        }
    }
    QList<double> medians;
    for (QList<double>& t : times) {
        std::sort(t.begin(), t.end());
        medians << t.at(t.size() / 2);
    }
    return medians;
}

} // namespace testing
