// The URL transfer module: NetfetchTransport over libcurl.
#include "NetfetchAddressPolicy.h"
#include "NetfetchTransport.h"
#include "NetfetchWorkers.h"
#include "WNModuleLoader.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {

// CURLOPT_MAXREDIRS gets this, so a seventeenth redirect in a chain ends the transfer with a
// Transport error.
constexpr long maximumRedirects = 16;

// libcurl needs its global set-up before a handle is made. perform calls this too, so it works
// even when setUpProcess did not run first, and call_once makes threads arriving together wait for
// the first.
void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Shared by perform and the libcurl callbacks of one transfer. It lives on perform's stack and the
// callbacks run inside curl_easy_perform on the same thread, so it needs no lock. A callback can
// only tell libcurl to stop; the reason is kept here for errorFor.
struct TransferState
{
    CURL* curl = nullptr;
    const std::function<bool()>* cancelledByCaller = nullptr;
    const NetfetchTransfer::Observer* observer = nullptr;
    QList<QPair<QByteArray, QByteArray>> headers;  // of the response being received
    std::optional<NetfetchResponse> response;      // set once the final response is known
    // Filled only when the observer takes no data; otherwise it stays empty, and so does the
    // result's responseData.
    QByteArray body;
    qint64 maximumBytes = 0;
    qint64 receivedBytes = 0;  // of every response body, redirects included
    bool sinkRefused = false;
    bool tooLarge = false;
    QString refusedRedirect;  // why the redirect of the last response may not be followed

    bool isCancelled() const { return (*cancelledByCaller)() || NetfetchWorkers::isShuttingDown(); }

    // A 3xx answer with a Location that libcurl is about to follow is not the final response.
    bool isBeingRedirected() const
    {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        if (status < 100 || status >= 400)
            return false;
        // An interim answer such as 100 comes before the real one, so it must not be settled as
        // the response.
        if (status < 200)
            return true;
        char* next = nullptr;
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next);
        return status >= 300 && next != nullptr;
    }

    long status() const
    {
        long code = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }

    // libcurl updates the effective address as it follows redirects, so in a callback this is the
    // address that answered, which may differ from the request's.
    QUrl currentUrl() const
    {
        char* effective = nullptr;
        curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective);
        return QUrl::fromEncoded(QByteArray(effective ? effective : ""));
    }

    // At the end of a response's header: false, with the reason kept, when it redirects to an
    // address that may not be fetched from here.
    bool isRedirectAllowed()
    {
        const long code = status();
        // 304 answers a conditional request and sends the client nowhere, so it is not judged as a
        // redirect.
        if (code < 300 || code >= 400 || code == 304)
            return true;
        QByteArray location;
        // Names are compared in any case, since HTTP/2 sends them in lower case.
        for (const auto& field : headers)
            if (field.first.compare("Location", Qt::CaseInsensitive) == 0)
                location = field.second;
        if (location.isEmpty())
            return true;
        // Location may be relative: from the path /a/b, "../c" becomes /c on the same host. The
        // policy needs the full address.
        const QUrl from = currentUrl();
        refusedRedirect = NetfetchAddressPolicy::refusalOfRedirect(from, from.resolved(QUrl::fromEncoded(location)));
        return refusedRedirect.isEmpty();
    }

    // False once the bodies received pass the cap; a final response announcing more is refused before its body.
    bool withinCap(qint64 moreBytes)
    {
        // With a maximum of 100, pieces of 60 and 50 add up to 110 and are refused; exactly 100
        // passes. An unknown length is -1 and never passes the cap by itself. This runs only when
        // body bytes arrive, so the length a HEAD answer announces is not held against it.
        receivedBytes += moreBytes;
        const qint64 announced = response ? response->expectedContentLength : -1;
        tooLarge = receivedBytes > maximumBytes || announced > maximumBytes;
        return !tooLarge;
    }

    // Called for each piece of a final body and once more after the transfer, for answers without
    // a body. The early return keeps the observer from hearing of the response twice, and it hears
    // of it before any data.
    void settleResponse()
    {
        if (response)
            return;
        NetfetchResponse final;
        final.url = currentUrl();
        final.statusCode = int(status());
        final.headers = headers;
        bool ok = false;
        // An empty, negative or non-numeric value becomes -1, while "0" stays a known length of 0.
        const qint64 length = final.header("Content-Length").trimmed().toLongLong(&ok);
        final.expectedContentLength = ok && length >= 0 ? length : -1;
        response = final;
        if (observer->response)
            observer->response(final);
    }
};

