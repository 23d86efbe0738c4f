#pragma once

#include "NetfetchRequest.h"
#include "NetfetchResult.h"
#include "NetfetchTimeouts.h"

#include <QUrlQuery>

#include <atomic>

#include <functional>
#include <optional>

// HTTP requests: synchronous and asynchronous GET, and any GET, HEAD or POST request.
//
// Servers are reached over https only; plain http is taken only for this computer (test servers).
// Redirects are followed while they stay on https (at most 16) and the result names the address at
// which they ended; certificates are always checked; every transfer has the time limits of
// NetfetchTimeouts, so a stalled server ends in failure, and the request's byte cap, so an endless
// answer ends in a TooLarge error. A NetfetchDeadline over the calling thread holds for its requests,
// the asynchronous ones included. Netfetch keeps no local cache: every
// request goes to the server, whatever cache policy is passed.
class NetfetchCore
{
public:
    using ResultBlock = std::function<void(const NetfetchResult& result)>;

    // A core using the process-wide request limits (NetfetchTimeouts::requestDefaults()).
    NetfetchCore() = default;
    // A core using its own limits.
    explicit NetfetchCore(const NetfetchTimeouts& timeouts);

    // GET of the URL with the parameters added to its query, blocking until it has finished.
    // A transport failure gives an error and no response; any HTTP answer (404 included) is a
    // response without error, with its status and body.
    NetfetchResult synchronousConnectionWithGet(const QUrl& get, const QUrlQuery& parameters = {}, int cachePolicy = 1) const;

    // The same GET without blocking: exactly one of the two blocks runs, once, on a worker thread.
    // Success needs a final status of 200..299; any other status or a transport failure runs the
    // failure block (its result carries the error, and the response when there was one).
    // The caller keeps nothing: the transfer lives until it has reported.
    void connectionWithGet(const QUrl& get, const QUrlQuery& parameters, int cachePolicy, ResultBlock success,
                           ResultBlock failure) const;

    // Any request, blocking; the result is judged as by synchronousConnectionWithGet. Setting
    // `cancelled` from another thread stops it with a Cancelled error within about a second.
    NetfetchResult synchronousRequest(const NetfetchRequest& request, const std::atomic_bool* cancelled = nullptr) const;

    // Any request without blocking, reported as by connectionWithGet.
    void request(const NetfetchRequest& request, ResultBlock success, ResultBlock failure) const;

private:
    NetfetchTimeouts limits() const;

    std::optional<NetfetchTimeouts> mTimeouts;
};
