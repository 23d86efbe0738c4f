#pragma once

#include "NetfetchRequest.h"
#include "NetfetchResult.h"
#include "NetfetchTimeouts.h"

#include <atomic>
#include <functional>

// One HTTP exchange over libcurl on the calling thread: https only (plain http only to this
// computer), redirects followed while they stay on https (at most 16), certificates always
// checked, the given time limits and the request's byte cap applied.
class NetfetchTransfer
{
public:
    struct Observer
    {
        // Called once with the final response, before its first body bytes (or at the end when it has none).
        std::function<void(const NetfetchResponse&)> response;
        // Called with each piece of the final response's body; answering false stops the transfer
        // with a LocalFile error. When not set, the body is collected into the result.
        std::function<bool(const char* bytes, qint64 length)> data;
    };

    // Performs the request and answers its result. A set `cancelled` flag stops the transfer with
    // a Cancelled error. Under a NetfetchDeadline scope the transfer also ends by that deadline (a
    // Transport error) and stops when the deadline's group is cancelled. The HTTP status is not
    // judged here: any complete response is a success.
    static NetfetchResult perform(const NetfetchRequest& request, const NetfetchTimeouts& timeouts,
                                  const std::atomic_bool* cancelled, const Observer& observer = {});

    // Loads the URL transfer module and sets up its library for the whole process. Called once at
    // start-up, on the main thread: the library keeps state of the thread that sets it up, so that
    // must be a thread that lives as long as the process. A transfer before it sets the library up
    // on its own thread.
    static void setUpOnMainThread();

    // True for an absolute http or https URL with a host.
    static bool isFetchableUrl(const QUrl& url);
};
