/*
 * Turns GET parameters into a request and runs it through NetfetchTransfer::perform, on the
 * calling thread or as a job on NetfetchWorkers. The blocking path hands back the result unjudged;
 * the asynchronous one also turns a status outside 200..299 into an error and then picks the block
 * to run.
 */
#include "NetfetchCore.h"

#include "NetfetchDeadline.h"
#include "NetfetchTransfer.h"
#include "NetfetchWorkers.h"

namespace {

NetfetchRequest getRequest(const QUrl& url, const QUrlQuery& parameters)
{
    NetfetchRequest request;
    request.url = url;
    if (!parameters.isEmpty()) {
        // Starting from the URL's own query keeps it: ?a=1 with the parameter a=2 becomes
        // ?a=1&a=2, with no key replaced.
        QUrlQuery query(url);
        for (const auto& item : parameters.queryItems(QUrl::FullyEncoded))
            query.addQueryItem(item.first, item.second);
        request.url.setQuery(query);
    }
    return request;
}

bool isSuccessResult(const NetfetchResult& result)
{
    return result.response && result.response->statusCode >= 200 && result.response->statusCode < 300;
}

}  // namespace

NetfetchCore::NetfetchCore(const NetfetchTimeouts& timeouts)
    : mTimeouts(timeouts)
{
}

NetfetchTimeouts NetfetchCore::limits() const
{
    return mTimeouts ? *mTimeouts : NetfetchTimeouts::requestDefaults();
}

NetfetchResult NetfetchCore::synchronousConnectionWithGet(const QUrl& get, const QUrlQuery& parameters,
                                                          int /*cachePolicy*/) const
{
    return synchronousRequest(getRequest(get, parameters));
}

void NetfetchCore::connectionWithGet(const QUrl& get, const QUrlQuery& parameters, int /*cachePolicy*/, ResultBlock success,
                                     ResultBlock failure) const
{
    request(getRequest(get, parameters), std::move(success), std::move(failure));
}

NetfetchResult NetfetchCore::synchronousRequest(const NetfetchRequest& request, const std::atomic_bool* cancelled) const
{
    return NetfetchTransfer::perform(request, limits(), cancelled);
}

void NetfetchCore::request(const NetfetchRequest& request, ResultBlock success, ResultBlock failure) const
{
    // Limits and deadline are taken on the calling thread, because current() is per thread and the
    // worker would see its own. The job holds copies and not this, so the core may be gone before
    // it runs.
    NetfetchWorkers::run([request, timeouts = limits(), deadline = NetfetchDeadline::current(), success = std::move(success),
                          failure = std::move(failure)] {
        const NetfetchDeadline::Scope scope(deadline);
        NetfetchResult result = NetfetchTransfer::perform(request, timeouts, nullptr);
        // A transport error is kept as it is; a 404 becomes an HttpStatus error with code 404,
        // while response and body stay in the result.
        if (!result.error && !isSuccessResult(result)) {
            const int status = result.response ? result.response->statusCode : 0;
            result.error = NetfetchError{NetfetchError::Kind::HttpStatus, status,
                                         QStringLiteral("The server answered with status %1.").arg(status)};
        }
        if (result.error) {
            if (failure)
                failure(result);
        } else if (success) {
            success(result);
        }
    });
}
