/*
 * A null template is refused even while acceptsTemplates is true.
 */
#include "KRPrinterServicesStandIn.h"

bool KRPrinterServicesStandIn::setPrinterSettingWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo)
{
    m_settingTemplates.append(templateInfo);
    return acceptsTemplates && templateInfo;
}
