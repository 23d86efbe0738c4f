/*
 * Holds the library's addresses and folders as process-wide values that start from built-in
 * defaults and can be replaced at run time. Each value lives in a function-local static, created
 * on first use, and the public methods reach it only while holding one shared mutex.
 */
#include "WNUpdatelinkSettings.h"

#include <mutex>

namespace {

// Shared by all settings and not recursive, so a method holding it must not call another public
// one.
std::mutex settingsMutex;

// Hands out a reference to the shared text, so the caller must hold settingsMutex while using it;
// the same goes for the helpers below.
QString& redirectBase()
{
    static QString base = QStringLiteral(LUMICRAFT_REDIRECT_SERVICE_URL);
    return base;
}

QString& homeDomain()
{
    static QString domain = QStringLiteral(LUMICRAFT_HOME_PAGE_DOMAIN);
    return domain;
}

QString& downloadInfoBase()
{
    static QString base = QStringLiteral(LUMICRAFT_DOWNLOAD_INFO_SERVICE_URL);
    return base;
}

QString& testHostBase()
{
    static QString base = QStringLiteral(LUMICRAFT_DOWNLOAD_INFO_TEST_HOST_URL);
    return base;
}

QString& stagingToken()
{
    static QString token = QStringLiteral(LUMICRAFT_DOWNLOAD_INFO_STAGING_TOKEN);
    return token;
}

QString& manualFolder()
{
    static QString folder = QStringLiteral("/usr/share/Varnel Software/Varnel Manual");
    return folder;
}

}  // namespace

QString WNUpdatelinkSettings::redirectServiceBase()
{
    // The returned copy is made before the lock is released, so a later change does not affect it.
    std::lock_guard lock(settingsMutex);
    return redirectBase();
}

void WNUpdatelinkSettings::setRedirectServiceBase(const QString& base)
{
    std::lock_guard lock(settingsMutex);
    redirectBase() = base;
}

QString WNUpdatelinkSettings::homePageDomain()
{
    std::lock_guard lock(settingsMutex);
    return homeDomain();
}

void WNUpdatelinkSettings::setHomePageDomain(const QString& domain)
{
    std::lock_guard lock(settingsMutex);
    homeDomain() = domain;
}

QString WNUpdatelinkSettings::manualRoot()
{
    std::lock_guard lock(settingsMutex);
    return manualFolder();
}

void WNUpdatelinkSettings::setManualRoot(const QString& folder)
{
    // The text is stored as given, without any check or clean-up.
    std::lock_guard lock(settingsMutex);
    manualFolder() = folder;
}

QString WNUpdatelinkSettings::downloadInfoServiceBase()
{
    std::lock_guard lock(settingsMutex);
    return downloadInfoBase();
}

void WNUpdatelinkSettings::setDownloadInfoServiceBase(const QString& base)
{
    std::lock_guard lock(settingsMutex);
    downloadInfoBase() = base;
}

QString WNUpdatelinkSettings::internalTestHostBase()
{
    std::lock_guard lock(settingsMutex);
    return testHostBase();
}

void WNUpdatelinkSettings::setInternalTestHostBase(const QString& base)
{
    std::lock_guard lock(settingsMutex);
    testHostBase() = base;
}

QString WNUpdatelinkSettings::stagingPathToken()
{
    std::lock_guard lock(settingsMutex);
    return stagingToken();
}

void WNUpdatelinkSettings::setStagingPathToken(const QString& token)
{
    // Each call locks on its own, so two settings read one after the other may straddle a change.
    std::lock_guard lock(settingsMutex);
    stagingToken() = token;
}
