/*
 * Tests the printer cache by itself, without a manager: how entries are matched, replaced and
 * pruned, how the cache survives archiving, and how it is kept in the user defaults. Most entries
 * carry a marker number as their only medium, so one list of numbers shows which entries are left
 * and in what order. Tests that touch stored settings create a FreshAccount before the first read
 * or write.
 */
#include "FreshAccount.h"
#include "KRConfig.h"
#include "KRConfigPrinterRecords.h"
#include "KRKeyedArchiver.h"
#include "KRPrinterCache.h"
#include "KRUserDefaults.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>

namespace {

// A marker other than 0 becomes the value of a single medium. With 0 the media list stays unset,
// which is not the same as an empty list.
std::shared_ptr<KRPrinterCacheData> entry(const char* queue, std::optional<QString> device, bool airPrint, int marker = 0)
{
    auto data = KRPrinterCacheData::initWithPrinterInfo(KRCachePrinterInfo(QString(queue), device, airPrint));
    if (marker != 0)
        data->setAllMediaList(QList<QorSettingData>{QorSettingData(QString("media"), marker)});
    return data;
}

// Gives one number per entry in cache order, and 0 for an entry without a media list. A list that
// is set must not be empty, since first() needs an element.
QList<int> markers(const KRPrinterCache& cache)
{
    QList<int> found;
    for (const auto& data : cache.printerCacheDataList())
        found << (data->allMediaList() ? int(data->allMediaList()->first().value()) : 0);
    return found;
}

}  // namespace

TEST(KRPrinterCache, keysNeedQueueAndDeviceAndTheSameFlag)
{
    const KRCachePrinterInfo a(QString("Q"), QString("D"), false);
    EXPECT_TRUE(a.isEqualToPrinterInfo(KRCachePrinterInfo(QString("Q"), QString("D"), false)));
    EXPECT_FALSE(a.isEqualToPrinterInfo(KRCachePrinterInfo(QString("Q"), QString("D"), true)));
    const KRCachePrinterInfo noDevice(QString("Q"), std::nullopt, false);
    // Without a device ID a key matches nothing, not even itself.
    EXPECT_FALSE(noDevice.isEqualToPrinterInfo(noDevice));
}

TEST(KRPrinterCache, addingReplacesEntriesOfTheSameKeyAndPruningKeepsOrder)
{
    KRPrinterCache cache;
    cache.addCasheData(entry("A", QString("1"), false, 1));
    cache.addCasheData(entry("B", QString("2"), false, 2));
    cache.addCasheData(entry("A", QString("1"), true, 3));
    // Setting the list directly lets a second entry with the same key in, giving markers 1, 2, 3,
    // 4. Adding 5 under that key then removes both 1 and 4 and appends the new entry, which leaves
    // 2, 3, 5. Marker 3 stays because its flag differs.
    auto withDuplicate = cache.printerCacheDataList();
    withDuplicate << entry("A", QString("1"), false, 4);
    cache.setPrinterCacheDataList(withDuplicate);
    cache.addCasheData(entry("A", QString("1"), false, 5));
    EXPECT_EQ(markers(cache), (QList<int>{2, 3, 5}));

    // An empty list of printers prunes nothing, so a moment without printers does not wipe the
    // cache.
    cache.removeNotExistPrinterWithEnablePrinters({});
    EXPECT_EQ(markers(cache).size(), 3);
    // Marker 3 goes because its flag is true and no listed key matches. The rest keep the cache's
    // order, B before A, although A is passed first.
    cache.removeNotExistPrinterWithEnablePrinters(
        {KRCachePrinterInfo(QString("A"), QString("1"), false), KRCachePrinterInfo(QString("B"), QString("2"), false)});
    EXPECT_EQ(markers(cache), (QList<int>{2, 5}));

    // The lookup hands out a copy: were the entry shared, clearing its media list would turn the
    // markers into 0, 5.
    const auto copy = cache.casheDataWithPrinterInfo(KRCachePrinterInfo(QString("B"), QString("2"), false));
    ASSERT_TRUE(copy);
    copy->setAllMediaList(std::nullopt);
    EXPECT_EQ(markers(cache), (QList<int>{2, 5}));
    EXPECT_FALSE(cache.casheDataWithPrinterInfo(KRCachePrinterInfo(QString("C"), QString("3"), false)));
}

TEST(KRPrinterCache, archiveRoundTripAndOtherVersionsReadEmpty)
{
    KRPrinterCache cache;
    auto data = entry("Queue", QString("MFG:X;"), true, 7);
    // An empty list and an unset one must stay apart in the archive: this one comes back with size
    // 0, while the paper size list, never set, comes back without a value.
    data->setBorderlessSizeList(QList<QorSettingData>{});
    // A null display name has to return as null, not as an empty string.
    data->setMarginSources(QList<QorSettingData>{QorSettingData(QString(), 3)});
    cache.addCasheData(data);
    const auto read = KRPrinterCache::printerCacheWithData(cache.data());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->printerCacheDataList().size(), 1);
    const auto& back = read->printerCacheDataList().first();
    EXPECT_TRUE(back->printerInfo().isEqualToPrinterInfo(data->printerInfo()));
    EXPECT_EQ(back->allMediaList()->first().displayName(), "media");
    EXPECT_EQ(back->borderlessSizeList()->size(), 0);
    EXPECT_TRUE(back->marginSources()->first().displayName().isNull());
    EXPECT_FALSE(back->allPaperSizeList());
    EXPECT_FALSE(back->idCardMedias());

    // Looking at the raw archive shows that an unset list is left out altogether instead of being
    // written as empty.
    const KRArchivedObject root = KRKeyedArchiver::rootObject(cache.data(), {"KRPrinterCache"}).value();
    EXPECT_EQ(root.value("FormatVersion").toLongLong(), 20220829);
    EXPECT_FALSE(root.value("PrinterList").toList().first().toMap().contains("IDCardMedias"));

    KRArchivedObject older = root;
    older.values["FormatVersion"] = 20200101;
    EXPECT_TRUE(KRPrinterCache::printerCacheWithData(KRKeyedArchiver::archivedData(older))->printerCacheDataList().isEmpty());
    older.values.remove("FormatVersion");
    // The current version is put back so that the missing printer list is the only thing wrong
    // with this archive.
    older.values["FormatVersion"] = 20220829;
    older.values.remove("PrinterList");
    EXPECT_TRUE(KRPrinterCache::printerCacheWithData(KRKeyedArchiver::archivedData(older))->printerCacheDataList().isEmpty());
    // No data at all gives a null cache, unlike unusable data, which gives an empty one.
    EXPECT_FALSE(KRPrinterCache::printerCacheWithData(std::nullopt));
}

