#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// The library's own JSON reader: a recursive-descent scanner over the UTF-16 units of a text, or
// over UTF-8 bytes read as the text they decode to. Results: QVariantMap (objects), QVariantList
// (arrays), QString, WNDecimal (every number, exact), bool, and QVariant::fromValue(nullptr) for
// null. Any fault gives an invalid QVariant (none), with no partial result. It reads leniently: any
// whitespace of the platform set between tokens, control characters unescaped in strings, "\u"
// with up to four hex digits, leading zeros, words without a boundary. It refuses an empty key and
// nesting deeper than 65 levels. One call at a time.
class WNJSONDeserialization
{
public:
    // The value when the whole text is one value with nothing but whitespace after it.
    QVariant objectWithJSONString(const QString& string);
    // The first value when it is an object (text after it is not examined).
    QVariant dictionaryWithJSONString(const QString& string);
    // The first value when it is an array (text after it is not examined).
    QVariant arrayWithJSONString(const QString& string);

    // objectWithJSONString(QString::fromUtf8(data)), read from the bytes without that decoded copy:
    // a leading byte-order mark is dropped and malformed sequences read as U+FFFD, as that decoding
    // gives them.
    QVariant objectWithJSONData(const QByteArray& data);

    // True for the units the reader skips as whitespace.
    static bool isWhitespace(char16_t unit);

    static constexpr unsigned kMaxDepth = 65;
};
