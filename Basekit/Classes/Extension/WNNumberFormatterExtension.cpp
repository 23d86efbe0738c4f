/*
 * Formats a number at the maximum precision and then trims trailing zeros down to the minimum:
 * with limits 1 and 3, 2.5 becomes "2.500" and then "2.5".
 */
#include "WNNumberFormatterExtension.h"

#include <QLocale>

namespace WNNumberFormatterExtension {

QString decimalStyleFormattedStringWithDouble(double value, unsigned minimumFractionDigits, unsigned maximumFractionDigits)
{
    const QLocale locale;
    // A maximum below the minimum is raised to it.
    const unsigned maximum = qMax(minimumFractionDigits, maximumFractionDigits);
    QString text = locale.toString(value, 'f', int(maximum));
    const QString mark = locale.decimalPoint();
    const qsizetype markAt = text.lastIndexOf(mark);
    if (markAt < 0)
        return text;
    qsizetype end = text.size();
    const qsizetype shortest = markAt + mark.size() + qsizetype(minimumFractionDigits);
    while (end > shortest && text.at(end - 1) == locale.zeroDigit().at(0))
        --end;
    // With a minimum of 0, "3.000" is trimmed to "3.", so the bare mark goes too.
    if (end == markAt + mark.size())
        end = markAt;
    return text.left(end);
}

}  // namespace WNNumberFormatterExtension
