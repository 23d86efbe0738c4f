#include "KRSettingsOwnerAlert.h"

#include "KRAlertController.h"
#include "KRConfig.h"
#include "KRLocalization.h"
#include "KRUserDefaults.h"
#include "WNLog.h"

bool KRSettingsOwnerAlert::tellWhenAnotherUsers()
{
    const auto item = KRUserDefaults::suiteNamed(KRConfig::suiteName)->anotherUsersItem();
    if (!item)
        return false;
    const QString cause = KRUserDefaults::describe(*item);
    WNLog::sharedObject().writeLog(QStringLiteral("E:") + cause);
    KRAlertController::alertInMainThred(KRLocalizedString(item->storedValuesUnread
                                                              ? QStringLiteral("alert_settings_of_other_user_unread")
                                                              : QStringLiteral("alert_settings_of_other_user_unkept")),
                                        cause);
    return true;
}
