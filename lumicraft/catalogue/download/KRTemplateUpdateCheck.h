#pragma once

#include "KRTemplateUpdateServices.h"

class KRTemplateDownloadManager;

// Start-up's update check, answered by the template download manager.
class KRTemplateUpdateCheck : public KRTemplateUpdateServices
{
public:
    explicit KRTemplateUpdateCheck(KRTemplateDownloadManager& manager)
        : mManager(manager)
    {
    }

    void confirmTemplateUpdate() override;

private:
    KRTemplateDownloadManager& mManager;
};
