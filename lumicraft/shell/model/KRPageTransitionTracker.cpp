/*
 * Passes installing and lookup on to KRInstalledService, with a tracker that ignores the ids it
 * gets as the one used while no other is installed.
 */
#include "KRPageTransitionTracker.h"

#include "KRInstalledService.h"

namespace {
class UnsetPageTransitionTracker : public KRPageTransitionTracker
{
public:
    void setTransitionID(const QString&) override { }
};
}  // namespace

KRPageTransitionTracker& KRPageTransitionTracker::shared()
{
    return KRInstalledService<KRPageTransitionTracker>::shared<UnsetPageTransitionTracker>("KRPageTransitionTracker");
}

void KRPageTransitionTracker::install(std::shared_ptr<KRPageTransitionTracker> tracker)
{
    KRInstalledService<KRPageTransitionTracker>::install(std::move(tracker));
}
