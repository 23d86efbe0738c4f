#include "KRCupsConnection.h"

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(strerror(error));
}

// The error of one connection attempt to address within timeoutMs; 0 when it connects.
int connectError(http_addr_t& address, int timeoutMs)
{
    const int socketFd = socket(httpAddrFamily(&address), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socketFd < 0)
        return errno;
    int error = 0;
    if (connect(socketFd, reinterpret_cast<const sockaddr*>(&address), socklen_t(httpAddrLength(&address))) != 0) {
        error = errno;
        if (error == EINPROGRESS) {
            pollfd watched{socketFd, POLLOUT, 0};
            socklen_t length = sizeof(error);
            if (poll(&watched, 1, timeoutMs) <= 0)
                error = ETIMEDOUT;
            else if (getsockopt(socketFd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                error = errno;
        }
    }
    close(socketFd);
    return error;
}

// What one more attempt to connect found. The library reports every failed attempt as a host that
// is down, so the address is tried once more to tell a server that is not running from one that is
// missing or out of reach.
struct ConnectAttempt
{
    bool knownName = false;  // the server's name gave addresses
    int error = 0;           // errno of the attempt; 0 when it connected
};

ConnectAttempt attemptConnect(int timeoutMs)
{
    const QByteArray port = QByteArray::number(ippPort());
    std::unique_ptr<http_addrlist_t, void (*)(http_addrlist_t*)> addresses(
        httpAddrGetList(cupsServer(), AF_UNSPEC, port.constData()), &httpAddrFreeList);
    ConnectAttempt attempt;
    attempt.knownName = addresses != nullptr;
    for (http_addrlist_t* address = addresses.get(); address; address = address->next) {
        attempt.error = connectError(address->addr, timeoutMs);
        if (attempt.error == 0 || attempt.error == ECONNREFUSED)
            break;
    }
    return attempt;
}

// Why no connection to the server could be made.
QString connectFailure(const ConnectAttempt& attempt)
{
    const QString server = QString::fromUtf8(cupsServer());
    if (!attempt.knownName)
        return QStringLiteral("Cannot connect to the print server: no computer is known by the name \"%1\".").arg(server);
    switch (attempt.error) {
    case ECONNREFUSED: return QStringLiteral("Cannot connect to the print server: it is not running.");
    case ENOENT: return QStringLiteral("Cannot connect to the print server: there is no print server at \"%1\".").arg(server);
    case ETIMEDOUT:
    case EHOSTUNREACH:
    case ENETUNREACH: return QStringLiteral("Cannot connect to the print server: \"%1\" cannot be reached.").arg(server);
    case 0: return QStringLiteral("Cannot connect to the print server.");
    default: return QStringLiteral("Cannot connect to the print server: %1").arg(systemError(attempt.error));
    }
}

// Whether the flag a caller sets from another thread is set; the library reads it the same way.
bool isSet(const int* flag)
{
    return flag && __atomic_load_n(flag, __ATOMIC_RELAXED) != 0;
}

// Keeps a wait going when its limit runs out.
int keepWaiting(http_t*, void*)
{
    return 1;
}

}  // namespace

KRCupsConnection::KRCupsConnection(int timeoutMs)
    : mHttp(nullptr, &httpClose)
{
    mHttp.reset(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeoutMs, nullptr));
    if (!mHttp) {
        noteOpenFailure(timeoutMs);
        return;
    }
    httpSetTimeout(mHttp.get(), timeoutMs / 1000.0, &KRCupsConnection::giveUp, this);
}

KRCupsConnection::KRCupsConnection(Clock::time_point deadline, const int* cancel)
    : mHttp(nullptr, &httpClose)
    , mDeadline(deadline)
    , mCancel(cancel)
{
    mHttp.reset(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, remainingMs(),
                             const_cast<int*>(cancel)));
    if (!mHttp) {
        if (!wasCancelled())
            noteOpenFailure(remainingMs());
        return;
    }
    httpSetTimeout(mHttp.get(), kCancelCheckSeconds, &KRCupsConnection::giveUpByDeadline, this);
}

void KRCupsConnection::noteOpenFailure(int timeoutMs)
{
    const ConnectAttempt attempt = attemptConnect(timeoutMs);
    mOpenFailure = connectFailure(attempt);
    mNothingListens = attempt.knownName && (attempt.error == ECONNREFUSED || attempt.error == ENOENT);
}

int KRCupsConnection::remainingMs() const
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*mDeadline - Clock::now()).count();
    return int(std::max<decltype(left)>(left, 0));
}

bool KRCupsConnection::wasCancelled() const
{
    return isSet(mCancel);
}

int KRCupsConnection::giveUp(http_t*, void* connection)
{
    static_cast<KRCupsConnection*>(connection)->mTimedOut = true;
    return 0;  // no further wait: the wait that ran out fails
}

int KRCupsConnection::giveUpByDeadline(http_t*, void* connection)
{
    auto* self = static_cast<KRCupsConnection*>(connection);
    if (self->wasCancelled())
        return 0;
    if (Clock::now() < *self->mDeadline)
        return 1;
    self->mTimedOut = true;
    return 0;
}

void KRCupsConnection::waitWithoutLimit()
{
    mTimedOut = false;
    if (mHttp)
        httpSetTimeout(mHttp.get(), 1.0, &keepWaiting, nullptr);
}

std::optional<QString> KRCupsConnection::brokenReason() const
{
    const int error = httpError(mHttp.get());
    // A wait that ran out shows as a timeout or as a write that would block, or, where the
    // library kept no error, only through giveUp().
    if (mTimedOut || error == ETIMEDOUT || error == EWOULDBLOCK || error == EAGAIN)
        return QStringLiteral("The print server stopped answering.");
    if (error != 0)
        return QStringLiteral("The connection to the print server was lost: %1").arg(systemError(error));
    return std::nullopt;
}

QString KRCupsConnection::sendFailure(int status) const
{
    if (const std::optional<QString> broken = brokenReason())
        return *broken;
    // The library reports a connection reset by the server as an error without a code.
    if (status < HTTP_STATUS_MULTIPLE_CHOICES)
        return QStringLiteral("The connection to the print server was lost.");
    return QString::fromUtf8(httpStatus(http_status_t(status)));
}

KRCupsConnection::Message KRCupsConnection::request(Message request, const QByteArray& resource, QString* why)
{
    const http_status_t sent = cupsSendRequest(mHttp.get(), request.get(), resource.constData(), ippLength(request.get()));
    if (sent != HTTP_STATUS_CONTINUE && sent != HTTP_STATUS_OK) {
        *why = sendFailure(sent);
        return Message(nullptr, &ippDelete);
    }
    return answer(resource, why);
}

KRCupsConnection::Message KRCupsConnection::answer(const QByteArray& resource, QString* why)
{
    Message response(cupsGetResponse(mHttp.get(), resource.constData()), &ippDelete);
    if (!response) {
        *why = sendFailure(httpGetStatus(mHttp.get()));
        return response;
    }
    if (httpGetState(mHttp.get()) != HTTP_STATE_WAITING)
        httpFlush(mHttp.get());
    const ipp_status_t status = ippGetStatusCode(response.get());
    if (status <= IPP_STATUS_OK_CONFLICTING)
        return response;
    const char* message = ippGetString(ippFindAttribute(response.get(), "status-message", IPP_TAG_TEXT), 0, nullptr);
    *why = message && *message ? QString::fromUtf8(message) : QString::fromUtf8(ippErrorString(status));
    return Message(nullptr, &ippDelete);
}
