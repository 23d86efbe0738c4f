#include "WNPlistParseGuard.h"

#include <optional>
#include <vector>

namespace {

constexpr qsizetype kTrailerSize = 32;

quint64 bigEndian(const QByteArray& data, qsizetype at, int size)
{
    quint64 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | quint8(data.at(at + i));
    return value;
}

// The deepest nesting of <array> and <dict> elements, counted up to limit + 1.
int xmlDepth(const QByteArray& data, int limit)
{
    int depth = 0;
    int deepest = 0;
    for (qsizetype at = data.indexOf('<'); at >= 0 && deepest <= limit; at = data.indexOf('<', at + 1)) {
        const bool closing = data.mid(at + 1, 1) == "/";
        const qsizetype nameAt = at + (closing ? 2 : 1);
        for (const char* name : {"array", "dict"}) {
            const QByteArray tag(name);
            if (data.mid(nameAt, tag.size()) != tag)
                continue;
            const qsizetype end = data.indexOf('>', nameAt);
            if (end < 0)
                return deepest;
            if (closing)
                --depth;
            else if (data.at(end - 1) != '/')
                deepest = qMax(deepest, ++depth);
        }
    }
    return deepest;
}

// The object table of binary property-list data.
class BinaryPlist
{
public:
    static std::optional<BinaryPlist> read(const QByteArray& data)
    {
        BinaryPlist plist(data);
        if (data.size() < 8 + kTrailerSize)
            return std::nullopt;
        const qsizetype trailer = data.size() - kTrailerSize;
        plist.mEnd = quint64(trailer);
        plist.mOffsetSize = quint8(data.at(trailer + 6));
        plist.mRefSize = quint8(data.at(trailer + 7));
        plist.mCount = bigEndian(data, trailer + 8, 8);
        plist.mTop = bigEndian(data, trailer + 16, 8);
        plist.mTable = bigEndian(data, trailer + 24, 8);
        if (plist.mOffsetSize < 1 || plist.mOffsetSize > 8 || plist.mRefSize < 1 || plist.mRefSize > 8
            || plist.mTable >= plist.mEnd || plist.mCount > (plist.mEnd - plist.mTable) / quint64(plist.mOffsetSize)
            || plist.mTop >= plist.mCount)
            return std::nullopt;
        for (quint64 i = 0; i < plist.mCount; ++i) {
            if (plist.offset(i) >= plist.mEnd)
                return std::nullopt;
        }
        return plist;
    }

    quint64 count() const { return mCount; }
    quint64 top() const { return mTop; }
    quint64 offset(quint64 object) const
    {
        return bigEndian(mData, qsizetype(mTable + object * quint64(mOffsetSize)), mOffsetSize);
    }

    // The length and the start of the content of the object at offset; none when out of bounds.
    std::optional<std::pair<quint64, quint64>> lengthAndStart(quint64 at) const
    {
        quint64 length = quint8(mData.at(qsizetype(at))) & 0x0F;
        quint64 start = at + 1;
        if (length == 0x0F) {
            if (start >= mEnd)
                return std::nullopt;
            const quint8 marker = quint8(mData.at(qsizetype(start)));
            const int size = 1 << (marker & 0x0F);
            if ((marker >> 4) != 0x1 || size > 8 || start + 1 + quint64(size) > mEnd)
                return std::nullopt;
            length = bigEndian(mData, qsizetype(start + 1), size);
            start += 1 + quint64(size);
        }
        return std::make_pair(length, start);
    }

    // The objects a container refers to (none for other objects); ok becomes false when out of bounds.
    void children(quint64 object, std::vector<quint64>& out, bool& ok) const
    {
        out.clear();
        const quint64 at = offset(object);
        const int kind = quint8(mData.at(qsizetype(at))) >> 4;
        if (kind != 0xA && kind != 0xC && kind != 0xD)
            return;
        const auto layout = lengthAndStart(at);
        const quint64 refs = layout ? (kind == 0xD ? 2 : 1) * layout->first : 0;
        if (!layout || layout->first > mEnd || refs > (mEnd - layout->second) / quint64(mRefSize)) {
            ok = false;
            return;
        }
        for (quint64 i = 0; i < refs; ++i) {
            const quint64 child = bigEndian(mData, qsizetype(layout->second + i * quint64(mRefSize)), mRefSize);
            if (child >= mCount) {
                ok = false;
                return;
            }
            out.push_back(child);
        }
    }

    bool stringHoldsNul(quint64 object) const
    {
        const quint64 at = offset(object);
        const int kind = quint8(mData.at(qsizetype(at))) >> 4;
        if (kind != 0x5 && kind != 0x6)
            return false;
        const auto layout = lengthAndStart(at);
        const quint64 unitSize = kind == 0x6 ? 2 : 1;
        if (!layout || layout->first > (mEnd - layout->second) / unitSize)
            return true;
        for (quint64 unit = 0; unit < layout->first; ++unit) {
            const qsizetype u = qsizetype(layout->second + unit * unitSize);
            if (mData.at(u) == 0 && (unitSize == 1 || mData.at(u + 1) == 0))
                return true;
        }
        return false;
    }

private:
    explicit BinaryPlist(const QByteArray& data)
        : mData(data)
    {
    }

    const QByteArray& mData;
    quint64 mEnd = 0;
    int mOffsetSize = 0;
    int mRefSize = 0;
    quint64 mCount = 0;
    quint64 mTop = 0;
    quint64 mTable = 0;
};

// Walks the object graph from the top object without recursion: false on a cycle, a malformed
// container or nesting deeper than maxDepth.
bool binaryGraphIsSafe(const BinaryPlist& plist, int maxDepth)
{
    enum State : quint8 { Unseen, OnPath, Done };
    std::vector<State> state(plist.count(), Unseen);
    std::vector<int> height(plist.count(), 0);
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
        plist.children(object, frame.children, ok);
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
        for (quint64 child : frame.children)
            deepest = qMax(deepest, height[child] + 1);
        if (int(path.size()) - 1 + deepest > maxDepth)
            return false;
        height[frame.object] = deepest;
        state[frame.object] = Done;
        path.pop_back();
    }
    return ok;
}

}  // namespace

bool WNPlistParseGuard::isSafeToParse(const QByteArray& data, int maxDepth)
{
    if (!data.startsWith("bplist00"))
        return xmlDepth(data, maxDepth) <= maxDepth;
    const std::optional<BinaryPlist> plist = BinaryPlist::read(data);
    if (!plist)
        return false;
    for (quint64 i = 0; i < plist->count(); ++i) {
        if (plist->stringHoldsNul(i))
            return false;
    }
    return binaryGraphIsSafe(*plist, maxDepth);
}
