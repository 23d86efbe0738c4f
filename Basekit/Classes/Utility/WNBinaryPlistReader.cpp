#include "WNBinaryPlistReader.h"

#include "WNBinaryPlist.h"
#include "WNPlistDates.h"
#include "WNPlistUID.h"

#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace {

// The most nodes the tree of binary data of the given size may expand into.
quint64 nodeBudget(qsizetype dataSize)
{
    return 8 * quint64(dataSize) + 1024;
}

bool isContainer(int kind)
{
    return kind == 0xA || kind == 0xC || kind == 0xD;
}

// The units of a string object (bytes or UTF-16 units) and where they start; none when they run
// outside the data.
std::optional<std::pair<quint64, quint64>> stringLayout(const WNBinaryPlist& table, const QByteArray& data, quint64 object)
{
    const auto layout = table.lengthAndStart(object);
    const quint64 unitSize = table.kind(object) == 0x6 ? 2 : 1;
    if (!layout || layout->first > quint64(data.size()) || !table.holds(layout->second, layout->first * unitSize))
        return std::nullopt;
    return layout;
}

// False when a string object, whether referred to or not, runs outside the data or holds U+0000.
bool everyStringIsWhole(const WNBinaryPlist& table, const QByteArray& data)
{
    for (quint64 object = 0; object < table.count(); ++object) {
        const int kind = table.kind(object);
        if (kind != 0x5 && kind != 0x6)
            continue;
        const auto layout = stringLayout(table, data, object);
        if (!layout)
            return false;
        const char* units = data.constData() + layout->second;
        if (kind == 0x5 && std::memchr(units, 0, layout->first))
            return false;
        for (quint64 unit = 0; kind == 0x6 && unit < layout->first; ++unit) {
            if (units[2 * unit] == 0 && units[2 * unit + 1] == 0)
                return false;
        }
    }
    return true;
}

// The references of a container, on a stack shared by the containers being read; popped when the
// container is done.
class Children
{
public:
    Children(std::vector<quint64>& stack, const WNBinaryPlist& table, quint64 container)
        : mStack(stack)
        , mFirst(stack.size())
        , mRead(table.appendChildren(container, stack))
    {
    }
    ~Children() { mStack.resize(mFirst); }

    bool read() const { return mRead; }
    size_t size() const { return mStack.size() - mFirst; }
    // By position: reading a child may grow the stack and move it.
    quint64 at(size_t i) const { return mStack[mFirst + i]; }

private:
    std::vector<quint64>& mStack;
    size_t mFirst;
    bool mRead;
};

class Reader
{
public:
    Reader(const QByteArray& data, const WNBinaryPlist& table, int maxDepth)
        : mData(data)
        , mTable(table)
        , mMaxDepth(maxDepth)
        , mBudget(nodeBudget(data.size()))
        , mValues(table.count())
        , mNodes(table.count(), kUnread)
        , mHeights(table.count(), 0)
    {
    }

    // The object at depth steps below the top; invalid when it or anything below it is refused.
    QVariant object(quint64 index, int depth)
    {
        if (depth > mMaxDepth)
            return {};
        const int kind = mTable.kind(index);
        if (isContainer(kind))
            return container(index, kind, depth);
        if (kind >= 0x3 && kind <= 0x6)
            return decodedOnce(index, kind);
        return scalar(index, kind);
    }

private:
    // Marks of mNodes besides a node count.
    static constexpr quint64 kUnread = 0;
    static constexpr quint64 kOnPath = std::numeric_limits<quint64>::max();

    // The longest path below a container and the nodes its tree expands into, built up child by
    // child; false once the expansion passes the budget.
    struct Shape
    {
        quint32 height = 0;
        quint64 nodes = 1;
    };

    bool addChild(Shape& shape, quint64 child) const
    {
        const bool inner = isContainer(mTable.kind(child));
        shape.height = std::max(shape.height, (inner ? mHeights[child] : 0) + 1);
        shape.nodes += std::min(inner ? mNodes[child] : 1, mBudget + 1);
        return shape.nodes <= mBudget;
    }

    QVariant container(quint64 index, int kind, int depth)
    {
        quint64& nodes = mNodes[index];
        if (nodes == kOnPath)
            return {};
        if (nodes != kUnread)
            return depth + qint64(mHeights[index]) <= mMaxDepth ? mValues[index] : QVariant();
        nodes = kOnPath;
        const Children children(mChildren, mTable, index);
        if (!children.read())
            return {};
        Shape shape;
        QVariant value = kind == 0xD ? dictionary(children, depth, shape) : array(children, depth, shape);
        if (!value.isValid())
            return {};
        nodes = shape.nodes;
        mHeights[index] = shape.height;
        mValues[index] = value;
        return value;
    }

