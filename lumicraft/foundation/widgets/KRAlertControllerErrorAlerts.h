#pragma once

#include "KRErrorAlerts.h"

// The alerts of the error collector, shown by KRAlertController.
class KRAlertControllerErrorAlerts : public KRErrorAlerts
{
public:
    void alertImageReadFailed() override;
    void alertNoTemplatePhoto() override;
    void alertOverLimitImage() override;
    void alertOverLimitStamp() override;
    void alertOverLimitText() override;
    void alertOverLimitShape() override;
};
