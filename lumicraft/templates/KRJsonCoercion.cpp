/*
 * Reads loosely typed JSON values as the type a record wants, and replaces non-finite numbers in
 * what is to be written. Numbers and booleans can come from a number, a text or a boolean, and
 * other kinds give 0 or false; strings and arrays are taken only as they are. The text scanners
 * skip leading blanks and ignore whatever follows the part they understand. Integers out of range
 * end at the limit of their type instead of wrapping.
 */
#include "KRJsonCoercion.h"

#include <cmath>
#include <limits>

namespace {

template<typename Int>
Int clampToInteger(double value)
{
    // NaN would fail both limit tests below and reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    // For 64 bits the maximum rounds up to 2^63 as a double, a value that no longer fits, so
    // equality has to clamp as well.
    if (truncated >= double(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (truncated <= double(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return Int(truncated);
}

int skipBlanks(const QString& text, int position)
{
    while (position < text.size() && text.at(position).isSpace())
        ++position;
    return position;
}

bool isAsciiDigit(QChar character)
{
    return character >= QLatin1Char('0') && character <= QLatin1Char('9');
}

// The leading integer of a text as a double (so that overflow can be clamped by the caller).
double leadingInteger(const QString& text)
{
    // “ -12abc” gives -12; a text without leading digits gives 0.
    int position = skipBlanks(text, 0);
    bool negative = false;
    if (position < text.size() && (text.at(position) == QLatin1Char('+') || text.at(position) == QLatin1Char('-'))) {
        negative = text.at(position) == QLatin1Char('-');
        ++position;
    }
    double value = 0;
    while (position < text.size() && isAsciiDigit(text.at(position))) {
        value = value * 10 + (text.at(position).unicode() - '0');
        ++position;
    }
    // A run of digits too long for a double ends as infinity, which the caller clamps to the
    // limit.
    return negative ? -value : value;
}

// The leading decimal number of a text (sign, digits, fraction, exponent); 0 when there is none.
double leadingNumber(const QString& text)
{
    int position = skipBlanks(text, 0);
    const int start = position;
    auto digitsFrom = [&](int from) {
        while (from < text.size() && isAsciiDigit(text.at(from)))
            ++from;
        return from;
    };
    if (position < text.size() && (text.at(position) == QLatin1Char('+') || text.at(position) == QLatin1Char('-')))
        ++position;
    const int integerEnd = digitsFrom(position);
    int end = integerEnd;
    bool haveDigits = integerEnd > position;
    if (end < text.size() && text.at(end) == QLatin1Char('.')) {
        const int fractionEnd = digitsFrom(end + 1);
        // “.5” counts through its fraction alone, while a lone “.” has no digits and gives 0.
        haveDigits = haveDigits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!haveDigits)
        return 0;
    if (end < text.size() && (text.at(end) == QLatin1Char('e') || text.at(end) == QLatin1Char('E'))) {
        int exponent = end + 1;
        if (exponent < text.size() && (text.at(exponent) == QLatin1Char('+') || text.at(exponent) == QLatin1Char('-')))
            ++exponent;
        const int exponentEnd = digitsFrom(exponent);
        // The exponent is taken only when digits follow it: “1.5e” is read as 1.5, “1.5e2” as 150.
        if (exponentEnd > exponent)
            end = exponentEnd;
    }
    bool ok = false;
    const double value = text.mid(start, end - start).toDouble(&ok);
    return ok ? value : 0;
}

}  // namespace

qint64 KRJsonCoercion::integerValue(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Double: return clampToInteger<qint64>(value.toDouble());
    case QJsonValue::String: return clampToInteger<qint64>(leadingInteger(value.toString()));
    case QJsonValue::Bool: return value.toBool() ? 1 : 0;
    default: return 0;
    }
}

qint32 KRJsonCoercion::int32Value(const QJsonValue& value)
{
    const qint64 wide = integerValue(value);
    // Clamped a second time for the narrower type: 3000000000 gives 2147483647.
    if (wide > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (wide < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return qint32(wide);
}

double KRJsonCoercion::floatValue(const QJsonValue& value)
{
    double wide = 0;
    switch (value.type()) {
    case QJsonValue::Double: wide = value.toDouble(); break;
    case QJsonValue::String: wide = leadingNumber(value.toString()); break;
    case QJsonValue::Bool: wide = value.toBool() ? 1 : 0; break;
    default: return 0;
    }
    // Rounds to single precision, so 0.1 comes back as about 0.100000001. A number beyond that
    // range, such as 1e39, gives 0.
    const float single = float(wide);
    return std::isfinite(single) ? double(single) : 0;
}

bool KRJsonCoercion::boolValue(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool: return value.toBool();
    case QJsonValue::Double: return value.toDouble() != 0;
    case QJsonValue::String: {
        const QString text = value.toString();
        int position = skipBlanks(text, 0);
        if (position < text.size() && (text.at(position) == QLatin1Char('+') || text.at(position) == QLatin1Char('-')))
            ++position;
        // Leading zeros are skipped so that the first other character decides: “007” is true and
        // “000” false. The text “0.5” is false, as the scan stops at the point, though the number
        // 0.5 is true.
        while (position < text.size() && text.at(position) == QLatin1Char('0'))
            ++position;
        if (position >= text.size())
            return false;
        const QChar first = text.at(position);
        return first == QLatin1Char('Y') || first == QLatin1Char('y') || first == QLatin1Char('T') || first == QLatin1Char('t')
            || (first >= QLatin1Char('1') && first <= QLatin1Char('9'));
    }
    default: return false;
    }
}

std::optional<QString> KRJsonCoercion::stringValue(const QJsonValue& value)
{
    // No conversion here: the number 5 gives none, while an empty string is still a value.
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<QJsonArray> KRJsonCoercion::arrayValue(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    return value.toArray();
}

QJsonValue KRJsonCoercion::number(double value)
{
    // JSON has no form for NaN or infinity, so both become 0.
    return std::isfinite(value) ? value : 0.0;
}

QJsonArray KRJsonCoercion::finiteArray(const QJsonArray& array)
{
    QJsonArray finite;
    // Rebuilds the array in order, descending into nested arrays and objects; strings, booleans
    // and nulls pass unchanged.
    for (const QJsonValue& element : array) {
        if (element.isDouble())
            finite.append(number(element.toDouble()));
        else if (element.isArray())
            finite.append(finiteArray(element.toArray()));
        else if (element.isObject())
            finite.append(finiteObject(element.toObject()));
        else
            finite.append(element);
    }
    return finite;
}

QJsonObject KRJsonCoercion::finiteObject(const QJsonObject& object)
{
    QJsonObject finite;
    // Same treatment for objects, with each key kept; the two functions call each other down the
    // nesting.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it->isDouble())
            finite.insert(it.key(), number(it->toDouble()));
        else if (it->isArray())
            finite.insert(it.key(), finiteArray(it->toArray()));
        else if (it->isObject())
            finite.insert(it.key(), finiteObject(it->toObject()));
        else
            finite.insert(it.key(), *it);
    }
    return finite;
}

void KRJsonCoercion::insertIfPresent(QJsonObject& object, const QString& key, const std::optional<QString>& value)
{
    // None leaves the object untouched, so a value already under the key remains.
    if (value)
        object.insert(key, *value);
}

void KRJsonCoercion::insertIfPresent(QJsonObject& object, const QString& key, const std::optional<QJsonArray>& value)
{
    // The array is cleaned of non-finite numbers on its way in, at every depth.
    if (value)
        object.insert(key, finiteArray(*value));
}
