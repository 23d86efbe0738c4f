#pragma once

#include <QString>

// The coarse ranges analytics reports instead of exact numbers. Each answers the decimal text of the
// range's upper end, or "<limit>_Over" above the last range.
namespace KRAnalyticsBuckets {

// Exit time in seconds: ceil(t / 10) x 10 up to 600, "0" for none.
QString exitTime(double seconds);
// Staying time in seconds: ceil(t / 60) x 60 up to 3600, "0" for none.
QString stayingTime(double seconds);
// Printed sheets of a month: "10", "50", "100", then hundreds to 1000, thousands to 100000.
QString monthlyPV(quint64 count);
// Printed sheets of a day: as they are to 10, tens to 200.
QString dailyPV(quint64 count);
// Objects or actions of an edit session: as they are to 10, tens to 100.
QString editCount(quint64 count);
// Edit time in whole seconds: minutes to 3600, "0" for none.
QString editTime(quint64 seconds);

}  // namespace KRAnalyticsBuckets
