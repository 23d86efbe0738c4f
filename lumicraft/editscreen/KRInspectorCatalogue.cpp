#include "KRInspectorCatalogue.h"

#include "KRContentsManager.h"
#include "KRInstalledService.h"
#include "KRManagePerContentsInfo.h"

namespace {
class UnsetInspectorCatalogue : public KRInspectorCatalogue
{
public:
    KRCategoryInfoList stampCategories() override { return {}; }
    KRCategoryInfoList backgroundCategories() override { return {}; }
};

class ContentsManagerCatalogue : public KRInspectorCatalogue
{
public:
    KRCategoryInfoList stampCategories() override
    {
        return categoriesOf(KRContentsManager::sharedManager().stampContentsInfo());
    }
    KRCategoryInfoList backgroundCategories() override
    {
        return categoriesOf(KRContentsManager::sharedManager().backgroundContentsInfo());
    }

private:
    static KRCategoryInfoList categoriesOf(const std::shared_ptr<KRManagePerContentsInfo>& contents)
    {
        return contents ? contents->categories() : KRCategoryInfoList();
    }
};
}  // namespace

KRInspectorCatalogue& KRInspectorCatalogue::shared()
{
    return KRInstalledService<KRInspectorCatalogue>::shared<UnsetInspectorCatalogue>("KRInspectorCatalogue");
}

void KRInspectorCatalogue::install(std::shared_ptr<KRInspectorCatalogue> catalogue)
{
    KRInstalledService<KRInspectorCatalogue>::install(std::move(catalogue));
}

std::shared_ptr<KRInspectorCatalogue> KRInspectorCatalogue::fromContentsManager()
{
    return std::make_shared<ContentsManagerCatalogue>();
}
