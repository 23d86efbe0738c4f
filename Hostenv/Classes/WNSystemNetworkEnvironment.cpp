/*
 * Looks through the system's interface list for one that is in use and is not loopback.
 */
#include "WNSystemNetworkEnvironment.h"

#include <ifaddrs.h>
#include <net/if.h>

bool WNSystemNetworkEnvironment::isNetworkAvailable()
{
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0)
        return false;
    bool available = false;
    for (const ifaddrs* entry = interfaces; entry && !available; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // All three conditions must hold for the same entry; the first such entry ends the loop,
        // and the list is freed either way.
        available = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(interfaces);
    return available;
}
