/*
 * Gates each exchange before handing it to the URL transfer module: address, module, cancel and
 * deadline are checked in that order, and the first that fails gives an error result without
 * starting a transfer. What passes runs on the calling thread, with the caller's flag and the
 * deadline's cancel joined in one callback.
 */
#include "NetfetchTransfer.h"

#include "NetfetchAddressPolicy.h"
#include "NetfetchDeadline.h"
#include "NetfetchTransport.h"
#include "WNModuleLoader.h"

namespace {

// Null when the URL transfer module does not load: then every transfer fails.
const NetfetchTransport* transport()
{
    // Loaded once, on first use; a failed load is remembered too and not tried again.
    static const NetfetchTransport* const loaded = WNModuleLoader::load<NetfetchTransport>("libLumicraftUrlTransfer.so");
    return loaded;
}

}  // namespace

void NetfetchTransfer::setUpOnMainThread()
{
    if (transport())
        transport()->setUpProcess();
}

// Looks at the form only: http to a remote host passes here but is refused by perform.
bool NetfetchTransfer::isFetchableUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

NetfetchResult NetfetchTransfer::perform(const NetfetchRequest& request, const NetfetchTimeouts& timeouts,
                                         const std::atomic_bool* cancelled, const Observer& observer)
{
    NetfetchResult result;
    if (const QString refusal = NetfetchAddressPolicy::refusalOf(request.url); !refusal.isEmpty()) {
        result.error = NetfetchError{NetfetchError::Kind::BadAddress, 0, refusal};
        return result;
    }
    if (!transport()) {
        result.error = NetfetchError{NetfetchError::Kind::Transport, 0, QStringLiteral("The transfer could not be set up.")};
        return result;
    }
    const std::shared_ptr<NetfetchDeadline> deadline = NetfetchDeadline::current();
    // Captures locals by reference, so it may be asked only until perform returns.
    const auto isCancelled = [&] { return (cancelled && cancelled->load()) || (deadline && deadline->isCancelled()); };
    if (isCancelled()) {
        result.error = NetfetchError{NetfetchError::Kind::Cancelled, 0, QStringLiteral("The transfer was cancelled.")};
        return result;
    }
    if (!deadline)
        return transport()->perform(request, timeouts, isCancelled, observer);
    // Needed because within() raises zero to 1 ms and would still start a transfer after the end.
    if (deadline->hasPassed()) {
        result.error = NetfetchError{NetfetchError::Kind::Transport, 0,
                                     QStringLiteral("The time allowed for %1 has run out.").arg(request.url.host())};
        return result;
    }
    return transport()->perform(request, timeouts.within(deadline->remaining()), isCancelled, observer);
}
