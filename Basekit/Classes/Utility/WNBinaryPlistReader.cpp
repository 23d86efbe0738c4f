#include "WNBinaryPlistReader.h"

#include "WNBinaryPlist.h"
#include "WNPlistDates.h"
#include "WNPlistUID.h"

#include <QVariantList>
#include <QVariantMap>

#include <cstring>
#include <vector>

namespace {

class Reader
{
public:
    Reader(const QByteArray& data, const WNBinaryPlist& table)
        : mData(data)
        , mTable(table)
        , mObjects(table.count())
        , mDone(table.count(), false)
    {
    }

    QVariant object(quint64 index)
    {
        if (!mDone[index]) {
            mObjects[index] = decode(index);
            mDone[index] = true;
        }
        return mObjects[index];
    }

private:
    QVariant decode(quint64 index)
    {
        const quint64 at = mTable.offset(index);
        const int info = mTable.info(index);
        switch (mTable.kind(index)) {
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
        case 0x3: {
            if (info != 3 || !mTable.holds(at + 1, 8))
                return {};
            const quint64 bits = mTable.number(at + 1, 8);
            double seconds = 0;
            std::memcpy(&seconds, &bits, sizeof seconds);
            const std::optional<QDateTime> date = WNPlistDates::dateFromReference(seconds);
            return date ? QVariant(*date) : QVariant();
        }
        case 0x4:
        case 0x5:
        case 0x6: return sized(index);
        case 0x8: {
            if (!mTable.holds(at + 1, quint64(info) + 1))
                return {};
            return QVariant::fromValue(WNPlistUID{mTable.number(at + 1, info + 1)});
        }
        case 0xA:
        case 0xC: return array(index);
        case 0xD: return dictionary(index);
        default: return {};
        }
    }

    // Data and strings: a length, then that many bytes or UTF-16 units.
    QVariant sized(quint64 index)
    {
        const int kind = mTable.kind(index);
        const auto layout = mTable.lengthAndStart(index);
        const quint64 unit = kind == 0x6 ? 2 : 1;
        if (!layout || layout->first > quint64(mData.size()) || !mTable.holds(layout->second, layout->first * unit))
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

    // The references of a container, on a stack shared by the containers being read; popped when
    // the container is done.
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

    QVariant array(quint64 index)
    {
        const Children children(mChildren, mTable, index);
        if (!children.read())
            return {};
        QVariantList list;
        list.reserve(qsizetype(children.size()));
        for (size_t i = 0; i < children.size(); ++i) {
            QVariant value = object(children.at(i));
            if (!value.isValid())
                return {};
            list.append(std::move(value));
        }
        return list;
    }

    QVariant dictionary(quint64 index)
    {
        const Children children(mChildren, mTable, index);
        if (!children.read())
            return {};
        const size_t count = children.size() / 2;
        QVariantMap map;
        for (size_t i = 0; i < count; ++i) {
            const QVariant key = object(children.at(i));
            const QVariant value = object(children.at(count + i));
            if (key.typeId() != QMetaType::QString || !value.isValid())
                return {};
            map.insert(map.cend(), key.toString(), value);  // keys come sorted when we wrote them
        }
        return map;
    }

    const QByteArray& mData;
    const WNBinaryPlist& mTable;
    std::vector<QVariant> mObjects;
    std::vector<bool> mDone;
    std::vector<quint64> mChildren;
};

}  // namespace

QVariant WNBinaryPlistReader::read(const QByteArray& data, const WNBinaryPlist& table)
{
    return Reader(data, table).object(table.top());
}
