#include "WNPlistParseGuard.h"

#include "WNBinaryPlist.h"
#include "WNPlistXmlTags.h"

#include <algorithm>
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
    for (quint64 unit = 0; unit < layout->first; ++unit) {
        const qsizetype u = qsizetype(layout->second + unit * unitSize);
        if (data.at(u) == 0 && (unitSize == 1 || data.at(u + 1) == 0))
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
    struct Frame
    {
        quint64 object;
        std::vector<quint64> children;
        size_t next;
    };
    std::vector<Frame> path;
    bool ok = true;
    auto enter = [&](quint64 object) {
        Frame frame{object, {}, 0};
        ok = plist.children(object, frame.children);
        state[object] = OnPath;
        path.push_back(std::move(frame));
    };
    enter(plist.top());
    while (ok && !path.empty()) {
        if (int(path.size()) > maxDepth + 1)
            return false;
        Frame& frame = path.back();
        if (frame.next < frame.children.size()) {
            const quint64 child = frame.children[frame.next++];
            if (state[child] == OnPath)
                return false;
            if (state[child] == Unseen)
                enter(child);
            continue;
        }
        int deepest = 0;
        quint64 expanded = 1;
        for (quint64 child : frame.children) {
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
    if (!plist)
        return false;
    for (quint64 i = 0; i < plist->count(); ++i) {
        if (stringHoldsNul(*plist, data, i))
            return false;
    }
    return binaryGraphIsSafe(*plist, maxDepth, nodeBudget(data.size()));
}
