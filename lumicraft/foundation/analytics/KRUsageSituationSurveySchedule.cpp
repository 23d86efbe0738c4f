/*
 * Decides from the stored version, the installer's answer and the consent setting whether the
 * consent window is due. The path for consent already given also writes settings, so a later call
 * no longer sees a first start.
 */
#include "KRUsageSituationSurveySchedule.h"

#include "KRConfig.h"
#include "KRUtil.h"

bool KRUsageSituationSurveySchedule::isDueAtStartup()
{
    const std::optional<QString> displayed = KRConfig::displayedUsageSituationSurveyVersion();
    if (!displayed) {
        if (KRUtil::isGAPermissionInfoOfKelvaro() != KRAnalyticsConsent::given)
            return true;
        KRConfig::usageSituationSurveyEnabled(true);
        KRConfig::setDisplayedUsageSituationSurveyVersion(KRUtil::currentKRV());
        return false;
    }
    if (KRConfig::isUsageSituationSurvey())
        return false;
    const std::optional<QString> current = KRUtil::currentKRV();
    return current && KRUtil::comparisonVersion(*current, *displayed) == -1;
}
