/*
 * Start-up wiring puts the service implementations in place first and then registers the two page
 * factories with navigation, so a page built by a factory finds its services installed.
 */
#include "KRSelectionScreens.h"

#include "KRCustomTemplateEditorServices.h"
#include "KRDesignSelectionPageViewController.h"
#include "KRDesignSelectionWindowServices.h"
#include "KRNavigationManager.h"
#include "KRPurposeSelectionPageViewController.h"

void KRSelectionScreens::install()
{
    KRCustomTemplateEditorServices::install(std::make_shared<KRCustomTemplateEditorServices::Unavailable>());
    KRDesignSelectionServices::install(std::make_shared<KRDesignSelectionWindowServices>());
    auto& navigation = KRNavigationManager::sharedManager();
    // Only the lambda is handed over here; a page is constructed when its factory is called.
    navigation.registerPageFactory(KRNavigationManager::PagePurposeSelection,
                                   [] { return std::make_unique<KRPurposeSelectionPageViewController>(); });
    navigation.registerPageFactory(KRNavigationManager::PageDesignSelection,
                                   [] { return std::make_unique<KRDesignSelectionPageViewController>(); });
}
