/*
 * Passes the notice services through the KRInstalledService holder, naming Offline as the fallback
 * type for callers that come before any installation.
 */
#include "KRInformationNoticeServices.h"

#include "KRInstalledService.h"

KRInformationNoticeServices& KRInformationNoticeServices::shared()
{
    return KRInstalledService<KRInformationNoticeServices>::shared<Offline>("KRInformationNoticeServices");
}

void KRInformationNoticeServices::install(std::shared_ptr<KRInformationNoticeServices> services)
{
    KRInstalledService<KRInformationNoticeServices>::install(std::move(services));
}
