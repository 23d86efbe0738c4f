/*
 * Keeps the reports of each kind in a list of their own, in call order; the order between
 * different kinds is not kept.
 */
#pragma once

#include "widgets/KRPrintAnalytics.h"

#include <QList>

// Records what a print reports to analytics.
class KRPrintAnalyticsRecorder : public KRPrintAnalytics
{
public:
    struct Print
    {
        KRAnalyticsPrinterRecord printer;
        KRAnalyticsPrintAttribute attribute;
        // No value and an empty list stay distinguishable.
        std::optional<QStringList> customParams;
    };

    void sendPrint(const KRAnalyticsPrinterRecord& printer, const KRAnalyticsPrintAttribute& attribute,
                   const std::optional<QStringList>& customParams) override
    {
        prints.append(Print{printer, attribute, customParams});
    }
    void sendEditInfo(const KRAnalyticsEditInfo& editInfo) override { editInfos.append(editInfo); }
    // One entry a call, not a running total: reports of 2 and 3 sheets leave 2 and 3, not 5.
    void incrementTodayUsagePV(quint64 sheets) override { pageViews.append(sheets); }

    QList<Print> prints;
    QList<KRAnalyticsEditInfo> editInfos;
    QList<quint64> pageViews;
};
