#pragma once

#include "KRError.h"
#include "KRErrorAlerts.h"

#include <QList>

#include <memory>

// Collects the errors of one load and shows each kind once when loading has ended. Main thread only.
class KRErrorUtils
{
public:
    // The one shared collector.
    static KRErrorUtils& utils();
    // The alerts shown; none (nothing shown) until the interface layer sets them. Not owned.
    static void setAlerts(KRErrorAlerts* alerts);

    void addError(const std::shared_ptr<KRError>& error);
    void resetErrors();
    // Keeps the first record of each code, in first-seen order, shows one alert per kept record in
    // that order (codes without an alert are skipped), then empties the list.
    void showErrorMessagesIfNeeded();
    void integrateErrors();
    const QList<std::shared_ptr<KRError>>& errors() const { return mErrors; }

    // The alert of an object type that has reached its limit on a page: 1 image, 2 stamp, 3 text,
    // 4 shape; other types show nothing.
    static void showOverLimitMessageWithObjectType(int objectType);
    // The alert of a template image (a background pattern or custom image) that cannot be read.
    static void showNoTemplatePhotoMessage();

private:
    QList<std::shared_ptr<KRError>> mErrors;
};