TEST(KRPrinterCache, valuesOfTheWrongTypeReadAsAnEmptyCache)
{
    const QVariantMap goodEntry{{"QueueName", "Q"},
                                {"DeviceID", "D"},
                                {"IsAirPrint", false},
                                {"AllMediaList", QVariantList{QVariantMap{{"DisplayName", "Plain"}, {"Value", 0}}}}};
    // Both parameters are QVariant so that values of the wrong type can be written as well.
    const auto archive = [](const QVariant& version, const QVariant& list) {
        return KRKeyedArchiver::archivedData(
            KRArchivedObject({"KRPrinterCache", "NSObject"}, {{"FormatVersion", version}, {"PrinterList", list}}));
    };
    // The unchanged entry must read first; only then do the failures below come from the one thing
    // each of them alters. It also shows that a medium with value 0 is valid.
    ASSERT_EQ(KRPrinterCache::printerCacheWithData(archive(20220829, QVariantList{goodEntry}))->printerCacheDataList().size(),
              1);

    QVariantMap textValue = goodEntry;
    textValue["AllMediaList"] = QVariantList{QVariantMap{{"Value", "65"}}};
    QVariantMap numberName = goodEntry;
    numberName["QueueName"] = 7;
    // One bad element rejects the whole cache: a good entry beside a bad one gives 0 entries, not
    // 1. Numbers written as text, such as the version or the value "65", are not converted.
    const QByteArray wrong[] = {
        archive("20220829", QVariantList{goodEntry}),        archive(20220829, goodEntry),
        archive(20220829, QVariantList{goodEntry, "entry"}), archive(20220829, QVariantList{goodEntry, textValue}),
        archive(20220829, QVariantList{numberName}),
    };
    for (const QByteArray& data : wrong) {
        const auto cache = KRPrinterCache::printerCacheWithData(data);
        ASSERT_TRUE(cache);
        EXPECT_TRUE(cache->printerCacheDataList().isEmpty());
    }
    FreshAccount account;
    // The same rule holds through the stored settings: garbage reads as an empty cache, not as
    // null.
    KRConfig::setUserDefaultWithObject(QByteArray("garbage"), "PrinterCashe");
    ASSERT_TRUE(KRConfigPrinterRecords::printerCashe());
    EXPECT_TRUE(KRConfigPrinterRecords::printerCashe()->printerCacheDataList().isEmpty());
}

TEST(KRPrinterCache, storedCacheIsACopyPerCallerAndRereadWhenTheSuiteChanges)
{
    FreshAccount account;
    auto cache = std::make_shared<KRPrinterCache>();
    cache->addCasheData(entry("A", QString("d"), false, 1));
    KRConfigPrinterRecords::setPrinterCache(cache);

    // Each call returns a cache of its own, so the entry added to this one stays invisible to the
    // next reader until it is stored.
    auto first = KRConfigPrinterRecords::printerCashe();
    first->addCasheData(entry("B", QString("d"), false, 2));
    EXPECT_EQ(markers(*KRConfigPrinterRecords::printerCashe()), QList<int>{1});

    // Another writer (here: the suite directly) changes the stored archive.
    KRConfig::setUserDefaultWithObject(first->data(), "PrinterCashe");
    // The earlier reads must not be served again: the changed archive has to be noticed and read
    // anew, giving 1, 2.
    EXPECT_EQ(markers(*KRConfigPrinterRecords::printerCashe()), (QList<int>{1, 2}));
}

TEST(KRPrinterCache, storingTheSameCacheAgainLeavesTheFileUntouched)
{
    FreshAccount account;
    auto cache = std::make_shared<KRPrinterCache>();
    cache->addCasheData(entry("A", QString("d"), false, 1));
    KRConfigPrinterRecords::setPrinterCache(cache);
    const std::shared_ptr<KRUserDefaults> suite = KRConfig::lumicraftGroupUserDefaults();
    // The first write has to be on disk before its inode is taken, or it would look like one
    // caused by the second store.
    suite->waitForPendingWrites();
    const QString path = suite->filePath();
    struct stat before
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    // Reading and storing back gives equal content in a different object, so the write has to be
    // skipped by comparing content.
    KRConfigPrinterRecords::setPrinterCache(KRConfigPrinterRecords::printerCashe());
    suite->waitForPendingWrites();
    struct stat after
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);  // each write renames a new file over the old one
}
