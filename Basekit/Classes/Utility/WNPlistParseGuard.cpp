#include "WNPlistParseGuard.h"

#include "WNBinaryPlist.h"
#include "WNPlistXmlTags.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// False when array and dict elements nest deeper than limit, or the markup is left open.
bool xmlDepthWithin(const QByteArray& data, int limit)
{
    int depth = 0;
    bool within = true;
    const bool closed = WNPlistForEachXmlTag(data, [&](const WNPlistXmlTag& tag) {
        if (tag.selfClosing || (tag.name != "array" && tag.name != "dict"))
            return true;
        depth += tag.closing ? -1 : 1;
        within = depth <= limit;
        return within;
    });
    return closed && within;
}

bool stringHoldsNul(const WNBinaryPlist& plist, const QByteArray& data, quint64 object)
{
    const int kind = plist.kind(object);
    if (kind != 0x5 && kind != 0x6)
        return false;
    const auto layout = plist.lengthAndStart(object);
    const quint64 unitSize = kind == 0x6 ? 2 : 1;
    if (!layout || layout->first > quint64(data.size()) || !plist.holds(layout->second, layout->first * unitSize))
        return true;
    const char* units = data.constData() + layout->second;
    if (unitSize == 1)
        return std::memchr(units, 0, layout->first) != nullptr;
    for (quint64 unit = 0; unit < layout->first; ++unit) {
        if (units[2 * unit] == 0 && units[2 * unit + 1] == 0)
            return true;
    }
    return false;
}

// Walks the object graph from the top object without recursion: false on a cycle, a malformed
// container, nesting deeper than maxDepth or an expanded tree of more than budget nodes.
bool binaryGraphIsSafe(const WNBinaryPlist& plist, int maxDepth, quint64 budget)
{
    enum State : quint8 { Unseen, OnPath, Done };
    std::vector<State> state(plist.count(), Unseen);
    std::vector<int> height(plist.count(), 0);
    std::vector<quint64> nodes(plist.count(), 1);
    // The children of the objects on the path, one after the other.
    std::vector<quint64> children;
    struct Frame
    {
        quint64 object;
        size_t first;
        size_t next;
    };
    std::vector<Frame> path;
    bool ok = true;
    auto enter = [&](quint64 object) {
        const size_t first = children.size();
        ok = plist.appendChildren(object, children);
        state[object] = OnPath;
        path.push_back({object, first, first});
    };
    enter(plist.top());
    while (ok && !path.empty()) {
        if (int(path.size()) > maxDepth + 1)
            return false;
        Frame& frame = path.back();
        // Deeper frames are done and popped: the rest of the stack is this frame's children.
        const size_t end = children.size();
        if (frame.next < end) {
            const quint64 child = children[frame.next++];
            if (state[child] == OnPath)
                return false;
            if (state[child] == Unseen)
                enter(child);
            continue;
        }
        int deepest = 0;
        quint64 expanded = 1;
        for (size_t i = frame.first; i < end; ++i) {
            const quint64 child = children[i];
            deepest = std::max(deepest, height[child] + 1);
            expanded += std::min(nodes[child], budget + 1);
            if (expanded > budget)
                return false;
        }
        if (int(path.size()) - 1 + deepest > maxDepth)
            return false;
        height[frame.object] = deepest;
        nodes[frame.object] = expanded;
        state[frame.object] = Done;
        children.resize(frame.first);
        path.pop_back();
    }
    return ok;
}

}  // namespace

bool WNPlistParseGuard::isSafeToParse(const QByteArray& data, int maxDepth)
{
    if (!data.startsWith("bplist00"))
        return xmlDepthWithin(data, maxDepth);
    const std::optional<WNBinaryPlist> plist = WNBinaryPlist::read(data);
    return plist && isSafeToParse(*plist, data, maxDepth);
}

bool WNPlistParseGuard::isSafeToParse(const WNBinaryPlist& table, const QByteArray& data, int maxDepth)
{
    for (quint64 i = 0; i < table.count(); ++i) {
        if (stringHoldsNul(table, data, i))
            return false;
    }
    return binaryGraphIsSafe(table, maxDepth, nodeBudget(data.size()));
}
