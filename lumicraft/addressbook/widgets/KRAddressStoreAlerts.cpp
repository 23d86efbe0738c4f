/*
 * Turns the state of the book, or the outcome of its last write, into one localized alert. The
 * other two functions hand damaged and read-only books to alertReadOnly, so the choice between
 * those alerts is made there.
 */
#include "KRAddressStoreAlerts.h"

#include "KRAddressDataManager.h"

#include "KRAlertController.h"
#include "KRLocalization.h"

namespace KRAddressStoreAlerts {

void alertReadOnly(KRAddressDataManager& book)
{
    // Damage is tested first, so a book that is damaged and also read-only is reported as damaged
    // only.
    if (book.isDamaged()) {
        KRAlertController::alertWithLocalizationKey(QStringLiteral("alert_address_store_damaged"));
        return;
    }
    // A folder of another user's is named, with its owner; other causes the system does not tell.
    const QString reason = book.readOnlyLocationReason();
    if (reason.isEmpty())
        KRAlertController::alertWithLocalizationKey(QStringLiteral("alert_address_store_read_only"));
    else
        KRAlertController::alert(KRLocalizedString(QStringLiteral("alert_address_store_read_only_folder")), reason);
}

void alertStoreStateIfLimited(KRAddressDataManager& book)
{
    if (book.isDamaged() || book.isOnReadOnlyLocation())
        alertReadOnly(book);
}

void alertLastWriteFailure(KRAddressDataManager& book)
{
    // Stored shows nothing, and each of the other outcomes ends in one alert.
    switch (book.lastWriteOutcome()) {
    case KRAddressDataManager::WriteOutcome::Stored: return;
    case KRAddressDataManager::WriteOutcome::Busy:
        KRAlertController::alertWithLocalizationKey(QStringLiteral("alert_address_store_in_use"));
        return;
    case KRAddressDataManager::WriteOutcome::ReadOnly: alertReadOnly(book); return;
    case KRAddressDataManager::WriteOutcome::Failed:
        KRAlertController::alertWithLocalizationKey(QStringLiteral("alert_address_store_failed"));
        return;
    }
}

}  // namespace KRAddressStoreAlerts
