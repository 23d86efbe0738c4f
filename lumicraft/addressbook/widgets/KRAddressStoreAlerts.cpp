#include "KRAddressStoreAlerts.h"

#include "KRAddressDataManager.h"

#include "KRAlertController.h"

namespace KRAddressStoreAlerts {

void alertReadOnly(KRAddressDataManager& book)
{
    KRAlertController::alertWithLocalizationKey(book.isDamaged() ? QStringLiteral("alert_address_store_damaged")
                                                                 : QStringLiteral("alert_address_store_read_only"));
}

void alertStoreStateIfLimited(KRAddressDataManager& book)
{
    if (book.isDamaged() || book.isOnReadOnlyLocation())
        alertReadOnly(book);
}

void alertLastWriteFailure(KRAddressDataManager& book)
{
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
