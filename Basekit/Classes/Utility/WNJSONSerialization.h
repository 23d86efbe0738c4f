#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The library's own JSON writer: a tree of QVariantMap or QVariantHash (objects), QVariantList or
// QStringList (arrays), QString, bool, integers, doubles, WNDecimal and QVariant::fromValue(nullptr)
// (null) becomes one text, compact or formatted with four-blank indentation, keys in the map's own
// order or sorted. Any other kind, nesting deeper than 65 levels, a not-a-number or infinite number
// makes the whole write fail (none). Only backslash, quotation mark, "/", and the units 08, 09, 0A,
// 0C, 0D are escaped; everything else is written as it is. One call at a time.
class WNJSONSerialization
{
public:
    std::optional<QString> jsonStringWithObject(const QVariant& object);
    // None unless the value is a dictionary (QVariantMap or QVariantHash).
    std::optional<QString> jsonStringWithDictionary(const QVariant& dictionary);
    // None unless the value is an array (QVariantList or QStringList).
    std::optional<QString> jsonStringWithArray(const QVariant& array);

    // As above, with sorting and formatting set for this call only.
    std::optional<QString> jsonStringWithObject(const QVariant& object, bool isSortKeys, bool isFormat);
    std::optional<QString> jsonStringWithDictionary(const QVariant& dictionary, bool isSortKeys, bool isFormat);
    std::optional<QString> jsonStringWithArray(const QVariant& array, bool isSortKeys, bool isFormat);

    bool isSortKeys() const { return mIsSortKeys; }
    bool isFormat() const { return mIsFormat; }

    static constexpr unsigned kMaxDepth = 65;

private:
    static bool isDictionary(const QVariant& value);
    static bool isArray(const QVariant& value);

    std::optional<QString> writeTop(const QVariant& value, bool isSortKeys, bool isFormat);
    // Each appends the value's text to out; false when the value has no JSON form.
    bool writeValue(const QVariant& value, QString& out);
    bool writeObject(const QVariantMap& object, QString& out);
    bool writeArray(const QVariantList& array, QString& out);
    // Appends what comes before a member or element of the container at the current depth, and
    // what closes a container of count members, by the layout rules.
    void beginMember(qsizetype index, QString& out) const;
    void endMembers(qsizetype count, QString& out) const;

    unsigned mDepth = 1;
    bool mIsSortKeys = false;
    bool mIsFormat = false;
};
