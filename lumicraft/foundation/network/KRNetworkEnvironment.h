#pragma once

#include <functional>

// The one question every server call asks first: can the machine reach a network at all? By default
// the host's answer (WNSystemNetworkEnvironment); tests install their own. Safe from any thread.
class KRNetworkEnvironment
{
public:
    static bool isNetworkAvailable();
    // Replaces the check; an empty function returns to the host's answer.
    static void setAvailabilityCheck(std::function<bool()> check);
};
