/*
 * Builds the application's server addresses, fetches short answers over Netfetch and hands links
 * to the browser. The two template links start from goVarnelBaseURL() and differ only in product
 * name; the help page and the template list go through fetchWithGet(), which turns a failure into
 * none. The configuration download sets its own limits and waits on a semaphore for its handlers.
 * The replaceable browser opener is shared between threads behind a mutex.
 */
#include "KRNetworkUtils.h"

#include "KRConfig.h"
#include "KRDebugSettings.h"
#include "KRLocalization.h"
#include "KRNetworkEnvironment.h"
#include "KRPath.h"
#include "KRServerSettings.h"
#include "KRURL.h"
#include "KRUtil.h"

#include "NetfetchCore.h"
#include "WNGoVarnelServerURL.h"
#include "WNLog.h"
#include "WNSystemPreferenceManager.h"
#include "WNURLDownload.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QPointer>
#include <QSemaphore>
#include <QThreadPool>

#include <mutex>

namespace {

constexpr unsigned lumicraftCTI = 104;
const QString helpPath = QStringLiteral("/appinfo/lumicraft/redirect/lumicraft/help.php");
const QString artwellPageFormat = QStringLiteral("/fun/artwell/app?EXE=BUILTIN_LUMICRAFT&LOG=%@");
const QString artwellTemplatesPath = QStringLiteral("/fun/data/artwell_templates/");
const QString appConfigPath = QStringLiteral("/contents/lumicraft/config.json");
const QString appConfigFolderName = QStringLiteral("KRPlusConfig");

// The configuration file is small and only stored at start-up, behind the splash: a short limit.
constexpr qint64 appConfigMaximumBytes = 1024 * 1024;

NetfetchTimeouts appConfigLimits()
{
    using namespace std::chrono_literals;
    // Starting from the download defaults changes just the two limits set below and keeps the
    // rest.
    NetfetchTimeouts limits = NetfetchTimeouts::downloadDefaults();
    limits.connect = 5s;
    limits.transfer = 10s;
    return limits;
}

std::mutex openerMutex;
std::function<void(const QUrl&)> installedOpener;

// The debug settings' text for the key when there is one, else the fallback.
QString debugTextOr(const QString& key, const QString& fallback)
{
    // A value of another type counts as absent: a number stored under the key gives the fallback.
    const QVariant value = KRDebugSettings::objectForKey(key);
    return value.userType() == QMetaType::QString ? value.toString() : fallback;
}

std::optional<QUrl> contentsBaseURL(const QString& productName, const std::optional<QString>& krv)
{
    WNGoVarnelServerURL link = KRNetworkUtils::goVarnelBaseURL();
    // Without a version the link carries no KRV value at all, not an empty one.
    if (krv)
        link.appendValue(krv, QStringLiteral("KRV"));
    link.appendPRN(productName);
    // applicationDownloadURL() has no such test and returns what the redirect yields.
    if (link.isBadLink())
        return std::nullopt;
    return link.redirectURL();
}

// The status code is not looked at here; a caller that needs 200 tests it itself, as
// getArtwellTemplateInfo() does. The body is filled only on success.
std::optional<NetfetchResponse> fetchWithGet(const std::optional<QUrl>& url, QByteArray* body = nullptr)
{
    if (!url)
        return std::nullopt;
    NetfetchResult result = NetfetchCore().synchronousConnectionWithGet(*url, {}, 1);
    if (result.error || !result.response)
        return std::nullopt;
    if (body)
        *body = std::move(result.responseData);
    return result.response;
}

}  // namespace

WNGoVarnelServerURL KRNetworkUtils::goVarnelBaseURL()
{
    WNGoVarnelServerURL link;
    link.appendCTI(lumicraftCTI);
    link.appendPreferredLG2();
    // With staging access on, the fixed value "SO" takes the place of the preferred one, so the
    // link gets one CN2 value either way.
    if (KRDebugSettings::isEnabled(QStringLiteral("isStagingAccess")))
        link.appendCN2(QStringLiteral("SO"));
    else
        link.appendPreferredCN2();
    link.appendPreferredOSV();
    return link;
}

std::optional<QUrl> KRNetworkUtils::templateDownloadURLWithKRV(const std::optional<QString>& krv)
{
    return contentsBaseURL(QStringLiteral("Lumicraft_Template"), krv);
}

std::optional<QUrl> KRNetworkUtils::artwellTemplateDownloadURLWithKRV(const std::optional<QString>& krv)
{
    return contentsBaseURL(QStringLiteral("Artwell_Contents"), krv);
}

std::optional<QUrl> KRNetworkUtils::applicationDownloadURL()
{
    // Built from its parts and not from goVarnelBaseURL(), so the staging setting has no effect on
    // this link.
    WNGoVarnelServerURL link;
    link.appendCTI(lumicraftCTI);
    link.appendPreferredLG2();
    link.appendPreferredCN2();
    link.appendPreferredOSV();
    link.appendPRN(QStringLiteral("Lumicraft_Update"));
    return link.redirectURL();
}

