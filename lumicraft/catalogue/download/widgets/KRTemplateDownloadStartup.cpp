/*
 * Builds the sheet services and the start-up check on one shared manager, which both hold by
 * reference and which must therefore outlive them.
 */
#include "KRTemplateDownloadStartup.h"

#include "KRTemplateDownloadWindowServices.h"
#include "download/KRTemplateDownloadManager.h"
#include "download/KRTemplateUpdateCheck.h"

void KRTemplateDownloadStartup::installServices()
{
    auto& manager = KRTemplateDownloadManager::sharedManager();
    KRTemplateDownloadServices::install(std::make_shared<KRTemplateDownloadWindowServices>(manager));
    KRTemplateUpdateServices::install(std::make_shared<KRTemplateUpdateCheck>(manager));
}
