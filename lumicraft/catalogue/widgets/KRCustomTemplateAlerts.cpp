#include "KRCustomTemplateAlerts.h"

#include "KRAlertController.h"
#include "KRContentsManager.h"
#include "KRLocalization.h"
#include "WNError.h"

namespace KRCustomTemplateAlerts {

void alertUnreadListIfAny()
{
    const QString& reason = KRContentsManager::sharedManager().unreadCustomTemplateList();
    if (!reason.isEmpty())
        KRAlertController::alert(KRLocalizedString(QStringLiteral("alert_custom_template_list_unread")), reason);
}

void alertDeleteFailed(const WNError& error)
{
    KRAlertController::alertInMainThred(KRLocalizedString(QStringLiteral("alert_delete_template_failed")), error.message);
}

}  // namespace KRCustomTemplateAlerts
