/*
 * Gathers load errors in one shared list and turns them into alerts once loading is over. Errors
 * are added as they occur, then reduced to one per code and passed to whichever alerts are
 * installed, with silent ones standing in until then. Limit messages go straight to the alerts and
 * never touch the list.
 */
#include "KRErrorUtils.h"

#include "KRInstalledService.h"

#include <QSet>

namespace {
// Before the programs install their alerts: nothing is shown.
class UnsetErrorAlerts : public KRErrorAlerts
{
public:
    void alertImageReadFailed() override { }
    void alertNoTemplatePhoto() override { }
    void alertOverLimitImage() override { }
    void alertOverLimitStamp() override { }
    void alertOverLimitText() override { }
    void alertOverLimitShape() override { }
};
}  // namespace

KRErrorAlerts& KRErrorAlerts::shared()
{
    return KRInstalledService<KRErrorAlerts>::shared<UnsetErrorAlerts>("KRErrorAlerts");
}

void KRErrorAlerts::install(std::shared_ptr<KRErrorAlerts> alerts)
{
    KRInstalledService<KRErrorAlerts>::install(std::move(alerts));
}

KRErrorUtils& KRErrorUtils::utils()
{
    static KRErrorUtils shared;
    return shared;
}

void KRErrorUtils::addError(const std::shared_ptr<KRError>& error)
{
    // Null is dropped here because integrateErrors() dereferences every entry.
    if (error)
        mErrors << error;
}

void KRErrorUtils::resetErrors()
{
    mErrors.clear();
}

void KRErrorUtils::integrateErrors()
{
    QList<std::shared_ptr<KRError>> kept;
    QSet<int> seen;
    for (const auto& error : mErrors) {
        // Codes are compared as they are now, not as they were when added: 10000, 10001, 10000
        // leaves the first two records.
        if (!seen.contains(error->code())) {
            seen.insert(error->code());
            kept << error;
        }
    }
    mErrors = kept;
}

void KRErrorUtils::showErrorMessagesIfNeeded()
{
    integrateErrors();
    const QList<std::shared_ptr<KRError>> shown = mErrors;
    // Emptied before the first alert, so an error added while an alert is showing stays for the
    // next call instead of being cleared with these.
    mErrors.clear();
    KRErrorAlerts& alerts = KRErrorAlerts::shared();
    for (const auto& error : shown) {
        if (error->code() == KRError::imageReadFailed)
            alerts.alertImageReadFailed();
        else if (error->code() == KRError::templatePhotoMissing)
            alerts.alertNoTemplatePhoto();
    }
}

void KRErrorUtils::showOverLimitMessageWithObjectType(KRLimitedObjectType objectType)
{
    KRErrorAlerts& alerts = KRErrorAlerts::shared();
    switch (objectType) {
    case KRLimitedObjectType::image: alerts.alertOverLimitImage(); break;
    case KRLimitedObjectType::stamp: alerts.alertOverLimitStamp(); break;
    case KRLimitedObjectType::text: alerts.alertOverLimitText(); break;
    case KRLimitedObjectType::shape: alerts.alertOverLimitShape(); break;
    default: break;
    }
}
