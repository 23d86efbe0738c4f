/*
 * Turns exact times and counts into the coarse texts that events carry. Each function tests its
 * ranges from the highest down, so a branch relies on the ones above it having failed, and passes
 * the wider middle ranges to one of two rounding helpers.
 */
#include "KRAnalyticsBuckets.h"

#include <cmath>

namespace {

// ceil(value / step) x step, in decimal.
QString roundedUp(double value, double step)
{
    return QString::number(quint64(std::ceil(value / step) * step));
}

QString roundedUp(quint64 value, quint64 step)
{
    // Adding step - 1 before the truncating division lifts any remainder to the next multiple: 101
    // by 100 gives 200 / 100 x 100 = 200, and 200 stays 200.
    return QString::number((value + step - 1) / step * step);
}

}  // namespace

namespace KRAnalyticsBuckets {

QString exitTime(double seconds)
{
    if (seconds > 600)
        return QStringLiteral("600_Over");
    // Negative values and NaN fail both comparisons and so end as "0"; 0.5 becomes "10".
    if (seconds > 0)
        return roundedUp(seconds, 10.0);
    return QStringLiteral("0");
}

QString stayingTime(double seconds)
{
    if (seconds > 3600)
        return QStringLiteral("3600_Over");
    if (seconds > 0)
        return roundedUp(seconds, 60.0);
    return QStringLiteral("0");
}

QString monthlyPV(quint64 count)
{
    if (count >= 100001)
        return QStringLiteral("100000_Over");
    if (count >= 1001)
        return roundedUp(count, quint64(1000));
    if (count >= 101)
        return roundedUp(count, quint64(100));
    // Neither range is a multiple of one step, so both are fixed texts: 51 to 100 gives "100".
    if (count >= 51)
        return QStringLiteral("100");
    if (count >= 11)
        return QStringLiteral("50");
    return QStringLiteral("10");
}

QString dailyPV(quint64 count)
{
    if (count > 200)
        return QStringLiteral("200_Over");
    if (count >= 11)
        return roundedUp(count, quint64(10));
    return QString::number(count);
}

QString editCount(quint64 count)
{
    if (count > 100)
        return QStringLiteral("100_Over");
    if (count >= 11)
        return roundedUp(count, quint64(10));
    return QString::number(count);
}

QString editTime(quint64 seconds)
{
    if (seconds >= 3601)
        return QStringLiteral("3600_Over");
    if (seconds >= 1)
        return roundedUp(seconds, quint64(60));
    return QStringLiteral("0");
}

}  // namespace KRAnalyticsBuckets
