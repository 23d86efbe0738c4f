/*
 * Checks that property lists survive writing and reading in the XML and binary forms, and that
 * malformed or hostile-shaped data gives an invalid result instead of a crash or endless work.
 * Trees built from Qt values go through the writer and come back through the reader, and Python's
 * plistlib stands in as an independent second party. Data the writer would not produce, such as
 * cycles, very deep nesting and shared objects, is put together byte by byte by the helpers. The
 * limit tests pair refused data with accepted data from the same helpers, so a refusal cannot be
 * blamed on a badly built sample.
 */
#include "WNPlistUID.h"
#include "WNPropertyListSerialization.h"

#include "UtilityTestSupport.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSize>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using Format = WNPropertyListSerialization::Format;

namespace {

// Values are picked to show loss: big is 2^53 + 1, which a double would round to 9007199254740992,
// while 0.25 is exact in binary and can be compared for equality. The string needs XML escaping
// and holds non-ASCII letters. The data starts with a zero byte, so its length has to be given.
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

// Big-endian, as binary property lists store their numbers: 0x01020304 becomes 01 02 03 04.
// Anything above 32 bits is dropped.
QByteArray fourBytes(quint64 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// Binary data of the given objects (their marker bytes and contents), the first one on top, with
// four-byte offsets and references.
QByteArray binaryObjects(const QList<QByteArray>& objects)
{
    // Offsets count from the start of the data, header included, so the first object is at 8.
    QByteArray data("bplist00");
    QByteArray offsets;
    for (const QByteArray& object : objects) {
        offsets += fourBytes(quint64(data.size()));
        data += object;
    }
    const quint64 tableOffset = quint64(data.size());
    // The trailer is 32 bytes: six zeros, the offset size, the reference size, then three
    // eight-byte numbers, namely the object count, the index of the top object (0) and the offset
    // of the table. fourBytes gives only the low half of a number, so four zeros go before it.
    return data + offsets + QByteArray(6, '\0') + char(4) + char(4) + QByteArray(4, '\0') + fourBytes(quint64(objects.size()))
        + QByteArray(8, '\0') + QByteArray(4, '\0') + fourBytes(tableOffset);
}

// An array object referring to the given objects (fewer than fifteen).
QByteArray arrayOf(const QList<quint32>& children)
{
    // The low half of the marker holds the count, so three children give 0xA3. The value 15 there
    // means that the count follows separately, hence the bound of fourteen.
    QByteArray object(1, char(0xA0 | children.size()));
    for (quint32 child : children)
        object += fourBytes(child);
    return object;
}

// Binary data of arrays nested depth deep, each holding the next; the last one holds the first
// again when cyclic.
QByteArray nestedBinaryArrays(int depth, bool cyclic = false)
{
    QList<QByteArray> objects;
    // Object i refers to object i + 1. For depth 3 that is 0 to 1 to 2, with 2 empty, or pointing
    // back to 0 when cyclic.
    for (int i = 0; i < depth - 1; ++i)
        objects += arrayOf({quint32(i + 1)});
    objects += cyclic ? arrayOf({0}) : arrayOf({});
    return binaryObjects(objects);
}

// The between bytes go inside the innermost array, after every opening tag and before the first
// real closing tag.
QByteArray nestedXmlArrays(int depth, const QByteArray& between = {})
{
    return "<plist>" + QByteArray("<array>").repeated(depth) + between + QByteArray("</array>").repeated(depth) + "</plist>";
}

// Binary data of levels arrays, each holding the next one twice: 2^levels leaves from a few bytes.
QByteArray doublingBinaryArrays(int levels)
{
    // Built apart from binaryObjects, with two-byte offsets and one-byte references, so levels
    // must stay below 256. For levels 2, object 0 holds 1 twice, object 1 holds 2 twice, and
    // object 2 is the value false (0x08): four leaves from three objects.
    QByteArray data("bplist00");
    QByteArray table;
    for (int i = 0; i <= levels; ++i) {
        table += char(data.size() >> 8);
        table += char(data.size() & 0xFF);
        if (i < levels)
            data += QByteArray(1, char(0xA2)) + char(i + 1) + char(i + 1);
        else
            data += char(0x08);
    }
    const qsizetype tableOffset = data.size();
    QByteArray trailer(6, '\0');
    trailer += char(2);
    trailer += char(1);
    // The object count, the top object and the table offset, each as eight big-endian bytes.
    for (quint64 value : {quint64(levels + 1), quint64(0), quint64(tableOffset)}) {
        for (int i = 7; i >= 0; --i)
            trailer += char((value >> (8 * i)) & 0xFF);
    }
    return data + table + trailer;
}

// Binary data whose top array holds a chain of shared arrays, then a path of path arrays that ends
// in the same chain again: the chain is met at depth 1 first and at depth path + 1 after.
QByteArray chainMetAtTwoDepths(int chain, int path)
{
    // The chain takes objects 1 to chain and the path the ones after it. With chain 2 and path 1,
    // object 0 holds 1 and 3, 1 holds 2, 2 is empty and 3 holds 1. Object 2 is then met at depth 2
    // and again at depth 3. A reader that skips objects it has already seen, without regard to the
    // new depth, would miss the deeper one.
    QList<QByteArray> objects{arrayOf({1, quint32(chain + 1)})};
    for (int i = 1; i <= chain; ++i)
        objects += i < chain ? arrayOf({quint32(i + 1)}) : arrayOf({});
    for (int i = 1; i <= path; ++i)
        objects += arrayOf({i < path ? quint32(chain + i + 1) : 1});
    return binaryObjects(objects);
}
}  // namespace

TEST(WNPropertyListSerialization, roundTripsEveryKindInBothForms)
{
    const QVariantMap tree = everyKind();
    for (Format format : {Format::Xml, Format::Binary}) {
        const QByteArray data = WNPropertyListSerialization::dataWithPropertyList(tree, format);
        ASSERT_FALSE(data.isEmpty());
        // The reader is not told the form; it has to find it from the data.
        EXPECT_EQ(WNPropertyListSerialization::propertyListWithData(data), QVariant(tree));
    }
}

TEST(WNPropertyListSerialization, writesWhatAnIndependentReaderReads)
{
    QTemporaryDir dir;
    // A failed assert ends the script before it prints ok. The test "is True" tells a real boolean
    // from the integer 1, which would pass a plain comparison.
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

TEST(WNPropertyListSerialization, datesOfEveryYearRoundTripWithAnIndependentReaderAndWriter)
{
    QTemporaryDir dir;
    // Years 1 and 9999 are the ends of what Python's datetime can hold. The binary form counts
    // seconds from the start of 2001, so the first three dates are negative there.
    const QList<QDateTime> dates{
        QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc()),
        QDateTime(QDate(1900, 3, 1), QTime(6, 7, 8), QTimeZone::utc()),
        QDateTime(QDate(1930, 5, 17), QTime(23, 59, 59), QTimeZone::utc()),
        QDateTime(QDate(2100, 12, 31), QTime(12, 0, 1), QTimeZone::utc()),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), QTimeZone::utc()),
    };
    QVariantList tree;
    for (const QDateTime& date : dates)
        tree.append(date);
    const char* expected = "['0001-01-01 00:00:00', '1900-03-01 06:07:08', '1930-05-17 23:59:59', "
                           "'2100-12-31 12:00:01', '9999-12-31 23:59:59']";
    // Ours written, Python reads; Python writes, ours reads; for each form.
    const char* script = R"(