    QVariant array(const Children& children, int depth, Shape& shape)
    {
        QVariantList list;
        list.reserve(qsizetype(children.size()));
        for (size_t i = 0; i < children.size(); ++i) {
            QVariant value = object(children.at(i), depth + 1);
            if (!value.isValid() || !addChild(shape, children.at(i)))
                return {};
            list.append(std::move(value));
        }
        return list;
    }

    QVariant dictionary(const Children& children, int depth, Shape& shape)
    {
        const size_t count = children.size() / 2;
        std::map<QString, QVariant> entries;
        for (size_t i = 0; i < count; ++i) {
            const QString* key = keyText(children.at(i), depth + 1);
            if (!key || !addChild(shape, children.at(i)))
                return {};
            QVariant value = object(children.at(count + i), depth + 1);
            if (!value.isValid() || !addChild(shape, children.at(count + i)))
                return {};
            // Keys come sorted when we wrote them; a later duplicate key replaces the earlier one.
            entries.insert_or_assign(entries.cend(), *key, std::move(value));
        }
        return QVariantMap(std::move(entries));
    }

    // The text of a dictionary key, kept for every further reference; none when the key is no string
    // or is refused.
    const QString* keyText(quint64 index, int depth)
    {
        const int kind = mTable.kind(index);
        if (depth > mMaxDepth || (kind != 0x5 && kind != 0x6))
            return nullptr;
        const QVariant& text = decodedOnce(index, kind);
        return text.isValid() ? static_cast<const QString*>(text.constData()) : nullptr;
    }

    // Strings, data and dates, kept for every further reference.
    const QVariant& decodedOnce(quint64 index, int kind)
    {
        QVariant& value = mValues[index];
        if (!value.isValid())
            value = kind == 0x3 ? date(index) : sized(index, kind);
        return value;
    }

    QVariant scalar(quint64 index, int kind)
    {
        const quint64 at = mTable.offset(index);
        const int info = mTable.info(index);
        switch (kind) {
        case 0x0:
            if (info == 0x8 || info == 0x9)
                return info == 0x9;
            return {};
        case 0x1: {
            const int size = 1 << info;
            if (info > 4 || !mTable.holds(at + 1, quint64(size)))
                return {};
            // Sixteen-byte integers keep their low eight bytes, as the signed range reads them.
            return qint64(mTable.number(at + 1 + quint64(size > 8 ? size - 8 : 0), size > 8 ? 8 : size));
        }
        case 0x2: {
            if ((info != 2 && info != 3) || !mTable.holds(at + 1, quint64(1) << info))
                return {};
            const quint64 bits = mTable.number(at + 1, 1 << info);
            if (info == 2) {
                float value = 0;
                const quint32 narrow = quint32(bits);
                std::memcpy(&value, &narrow, sizeof value);
                return double(value);
            }
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        case 0x8: {
            if (!mTable.holds(at + 1, quint64(info) + 1))
                return {};
            return QVariant::fromValue(WNPlistUID{mTable.number(at + 1, info + 1)});
        }
        default: return {};
        }
    }

    QVariant date(quint64 index)
    {
        const quint64 at = mTable.offset(index);
        if (mTable.info(index) != 3 || !mTable.holds(at + 1, 8))
            return {};
        const quint64 bits = mTable.number(at + 1, 8);
        double seconds = 0;
        std::memcpy(&seconds, &bits, sizeof seconds);
        const std::optional<QDateTime> date = WNPlistDates::dateFromReference(seconds);
        return date ? QVariant(*date) : QVariant();
    }

    // Data and strings: a length, then that many bytes or UTF-16 units.
    QVariant sized(quint64 index, int kind)
    {
        const auto layout = stringLayout(mTable, mData, index);
        if (!layout)
            return {};
        const char* bytes = mData.constData() + layout->second;
        const qsizetype length = qsizetype(layout->first);
        if (kind == 0x4)
            return QByteArray(bytes, length);
        if (kind == 0x5)
            return QString::fromUtf8(bytes, length);
        QString text(length, Qt::Uninitialized);
        char16_t* units = reinterpret_cast<char16_t*>(text.data());
        for (qsizetype i = 0; i < length; ++i)
            units[i] = char16_t((quint8(bytes[2 * i]) << 8) | quint8(bytes[2 * i + 1]));
        return text;
    }

    const QByteArray& mData;
    const WNBinaryPlist& mTable;
    const int mMaxDepth;
    const quint64 mBudget;
    // Per object: the value of a string, data, date or container once read; for a container, the
    // nodes its tree expands into (or a mark) and the longest path below it.
    std::vector<QVariant> mValues;
    std::vector<quint64> mNodes;
    std::vector<quint32> mHeights;
    std::vector<quint64> mChildren;
};

}  // namespace

QVariant WNBinaryPlistReader::read(const QByteArray& data, const WNBinaryPlist& table, int maxDepth)
{
    if (!everyStringIsWhole(table, data))
        return {};
    return Reader(data, table, maxDepth).object(table.top(), 0);
}
