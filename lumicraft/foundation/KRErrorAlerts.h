#pragma once

#include <memory>

// The alerts the error collector shows; the programs install KRAlertControllerErrorAlerts here at
// start-up (the collector itself needs no windows). Main thread only.
class KRErrorAlerts
{
public:
    virtual ~KRErrorAlerts() = default;

    // The installed alerts; without them nothing is shown (KRInstalledService logs the omission).
    static KRErrorAlerts& shared();
    // Installs the alerts (null: none).
    static void install(std::shared_ptr<KRErrorAlerts> alerts);

    virtual void alertImageReadFailed() = 0;
    virtual void alertNoTemplatePhoto() = 0;
    virtual void alertOverLimitImage() = 0;
    virtual void alertOverLimitStamp() = 0;
    virtual void alertOverLimitText() = 0;
    virtual void alertOverLimitShape() = 0;
};
