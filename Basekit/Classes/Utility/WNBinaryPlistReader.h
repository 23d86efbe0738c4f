#pragma once

#include <QByteArray>
#include <QVariant>

class WNBinaryPlist;

// Reads binary property-list data straight into Qt values (the kinds of WNPropertyListSerialization)
// in one walk from the top object, decoding each string, date, data and container object once however
// many containers refer to it. Answers an invalid QVariant, reading nothing further, when the data
// holds a string with U+0000 or out of bounds (referred to or not), a reference cycle, containers
// nesting deeper than maxDepth, shared references that would expand into more nodes than a plain
// tree the size of the data could hold, an object of no property-list kind, a dictionary key that is
// not a string, or anything out of bounds.
class WNBinaryPlistReader
{
public:
    // The tree of the data, whose object table has been read already.
    static QVariant read(const QByteArray& data, const WNBinaryPlist& table, int maxDepth);
};
