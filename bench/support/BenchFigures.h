#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

// The time on `timer` since it was started, in milliseconds.
inline double Milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The figures of a set of timed runs, in milliseconds.
struct Figures
{
    double median;
    double min;
    double max;
};

inline Figures Summarise(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

// "what: median 1.234 ms, min 1.000 ms, max 2.000 ms over 21 runs".
inline void Print(const char* what, const std::vector<double>& times)
{
    const Figures figures = Summarise(times);
    std::printf("%s: median %.3f ms, min %.3f ms, max %.3f ms over %d runs\n", what, figures.median,
                figures.min, figures.max, int(times.size()));
}
