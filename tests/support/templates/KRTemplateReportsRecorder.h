#pragma once

#include "KRTemplateReports.h"

#include <QList>
#include <QStringList>

// The template model's reports in tests: the error codes and alert keys, in the order reported.
class KRTemplateReportsRecorder : public KRTemplateReports
{
public:
    void addError(int code) override { errors.append(code); }
    void showAlert(const QString& key) override { alerts.append(key); }

    QList<int> errors;
    QStringList alerts;
};
