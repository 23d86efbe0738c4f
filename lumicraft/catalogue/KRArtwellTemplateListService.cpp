#include "KRArtwellTemplateListService.h"

#include "KRInstalledService.h"
#include "WNSystemNetworkEnvironment.h"

#include <QDebug>

bool KRArtwellTemplateListService::isNetworkAvailable()
{
    return WNSystemNetworkEnvironment::isNetworkAvailable();
}

KRArtwellTemplateListService& KRArtwellTemplateListService::shared()
{
    return KRInstalledService<KRArtwellTemplateListService>::shared<KRArtwellTemplateListUnavailable>();
}

std::optional<QByteArray> KRArtwellTemplateListUnavailable::templateList()
{
    qWarning() << "No web template list service is installed: saved service templates are kept";
    return std::nullopt;
}
