/*
 * Answers a category choice from the test's catalogue and returns the held choices to their
 * defaults.
 */
#include "KRNavigationServicesStandIn.h"

#include "KREditDataManager.h"

void KRNavigationServicesStandIn::selectRootCategoryOfTemplateID(const QString& templateId)
{
    const auto found = rootCategoryOfTemplate.constFind(templateId);
    // An ID outside the catalogue clears any earlier category instead of keeping it.
    categoryName = found == rootCategoryOfTemplate.cend() ? std::nullopt : std::optional<QString>(*found);
}

void KRNavigationServicesStandIn::refreshSelectionAndCache()
{
    // The catalogue and selectableOrientation are left as the test set them.
    ++mRefreshCount;
    contentsObjectPath.reset();
    paperSizeId.reset();
    orientation = KROrientation::portrait;
    categoryName.reset();
    KREditDataManager::sharedManager().setAnalyticsCacheDefault();
}
