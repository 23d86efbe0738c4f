#include "NetfetchTimeouts.h"

#include <mutex>

namespace {

std::mutex defaultsMutex;

NetfetchTimeouts& requestLimits()
{
    static NetfetchTimeouts limits{std::chrono::milliseconds(60'000), std::chrono::milliseconds(120'000), 1,
                                   std::chrono::seconds(60)};
    return limits;
}

NetfetchTimeouts& downloadLimits()
{
    static NetfetchTimeouts limits{std::chrono::milliseconds(60'000), std::chrono::minutes(30), 1, std::chrono::seconds(60)};
    return limits;
}

}  // namespace

NetfetchTimeouts NetfetchTimeouts::requestDefaults()
{
    std::lock_guard lock(defaultsMutex);
    return requestLimits();
}

NetfetchTimeouts NetfetchTimeouts::downloadDefaults()
{
    std::lock_guard lock(defaultsMutex);
    return downloadLimits();
}

void NetfetchTimeouts::setDefaults(const NetfetchTimeouts& request, const NetfetchTimeouts& download)
{
    std::lock_guard lock(defaultsMutex);
    requestLimits() = request;
    downloadLimits() = download;
}
