#pragma once

#include <QByteArray>

class WNBinaryPlist;

// Decides whether property-list data can be handed to libplist 2.2 safely. That parser aborts the
// process on a dictionary key holding U+0000, overflows the stack on deeply nested data and copies
// an object once per reference to it, so data is refused when containers nest deeper than maxDepth
// (XML or binary; tags inside comments and CDATA are text, not structure), or when binary data has an
// out-of-bounds object table, a reference cycle, a string holding a NUL, or shared references that
// would expand into more nodes than a plain tree the size of the data could hold.
class WNPlistParseGuard
{
public:
    static bool isSafeToParse(const QByteArray& data, int maxDepth);
    // The same for binary data whose object table has been read already.
    static bool isSafeToParse(const WNBinaryPlist& table, const QByteArray& data, int maxDepth);

    // The most nodes the tree of binary data of the given size may expand into.
    static quint64 nodeBudget(qsizetype dataSize) { return 8 * quint64(dataSize) + 1024; }
};
