#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

// A FIFO and a watchdog thread that waits to open its writing end. A reader that opens the FIFO
// releases the watchdog, which then records it and closes its end, so a reader that blocks on the
// FIFO gets an end of file and returns: the test never hangs and learns of the open from the event
// itself, not from a clock. release() opens the reading end without blocking once the code under
// test is done, so the watchdog ends either way.
class FifoWatchdog
{
public:
    explicit FifoWatchdog(const QString& path)
        : mPath(QFile::encodeName(path))
    {
        mMade = ::mkfifo(mPath.constData(), 0600) == 0;
        if (mMade)
            mThread = std::thread([this] {
                const int fd = ::open(mPath.constData(), O_WRONLY);
                if (!mReleased.load())
                    mOpenedByReader.store(true);
                if (fd >= 0)
                    ::close(fd);
            });
    }
    ~FifoWatchdog() { release(); }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    bool isMade() const { return mMade; }
    // Call once the code under test has returned; true when it opened the FIFO meanwhile.
    bool release()
    {
        if (mThread.joinable()) {
            mReleased.store(true);
            const int fd = ::open(mPath.constData(), O_RDONLY | O_NONBLOCK);
            mThread.join();
            if (fd >= 0)
                ::close(fd);
        }
        return mOpenedByReader.load();
    }

private:
    QByteArray mPath;
    bool mMade = false;
    std::atomic<bool> mReleased{false};
    std::atomic<bool> mOpenedByReader{false};
    std::thread mThread;
};
