#pragma once

#include "KRAnalyticsParams.h"

#include <QString>

#include <optional>

// The summary of one finished day, as the "daily_usage" event reports it.
struct KRDayUsageInfo
{
    QString date;                      // "yyyy-MM-dd"
    std::optional<QString> startTime;  // "HH:mm:ss" rounded down to the quarter hour, or "None"
    std::optional<QString> endTime;    // likewise
    quint64 runtime = 0;               // minutes, in whole quarter hours
    quint64 pv = 0;                    // sheets printed

    KRAnalyticsParams sendParams() const;
};
