#pragma once

#include "KRPageTransitionTracker.h"

// The screens the user walks through, handed to the application's usage tracker while it runs.
class KRApplicationPageTransitions : public KRPageTransitionTracker
{
public:
    void setTransitionID(const QString& transitionId) override;
};
