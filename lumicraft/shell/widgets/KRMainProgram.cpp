/*
 * Connects the program's concrete services to the places the rest of the code fetches them from.
 * One function runs straight through, passing on shared objects and keeping none itself, so its
 * only effect is the state held by the managers and service holders it calls.
 */
#include "KRMainProgram.h"

#include "KRAddressBookSelection.h"
#include "KRAppInformationManager.h"
#include "KRAddressBookStartup.h"
#include "KRAddressDataManager.h"
#include "KRApplicationManager.h"
#include "KRApplicationPageTransitions.h"
#include "KRApplicationPrintAnalytics.h"
#include "KRCatalogueStartup.h"
#include "KRContentsInspectorCatalogue.h"
#include "KREditPageServices.h"
#include "KREditorStartup.h"
#include "KRInformationWindow.h"
#include "KRMainWindow.h"
#include "KRNavigationManager.h"
#include "KRPhotosStartup.h"
#include "KRProgramLinks.h"
#include "KRWebPane.h"
#include "KRTemplateDownloadStartup.h"

void KRMainProgram::installServices(KRMainWindow* mainWindow, std::shared_ptr<KRWebPaneFactory> webPanes)
{
    // The window is handed over before installShared(), so the manager already has it when it
    // becomes the application shell.
    KRApplicationManager::sharedManager().setMainWindow(mainWindow);
    KRApplicationManager::installShared();
    KRNavigationManager::installShared();
    KRPhotosStartup::installServices();
    KRCatalogueStartup::installServices(KRNavigationManager::sharedManager());
    KRTemplateDownloadStartup::installServices();
    KRAddressBookStartup::installServices();
    KREditorStartup::installServices(std::make_shared<KRContentsInspectorCatalogue>());

    KREditPageServices::install();
    KRAddressSelectionServices::install(std::make_shared<KRAddressBookSelection>(KRAddressDataManager::sharedManager()));
    KRPrintAnalytics::install(std::make_shared<KRApplicationPrintAnalytics>());
    KRPageTransitionTracker::install(std::make_shared<KRApplicationPageTransitions>());
    auto notices = std::make_shared<KRAppInformationManager>();
    // The presenter is set before the notices are installed, so whoever fetches them through
    // KRInformationServices gets an object that can already show its sheet.
    notices->setSheetPresenter(KRInformationWindow::present);
    KRInformationServices::install(notices);
    KRProgramLinkServices::install(std::make_shared<KRProgramLinks>());
    // A null factory skips the call and leaves KRWebPaneFactory as it was.
    if (webPanes)
        KRWebPaneFactory::install(std::move(webPanes));
}
