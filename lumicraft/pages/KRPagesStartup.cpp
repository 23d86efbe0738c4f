/*
 * Installs the implementations behind the service interfaces; the project information, object
 * context and save format services are new objects, while the correction service is the image
 * effect manager's shared instance.
 */
#include "KRPagesStartup.h"

#include "KREditSessionObjectContext.h"
#include "KREditSessionProjectInfoStore.h"
#include "KRImageEffectManager.h"
#include "KRObjectOperation.h"
#include "KRPhotoSaveFormatSetting.h"

void KRPagesStartup::installServices()
{
    KRProjectInfoStore::install(std::make_shared<KREditSessionProjectInfoStore>());
    KRObjectContext::install(std::make_shared<KREditSessionObjectContext>());
    KRObjectOperation::installServices();
    KRCorrectionServices::install(KRImageEffectManager::sharedManager());
    KRPhotoSaveFormatSetting::install(std::make_shared<KRStoredPhotoSaveFormat>());
}
