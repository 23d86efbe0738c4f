#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

// Notes every turn of the event loop of the thread that makes it (a timer of no interval) and keeps
// the longest. A turn's time leaves out what the thread spent ready to run but waiting for a
// processor, as the kernel counts it for the thread: a loaded machine delays every thread alike and
// does not read as a turn that stalled, while work or a wait (a lock, a socket) inside one turn
// still counts. The whole time is the clock's.
class EventLoopTurns
{
public:
    EventLoopTurns()
        : mSchedulerStatistics(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC))
    {
        mTimer.setTimerType(Qt::PreciseTimer);
        mTimer.setInterval(0);
        QObject::connect(&mTimer, &QTimer::timeout, [this] { noteTurn(); });
        mClock.start();
        mLastTurn = ownNanoseconds();
        mTimer.start();
    }
    ~EventLoopTurns()
    {
        if (mSchedulerStatistics >= 0)
            ::close(mSchedulerStatistics);
    }
    EventLoopTurns(const EventLoopTurns&) = delete;
    EventLoopTurns& operator=(const EventLoopTurns&) = delete;

    // Stops noting; the time since the last turn counts as a turn.
    void stop()
    {
        mTimer.stop();
        noteTurn();
        mWhole = mClock.nsecsElapsed();
    }
    qint64 longestMilliseconds() const { return mLongest / 1000000; }
    // By the clock, from the start to stop().
    qint64 wholeMilliseconds() const { return mWhole / 1000000; }

private:
    void noteTurn()
    {
        const qint64 now = ownNanoseconds();
        mLongest = std::max(mLongest, now - mLastTurn);
        mLastTurn = now;
    }
    // Nanoseconds of the clock, less those the thread waited for a processor (where the kernel
    // counts them; else the clock alone).
    qint64 ownNanoseconds() const
    {
        long long running = 0;
        long long waiting = 0;
        char text[96] = {};
        if (mSchedulerStatistics >= 0) {
            const ssize_t length = ::pread(mSchedulerStatistics, text, sizeof text - 1, 0);
            if (length <= 0 || std::sscanf(text, "%lld %lld", &running, &waiting) != 2)
                waiting = 0;
        }
        return mClock.nsecsElapsed() - waiting;
    }

    const int mSchedulerStatistics;
    QTimer mTimer;
    QElapsedTimer mClock;
    qint64 mLastTurn = 0;
    qint64 mWhole = 0;
    qint64 mLongest = 0;
};
