/*
 * Tracks how many array and dict tags are open, and tests within as well because a walk stopped
 * early by the visitor still answers true.
 */
#include "WNPlistParseGuard.h"

#include "WNPlistXmlTags.h"

bool WNPlistParseGuard::isSafeToParse(const QByteArray& data, int maxDepth)
{
    int depth = 0;
    bool within = true;
    const bool closed = WNPlistForEachXmlTag(data, [&](const WNPlistXmlTag& tag) {
        if (tag.selfClosing || (tag.name != "array" && tag.name != "dict"))
            return true;
        depth += tag.closing ? -1 : 1;
        within = depth <= maxDepth;
        return within;
    });
    return closed && within;
}
