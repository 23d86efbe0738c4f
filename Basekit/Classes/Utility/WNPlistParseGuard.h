#pragma once

#include <QByteArray>

// Decides whether XML property-list data can be handed to libplist 2.2 safely. That parser overflows
// the stack on deeply nested data, so data is refused when array and dict elements nest deeper than
// maxDepth (tags inside comments and CDATA are text, not structure) or the markup is left open.
// Binary data does not go through libplist: WNBinaryPlistReader makes its own checks.
class WNPlistParseGuard
{
public:
    static bool isSafeToParse(const QByteArray& data, int maxDepth);
};
