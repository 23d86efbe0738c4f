#include "WNUpdatelinkSettings.h"

#include <mutex>

namespace {

std::mutex settingsMutex;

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

QString& manualFolder()
{
    static QString folder = QStringLiteral("/usr/share/Varnel Software/Varnel Manual");
    return folder;
}

}  // namespace

QString WNUpdatelinkSettings::redirectServiceBase()
{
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
    std::lock_guard lock(settingsMutex);
    manualFolder() = folder;
}
