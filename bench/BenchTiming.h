#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <vector>

// Timing shared by the benchmark programs: the median or the best of several runs of one
// operation, paired rounds against a peer, and the one line each benchmark prints per comparison.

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

// The wall time of one run of the operation, in seconds.
inline double secondsOf(const std::function<void()>& operation)
{
    QElapsedTimer timer;
    timer.start();
    operation();
    return double(timer.nsecsElapsed()) / 1e9;
}

// The middle value (the mean of the two middle ones for an even count); values must not be empty.
inline double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Medians of paired rounds, and the spread of the per-round ratios project ÷ peer.
struct PairedFigures
{
    double projectSeconds = 0;
    double peerSeconds = 0;
    double ratioMedian = 0;
    double ratioMin = 0;
    double ratioMax = 0;
};

// Runs the project and its peer in alternating order (A B, B A, A B, ...) so that both meet the
// same load of the machine. Each side answers its own time in seconds, so that a peer in another
// process can time just its work.
inline PairedFigures pairedRounds(int rounds, const std::function<double()>& project, const std::function<double()>& peer)
{
    std::vector<double> projectTimes;
    std::vector<double> peerTimes;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        double projectTime = 0;
        double peerTime = 0;
        if (round % 2 == 0) {
            projectTime = project();
            peerTime = peer();
        } else {
            peerTime = peer();
            projectTime = project();
        }
        projectTimes.push_back(projectTime);
        peerTimes.push_back(peerTime);
        ratios.push_back(projectTime / peerTime);
    }
    const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
    return {medianOf(projectTimes), medianOf(peerTimes), medianOf(ratios), *lowest, *highest};
}

// Prints "name: project X s, peer Y s, ratio median R (min-max A-B, N rounds)".
inline void printPaired(const char* name, int rounds, const PairedFigures& figures)
{
    std::printf("%s: project %.4f s, peer %.4f s, ratio median %.2f (min-max %.2f-%.2f, %d rounds)\n", name,
                figures.projectSeconds, figures.peerSeconds, figures.ratioMedian, figures.ratioMin, figures.ratioMax, rounds);
    std::fflush(stdout);
}

// Paired rounds of two operations in this process, printed; prepare runs untimed before every timed
// run of either side.
inline PairedFigures comparePaired(const char* name, int rounds, const std::function<void()>& project,
                                   const std::function<void()>& peer, const std::function<void()>& prepare = {})
{
    const auto timed = [&prepare](const std::function<void()>& operation) {
        if (prepare)
            prepare();
        return secondsOf(operation);
    };
    const PairedFigures figures = pairedRounds(rounds, [&] { return timed(project); }, [&] { return timed(peer); });
    printPaired(name, rounds, figures);
    return figures;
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

// The line of a benchmark with a goal for its ratio: whether the ratio met it. A missed goal is a
// figure to read, not a failed run: the benchmark still ends with success.
inline void printGoal(const char* name, double ratio, double goal)
{
    std::printf("%s: ratio %.2f, goal at most %.2f: %s\n", name, ratio, goal, ratio <= goal ? "met" : "MISSED");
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
