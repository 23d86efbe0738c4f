#pragma once

#include <QVariantMap>

// One month's stored usage: the reported days on which the application ran, and their printed sheets.
class KRMonthUsageData
{
public:
    KRMonthUsageData() = default;
    // From the stored form {"RunningDays", "PV"}; missing members read as 0.
    static KRMonthUsageData initWithMonthData(const QVariantMap& monthData);

    quint64 runningDays() const { return mRunningDays; }
    void setRunningDays(quint64 days) { mRunningDays = days; }
    quint64 pv() const { return mPV; }
    void setPV(quint64 pv) { mPV = pv; }

    QVariantMap dictionaryRepresentation() const;

private:
    quint64 mRunningDays = 0;
    quint64 mPV = 0;
};
