#include "KRProjectInfoStore.h"

#include <atomic>

namespace {
std::shared_ptr<KRProjectInfoStore>& installedStore()
{
    static std::shared_ptr<KRProjectInfoStore> store = std::make_shared<KRProjectInfoStore>();
    return store;
}
}  // namespace

std::shared_ptr<KRProjectInfo> KRProjectInfoStore::projectInfo() const
{
    return m_projectInfo;
}

void KRProjectInfoStore::setProjectInfo(const std::shared_ptr<KRProjectInfo>& projectInfo)
{
    m_projectInfo = projectInfo;
}

KRProjectInfoStore& KRProjectInfoStore::shared()
{
    return *std::atomic_load(&installedStore());
}

void KRProjectInfoStore::setShared(std::shared_ptr<KRProjectInfoStore> store)
{
    std::atomic_store(&installedStore(), store ? std::move(store) : std::make_shared<KRProjectInfoStore>());
}
