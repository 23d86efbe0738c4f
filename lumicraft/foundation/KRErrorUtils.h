#pragma once

#include "KRError.h"
#include "KRErrorAlerts.h"
#include "KRLimitedObjectType.h"

#include <QList>

#include <memory>

// Collects the errors of one load and shows each kind once when loading has ended. Main thread only.
class KRErrorUtils
{
public:
    // The one shared collector.
    static KRErrorUtils& utils();

    void addError(const std::shared_ptr<KRError>& error);
    void resetErrors();
    // Keeps the first record of each code, in first-seen order, shows one alert per kept record in
    // that order through the installed KRErrorAlerts (codes without an alert are skipped), then
    // empties the list.
    void showErrorMessagesIfNeeded();
    void integrateErrors();
    const QList<std::shared_ptr<KRError>>& errors() const { return mErrors; }

    // The alert of an object type that has reached its limit on a page; none shows nothing.
    static void showOverLimitMessageWithObjectType(KRLimitedObjectType objectType);

private:
    QList<std::shared_ptr<KRError>> mErrors;
};
