#pragma once

#include <QThreadPool>

// Declared right after a program's application object, so that the global pool's work ends while
// the application is whole: the font list reads the GUI's font database on that pool, and the
// application itself waits for the pool only after the GUI has gone.
class KRApplicationPoolWait
{
public:
    KRApplicationPoolWait() = default;
    ~KRApplicationPoolWait() { QThreadPool::globalInstance()->waitForDone(); }
    KRApplicationPoolWait(const KRApplicationPoolWait&) = delete;
    KRApplicationPoolWait& operator=(const KRApplicationPoolWait&) = delete;
};
