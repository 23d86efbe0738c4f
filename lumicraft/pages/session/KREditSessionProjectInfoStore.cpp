/*
 * Forwards both calls to the shared KREditDataManager, so this class holds no record of its own to
 * keep in step.
 */
#include "KREditSessionProjectInfoStore.h"

#include "KREditDataManager.h"

std::shared_ptr<KRProjectInfo> KREditSessionProjectInfoStore::projectInfo() const
{
    return KREditDataManager::sharedManager().projectInfo();
}

void KREditSessionProjectInfoStore::setProjectInfo(const std::shared_ptr<KRProjectInfo>& projectInfo)
{
    KREditDataManager::sharedManager().setProjectInfo(projectInfo);
}