std::optional<QUrl> KRNetworkUtils::helpURL()
{
    KRURL url = KRURL::URLWithString(KRServerSettings::supportServerBase() + helpPath);
    // Here a missing version is sent as an empty KRV, whereas the template links leave the value
    // out.
    QList<KRURLQueryItem> items{{QStringLiteral("KRV"), KRUtil::currentKRV().value_or(QString())},
                                {QStringLiteral("LNG"), KRLocalizedString(QStringLiteral("help_lang_code"))}};
    if (KRDebugSettings::isEnabled(QStringLiteral("isHelpStagingAccess")))
        items.append({QStringLiteral("STG"), QStringLiteral("TRUE")});
    url.setQueryItems(items);
    const auto response = fetchWithGet(url.urlWithQueryParameter());
    if (!response)
        return std::nullopt;
    return response->url;
}

void KRNetworkUtils::helpURLInBackground(const QObject* context, std::function<void(const std::optional<QUrl>& url)> done)
{
    // Becomes null when the context is destroyed. The worker only carries it; the test and the
    // call both happen on the main thread, so a context living there cannot vanish between them. A
    // null context counts as gone, and `done` never runs.
    const QPointer<const QObject> receiver(context);
    QThreadPool::globalInstance()->start([receiver, done = std::move(done)] {
        const std::optional<QUrl> url = helpURL();
        // The queued call to the application object moves the answer to the main thread, where it
        // runs once the event loop gets to it.
        QMetaObject::invokeMethod(
            qApp, [receiver, done, url] {
                if (receiver)
                    done(url);
            },
            Qt::QueuedConnection);
    });
}

std::optional<QUrl> KRNetworkUtils::artwellURL()
{
    // A debug text replaces server and path together; the ON or OFF for the consent state is
    // formatted into whichever text is used.
    const QString format = debugTextOr(QStringLiteral("ArtwellURL"), KRServerSettings::supportServerBase() + artwellPageFormat);
    const QString log = KRConfig::isUsageSituationSurvey() ? QStringLiteral("ON") : QStringLiteral("OFF");
    const QUrl url(KRStringWithFormat(format, {log}), QUrl::TolerantMode);
    if (!url.isValid() || url.isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QByteArray> KRNetworkUtils::getArtwellTemplateInfo()
{
    KRURL url = KRURL::URLWithString(
        debugTextOr(QStringLiteral("ArtwellAPI_Templates"), KRServerSettings::supportServerBase() + artwellTemplatesPath));
    const bool japan = WNSystemPreferenceManager::sharedManager().isJapan();
    url.setQueryItems(QList<KRURLQueryItem>{{QStringLiteral("local"), japan ? QStringLiteral("jp") : QStringLiteral("ww")}});
    QByteArray body;
    const auto response = fetchWithGet(url.urlWithQueryParameter(), &body);
    // The body is passed on only with status 200, so the text of an error page is not taken for a
    // template list.
    if (!response || response->statusCode != 200)
        return std::nullopt;
    return body;
}

QString KRNetworkUtils::appConfigFolder()
{
    const QString temporary = KRPath::temporaryPath();
    // An empty temporary path must stay empty, which downloadAppConfig() treats as failure; joined
    // with the name it would become a folder directly below the root.
    return temporary.isEmpty() ? QString() : temporary + u'/' + appConfigFolderName;
}

bool KRNetworkUtils::downloadAppConfig()
{
    // Asked before the folder is made, so a start without a network leaves nothing on disk.
    if (!KRNetworkEnvironment::isNetworkAvailable())
        return false;
    const QString folder = appConfigFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    const auto download = WNURLDownload::initWithURL(QUrl(KRServerSettings::contentServerBase() + appConfigPath), folder);
    if (!download)
        return false;
    download->setTimeouts(appConfigLimits());
    download->setMaximumBytes(appConfigMaximumBytes);
    // Turns the download's handlers into a blocking call. They hold references to these locals,
    // which stay valid because acquire() keeps this function from returning until one handler has
    // run. Each handler has to release the semaphore, or the wait would not end.
    QSemaphore finished;
    bool stored = false;
    download->downloadWithCompletionHandler(
        [&stored, &finished] {
            // Set before release(), so the thread that wakes from acquire() sees the value. The
            // other two handlers leave it false.
            stored = true;
            finished.release();
        },
        [&finished] { finished.release(); }, [&finished] { finished.release(); });
    finished.acquire();
    return stored;
}

bool KRNetworkUtils::isEnableURL(const QUrl& url)
{
    NetfetchRequest request;
    request.url = url;
    request.method = "HEAD";
    const NetfetchResult result = NetfetchCore().synchronousRequest(request);
    // Another status, such as 204, counts as false just as a failed request does.
    return !result.error && result.response && result.response->statusCode == 200;
}

void KRNetworkUtils::openInBrowserWithURL(const std::optional<QUrl>& url)
{
    if (!url)
        return;
    const QString scheme = url->scheme().toLower();
    // Addresses such as file: or mailto: stop here, as does a relative one, whose scheme is empty.
    // Only the scheme is logged, not the address.
    if (!url->isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        WNLog::sharedObject().writeLog(
            QStringLiteral("W:A link with the scheme \"%1\" was not handed to the browser.").arg(scheme));
        return;
    }
    std::function<void(const QUrl&)> opener;
    {
        std::lock_guard lock(openerMutex);
        // Copied under the lock and called after its release, so an opener may itself call
        // setBrowserOpener().
        opener = installedOpener;
    }
    if (opener)
        opener(*url);
    else
        QDesktopServices::openUrl(*url);
}

void KRNetworkUtils::setBrowserOpener(std::function<void(const QUrl& url)> opener)
{
    std::lock_guard lock(openerMutex);
    installedOpener = std::move(opener);
}
