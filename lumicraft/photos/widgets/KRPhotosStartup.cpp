/*
 * Installs the shared photo manager, then the service that opens the selection window.
 */
#include "KRPhotosStartup.h"

#include "KRPhotoManager.h"
#include "KRPhotoSelectionWindowServices.h"

void KRPhotosStartup::installServices()
{
    KRPhotoManager::installShared();
    KRPhotoSelectionServices::install(std::make_shared<KRPhotoSelectionWindowServices>());
}
