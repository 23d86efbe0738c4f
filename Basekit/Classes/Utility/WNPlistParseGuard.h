#pragma once

#include <QByteArray>

// Decides whether property-list data can be handed to libplist 2.2 safely. That parser aborts the
// process on a dictionary key holding U+0000 and overflows the stack on deeply nested data, so data
// is refused when containers nest deeper than maxDepth (XML or binary), or when binary data has an
// out-of-bounds object table, a reference cycle or a string holding a NUL.
class WNPlistParseGuard
{
public:
    static bool isSafeToParse(const QByteArray& data, int maxDepth);
};
