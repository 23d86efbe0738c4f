/*
 * Passes the id of the screen now shown to the usage tracker as its current page; without a
 * tracker the id is dropped.
 */
#include "KRApplicationPageTransitions.h"

#include "KRApplicationManager.h"
#include "analytics/KRUsageTracker.h"

void KRApplicationPageTransitions::setTransitionID(const QString& transitionId)
{
    KRUsageTracker* tracker = KRApplicationManager::sharedManager().tracker();
    if (!tracker)
        return;
    // A null string clears the page; an empty but non-null one still goes on as an id.
    tracker->setCurrentPageID(transitionId.isNull() ? std::nullopt : std::optional<QString>(transitionId));
}
