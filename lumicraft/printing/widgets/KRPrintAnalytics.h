#pragma once

#include "analytics/KRAnalyticsEditInfo.h"
#include "analytics/KRAnalyticsPrintAttribute.h"
#include "analytics/KRAnalyticsPrinterRecord.h"

#include <QStringList>

#include <memory>
#include <optional>

// What a print reports to analytics: the "print" and "edit_info" events and today's printed
// sheets. The programs install the implementation over the analytics component; tests install a
// recording one. Without one, nothing is reported.
class KRPrintAnalytics
{
public:
    virtual ~KRPrintAnalytics() = default;

    virtual void sendPrint(const KRAnalyticsPrinterRecord& printer, const KRAnalyticsPrintAttribute& attribute,
                           const std::optional<QStringList>& customParams)
        = 0;
    virtual void sendEditInfo(const KRAnalyticsEditInfo& editInfo) = 0;
    virtual void incrementTodayUsagePV(quint64 sheets) = 0;

    // The installed service (a no-op that logs its absence once when none is installed).
    static KRPrintAnalytics& shared();
    static void install(std::shared_ptr<KRPrintAnalytics> analytics);
};
