#include "WNPlistUID.h"
#include "WNPropertyListSerialization.h"

#include "UtilityTestSupport.h"

#include <QDateTime>
#include <QSize>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using Format = WNPropertyListSerialization::Format;

namespace {

QVariantMap everyKind()
{
    return QVariantMap{
        {QStringLiteral("bool"), true},
        {QStringLiteral("int"), qint64(-5)},
        {QStringLiteral("big"), qint64(9007199254740993LL)},
        {QStringLiteral("real"), 0.25},
        {QStringLiteral("string"), QStringLiteral("café & <ü>")},
        {QStringLiteral("data"), QByteArray("\x00\x01\xff", 3)},
        {QStringLiteral("date"), QDateTime(QDate(2020, 2, 29), QTime(12, 30, 15), QTimeZone::utc())},
        {QStringLiteral("array"), QVariantList{qint64(1), QStringLiteral("two"), QVariantList{}}},
        {QStringLiteral("dict"), QVariantMap{{QStringLiteral("inner"), false}}},
    };
}

// Binary data of arrays nested depth deep, each holding the next; the last one holds the first
// again when cyclic.
QByteArray nestedBinaryArrays(int depth, bool cyclic = false)
{
    auto bigEndian = [](quint64 value, int size) {
        QByteArray bytes;
        for (int i = size - 1; i >= 0; --i)
            bytes.append(char((value >> (8 * i)) & 0xFF));
        return bytes;
    };
    QByteArray data("bplist00");
    QByteArray table;
    for (int i = 0; i < depth; ++i) {
        table += bigEndian(quint64(data.size()), 4);
        if (i < depth - 1 || cyclic)
            data += char(0xA1) + bigEndian(quint64(i < depth - 1 ? i + 1 : 0), 4);
        else
            data += char(0xA0);
    }
    const quint64 tableOffset = quint64(data.size());
    return data + table + QByteArray(6, '\0') + char(4) + char(4) + bigEndian(quint64(depth), 8) + bigEndian(0, 8)
        + bigEndian(tableOffset, 8);
}

QByteArray nestedXmlArrays(int depth)
{
    return "<plist>" + QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth) + "</plist>";
}

}  // namespace

TEST(WNPropertyListSerialization, roundTripsEveryKindInBothForms)
{
    const QVariantMap tree = everyKind();
    for (Format format : {Format::Xml, Format::Binary}) {
        const QByteArray data = WNPropertyListSerialization::dataWithPropertyList(tree, format);
        ASSERT_FALSE(data.isEmpty());
        EXPECT_EQ(WNPropertyListSerialization::propertyListWithData(data), QVariant(tree));
    }
}

TEST(WNPropertyListSerialization, writesWhatAnIndependentReaderReads)
{
    QTemporaryDir dir;
    const char* script = R"(
import plistlib, sys, datetime
for path in sys.argv[1:]:
    with open(path, 'rb') as f:
        d = plistlib.load(f)
    assert d['bool'] is True and d['int'] == -5 and d['big'] == 9007199254740993
    assert d['real'] == 0.25 and d['string'] == 'café & <ü>' and d['data'] == b'\x00\x01\xff'
    assert d['date'] == datetime.datetime(2020, 2, 29, 12, 30, 15)
    assert d['array'] == [1, 'two', []] and d['dict'] == {'inner': False}
print('ok')
)";
    const QString xml = dir.filePath(QStringLiteral("tree.plist"));
    const QString binary = dir.filePath(QStringLiteral("tree.bplist"));
    ASSERT_TRUE(WNPropertyListSerialization::writePropertyList(everyKind(), xml, Format::Xml));
    ASSERT_TRUE(WNPropertyListSerialization::writePropertyList(everyKind(), binary, Format::Binary));
    EXPECT_EQ(UtilityTestSupport::runPython(QString::fromUtf8(script), {xml, binary}), QStringLiteral("ok"));
}

TEST(WNPropertyListSerialization, referencesSurviveOnlyTheBinaryForm)
{
    const QVariantMap tree{{QStringLiteral("$top"), QVariant::fromValue(WNPlistUID{7})}};
    const QVariant binary = WNPropertyListSerialization::propertyListWithData(
        WNPropertyListSerialization::dataWithPropertyList(tree, Format::Binary));
    EXPECT_EQ(binary.toMap().value(QStringLiteral("$top")).value<WNPlistUID>(), WNPlistUID{7});
    const QByteArray xml = WNPropertyListSerialization::dataWithPropertyList(tree, Format::Xml);
    EXPECT_TRUE(xml.contains("CF$UID"));
}

TEST(WNPropertyListSerialization, refusesValuesWithoutPropertyListKind)
{
    const QVariantMap tree{{QStringLiteral("ok"), 1}, {QStringLiteral("bad"), QVariant::fromValue(QSize(1, 2))}};
    EXPECT_TRUE(WNPropertyListSerialization::dataWithPropertyList(tree, Format::Xml).isEmpty());
    EXPECT_TRUE(WNPropertyListSerialization::dataWithPropertyList(QVariant(), Format::Binary).isEmpty());
}

TEST(WNPropertyListSerialization, malformedDataGivesNoResult)
{
    const QByteArray validBinary = WNPropertyListSerialization::dataWithPropertyList(everyKind(), Format::Binary);
    // A non-ASCII key is stored as UTF-16; its "Q" becomes U+0000.
    QByteArray nulInKey
        = WNPropertyListSerialization::dataWithPropertyList(QVariantMap{{QStringLiteral("éQ"), 1}}, Format::Binary);
    nulInKey.replace(QByteArray("\0Q", 2), QByteArray("\0\0", 2));
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("not a property list"),
        QByteArray("<?xml version=\"1.0\"?><plist><dict><key>a</key><string>x</plist>"),
        QByteArray("bplist00"),
        validBinary.left(validBinary.size() / 2),
        validBinary.left(validBinary.size() - 10),
        QByteArray("bplist00") + QByteArray(40, '\xff'),
        nulInKey,
        nestedBinaryArrays(100000),
        nestedBinaryArrays(3, true),
        nestedXmlArrays(1000000),
    };
    for (const QByteArray& data : cases)
        EXPECT_FALSE(WNPropertyListSerialization::propertyListWithData(data).isValid()) << data.left(64).toHex().constData();
    EXPECT_TRUE(WNPropertyListSerialization::propertyListWithData(nestedBinaryArrays(300)).isValid());
    EXPECT_TRUE(WNPropertyListSerialization::propertyListWithData(nestedXmlArrays(300)).isValid());
}
