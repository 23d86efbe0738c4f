#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// How the template model reads values out of its JSON files and writes them back. A value of the
// wrong type reads like a missing key; numbers never come back as infinity or NaN.
class KRJsonCoercion
{
public:
    // Integer value: a number truncated toward zero, a string by its leading decimal digits after
    // optional blanks and a sign, a boolean as 1 or 0; anything else 0. Clamped to 64 bits.
    static qint64 integerValue(const QJsonValue& value);
    // The same, clamped to 32 bits.
    static qint32 int32Value(const QJsonValue& value);
    // Real value read through single precision and widened: a number, or a string by its leading
    // decimal number. A value that does not fit a float (or is not finite) reads as 0.
    static double floatValue(const QJsonValue& value);
    // Boolean value: a boolean; a number other than 0; a string whose first significant character
    // (after blanks, a sign and leading zeros) is Y, y, T, t or a digit 1..9. Anything else NO.
    static bool boolValue(const QJsonValue& value);
    // A string as it stands; none for any other type.
    static std::optional<QString> stringValue(const QJsonValue& value);
    // An array as it stands; none for any other type.
    static std::optional<QJsonArray> arrayValue(const QJsonValue& value);

    // A real for writing: a value that is not finite is written as 0.
    static QJsonValue number(double value);
    // The array with every number that is not finite replaced by 0, at any depth.
    static QJsonArray finiteArray(const QJsonArray& array);
    static QJsonObject finiteObject(const QJsonObject& object);
    // Puts the value under the key only when it is present; arrays pass through finiteArray.
    static void insertIfPresent(QJsonObject& object, const QString& key, const std::optional<QString>& value);
    static void insertIfPresent(QJsonObject& object, const QString& key, const std::optional<QJsonArray>& value);
};
