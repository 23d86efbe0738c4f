/*
 * Builds the "daily_usage" parameters, in which runtime and sheet count are always present.
 */
#include "KRDayUsageInfo.h"

#include "KRAnalyticsBuckets.h"

KRAnalyticsParams KRDayUsageInfo::sendParams() const
{
    KRAnalyticsParams params{{QStringLiteral("daily_runtime"), QString::number(runtime)},
                             {QStringLiteral("daily_pv"), KRAnalyticsBuckets::dailyPV(pv)}};
    // Only an unset time is left out; the text "None" is sent.
    if (startTime)
        params.insert(QStringLiteral("daily_starttime"), *startTime);
    if (endTime)
        params.insert(QStringLiteral("daily_endtime"), *endTime);
    if (!date.isEmpty())
        params.insert(QStringLiteral("usage_date"), date);
    return params;
}
