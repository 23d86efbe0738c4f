#pragma once

#include "KRTemplateReports.h"

#include <QList>
#include <QStringList>

// The template model's reports in tests: the error codes, alert keys, alert reasons and notices, in the order reported.
class KRTemplateReportsRecorder : public KRTemplateReports
{
public:
    void addError(int code) override { errors.append(code); }
    void showAlert(const QString& key) override { alerts.append(key); }
    void showAlertWithReason(const QString& key, const QString& reason) override
    {
        alerts.append(key);
        reasons.append(reason);
    }
    void showNotice(const QString& text) override { notices.append(text); }

    QList<int> errors;
    QStringList alerts;
    QStringList reasons;  // of the alerts shown with a reason, in order
    QStringList notices;
};
