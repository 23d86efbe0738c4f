/*
 * Checks a wrapper around one property list file by editing it in memory, saving it with
 * synthesize and reading the result back, either through WNPropertyListSerialization or through a
 * second wrapper. Each test works in a temporary directory of its own, so no test sees another's
 * files. Saved values are read back only once synthesize has returned true; the failure test
 * compares the raw bytes instead.
 */
#include "WNPropertyList.h"
#include "WNPropertyListSerialization.h"

#include "UtilityTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(WNPropertyList, missingDictionaryFileIsCreatedOnSynthesize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.plist"));
    // The path names no file yet. Loading must still answer an empty dictionary rather than none,
    // because the setters below need a container to write into.
    auto list = WNPropertyList::initWithDictionaryPlistPath(path);
    ASSERT_TRUE(list->dictionary().has_value());
    EXPECT_TRUE(list->dictionary()->isEmpty());
    list->setStringValue(QStringLiteral("value"), QStringLiteral("key"));
    list->setBoolValue(true, QStringLiteral("flag"));
    ASSERT_TRUE(list->synthesize());

    // toMap() answers an empty map for anything that is no dictionary, so a save that wrote
    // nothing fails this comparison too.
    const QVariantMap written = WNPropertyListSerialization::propertyListWithContentsOfFile(path).toMap();
    EXPECT_EQ(written, (QVariantMap{{QStringLiteral("key"), QStringLiteral("value")}, {QStringLiteral("flag"), true}}));
    // The map comparison says nothing of the format; the raw prefix shows that a newly created
    // file is written as XML.
    EXPECT_TRUE(UtilityTestSupport::readFile(path).startsWith("<?xml"));
}

TEST(WNPropertyList, typedGettersAnswerOnlyTheirKind)
{
    QTemporaryDir dir;
    auto list = WNPropertyList::initWithDictionaryPlistPath(dir.filePath(QStringLiteral("x.plist")));
    list->setNumberValue(3, QStringLiteral("number"));
    list->setStringValue(QStringLiteral("text"), QStringLiteral("string"));
    list->setArrayValue(QVariantList{1}, QStringLiteral("array"));
    list->setDictionaryValue(QVariantMap{}, QStringLiteral("dict"));

    EXPECT_EQ(list->numberValueForKey(QStringLiteral("number")), QVariant(3));
    // Nothing is converted: the number 3 is not answered as the text "3", although a QVariant
    // could do that.
    EXPECT_FALSE(list->stringValueForKey(QStringLiteral("number")).has_value());
    // The number getter tells "none" by an invalid QVariant, the string, array and dictionary
    // getters by an empty optional.
    EXPECT_FALSE(list->numberValueForKey(QStringLiteral("string")).isValid());
    EXPECT_EQ(list->stringValueForKey(QStringLiteral("string")), QStringLiteral("text"));
    EXPECT_EQ(list->arrayValueForKey(QStringLiteral("array")), QVariantList{1});
    EXPECT_FALSE(list->arrayValueForKey(QStringLiteral("dict")).has_value());
    EXPECT_EQ(list->dictinoaryValueForKey(QStringLiteral("dict")), QVariantMap{});
    // The bool getter answers a plain bool: 3 counts as true and the string as false, so false
    // does not tell a stored false from a value of the wrong kind.
    EXPECT_TRUE(list->boolValueForKey(QStringLiteral("number")));
    EXPECT_FALSE(list->boolValueForKey(QStringLiteral("string")));
}

