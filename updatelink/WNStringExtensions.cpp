/*
 * Pads short texts to four characters and reads whole numbers from the start of a text.
 */
#include "WNStringExtensions.h"

#include <limits>

namespace WNStringExtensions {

QString stringBy4byteAlignment(const QString& text)
{
    // A longer text gives an empty result and is not cut; "AB" gets two blanks.
    if (text.size() > 4)
        return {};
    return text.leftJustified(4, QLatin1Char(' '));
}

// Reading stops at the first other character: "12ab" gives 12, "ab" gives 0.
qint64 longLongValue(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == QLatin1Char('-') || text.at(at) == QLatin1Char('+')))
        negative = text.at(at++) == QLatin1Char('-');
    // The negative range reaches one further than the positive.
    const quint64 limit
        = negative ? quint64(std::numeric_limits<qint64>::max()) + 1 : quint64(std::numeric_limits<qint64>::max());
    quint64 value = 0;
    for (; at < text.size() && text.at(at) >= QLatin1Char('0') && text.at(at) <= QLatin1Char('9'); ++at) {
        const quint64 digit = quint64(text.at(at).unicode() - u'0');
        // Tested before multiplying, so a number too large stays at the limit and does not wrap
        // round.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return negative ? qint64(0 - value) : qint64(value);
}

}  // namespace WNStringExtensions
