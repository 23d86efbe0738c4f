/*
 * Loads the server's notices and the user's record of shown ones, then runs a showing from request
 * to report. A request goes through showInformationWithCountryInfo to a page check on a worker
 * thread, comes back through the event loop to presentPage, and ends when the sheet closes: the
 * entry is recorded, the list saved, the showing reported. The caller's completion travels along
 * inside both callbacks, shown and notShown, so a request that shows nothing still lets the caller
 * go on. mMutex guards the two list pointers, which loadInformation replaces from another thread.
 */
#include "KRAppInformationManager.h"

#include "KRDebugSettings.h"
#include "KRFileUtils.h"
#include "KRPath.h"
#include "KRUsersFolder.h"
#include "NetfetchCore.h"
#include "WNSystemPreferenceManager.h"
#include "analytics/KRAnalytics4Manager.h"
#include "network/KRNetworkEnvironment.h"
#include "network/KRNetworkUtils.h"
#include "network/KRServerSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>

namespace {

const QString informationFolderPath = QStringLiteral("/appinfo/lumicraft/information/");
const QString informationFileName = QStringLiteral("information.json");

// The steady clock does not follow changes of the system time, so the difference of two readings
// is a true duration.
std::chrono::milliseconds steadyNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

// The server's list: none when it cannot be fetched or is rejected.
std::shared_ptr<KRAppInformation> fetchServerInformation(const QUrl& url)
{
    NetfetchResult result = NetfetchCore().synchronousConnectionWithGet(url, {}, 1);
    if (result.error || !result.response || result.response->statusCode != 200)
        return nullptr;
    return KRAppInformation::initWithJsonData(result.responseData);
}

// Once a notice has closed: its showing is reported, then the caller goes on.
std::function<void(bool, const std::optional<QString>&)> reportShowing(const std::shared_ptr<KRInformationCountry>& entry,
                                                                       bool isPopUp, const std::function<void()>& completion)
{
    // The entry is captured as a shared pointer, so it stays alive while the sheet is open even if
    // the lists are replaced. It is dereferenced only when the callback runs, which lets
    // showInformation pass a null entry.
    return [entry, isPopUp, completion](bool isRead, const std::optional<QString>& redirectURL) {
        KRAnalytics4Manager::sharedManager().sendInfoLog(entry->informationId(), isPopUp, isRead, redirectURL);
        completion();
    };
}

}  // namespace

KRAppInformationManager::KRAppInformationManager()
    : mClock(steadyNow)
{
}

void KRAppInformationManager::setClock(Clock clock)
{
    // Calling an empty std::function throws, so an empty clock is replaced here and presentPage
    // can call mClock without a test.
    mClock = clock ? std::move(clock) : Clock(steadyNow);
}

QUrl KRAppInformationManager::serverInformationURL()
{
    return QUrl(KRServerSettings::supportServerBase() + informationFolderPath + informationFileName);
}

QUrl KRAppInformationManager::informationURLWithCountryInfo(const KRInformationCountry& entry)
{
    const QVariant replacement
        = KRDebugSettings::isDebugMode() ? KRDebugSettings::objectForKey(QStringLiteral("TestInfoURL")) : QVariant();
    // Outside debug mode the variant is invalid, so it fails this test just as a setting of
    // another type does, and the support server's page is used.
    if (replacement.typeId() == QMetaType::QString)
        return QUrl(replacement.toString());
    return QUrl(KRServerSettings::supportServerBase() + informationFolderPath + entry.informationHTMLPath());
}

QString KRAppInformationManager::localInfoJsonPath()
{
    return KRPath::appInformationPath() + u'/' + informationFileName;
}

std::shared_ptr<KRAppInformation> KRAppInformationManager::serverInfo() const
{
    // The lock is held only while the pointer is copied; the caller's copy keeps that list alive
    // after loadInformation has put a new one in place.
    std::lock_guard lock(mMutex);
    return mServerInfo;
}

std::shared_ptr<KRAppInformation> KRAppInformationManager::localInfo() const
{
    std::lock_guard lock(mMutex);
    return mLocalInfo;
}

void KRAppInformationManager::loadInformation()
{
    // Without network, or when the address is not enabled, the server list stays this empty one; a
    // failed fetch makes it null instead. The lookups handle both and find no notice.
    std::shared_ptr<KRAppInformation> server = std::make_shared<KRAppInformation>();
    const QUrl listURL = serverInformationURL();
    if (KRNetworkEnvironment::isNetworkAvailable() && KRNetworkUtils::isEnableURL(listURL))
        server = fetchServerInformation(listURL);
    // A local list that cannot be read counts as empty: the notices shown from now on are
    // recorded again, so nothing pops up at every start.
    std::shared_ptr<KRAppInformation> local;
    if (QFileInfo::exists(localInfoJsonPath()))
        local = KRAppInformation::initWithJsonContentsOfFile(localInfoJsonPath());
    if (!local)
        local = std::make_shared<KRAppInformation>();
    // The lock is taken only after the fetch and the file read, so a reader on another thread does
    // not wait for the server, and both lists change in one step.
    std::lock_guard lock(mMutex);
    mServerInfo = server;
    mLocalInfo = local;
}

