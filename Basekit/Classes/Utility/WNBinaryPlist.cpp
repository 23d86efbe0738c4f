/*
 * Reads the trailer at the end of the data and the offset table it points to, checking both once
 * so that later lookups by object number can index directly. An object's content is checked only
 * when its length or references are asked for. Object numbers passed in must be below count().
 */
#include "WNBinaryPlist.h"

namespace {

constexpr qsizetype kTrailerSize = 32;

}  // namespace

std::optional<WNBinaryPlist> WNBinaryPlist::read(const QByteArray& data)
{
    WNBinaryPlist plist(data);
    if (!data.startsWith("bplist00") || data.size() < 8 + kTrailerSize)
        return std::nullopt;
    const qsizetype trailer = data.size() - kTrailerSize;
    plist.mEnd = quint64(trailer);
    plist.mOffsetSize = quint8(data.at(trailer + 6));
    plist.mRefSize = quint8(data.at(trailer + 7));
    plist.mCount = plist.number(quint64(trailer + 8), 8);
    plist.mTop = plist.number(quint64(trailer + 16), 8);
    plist.mTable = plist.number(quint64(trailer + 24), 8);
    // The table start is tested before the subtraction, which could otherwise wrap, and dividing
    // avoids an overflowing product. With mEnd 100, mTable 90 and two-byte offsets, at most 5
    // objects fit. An empty table fails too, as no top is below 0.
    if (plist.mOffsetSize < 1 || plist.mOffsetSize > 8 || plist.mRefSize < 1 || plist.mRefSize > 8 || plist.mTable >= plist.mEnd
        || plist.mCount > (plist.mEnd - plist.mTable) / quint64(plist.mOffsetSize) || plist.mTop >= plist.mCount)
        return std::nullopt;
    plist.mOffsets.reserve(plist.mCount);
    for (quint64 i = 0; i < plist.mCount; ++i) {
        const quint64 at = plist.number(plist.mTable + i * quint64(plist.mOffsetSize), plist.mOffsetSize);
        // Keeps each marker byte inside the object data, which kind() and info() rely on.
        if (at >= plist.mEnd)
            return std::nullopt;
        plist.mOffsets.push_back(at);
    }
    return plist;
}

quint64 WNBinaryPlist::number(quint64 at, int size) const
{
    quint64 value = 0;
    const char* bytes = mData.constData() + at;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | quint8(bytes[i]);
    return value;
}

quint64 WNBinaryPlist::offset(quint64 object) const
{
    return mOffsets[object];
}

int WNBinaryPlist::kind(quint64 object) const
{
    return quint8(mData.constData()[mOffsets[object]]) >> 4;
}

int WNBinaryPlist::info(quint64 object) const
{
    return quint8(mData.constData()[mOffsets[object]]) & 0x0F;
}

std::optional<std::pair<quint64, quint64>> WNBinaryPlist::lengthAndStart(quint64 object) const
{
    const quint64 at = offset(object);
    quint64 length = quint8(mData.at(qsizetype(at))) & 0x0F;
    quint64 start = at + 1;
    // A low half of 0xF means the length follows as an integer object. For the bytes 5F 10 14,
    // marker 0x10 gives size 1, the length is 0x14 = 20 and the content starts at at + 3.
    if (length == 0x0F) {
        if (start >= mEnd)
            return std::nullopt;
        const quint8 marker = quint8(mData.at(qsizetype(start)));
        const int size = 1 << (marker & 0x0F);
        if ((marker >> 4) != 0x1 || size > 8 || !holds(start + 1, quint64(size)))
            return std::nullopt;
        length = number(start + 1, size);
        start += 1 + quint64(size);
    }
    return std::make_pair(length, start);
}

bool WNBinaryPlist::appendChildren(quint64 object, std::vector<quint64>& out) const
{
    const int objectKind = kind(object);
    if (objectKind != 0xA && objectKind != 0xC && objectKind != 0xD)
        return true;
    const auto layout = lengthAndStart(object);
    // Bounding the length by mEnd first keeps the doubling below from overflowing.
    if (!layout || layout->first > mEnd)
        return false;
    // A dictionary stores all key references, then all value references, so 3 entries make 6.
    const quint64 refs = (objectKind == 0xD ? 2 : 1) * layout->first;
    if (refs > (mEnd - layout->second) / quint64(mRefSize))
        return false;
    for (quint64 i = 0; i < refs; ++i) {
        const quint64 child = number(layout->second + i * quint64(mRefSize), mRefSize);
        // References appended before a bad one stay in out; the caller drops them.
        if (child >= mCount)
            return false;
        out.push_back(child);
    }
    return true;
}
