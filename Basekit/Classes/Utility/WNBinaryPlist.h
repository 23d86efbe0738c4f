#pragma once

#include <QByteArray>

#include <optional>
#include <utility>
#include <vector>

// The object table of binary property-list data ("bplist00"): where each object starts, what kind it
// is and which objects a container refers to. Every offset is checked against the data, so reading
// never leaves it. Borrows the data, which must outlive the table.
class WNBinaryPlist
{
public:
    // The table of data; none when the data is not binary property-list data or its trailer or
    // offset table points outside it.
    static std::optional<WNBinaryPlist> read(const QByteArray& data);

    quint64 count() const { return mCount; }
    quint64 top() const { return mTop; }
    // Where the object starts in the data.
    quint64 offset(quint64 object) const;
    // The high four bits of the object's marker byte (0x3 date, 0xA array, 0xD dictionary, ...).
    int kind(quint64 object) const;
    // The low four bits of the object's marker byte.
    int info(quint64 object) const;
    // The element count and the start of the content of a sized object (data, strings, containers);
    // none when the size runs outside the data.
    std::optional<std::pair<quint64, quint64>> lengthAndStart(quint64 object) const;
    // Appends the objects a container refers to (nothing for other objects); false when a reference
    // or the container runs outside the table.
    bool appendChildren(quint64 object, std::vector<quint64>& out) const;
    // True when size bytes from at lie inside the object data.
    bool holds(quint64 at, quint64 size) const { return at <= mEnd && size <= mEnd - at; }
    // The big-endian unsigned number of size bytes at at (the caller checks bounds).
    quint64 number(quint64 at, int size) const;

private:
    explicit WNBinaryPlist(const QByteArray& data)
        : mData(data)
    {
    }

    const QByteArray& mData;
    std::vector<quint64> mOffsets;  // where each object starts, read once
    quint64 mEnd = 0;
    int mOffsetSize = 0;
    int mRefSize = 0;
    quint64 mCount = 0;
    quint64 mTop = 0;
    quint64 mTable = 0;
};