std::optional<QString> KRAppInformationManager::currentCountryCode()
{
    return WNSystemPreferenceManager::sharedManager().countryCode();
}

std::shared_ptr<KRInformationCountry> KRAppInformationManager::serverCurrentCountryInfo() const
{
    const auto server = serverInfo();
    return server ? server->countryInfoWithCountryID(currentCountryCode()) : nullptr;
}

std::shared_ptr<KRInformationCountry> KRAppInformationManager::localCurrentCountryInfo() const
{
    const auto local = localInfo();
    return local ? local->countryInfoWithCountryID(currentCountryCode()) : nullptr;
}

bool KRAppInformationManager::haveNotification()
{
    // True also for a notice that was shown before or is not marked to pop up; showNewInformation
    // tests those two conditions itself.
    return serverCurrentCountryInfo() != nullptr;
}

void KRAppInformationManager::showNewInformation(const std::function<void()>& completion)
{
    const auto entry = serverCurrentCountryInfo();
    const auto shown = localCurrentCountryInfo();
    // Only the identifiers are compared: with "A1" recorded and "A2" on the server the notice is
    // new. Both lookups fall back to "OTHER", so a notice recorded under it is found again when
    // the user's list has no entry for the country itself.
    if (!entry || (shown && shown->informationId() == entry->informationId()) || !entry->isNotification()) {
        completion();
        return;
    }
    showInformationWithCountryInfo(entry, reportShowing(entry, true, completion), completion);
}

void KRAppInformationManager::showInformation(const std::function<void()>& completion)
{
    const auto entry = serverCurrentCountryInfo();
    showInformationWithCountryInfo(entry, reportShowing(entry, false, completion), completion);
}

void KRAppInformationManager::showInformationWithCountryInfo(
    const std::shared_ptr<KRInformationCountry>& entry,
    std::function<void(bool isRead, const std::optional<QString>& redirectURL)> shown, std::function<void()> notShown)
{
    // These tests come before any thread is used, so in these cases notShown runs within the call;
    // otherwise the callbacks run later from the event loop.
    if (!entry || !mPresenter || !KRNetworkEnvironment::isNetworkAvailable()) {
        notShown();
        return;
    }
    const QUrl page = informationURLWithCountryInfo(*entry);
    // The page check waits for the server: off the interface thread, then back on it.
    QThreadPool::globalInstance()->start([this, entry, page, shown, notShown] {
        const bool reachable = KRNetworkUtils::isEnableURL(page);
        // The manager is not a QObject, so the application object serves as context and the queued
        // call runs in that object's thread. The manager is captured as a plain pointer and has to
        // outlive the check.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, entry, page, shown, notShown, reachable] {
                if (reachable)
                    presentPage(entry, page, shown, notShown);
                else
                    notShown();
            },
            Qt::QueuedConnection);
    });
}

void KRAppInformationManager::presentPage(const std::shared_ptr<KRInformationCountry>& entry, const QUrl& page,
                                          const std::function<void(bool, const std::optional<QString>&)>& shown,
                                          const std::function<void()>& notShown)
{
    // Read before the presenter is called, so the start time is set even if the presenter returns
    // only after the sheet has closed.
    const std::chrono::milliseconds opened = mClock();
    const bool presented = mPresenter(page, [this, entry, opened, shown](const std::optional<QString>& redirectURL) {
        {
            // The inner block releases mMutex before saveLocalInfo, which locks it again through
            // localInfo(); std::mutex must not be locked twice by one thread.
            std::lock_guard lock(mMutex);
            if (mLocalInfo)
                mLocalInfo->updateWithCountryInfo(entry);
        }
        saveLocalInfo();
        // Opened at 1000 ms and closed at 5999 ms gives 4999, not read; closed at 6000 ms gives
        // 5000, read.
        shown(mClock() - opened >= kReadingTime, redirectURL);
    });
    // When no sheet came up the closing callback is not expected, so notShown is what lets the
    // caller go on.
    if (!presented)
        notShown();
}

void KRAppInformationManager::saveLocalInfo()
{
    const auto local = localInfo();
    // Before loadInformation has run there is no list, and an existing file is left as it is.
    if (!local)
        return;
    // A list that cannot be written is not an error: the notice pops up again next time.
    KRUsersFolder::make(KRPath::appInformationPath());
    KRFileUtils::saveJsonWithDictionaryData(local->dictionaryRepresentation(), localInfoJsonPath());
}
