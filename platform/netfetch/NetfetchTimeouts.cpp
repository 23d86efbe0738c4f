/*
 * Holds the process-wide request and download limits behind one mutex and hands them out as
 * copies, so a later setDefaults does not change limits already taken. within() cuts a copy to the
 * time a deadline has left.
 */
#include "NetfetchTimeouts.h"

#include <algorithm>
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
    // The copy is made before the lock is released, so a caller cannot get half-replaced limits.
    return requestLimits();
}

NetfetchTimeouts NetfetchTimeouts::downloadDefaults()
{
    std::lock_guard lock(defaultsMutex);
    return downloadLimits();
}

NetfetchTimeouts NetfetchTimeouts::within(std::chrono::milliseconds timeLeft) const
{
    // A zero would mean no limit at all to the transfer library.
    const std::chrono::milliseconds left = std::max(timeLeft, std::chrono::milliseconds(1));
    NetfetchTimeouts limited = *this;
    limited.connect = std::min(connect, left);
    // A plain min would keep 0, which means no limit, so 0 becomes the time left. With 45 s left,
    // 120 s becomes 45 s and 30 s stays 30 s.
    limited.transfer = transfer.count() == 0 ? left : std::min(transfer, left);
    return limited;
}

void NetfetchTimeouts::setDefaults(const NetfetchTimeouts& request, const NetfetchTimeouts& download)
{
    std::lock_guard lock(defaultsMutex);
    requestLimits() = request;
    downloadLimits() = download;
}
