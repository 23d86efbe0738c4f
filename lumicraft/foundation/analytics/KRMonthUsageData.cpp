/*
 * Turns one month's usage counts into the stored map and back; both directions share the same two
 * keys, so what dictionaryRepresentation() writes, initWithMonthData() can read.
 */
#include "KRMonthUsageData.h"

namespace {

const QString runningDaysKey = QStringLiteral("RunningDays");
const QString pvKey = QStringLiteral("PV");

}  // namespace

KRMonthUsageData KRMonthUsageData::initWithMonthData(const QVariantMap& monthData)
{
    KRMonthUsageData data;
    data.mRunningDays = monthData.value(runningDaysKey).toULongLong();
    data.mPV = monthData.value(pvKey).toULongLong();
    return data;
}

QVariantMap KRMonthUsageData::dictionaryRepresentation() const
{
    return {{runningDaysKey, qint64(mRunningDays)}, {pvKey, qint64(mPV)}};
}
