#include "KRCatalogueStartup.h"

#include "KRCustomTemplateWindowServices.h"
#include "KRDesignSelectionPageViewController.h"
#include "KRDesignSelectionWindowServices.h"
#include "KRNavigationServices.h"
#include "KRNetworkArtwellTemplateList.h"
#include "KRPurposeSelectionPageViewController.h"

void KRCatalogueStartup::installServices(KRNavigationServices& navigation)
{
    KRCustomTemplateEditorServices::install(std::make_shared<KRCustomTemplateWindowServices>());
    KRDesignSelectionServices::install(std::make_shared<KRDesignSelectionWindowServices>());
    KRArtwellTemplateListService::install(std::make_shared<KRNetworkArtwellTemplateList>());
    navigation.registerPageFactory(KRNavigationServices::PagePurposeSelection,
                                   [] { return std::make_unique<KRPurposeSelectionPageViewController>(); });
    navigation.registerPageFactory(KRNavigationServices::PageDesignSelection,
                                   [] { return std::make_unique<KRDesignSelectionPageViewController>(); });
}
