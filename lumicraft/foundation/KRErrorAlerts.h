#pragma once

// The alerts the error collector shows; the interface layer fills it in (the collector itself needs
// no windows). Every alert does nothing until then.
class KRErrorAlerts
{
public:
    virtual ~KRErrorAlerts() = default;
    virtual void alertImageReadFailed() { }
    virtual void alertNoTemplatePhoto() { }
    virtual void alertOverLimitImage() { }
    virtual void alertOverLimitStamp() { }
    virtual void alertOverLimitText() { }
    virtual void alertOverLimitShape() { }
};
