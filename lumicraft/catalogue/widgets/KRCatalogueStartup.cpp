#include "KRCatalogueStartup.h"

#include "KRCustomTemplateWindowServices.h"
#include "KRDesignSelectionPageViewController.h"
#include "KRDesignSelectionWindowServices.h"
#include "KRNavigationServices.h"
#include "KRNetworkArtwellTemplateList.h"
#include "KRPhotoSelectionWindowServices.h"
#include "KRPurposeSelectionPageViewController.h"
#include "KRTemplateDownloadManager.h"
#include "KRTemplateDownloadWindowServices.h"

void KRCatalogueStartup::installServices()
{
    KRCustomTemplateEditorServices::install(std::make_shared<KRCustomTemplateWindowServices>());
    KRDesignSelectionServices::install(std::make_shared<KRDesignSelectionWindowServices>());
    KRArtwellTemplateListService::install(std::make_shared<KRNetworkArtwellTemplateList>());
    KRPhotoSelectionServices::install(std::make_shared<KRPhotoSelectionWindowServices>());
    KRTemplateDownloadServices::install(
        std::make_shared<KRTemplateDownloadWindowServices>(KRTemplateDownloadManager::sharedManager()));
    auto& navigation = KRNavigationServices::shared();
    navigation.registerPageFactory(KRNavigationServices::PagePurposeSelection,
                                   [] { return std::make_unique<KRPurposeSelectionPageViewController>(); });
    navigation.registerPageFactory(KRNavigationServices::PageDesignSelection,
                                   [] { return std::make_unique<KRDesignSelectionPageViewController>(); });
}
