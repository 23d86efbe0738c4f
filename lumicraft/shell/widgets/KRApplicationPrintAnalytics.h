#pragma once

#include "KRPrintAnalytics.h"

// What prints report, sent to the application's analytics component and, while usage tracking
// runs, counted in today's printed sheets. Consent is the component's to check.
class KRApplicationPrintAnalytics : public KRPrintAnalytics
{
public:
    void sendPrint(const KRAnalyticsPrinterRecord& printer, const KRAnalyticsPrintAttribute& attribute,
                   const std::optional<QStringList>& customParams) override;
    void sendEditInfo(const KRAnalyticsEditInfo& editInfo) override;
    void incrementTodayUsagePV(quint64 sheets) override;
};
