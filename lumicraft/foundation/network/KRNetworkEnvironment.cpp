/*
 * Answers from the installed check or, when there is none, from the host.
 */
#include "KRNetworkEnvironment.h"

#include "WNSystemNetworkEnvironment.h"

#include <mutex>

namespace {

std::mutex checkMutex;
std::function<bool()> installedCheck;

}  // namespace

bool KRNetworkEnvironment::isNetworkAvailable()
{
    std::function<bool()> check;
    {
        std::lock_guard lock(checkMutex);
        // Copied so that the check runs outside the lock; one that calls setAvailabilityCheck()
        // would otherwise lock the mutex twice.
        check = installedCheck;
    }
    return check ? check() : WNSystemNetworkEnvironment::isNetworkAvailable();
}

void KRNetworkEnvironment::setAvailabilityCheck(std::function<bool()> check)
{
    std::lock_guard lock(checkMutex);
    installedCheck = std::move(check);
}
