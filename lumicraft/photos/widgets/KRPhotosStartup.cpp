#include "KRPhotosStartup.h"

#include "KRFilePanelPhotoSelection.h"
#include "KRPhotoManager.h"

void KRPhotosStartup::installServices()
{
    KRPhotoManager::installShared();
    KRPhotoSelectionServices::install(std::make_shared<KRFilePanelPhotoSelection>());
}
