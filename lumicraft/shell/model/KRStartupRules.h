#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The decisions of the start-up checks that depend only on stored values and the clock.
class KRStartupRules
{
public:
    // The ruler is switched off once, when the stored launched version is older than 4.0.
    static bool shouldSwitchRulerOff(const std::optional<QString>& launchedVersion);
    // The configuration is downloaded at most once per calendar year (local time): again when none
    // was downloaded or the last download lies in another year.
    static bool needsAppConfigDownload(const std::optional<QDateTime>& lastDownload, const QDateTime& now);
};
