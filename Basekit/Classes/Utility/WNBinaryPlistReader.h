#pragma once

#include <QByteArray>
#include <QVariant>

class WNBinaryPlist;

// Reads binary property-list data straight into Qt values (the kinds of WNPropertyListSerialization),
// decoding each object once however many containers refer to it. Expects data WNPlistParseGuard has
// passed (no cycle, bounded depth and expansion); answers an invalid QVariant for an object of no
// property-list kind, a dictionary key that is not a string, or anything out of bounds.
class WNBinaryPlistReader
{
public:
    // The tree of the data, whose object table has been read already.
    static QVariant read(const QByteArray& data, const WNBinaryPlist& table);
};
