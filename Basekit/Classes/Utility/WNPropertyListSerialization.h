#pragma once

#include "WNError.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

// Converts between property-list data (XML or binary) and Qt value trees:
//   dictionary <-> QVariantMap (QVariantHash is also written), array <-> QVariantList (QStringList too),
//   string <-> QString, boolean <-> bool, integer <-> qint64 (any integer type is written),
//   real <-> double (float too), data <-> QByteArray, date <-> QDateTime (UTC, years 1 to 9999, to the
//   second in XML and the millisecond in binary form), reference <-> WNPlistUID.
// A string or dictionary key holding U+0000 has no property-list form (it would be cut there).
// WNDecimal is written as an integer when whole and in range, else as a real.
// Integers are signed 64-bit; an unsigned value above the signed range reads back as a negative number.
class WNPropertyListSerialization
{
public:
    enum class Format { Xml, Binary };

    // The tree held by XML or binary property-list data; an invalid QVariant when the data is not one.
    static QVariant propertyListWithData(const QByteArray& data);

    // Far more than any property-list file the programs read.
    static constexpr qint64 maximumFileBytes = 64LL * 1024 * 1024;

    // The tree of the property-list file at path; an invalid QVariant when it is not a regular file
    // of at most maximumFileBytes (see WNOutsideFile), cannot be read or does not parse.
    static QVariant propertyListWithContentsOfFile(const QString& path);

    // The data of the tree in the given form; empty when any value of the tree has no property-list kind.
    static QByteArray dataWithPropertyList(const QVariant& plist, Format format);

    // Code of every failure of writePropertyList.
    static constexpr int writeFailed = 1;
    // Writes the tree to path atomically (a temporary file replaced in one step). False, and *error
    // (when given) says why, when the tree has no property-list form, a folder or another item that is
    // not a file stands at path (left as it is, see WNWriteTarget) or the file cannot be written.
    static bool writePropertyList(const QVariant& plist, const QString& path, Format format, WNError* error = nullptr);

    // True for the values a property list stores as numbers: booleans, integers and reals.
    static bool isNumber(const QVariant& value);

    // The text of the tree in XML form, for descriptions; empty when it has no property-list form.
    static QString describe(const QVariant& plist);
};