import plistlib, sys, datetime
fmt = plistlib.FMT_BINARY if sys.argv[2] == 'binary' else plistlib.FMT_XML
with open(sys.argv[1], 'rb') as f:
    dates = plistlib.load(f)
print([str(d) for d in dates])
with open(sys.argv[1] + '.py', 'wb') as f:
    plistlib.dump(dates, f, fmt=fmt)
)";
    for (Format format : {Format::Xml, Format::Binary}) {
        // The file name doubles as the script's second argument, which picks the form Python
        // writes back, so the names must stay "xml" and "binary".
        const QString path = dir.filePath(format == Format::Xml ? QStringLiteral("xml") : QStringLiteral("binary"));
        ASSERT_TRUE(WNPropertyListSerialization::writePropertyList(tree, path, format));
        EXPECT_EQ(UtilityTestSupport::runPython(QString::fromUtf8(script), {path, QFileInfo(path).fileName()}),
                  QString::fromUtf8(expected));
        EXPECT_EQ(WNPropertyListSerialization::propertyListWithContentsOfFile(path + QStringLiteral(".py")), QVariant(tree));
    }
}

TEST(WNPropertyListSerialization, refusesTextHoldingANulRatherThanCuttingIt)
{
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    // Cut at the NUL, the first key would become "a" and collide with the map's other key. The
    // hash and the list check the same for another container and for a value.
    const QVariant trees[] = {
        QVariantMap{{withNul, 1}, {QStringLiteral("a"), 2}},
        QVariantHash{{withNul, 1}},
        QVariantList{withNul},
    };
    for (const QVariant& tree : trees) {
        for (Format format : {Format::Xml, Format::Binary})
            EXPECT_TRUE(WNPropertyListSerialization::dataWithPropertyList(tree, format).isEmpty());
    }
    QTemporaryDir dir;
    EXPECT_FALSE(WNPropertyListSerialization::writePropertyList(trees[0], dir.filePath(QStringLiteral("x")), Format::Xml));
    // A refused tree must not leave an empty or partial file behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x"))));
}

