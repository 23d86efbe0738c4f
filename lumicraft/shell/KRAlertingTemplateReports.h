#pragma once

#include "KRTemplateReports.h"

// What the template model reports, on screen: error records go to the shared error collection
// (KRErrorUtils, on the main thread), which shows each kind once when loading has ended; alerts are shown by
// KRAlertController.
class KRAlertingTemplateReports : public KRTemplateReports
{
public:
    void addError(int code) override;
    void showAlert(const QString& key) override;
    void showAlertWithReason(const QString& key, const QString& reason) override;
    // An information alert, queued on the main thread.
    void showNotice(const QString& text) override;
};
