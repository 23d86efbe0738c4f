#include "KRMainProgram.h"

#include "KRAddressBookSelection.h"
#include "KRAddressBookWindowServices.h"
#include "KRAddressDataManager.h"
#include "KRApplicationManager.h"
#include "KRApplicationPageTransitions.h"
#include "KRApplicationPrintAnalytics.h"
#include "KRArtwellTemplateListService.h"
#include "KREditSessionInspectorOperations.h"
#include "KRInspectorCatalogue.h"
#include "KREditPageServices.h"
#include "KRMainWindow.h"
#include "KRNavigationManager.h"
#include "KRNetworkArtwellTemplateList.h"
#include "KRPhotoManager.h"
#include "KRProgramStandIns.h"
#include "KRSelectionScreens.h"

void KRMainProgram::installServices(KRMainWindow* mainWindow)
{
    KRApplicationManager& manager = KRApplicationManager::sharedManager();
    manager.setMainWindow(mainWindow);
    KRApplicationManager::installShared();
    KRNavigationManager::sharedManager();
    // The purpose and design pages, registered before the first page is asked for.
    KRSelectionScreens::install();
    KREditPageServices::install();
    KRPhotoManager::sharedManager();
    KRArtwellTemplateListService::install(std::make_shared<KRNetworkArtwellTemplateList>());
    KRProgramStandIns::install();
    KRPrintAnalytics::install(std::make_shared<KRApplicationPrintAnalytics>());
    KRPageTransitionTracker::install(std::make_shared<KRApplicationPageTransitions>());
    // The inspectors act on the edit session and list the loaded catalogue's stamps and backgrounds.
    KRInspectorOperations::install(std::make_shared<KREditSessionInspectorOperations>());
    KRInspectorCatalogue::install(KRInspectorCatalogue::fromContentsManager());
    KRAddressWindowServices::install(std::make_shared<KRAddressBookWindowServices>(KRAddressDataManager::sharedManager()));
    KRAddressSelectionServices::install(std::make_shared<KRAddressBookSelection>(KRAddressDataManager::sharedManager()));
}
