/*
 * Keeps one shared edit session, which a reset replaces whole before setting its start.
 */
#include "KREditTracker.h"

#include "KRAnalyticsClock.h"

KREditTracker& KREditTracker::tracker()
{
    static KREditTracker shared;
    return shared;
}

void KREditTracker::resetAndStartTracking()
{
    *this = KREditTracker();
    mStartDate = KRAnalyticsClock::now();
}

qint64 KREditTracker::elapsedTime() const
{
    // Without a valid start date msecsTo gives 0.
    return mStartDate.msecsTo(KRAnalyticsClock::now()) / 1000;
}
