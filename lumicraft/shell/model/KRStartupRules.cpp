/*
 * Answers two yes-or-no questions from the values passed in, the current time included.
 */
#include "KRStartupRules.h"

#include "KRUtil.h"

bool KRStartupRules::shouldSwitchRulerOff(const std::optional<QString>& launchedVersion)
{
    return launchedVersion && KRUtil::comparisonVersion(QStringLiteral("4.0"), *launchedVersion) == -1;
}

bool KRStartupRules::needsAppConfigDownload(const std::optional<QDateTime>& lastDownload, const QDateTime& now)
{
    // Only the years count: 31 December and the next day already differ.
    return !lastDownload || !lastDownload->isValid()
        || lastDownload->toLocalTime().date().year() != now.toLocalTime().date().year();
}
