#pragma once

#include "NetfetchTransfer.h"

// What the URL transfer module (libLumicraftUrlTransfer.so, over libcurl) lends NetfetchTransfer:
// one exchange as NetfetchTransfer::perform describes it, for a request whose address was already
// found fetchable from here, with the caller's cancel and the group deadline's folded into one
// question, asked at every progress check. The first transfer loads the module. Any thread.
class NetfetchTransport
{
public:
    virtual ~NetfetchTransport() = default;

    // Sets up the transfer library's process-wide state; once is enough, later calls do nothing.
    virtual void setUpProcess() const = 0;

    virtual NetfetchResult perform(const NetfetchRequest& request, const NetfetchTimeouts& timeouts,
                                   const std::function<bool()>& isCancelled,
                                   const NetfetchTransfer::Observer& observer) const = 0;
};