TEST(WNPropertyListSerialization, referencesSurviveOnlyTheBinaryForm)
{
    const QVariantMap tree{{QStringLiteral("$top"), QVariant::fromValue(WNPlistUID{7})}};
    const QVariant binary = WNPropertyListSerialization::propertyListWithData(
        WNPropertyListSerialization::dataWithPropertyList(tree, Format::Binary));
    EXPECT_EQ(binary.toMap().value(QStringLiteral("$top")).value<WNPlistUID>(), WNPlistUID{7});
    // For XML only the presence of the CF$UID key is checked, not what reading it gives.
    const QByteArray xml = WNPropertyListSerialization::dataWithPropertyList(tree, Format::Xml);
    EXPECT_TRUE(xml.contains("CF$UID"));
}

TEST(WNPropertyListSerialization, refusesValuesWithoutPropertyListKind)
{
    // One value without a kind refuses the whole tree; the good entry beside it is not written
    // alone.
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
    // The replacement has the same length, so the offsets in the data still hold and the NUL is
    // the only thing wrong with it.
    nulInKey.replace(QByteArray("\0Q", 2), QByteArray("\0\0", 2));
    // The cases cover text that is no property list, unclosed tags, data cut in the middle and
    // inside the trailer, sizes and offsets of all ones, a cycle, and a month 13. The 60 doubling
    // levels take only a few hundred bytes but would unfold to 2^60 leaves, so they must be
    // refused without being expanded.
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
        // Closing tags inside a comment or CDATA are text: the nesting is still a million deep.
        nestedXmlArrays(100000, "<!--" + QByteArray("</array>").repeated(100000) + "-->"),
        nestedXmlArrays(100000, "<string><![CDATA[" + QByteArray("</array>").repeated(100000) + "]]></string>"),
        doublingBinaryArrays(60),
        QByteArray("<plist><date>2001-13-01T00:00:00Z</date></plist>"),
    };
    // Some samples run to megabytes and hold raw bytes, so a failure shows just the first 64 in
    // hex.
    for (const QByteArray& data : cases)
        EXPECT_FALSE(WNPropertyListSerialization::propertyListWithData(data).isValid()) << data.left(64).toHex().constData();
    // Moderate nesting and sharing stay valid: 300 levels in either form, and 8 doublings, which
    // make 256 leaves.
    EXPECT_TRUE(WNPropertyListSerialization::propertyListWithData(nestedBinaryArrays(300)).isValid());
    EXPECT_TRUE(WNPropertyListSerialization::propertyListWithData(nestedXmlArrays(300)).isValid());
    EXPECT_TRUE(WNPropertyListSerialization::propertyListWithData(doublingBinaryArrays(8)).isValid());
}

TEST(WNPropertyListSerialization, binaryDataIsRefusedAtTheLimitsOfNestingAndText)
{
    struct Case
    {
        const char* name;
        QByteArray data;
        bool valid;
    };
    // Depth counts from 0 at the top, so 513 nested arrays reach depth 512, the last one accepted.
    // In the shared cases the deepest object lies at chain + path: 200 + 312 = 512 passes and 200
    // + 313 = 513 does not. The string cases show that objects nothing refers to are checked too.
    // 0x53 marks a three-character string, and 0x5F 0x10 0x7F announces 127 characters, far more
    // than the data has left. The literals are split so that the hex escape does not swallow the
    // "a".
    const Case cases[] = {
        {"513 nested arrays", nestedBinaryArrays(513), true},
        {"514 nested arrays", nestedBinaryArrays(514), false},
        {"shared chain, deepest object at depth 512", chainMetAtTwoDepths(200, 312), true},
        {"shared chain, deepest object at depth 513", chainMetAtTwoDepths(200, 313), false},
        {"unreferenced string", binaryObjects({arrayOf({}), QByteArray("\x53" "abc", 4)}), true},
        {"unreferenced string with NUL", binaryObjects({arrayOf({}), QByteArray("\x53" "a\0c", 4)}), false},
        {"unreferenced string past the end", binaryObjects({arrayOf({}), QByteArray("\x5F\x10\x7F" "abc", 6)}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WNPropertyListSerialization::propertyListWithData(c.data).isValid(), c.valid) << c.name;
}
