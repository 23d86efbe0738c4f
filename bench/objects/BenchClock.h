#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// The median wall time of several runs of one operation, in milliseconds, and the one line each
// benchmark prints per comparison.
inline double medianMilliseconds(int runs, const std::function<void()>& operation)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        operation();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline void printComparison(const char* name, double project, double bare)
{
    std::printf("%s: project %.1f ms, bare %.1f ms, ratio %.2f\n", name, project, bare, project / bare);
    std::fflush(stdout);
}
