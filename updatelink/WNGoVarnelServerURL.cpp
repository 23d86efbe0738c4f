/*
 * Assembles a redirect link as plain text, turns it into a URL and finds out where it leads. The
 * append methods all add to one string, the preferred ones reading their value from the host at
 * the moment of the call. url() checks that string, redirectURL() sends the request and keeps the
 * answer, and isBadLink() compares the answer with the home page. Append everything before
 * resolving: once an answer is kept, later appends no longer change it.
 */
#include "WNGoVarnelServerURL.h"

#include "NetfetchCore.h"
#include "WNSystemPreferenceManager.h"
#include "WNUpdatelinkSettings.h"

namespace {

// Printable ASCII without blanks: what a link may hold once its escapes are decoded.
bool isUrlText(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return false;
    return true;
}

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

}  // namespace

WNGoVarnelServerURL::WNGoVarnelServerURL()
    : WNGoVarnelServerURL(WNSystemPreferenceManager::sharedManager())
{
}

// Only the address of the host object is kept, so it must outlive the builder. The service address
// is read once, here; a later change of the setting does not reach this builder.
WNGoVarnelServerURL::WNGoVarnelServerURL(const WNSystemPreferenceManager& host)
    : mHost(&host)
    , mUrlString(WNUpdatelinkSettings::redirectServiceBase() + QStringLiteral("/redirect.aspx?"))
{
}

// An empty value is still written, as "&SID="; only an absent one is left out. The preferred
// appends rely on this to omit a parameter the host cannot supply.
void WNGoVarnelServerURL::appendValue(const std::optional<QString>& value, const std::optional<QString>& param)
{
    if (!value || !param)
        return;
    mUrlString += QLatin1Char('&') + *param + QLatin1Char('=') + *value;
}

void WNGoVarnelServerURL::appendLG2(const QString& value)
{
    appendValue(value, QStringLiteral("LG2"));
}

void WNGoVarnelServerURL::appendPreferredLG2()
{
    appendValue(lg2(), QStringLiteral("LG2"));
}

void WNGoVarnelServerURL::appendCN2(const QString& value)
{
    appendValue(value, QStringLiteral("CN2"));
}

void WNGoVarnelServerURL::appendPreferredCN2()
{
    appendValue(cn2(), QStringLiteral("CN2"));
}

void WNGoVarnelServerURL::appendOSV(const QString& value)
{
    appendValue(value, QStringLiteral("OSV"));
}

void WNGoVarnelServerURL::appendPreferredOSV()
{
    appendValue(osv(), QStringLiteral("OSV"));
}

void WNGoVarnelServerURL::appendCTI(unsigned value)
{
    appendValue(QString::number(value), QStringLiteral("CTI"));
}

void WNGoVarnelServerURL::appendPRN(const QString& productName)
{
    // replace() works in place, hence the copy. "AB 12" is sent as "AB_12"; a blank left in the
    // link would make url() return none.
    appendValue(QString(productName).replace(QLatin1Char(' '), QLatin1Char('_')), QStringLiteral("PRN"));
}

void WNGoVarnelServerURL::appendWSI(unsigned value)
{
    appendValue(QString::number(value), QStringLiteral("WSI"));
}

void WNGoVarnelServerURL::appendLVL(unsigned value)
{
    appendValue(QString::number(value), QStringLiteral("LVL"));
}

void WNGoVarnelServerURL::appendOSC(const QString& value)
{
    appendValue(value, QStringLiteral("OSC"));
}

void WNGoVarnelServerURL::appendPreferredOSC()
{
    appendValue(osc(), QStringLiteral("OSC"));
}

void WNGoVarnelServerURL::appendSID(const QString& value)
{
    appendValue(value, QStringLiteral("SID"));
}

void WNGoVarnelServerURL::appendPSI4(const QString& value)
{
    appendValue(value, QStringLiteral("PSI4"));
}

std::optional<QString> WNGoVarnelServerURL::lg2() const
{
    const QString code = mHost->languageCode();
    // The host reports a missing language as an empty text; it becomes none here so that no empty
    // LG2 parameter is sent.
    return code.isEmpty() ? std::nullopt : std::optional<QString>(code.toUpper());
}

std::optional<QString> WNGoVarnelServerURL::cn2() const
{
    const std::optional<QString> code = mHost->countryCode();
    return code ? std::optional<QString>(code->toUpper()) : std::nullopt;
}

std::optional<QString> WNGoVarnelServerURL::osv() const
{
    const std::optional<QString>& version = mHost->osVersion();
    return version ? std::optional<QString>(QStringLiteral("LINUX_") + *version) : std::nullopt;
}

QString WNGoVarnelServerURL::osc() const
{
    return QStringLiteral("MI");
}

std::optional<QUrl> WNGoVarnelServerURL::url() const
{
    // Decoding comes before the check, so an escaped blank counts as a blank: a value holding
    // "%20" makes the whole link none, while "%41" simply becomes "A".
    const QString decoded = QUrl::fromPercentEncoding(mUrlString.toUtf8());
    if (!isUrlText(decoded))
        return std::nullopt;
    const QUrl link(decoded, QUrl::StrictMode);
    return isWebAddress(link) ? std::optional<QUrl>(link) : std::nullopt;
}

std::optional<QUrl> WNGoVarnelServerURL::redirectURL()
{
    if (mRedirectURL)
        return mRedirectURL;
    const std::optional<QUrl> link = url();
    if (!link)
        return std::nullopt;
    const NetfetchResult result = NetfetchCore().synchronousConnectionWithGet(*link, {}, 1);
    // An answer that ended at something other than an http or https address is not kept either, so
    // the next call sends the request again.
    if (result.response && isWebAddress(result.response->url))
        mRedirectURL = result.response->url;
    return mRedirectURL;
}

bool WNGoVarnelServerURL::isBadLink()
{
    const std::optional<QUrl> resolved = redirectURL();
    // A link that cannot be built or resolved is not reported as bad, so false does not prove that
    // the link works.
    if (!resolved)
        return false;
    const QString address = resolved->toString(QUrl::FullyEncoded);
    const QString domain = WNUpdatelinkSettings::homePageDomain();
    // The whole address is compared, so a home-page address with a path or query does not match.
    // QUrl gives the host in lower case, so the domain setting must be in lower case to match.
    for (const char* scheme : {"http://", "https://"})
        for (const char* prefix : {"", "www."})
            for (const char* ending : {"", "/"})
                if (address == QLatin1String(scheme) + QLatin1String(prefix) + domain + QLatin1String(ending))
                    return true;
    return false;
}
