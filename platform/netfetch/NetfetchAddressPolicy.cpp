/*
 * Decides from an address's scheme and host text alone, with no name lookup, whether it may be
 * fetched, and answers with a readable refusal or an empty text. refusalOfRedirect first applies
 * the one rule that depends on the previous address, then puts the target through the same check
 * as a first address.
 */
#include "NetfetchAddressPolicy.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace {

bool isScheme(const QUrl& url, const char* scheme)
{
    return url.scheme().compare(QLatin1String(scheme), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool NetfetchAddressPolicy::isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QByteArray text = host.toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, text.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, text.constData(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

QString NetfetchAddressPolicy::refusalOf(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || !(isScheme(url, "http") || isScheme(url, "https")))
        return QStringLiteral("Only http and https addresses can be fetched.");
    if (isScheme(url, "http") && !isLoopbackHost(url.host()))
        return QStringLiteral("The plain http address %1 was refused: servers are reached over https only.")
            .arg(url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
    return {};
}

QString NetfetchAddressPolicy::refusalOfRedirect(const QUrl& from, const QUrl& to)
{
    if (isScheme(from, "https") && !isScheme(to, "https"))
        return QStringLiteral("The server at %1 redirected to %2, which is not https; the redirect was refused.")
            .arg(from.host(), to.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
    return refusalOf(to);
}
