#pragma once

#include <QString>

namespace WNNumberFormatterExtension {

// The number in decimal style with the current locale's grouping and decimal marks, with at least
// minimumFractionDigits and at most maximumFractionDigits digits after the mark.
QString decimalStyleFormattedStringWithDouble(double value, unsigned minimumFractionDigits, unsigned maximumFractionDigits);

}  // namespace WNNumberFormatterExtension
