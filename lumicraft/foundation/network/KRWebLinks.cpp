/*
 * Judges a link by its parsed scheme, lower-cased first; the stricter check also needs a host and
 * lets plain http through only for loopback hosts.
 */
#include "KRWebLinks.h"

#include "NetfetchAddressPolicy.h"

bool KRWebLinks::isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool KRWebLinks::isSecureWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("https")
            || (scheme == QLatin1String("http") && NetfetchAddressPolicy::isLoopbackHost(url.host())));
}
