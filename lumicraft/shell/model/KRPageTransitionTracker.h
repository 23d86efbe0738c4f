#pragma once

#include <QString>

#include <memory>

// Where usage tracking learns which page the user is on ("Top", "FrameSelect", "Edit"). The
// application manager installs its tracker here. Main thread only.
class KRPageTransitionTracker
{
public:
    virtual ~KRPageTransitionTracker() = default;

    // The installed tracker; without one, a stand-in that records nothing.
    static KRPageTransitionTracker& shared();
    static void install(std::shared_ptr<KRPageTransitionTracker> tracker);

    // A null id: no page.
    virtual void setTransitionID(const QString& transitionId) = 0;
};
