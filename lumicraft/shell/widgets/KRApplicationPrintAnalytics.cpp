/*
 * Passes print reports on unchanged: print and edit records go to the analytics manager, the sheet
 * count to the usage tracker. Both are looked up on each call, so this class keeps no state.
 */
#include "KRApplicationPrintAnalytics.h"

#include "KRApplicationManager.h"
#include "analytics/KRAnalytics4Manager.h"
#include "analytics/KRUsageTracker.h"

void KRApplicationPrintAnalytics::sendPrint(const KRAnalyticsPrinterRecord& printer, const KRAnalyticsPrintAttribute& attribute,
                                            const std::optional<QStringList>& customParams)
{
    KRAnalytics4Manager::sharedManager().sendPrint(printer, attribute, customParams);
}

void KRApplicationPrintAnalytics::sendEditInfo(const KRAnalyticsEditInfo& editInfo)
{
    KRAnalytics4Manager::sharedManager().sendEditInfo(editInfo);
}

void KRApplicationPrintAnalytics::incrementTodayUsagePV(quint64 sheets)
{
    // Without a tracker the sheets are dropped, not kept to be counted later.
    if (KRUsageTracker* tracker = KRApplicationManager::sharedManager().tracker())
        tracker->incrementTodayUsagePV(sheets);
}