TEST(WNPropertyList, settingNoneRemovesTheKeyFromTheWrittenFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.plist"));
    // Starting from a binary file covers the loading of that format too.
    ASSERT_TRUE(WNPropertyListSerialization::writePropertyList(QVariantMap{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}},
                                                               path, WNPropertyListSerialization::Format::Binary));

    auto list = WNPropertyList::initWithDictionaryPlistPath(path);
    EXPECT_EQ(list->valueForKey(QStringLiteral("a")), QVariant(qint64(1)));
    // An invalid QVariant stands for none: {a: 1, b: 2} is saved as {b: 2}, not with an empty
    // entry for a.
    list->setValue(QVariant(), QStringLiteral("a"));
    ASSERT_TRUE(list->synthesize());
    EXPECT_EQ(WNPropertyListSerialization::propertyListWithContentsOfFile(path).toMap(),
              (QVariantMap{{QStringLiteral("b"), qint64(2)}}));
}

TEST(WNPropertyList, arrayWrapperHasNoKeyedEntries)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.plist"));
    ASSERT_TRUE(WNPropertyListSerialization::writePropertyList(QVariantList{QStringLiteral("x")}, path,
                                                               WNPropertyListSerialization::Format::Xml));
    auto list = WNPropertyList::initWithArrayPlistPath(path);
    ASSERT_EQ(list->array(), QVariantList{QStringLiteral("x")});
    // "x" is an element of the array, not a key; a keyed lookup must not search the elements.
    EXPECT_FALSE(list->valueForKey(QStringLiteral("x")).isValid());
    EXPECT_FALSE(list->stringValueForKey(QStringLiteral("x")).has_value());
    // A keyed set on an array must be dropped, not start a dictionary beside it.
    list->setValue(1, QStringLiteral("x"));
    EXPECT_FALSE(list->dictionary().has_value());
}

TEST(WNPropertyList, unreadableOrWrongKindFileLeavesNoContainer)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("garbage.plist"));
    UtilityTestSupport::writeFile(garbage, "not a plist");
    const QString array = dir.filePath(QStringLiteral("array.plist"));
    ASSERT_TRUE(
        WNPropertyListSerialization::writePropertyList(QVariantList{}, array, WNPropertyListSerialization::Format::Xml));

    // The first file does not parse; the second parses, but its root is an array where a
    // dictionary is asked for. Both must end with neither container.
    for (const QString& path : {garbage, array}) {
        auto list = WNPropertyList::initWithDictionaryPlistPath(path);
        EXPECT_FALSE(list->dictionary().has_value());
        EXPECT_FALSE(list->array().has_value());
        list->setValue(1, QStringLiteral("a"));
        EXPECT_FALSE(list->synthesize());
        EXPECT_FALSE(list->description().has_value());
    }
    // The refused save must leave the bytes as they were, so a file that could not be read is not
    // replaced by an empty list.
    EXPECT_EQ(UtilityTestSupport::readFile(garbage), QByteArray("not a plist"));
}

TEST(WNPropertyList, containerGettersAnswerTheSameBeforeAndAfterASave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.plist"));
    auto list = WNPropertyList::initWithDictionaryPlistPath(path);
    // A QStringList and a QVariantHash go in, while the getters answer in terms of QVariantList
    // and QVariantMap. The nested list in the hash checks that the inner values compare equal
    // after a save as well.
    list->setArrayValue(QStringList{QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("names"));
    list->setDictionaryValue(QVariantHash{{QStringLiteral("k"), QStringList{QStringLiteral("v")}}}, QStringLiteral("table"));
    const auto namesBefore = list->arrayValueForKey(QStringLiteral("names"));
    const auto tableBefore = list->dictinoaryValueForKey(QStringLiteral("table"));
    ASSERT_TRUE(namesBefore.has_value());
    ASSERT_TRUE(tableBefore.has_value());
    ASSERT_TRUE(list->synthesize());

    // A second wrapper has to load from the file, so the comparison cannot be met by what the
    // first one still holds in memory.
    auto reloaded = WNPropertyList::initWithDictionaryPlistPath(path);
    EXPECT_EQ(reloaded->arrayValueForKey(QStringLiteral("names")), namesBefore);
    EXPECT_EQ(reloaded->dictinoaryValueForKey(QStringLiteral("table")), tableBefore);
}