// libcurl calls this once for each header line. Returning anything but the full size makes it
// abort with a write error.
size_t receiveHeader(char* bytes, size_t size, size_t count, void* userdata)
{
    auto* state = static_cast<TransferState*>(userdata);
    const QByteArray line = QByteArray(bytes, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A status line begins another response, so the fields of a redirect or interim answer
        // must not mix with it.
        state->headers.clear();
    } else if (line.isEmpty()) {
        // The blank line ends the header, so Location is known by now and libcurl has not yet
        // contacted the next address. Returning 0 here means it never does.
        if (!state->isRedirectAllowed())
            return 0;
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        // Only the first colon splits, so a value holding colons of its own, such as an address or
        // a time, stays whole.
        state->headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return size * count;
}

// The order matters: cancellation is seen before anything is delivered, the response is settled
// before its announced length is compared, and the cap is tested before the bytes are handed on,
// so the observer never gets bytes past it.
size_t receiveBody(char* bytes, size_t size, size_t count, void* userdata)
{
    auto* state = static_cast<TransferState*>(userdata);
    const size_t length = size * count;
    if (state->isCancelled())
        return 0;
    if (state->isBeingRedirected())
        return state->withinCap(qint64(length)) ? length : 0;
    state->settleResponse();
    if (!state->withinCap(qint64(length)))
        return 0;
    if (state->observer->data) {
        if (!state->observer->data(bytes, qint64(length))) {
            state->sinkRefused = true;
            return 0;
        }
    } else {
        state->body.append(bytes, qsizetype(length));
    }
    return length;
}

// libcurl calls this also while no data arrives, so a stalled connection can still be cancelled. A
// nonzero answer aborts the transfer.
int reportProgress(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<TransferState*>(userdata)->isCancelled() ? 1 : 0;
}

// The recorded reasons come before libcurl's code, because a refused redirect, a full sink and a
// passed cap all reach it as the same write error. Cancellation wins over them all.
NetfetchError errorFor(const TransferState& state, CURLcode code, const char* detail)
{
    if (state.isCancelled())
        return {NetfetchError::Kind::Cancelled, 0, QStringLiteral("The transfer was cancelled.")};
    if (state.sinkRefused)
        return {NetfetchError::Kind::LocalFile, 0, QStringLiteral("The received data could not be stored.")};
    if (!state.refusedRedirect.isEmpty())
        return {NetfetchError::Kind::BadAddress, 0, state.refusedRedirect};
    if (state.tooLarge)
        return {NetfetchError::Kind::TooLarge, 0,
                QStringLiteral("The answer from %1 is larger than the %2 bytes allowed; the transfer was stopped.")
                    .arg(state.currentUrl().host())
                    .arg(state.maximumBytes)};
    // libcurl may leave the buffer empty, and then its general text for the code is used.
    QString message = QString::fromUtf8(detail && *detail ? detail : curl_easy_strerror(code));
    return {NetfetchError::Kind::Transport, int(code), message};
}

class CurlTransport : public NetfetchTransport
{
public:
    void setUpProcess() const override { initialiseCurlOnce(); }
    NetfetchResult perform(const NetfetchRequest& request, const NetfetchTimeouts& timeouts, const std::function<bool()>& isCancelled,
                           const NetfetchTransfer::Observer& observer) const override;
};

NetfetchResult CurlTransport::perform(const NetfetchRequest& request, const NetfetchTimeouts& timeouts,
                                      const std::function<bool()>& isCancelled, const NetfetchTransfer::Observer& observer) const
{
    NetfetchResult result;
    initialiseCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        result.error = NetfetchError{NetfetchError::Kind::Transport, int(CURLE_FAILED_INIT),
                                     QStringLiteral("The transfer could not be set up.")};
        return result;
    }

    TransferState state;
    state.curl = curl.get();
    state.cancelledByCaller = &isCancelled;
    state.observer = &observer;
    state.maximumBytes = request.maximumBytes;
    char errorText[CURL_ERROR_SIZE] = {};

    CURL* c = curl.get();
    const QByteArray address = request.url.toEncoded();
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    // Keeps libcurl from using signals for its timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // libcurl itself never follows https to http; the header check above refuses the rest.
    const bool secure = request.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, maximumRedirects);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(timeouts.connect.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(timeouts.transfer.count()));
    // These two work as a pair: the transfer is aborted once its speed has stayed below the limit
    // for the whole time. A 0 in either turns the check off.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, timeouts.lowSpeedBytesPerSecond);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(timeouts.lowSpeedTime.count()));
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Netfetch/1.0");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &receiveHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &receiveBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &state);
    // Progress calls are off by default; without this reportProgress would not run.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &reportProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &state);

    const QByteArray method = request.method.toUpper();
    if (method == "HEAD") {
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else if (method == "POST") {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // The size must be set before the body: COPYPOSTFIELDS copies that many bytes at once, and
        // without a size it would stop at the first zero byte.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, request.body.constData());
    } else if (method != "GET") {
        result.error = NetfetchError{NetfetchError::Kind::BadAddress, 0,
                                     QStringLiteral("Unsupported request method %1.").arg(QString::fromLatin1(method))};
        return result;
    }

    curl_slist* headerList = nullptr;
    for (const auto& field : request.headers) {
        const QByteArray line = field.first + ": " + field.second;
        headerList = curl_slist_append(headerList, line.constData());
    }
    // libcurl keeps only the pointer to the list, so the list has to outlive curl_easy_perform.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerOwner(headerList, &curl_slist_free_all);
    if (headerList)
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList);

    const CURLcode code = curl_easy_perform(c);
    // A cancellation that comes as the transfer succeeds is still reported as cancelled.
    if (code != CURLE_OK || state.isCancelled()) {
        result.error = errorFor(state, code, errorText);
        return result;
    }
    // HEAD and empty answers never reached receiveBody, so their response is settled here. An HTTP
    // status such as 404 also arrives here as a response, not as an error.
    state.settleResponse();
    result.response = state.response;
    result.responseData = state.body;
    return result;
}

// Holds no data of its own: each perform makes its own handle and state.
CurlTransport transport;

}  // namespace

WN_MODULE_INTERFACE(transport)
