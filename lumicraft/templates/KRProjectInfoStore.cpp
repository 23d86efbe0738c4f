/*
 * Keeps the current project record by shared pointer, so the caller and the store see the same
 * object.
 */
#include "KRProjectInfoStore.h"

#include "KRInstalledService.h"

std::shared_ptr<KRProjectInfo> KRProjectInfoStore::projectInfo() const
{
    return mProjectInfo;
}

void KRProjectInfoStore::setProjectInfo(const std::shared_ptr<KRProjectInfo>& projectInfo)
{
    mProjectInfo = projectInfo;
}

KRProjectInfoStore& KRProjectInfoStore::shared()
{
    // The class serves as its own fallback, so a record set before installation has somewhere to
    // go.
    return KRInstalledService<KRProjectInfoStore>::shared<KRProjectInfoStore>("KRProjectInfoStore");
}

void KRProjectInfoStore::install(std::shared_ptr<KRProjectInfoStore> store)
{
    KRInstalledService<KRProjectInfoStore>::install(std::move(store));
}
