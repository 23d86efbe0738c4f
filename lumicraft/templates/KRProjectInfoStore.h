#pragma once

#include "KRProjectInfo.h"

#include <memory>

// Where the project reader finds the edit session's project information. The programs install the
// edit session's store (KREditSessionProjectInfoStore) at start-up; this class itself is a plain
// store that keeps one record, which answers when none is installed (KRInstalledService logs the
// omission). Main thread only.
class KRProjectInfoStore
{
public:
    virtual ~KRProjectInfoStore() = default;

    // The current record (a new one until something is set).
    virtual std::shared_ptr<KRProjectInfo> projectInfo() const;
    virtual void setProjectInfo(const std::shared_ptr<KRProjectInfo>& projectInfo);

    static KRProjectInfoStore& shared();
    // Installs the store (null: none).
    static void install(std::shared_ptr<KRProjectInfoStore> store);

private:
    std::shared_ptr<KRProjectInfo> mProjectInfo = std::make_shared<KRProjectInfo>();
};
