#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// A project operation timed against its peer in interleaved rounds (project then peer, peer then
// project, ...), so that what a shared machine does meanwhile touches both sides alike. Each round
// gives one ratio project / peer; the line printed holds the medians of both sides and the median,
// least and largest ratio.

struct PairedTimes
{
    double projectMilliseconds = 0.0;  // median
    double peerMilliseconds = 0.0;     // median
    double ratio = 0.0;                // median of the rounds' ratios
    double leastRatio = 0.0;
    double largestRatio = 0.0;
};

inline double pairedMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// prepare runs untimed before every timed run of either side.
inline PairedTimes pairedMilliseconds(int rounds, const std::function<void()>& project,
                                      const std::function<void()>& peer, const std::function<void()>& prepare = {})
{
    const auto timed = [&prepare](const std::function<void()>& operation) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        operation();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    std::vector<double> projectTimes;
    std::vector<double> peerTimes;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        double projectTime = 0.0;
        double peerTime = 0.0;
        if (round % 2 == 0) {
            projectTime = timed(project);
            peerTime = timed(peer);
        } else {
            peerTime = timed(peer);
            projectTime = timed(project);
        }
        projectTimes.push_back(projectTime);
        peerTimes.push_back(peerTime);
        ratios.push_back(projectTime / peerTime);
    }
    const auto [least, largest] = std::minmax_element(ratios.begin(), ratios.end());
    return PairedTimes{pairedMedian(projectTimes), pairedMedian(peerTimes), pairedMedian(ratios), *least, *largest};
}

inline void printPaired(const char* name, const PairedTimes& times)
{
    std::printf("%s: project %.2f ms, peer %.2f ms, ratio %.2f (min %.2f, max %.2f)\n", name, times.projectMilliseconds,
                times.peerMilliseconds, times.ratio, times.leastRatio, times.largestRatio);
    std::fflush(stdout);
}
