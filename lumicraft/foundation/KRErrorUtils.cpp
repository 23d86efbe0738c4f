#include "KRErrorUtils.h"

#include <QSet>

namespace {
KRErrorAlerts* installedAlerts = nullptr;
}  // namespace

KRErrorUtils& KRErrorUtils::utils()
{
    static KRErrorUtils shared;
    return shared;
}

void KRErrorUtils::setAlerts(KRErrorAlerts* alerts)
{
    installedAlerts = alerts;
}

void KRErrorUtils::addError(const std::shared_ptr<KRError>& error)
{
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
    mErrors.clear();
    if (installedAlerts == nullptr)
        return;
    for (const auto& error : shown) {
        if (error->code() == KRError::imageReadFailed)
            installedAlerts->alertImageReadFailed();
        else if (error->code() == KRError::templatePhotoMissing)
            installedAlerts->alertNoTemplatePhoto();
    }
}

void KRErrorUtils::showOverLimitMessageWithObjectType(int objectType)
{
    if (installedAlerts == nullptr)
        return;
    switch (objectType) {
    case 1: installedAlerts->alertOverLimitImage(); break;
    case 2: installedAlerts->alertOverLimitStamp(); break;
    case 3: installedAlerts->alertOverLimitText(); break;
    case 4: installedAlerts->alertOverLimitShape(); break;
    default: break;
    }
}

void KRErrorUtils::showNoTemplatePhotoMessage()
{
    if (installedAlerts != nullptr)
        installedAlerts->alertNoTemplatePhoto();
}
