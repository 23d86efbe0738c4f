#include "KRPrinterServicesStandIn.h"

bool KRPrinterServicesStandIn::setPrinterSettingWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo)
{
    mSettingTemplates.append(templateInfo);
    return acceptsTemplates && templateInfo;
}
