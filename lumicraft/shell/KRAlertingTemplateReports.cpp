/*
 * Hands the template model's reports to the shell's alert and error classes, keeping no state of
 * its own.
 */
#include "KRAlertingTemplateReports.h"

#include "KRAlertController.h"
#include "KRErrorUtils.h"
#include "KRLocalization.h"
#include "KRUtil.h"

void KRAlertingTemplateReports::addError(int code)
{
    // The collection belongs to the main thread; a page may be read on another.
    KRUtil::executeMainThread([code] { KRErrorUtils::utils().addError(KRError::errorWithCode(code)); });
}

void KRAlertingTemplateReports::showAlert(const QString& key)
{
    KRAlertController::alertWithLocalizationKey(key);
}

void KRAlertingTemplateReports::showNotice(const QString& text)
{
    KRAlertController::notice(text, QString());
}

void KRAlertingTemplateReports::showAlertWithReason(const QString& key, const QString& reason)
{
    // Without a reason the key itself goes to the plain alert; with one, the key is localized here
    // to serve as the title above it.
    if (reason.isEmpty())
        showAlert(key);
    else
        KRAlertController::alertSyncWithTitle(KRLocalizedString(key), reason);
}
