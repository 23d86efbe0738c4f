#pragma once

#include <QString>
#include <QVariant>

#include <array>

// The library's own JSON reader: a recursive-descent scanner over the UTF-16 units of a text.
// Results: QVariantMap (objects), QVariantList (arrays), QString, WNDecimal (every number, exact),
// bool, and QVariant::fromValue(nullptr) for null. Any fault gives an invalid QVariant (none), with
// no partial result. It reads leniently: any whitespace of the platform set between tokens, control
// characters unescaped in strings, "\u" with up to four hex digits, leading zeros, words without a
// boundary. It refuses an empty key and nesting deeper than 65 levels. One call at a time.
class WNJSONDeserialization
{
public:
    // The value when the whole text is one value with nothing but whitespace after it.
    QVariant objectWithJSONString(const QString& string);
    // The first value when it is an object (text after it is not examined).
    QVariant dictionaryWithJSONString(const QString& string);
    // The first value when it is an array (text after it is not examined).
    QVariant arrayWithJSONString(const QString& string);

    // True for the units the reader skips as whitespace.
    static bool isWhitespace(char16_t unit);

    static constexpr unsigned kMaxDepth = 65;

private:
    // Resets the state for string and reads its first value; none when the text is empty.
    QVariant readFirstValue(const QString& string);

    bool atEnd() const { return mAt >= mEnd; }
    char16_t peek() const { return *mAt; }
    void skipWhitespace();

    QVariant readValue();
    QVariant readObject();
    QVariant readArray();
    QVariant readString();
    // A short string read before, shared rather than made again (keys repeat in every record).
    QString sharedString(QStringView text);
    QVariant readNumber();
    QVariant readWord();
    // Reads the value of a member or element one level deeper.
    QVariant readNestedValue();

    QString mString;
    const char16_t* mAt = nullptr;
    const char16_t* mEnd = nullptr;
    unsigned mDepth = 1;
    // Strings up to kSharedLength units, by a hash of their text.
    static constexpr qsizetype kSharedLength = 24;
    std::array<QString, 1024> mSharedStrings;
};
