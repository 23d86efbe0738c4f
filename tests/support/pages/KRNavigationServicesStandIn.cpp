#include "KRNavigationServicesStandIn.h"

#include "KREditDataManager.h"

void KRNavigationServicesStandIn::selectRootCategoryOfTemplateID(const QString& templateId)
{
    const auto found = rootCategoryOfTemplate.constFind(templateId);
    categoryName = found == rootCategoryOfTemplate.cend() ? std::nullopt : std::optional<QString>(*found);
}

void KRNavigationServicesStandIn::refreshSelectionAndCache()
{
    ++m_refreshCount;
    contentsObjectPath.reset();
    paperSizeId.reset();
    orientation = 0;
    categoryName.reset();
    KREditDataManager::sharedManager().setAnalyticsCacheDefault();
}
