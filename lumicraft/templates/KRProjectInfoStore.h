#pragma once

#include "KRProjectInfo.h"

#include <memory>

// Where the project reader finds the edit session's project information. The edit session installs
// itself at start-up; until then the record is kept here.
class KRProjectInfoStore
{
public:
    virtual ~KRProjectInfoStore() = default;

    // The current record of the edit session (a new one until something is set).
    virtual std::shared_ptr<KRProjectInfo> projectInfo() const;
    virtual void setProjectInfo(const std::shared_ptr<KRProjectInfo>& projectInfo);

    static KRProjectInfoStore& shared();
    // Installs the store; none restores the default.
    static void setShared(std::shared_ptr<KRProjectInfoStore> store);

private:
    std::shared_ptr<KRProjectInfo> m_projectInfo = std::make_shared<KRProjectInfo>();
};
