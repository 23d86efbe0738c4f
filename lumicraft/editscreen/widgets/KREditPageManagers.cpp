/*
 * Builds the bundle of references to the process-wide managers, each taken from its own accessor.
 */
#include "KREditPageManagers.h"

#include "KREditDataManager.h"
#include "KRErrorUtils.h"
#include "KRImageEffectManager.h"
#include "KRObjectOperation.h"
#include "KRPageDataManager.h"
#include "KRPhotoManager.h"
#include "KRPrinterManager.h"
#include "KRStandardEditOperation.h"
#include "KRUndoRedoManager.h"
#include "analytics/KRAnalytics4Manager.h"
#include "analytics/KREditTracker.h"

// Copying the result copies references, so all copies work on the same managers. The image effect
// manager's accessor gives a pointer, which is dereferenced here and so must not be null when this
// is called.
KREditPageManagers KREditPageManagers::shared()
{
    return KREditPageManagers{
        .session = KREditDataManager::sharedManager(),
        .pages = KRPageDataManager::sharedManager(),
        .objects = KRObjectOperation::sharedOperation(),
        .undo = KRUndoRedoManager::sharedManager(),
        .standardEdit = KRStandardEditOperation::sharedOperation(),
        .printers = KRPrinterManager::sharedManager(),
        .photos = KRPhotoManager::sharedManager(),
        .imageEffects = *KRImageEffectManager::sharedManager(),
        .errors = KRErrorUtils::utils(),
        .tracker = KREditTracker::tracker(),
        .analytics = KRAnalytics4Manager::sharedManager(),
    };
}
