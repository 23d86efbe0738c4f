#include "KRPhotosStartup.h"

#include "KRPhotoManager.h"

void KRPhotosStartup::installServices()
{
    KRPhotoManager::installShared();
}
