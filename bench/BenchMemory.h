#pragma once

// Peak-memory helpers shared by the benchmark programs.

#include <QElapsedTimer>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace BenchSupport {

// A line "Name:   value kB" of /proc/self/status, in kilobytes; -1 when missing.
inline long statusKilobytes(const char* name)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long value = -1;
    const size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, name, length) == 0 && line[length] == ':')
            value = std::atol(line + length + 1);
    }
    std::fclose(status);
    return value;
}

// How far work raises this process's peak resident memory above its resident memory before it, in
// kilobytes, with the peak reset first; -1 when that fails.
inline long peakGrowthKilobytesInProcess(const std::function<void()>& work)
{
    std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
    const bool reset = clear && std::fputs("5", clear) >= 0;
    if (clear)
        std::fclose(clear);
    const long before = statusKilobytes("VmRSS");
    work();
    return reset && before >= 0 ? statusKilobytes("VmHWM") - before : -1;
}

// The same, measured in a child process (for work that leaves memory behind); not for a process
// whose thread pool work needs, since the child has none of its threads.
inline long peakGrowthKilobytes(const std::function<void()>& work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const long growth = peakGrowthKilobytesInProcess(work);
        const bool sent = ::write(channel[1], &growth, sizeof growth) == sizeof growth;
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    long growth = -1;
    if (::read(channel[0], &growth, sizeof growth) != sizeof growth)
        growth = -1;
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    return growth;
}

}  // namespace BenchSupport
