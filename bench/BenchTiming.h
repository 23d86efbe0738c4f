#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <vector>

// Timing shared by the benchmark programs: the median or the best of several runs of one
// operation, and the one line each benchmark prints per comparison with its bare operation.

// The median wall time of the runs, in milliseconds.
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

// The best wall time of the runs, in seconds; prepare runs untimed before each run.
inline double bestSeconds(int runs, const std::function<void()>& prepare, const std::function<void()>& operation)
{
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        operation();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}

inline double bestSeconds(int runs, const std::function<void()>& operation)
{
    return bestSeconds(
        runs, [] {}, operation);
}

inline void printComparison(const char* name, double projectMilliseconds, double bareMilliseconds)
{
    std::printf("%s: project %.2f ms, bare %.2f ms, ratio %.2f\n", name, projectMilliseconds, bareMilliseconds,
                projectMilliseconds / bareMilliseconds);
    std::fflush(stdout);
}

inline void printComparisonSeconds(const char* name, double projectSeconds, double bareSeconds)
{
    std::printf("%s: project %.3f s, bare %.3f s, ratio %.2f\n", name, projectSeconds, bareSeconds,
                projectSeconds / bareSeconds);
    std::fflush(stdout);
}

// One line per size of a growth measurement: the time, and from the second size on how it grew
// from the previous size beside what n log n growth would give.
inline void printGrowth(const char* name, int size, double milliseconds, int previousSize, double previousMilliseconds)
{
    std::printf("%s, %d entries: %.1f ms", name, size, milliseconds);
    if (previousSize > 0) {
        const double ratio = double(size) / previousSize;
        std::printf(", growth x%.2f for x%.1f entries (n log n: x%.2f)", milliseconds / previousMilliseconds, ratio,
                    ratio * std::log(double(size)) / std::log(double(previousSize)));
    }
    std::printf("\n");
    std::fflush(stdout);
}

// Times the operation at each size (timeAt answers milliseconds) and prints its growth line.
inline void measureGrowth(const char* name, std::initializer_list<int> sizes, const std::function<double(int)>& timeAt)
{
    double previousMilliseconds = 0.0;
    int previousSize = 0;
    for (const int size : sizes) {
        const double milliseconds = timeAt(size);
        printGrowth(name, size, milliseconds, previousSize, previousMilliseconds);
        previousMilliseconds = milliseconds;
        previousSize = size;
    }
}
