/*
 * Forwards each alert raised through the KRErrorAlerts interface to the static KRAlertController
 * operation of the same name, so code holding only that interface reaches the application's
 * alerts; it keeps no state of its own.
 */
#include "KRAlertControllerErrorAlerts.h"

#include "KRAlertController.h"

void KRAlertControllerErrorAlerts::alertImageReadFailed()
{
    KRAlertController::alertImageReadFailed();
}

void KRAlertControllerErrorAlerts::alertNoTemplatePhoto()
{
    KRAlertController::alertNoTemplatePhoto();
}

void KRAlertControllerErrorAlerts::alertOverLimitImage()
{
    KRAlertController::alertOverLimitImage();
}

void KRAlertControllerErrorAlerts::alertOverLimitStamp()
{
    KRAlertController::alertOverLimitStamp();
}

void KRAlertControllerErrorAlerts::alertOverLimitText()
{
    KRAlertController::alertOverLimitText();
}

void KRAlertControllerErrorAlerts::alertOverLimitShape()
{
    KRAlertController::alertOverLimitShape();
}
