/*
 * Answers both questions with a fresh lookup in KRContentsManager; categoriesOf turns absent
 * contents into an empty list, so the inspectors need not handle null.
 */
#include "KRContentsInspectorCatalogue.h"

#include "KRContentsManager.h"
#include "KRManagePerContentsInfo.h"

namespace {
KRCategoryInfoList categoriesOf(const std::shared_ptr<KRManagePerContentsInfo>& contents)
{
    return contents ? contents->categories() : KRCategoryInfoList();
}
}  // namespace

KRCategoryInfoList KRContentsInspectorCatalogue::stampCategories()
{
    return categoriesOf(KRContentsManager::sharedManager().stampContentsInfo());
}

KRCategoryInfoList KRContentsInspectorCatalogue::backgroundCategories()
{
    return categoriesOf(KRContentsManager::sharedManager().backgroundContentsInfo());
}
