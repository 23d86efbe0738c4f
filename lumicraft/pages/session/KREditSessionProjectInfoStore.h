#pragma once

#include "KRProjectInfoStore.h"

// The template model's project information, kept by the edit session: what the project reader reads
// and writes is the session's record. Installed by the programs at start-up. Main thread only.
class KREditSessionProjectInfoStore : public KRProjectInfoStore
{
public:
    std::shared_ptr<KRProjectInfo> projectInfo() const override;
    void setProjectInfo(const std::shared_ptr<KRProjectInfo>& projectInfo) override;
};
