/*
 * Gives the current time from a replaceable function kept behind a mutex.
 */
#include "KRAnalyticsClock.h"

#include <mutex>

namespace {

std::mutex clockMutex;
std::function<QDateTime()> installedNow;

}  // namespace

QDateTime KRAnalyticsClock::now()
{
    std::function<QDateTime()> clock;
    {
        // Only the copy is made under the lock, so a clock that calls back into this class does
        // not deadlock.
        std::lock_guard lock(clockMutex);
        clock = installedNow;
    }
    return clock ? clock() : QDateTime::currentDateTime();
}

void KRAnalyticsClock::setNowFunction(std::function<QDateTime()> now)
{
    std::lock_guard lock(clockMutex);
    installedNow = std::move(now);
}
