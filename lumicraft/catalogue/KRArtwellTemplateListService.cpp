#include "KRArtwellTemplateListService.h"

#include "KRInstalledService.h"
#include "WNSystemNetworkEnvironment.h"

bool KRArtwellTemplateListService::isNetworkAvailable()
{
    return WNSystemNetworkEnvironment::isNetworkAvailable();
}

KRArtwellTemplateListService& KRArtwellTemplateListService::shared()
{
    return KRInstalledService<KRArtwellTemplateListService>::shared<KRArtwellTemplateListUnavailable>(
        "KRArtwellTemplateListService");
}

std::optional<QByteArray> KRArtwellTemplateListUnavailable::templateList()
{
    return std::nullopt;
}
