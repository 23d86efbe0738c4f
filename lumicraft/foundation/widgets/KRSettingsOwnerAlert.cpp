/*
 * Chooses one cause to tell, a lacking home before another user's item, then logs it and shows it
 * in an alert.
 */
#include "KRSettingsOwnerAlert.h"

#include "KRAlertController.h"
#include "KRConfig.h"
#include "KRLocalization.h"
#include "KRRunHome.h"
#include "KRUserDefaults.h"
#include "WNLog.h"

bool KRSettingsOwnerAlert::tellWhenAnotherUsers()
{
    QString cause = KRRunHome::lackedHomeCause(KRUserDefaults::pathForSuite(KRConfig::suiteName));
    // Without a home there is no item to ask, so the unread wording stands; only a found item can
    // switch it to the unkept one.
    bool unread = true;
    if (cause.isEmpty()) {
        const auto item = KRUserDefaults::suiteNamed(KRConfig::suiteName)->anotherUsersItem();
        if (!item)
            return false;
        cause = KRUserDefaults::describe(*item);
        unread = item->storedValuesUnread;
    }
    WNLog::sharedObject().writeLog(QStringLiteral("E:") + cause);
    KRAlertController::alertInMainThred(KRLocalizedString(unread ? QStringLiteral("alert_settings_of_other_user_unread")
                                                                 : QStringLiteral("alert_settings_of_other_user_unkept")),
                                        cause);
    return true;
}
