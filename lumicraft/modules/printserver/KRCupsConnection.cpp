#include "KRCupsConnection.h"

#include <cups/cups.h>

#include <cerrno>
#include <cstring>

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(strerror(error));
}

}  // namespace

KRCupsConnection::KRCupsConnection(int timeoutMs)
    : mHttp(nullptr, &httpClose)
{
    errno = 0;
    mHttp.reset(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeoutMs, nullptr));
    if (!mHttp) {
        const int error = errno;
        mOpenFailure = error == 0 ? QStringLiteral("Cannot connect to the print server.")
                                  : QStringLiteral("Cannot connect to the print server: %1").arg(systemError(error));
        return;
    }
    httpSetTimeout(mHttp.get(), timeoutMs / 1000.0, &KRCupsConnection::giveUp, this);
}

int KRCupsConnection::giveUp(http_t*, void* connection)
{
    static_cast<KRCupsConnection*>(connection)->mTimedOut = true;
    return 0;  // no further wait: the wait that ran out fails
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
