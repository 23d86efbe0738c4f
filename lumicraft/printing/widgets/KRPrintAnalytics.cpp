/*
 * Keeps the shared analytics service in KRInstalledService and supplies the do-nothing fallback
 * for when none is installed.
 */
#include "KRPrintAnalytics.h"

#include "KRInstalledService.h"

namespace {
// Its empty overrides let callers report through shared() without first checking that a service
// exists.
class UnsetPrintAnalytics : public KRPrintAnalytics
{
public:
    void sendPrint(const KRAnalyticsPrinterRecord&, const KRAnalyticsPrintAttribute&,
                   const std::optional<QStringList>&) override
    {
    }
    void sendEditInfo(const KRAnalyticsEditInfo&) override { }
    void incrementTodayUsagePV(quint64) override { }
};
}  // namespace

KRPrintAnalytics& KRPrintAnalytics::shared()
{
    return KRInstalledService<KRPrintAnalytics>::shared<UnsetPrintAnalytics>("KRPrintAnalytics");
}

void KRPrintAnalytics::install(std::shared_ptr<KRPrintAnalytics> analytics)
{
    KRInstalledService<KRPrintAnalytics>::install(std::move(analytics));
}
