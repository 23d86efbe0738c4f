/*
 * Translates the header's pattern language into POSIX extended expressions and leaves the search
 * to WNPosixRegex. Nothing is kept between calls.
 */
#include "WNTVKPattern.h"

#include "WNPosixRegex.h"

#include <QStringList>

namespace WNTVKPattern {

namespace {

// "*0000.FY10" becomes "[[:graph:]]*0000\.FY10". Each character is translated once, so the "." and
// "*" put into the result are not translated again.
QString expression(const QString& pattern)
{
    QString result;
    for (QChar c : pattern) {
        if (c == QLatin1Char('.'))
            result += QStringLiteral("\\.");
        else if (c == QLatin1Char('*'))
            result += QStringLiteral("[[:graph:]]*");
        else if (c == QLatin1Char('?'))
            result += QLatin1Char('.');
        else
            result += c;
    }
    return result;
}

}  // namespace

bool matches(const QString& pattern, const QString& text)
{
    if (pattern.isEmpty())
        return false;
    return WNPosixRegex(expression(pattern)).search(text);
}

bool anyMatches(const QString& patterns, const QString& text)
{
    for (const QString& pattern : patterns.split(QLatin1Char(',')))
        if (matches(pattern, text))
            return true;
    return false;
}

// "1.2" becomes "*1.2*", while "*1.2" only gains the one at its end; the empty pattern becomes a
// single "*".
QString widened(const QString& pattern)
{
    QString result = pattern;
    if (!result.startsWith(QLatin1Char('*')))
        result.prepend(QLatin1Char('*'));
    if (!result.endsWith(QLatin1Char('*')))
        result.append(QLatin1Char('*'));
    return result;
}

}  // namespace WNTVKPattern
