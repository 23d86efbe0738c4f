/*
 * Follows what the manager learns by probing a printer at start or selection, and how that
 * knowledge is stored and used again. The first tests compare the manager's lists with the probed
 * driver and the saved entry. Later ones restart with a seeded or altered cache, so the outcome
 * shows whether values came from the cache or the driver. Cache changes made by a test count only
 * after setPrinterCache, and must be made before the start that is to see them.
 */
#include "KRPrinterCache.h"
#include "KRConfigPrinterRecords.h"
#include "ManagerTestEnvironment.h"

#include "KRConfig.h"
#include "KRKeyedArchiver.h"
#include "KRUserDefaults.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

namespace {

class KRPrinterCacheProbeTest : public ManagerTestEnvironment
{
protected:
    // Reads the stored cache anew on every call, so it shows what was saved and not what the
    // manager holds in memory. The queue name alone decides, and the first match wins. The result
    // is null without a cache or a match, so callers must check it before use.
    static std::shared_ptr<KRPrinterCacheData> storedEntry(const char* queue)
    {
        const auto cache = KRConfigPrinterRecords::printerCashe();
        if (!cache)
            return nullptr;
        for (const auto& entry : cache->printerCacheDataList()) {
            if (entry->printerInfo().queueName() == QString(queue))
                return entry;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(KRPrinterCacheProbeTest, learnsSourcesSizesAndCardMediaOfAPhotoPrinter)
{
    printers.describe("1_photo.json", kPhotoPrinter);
    KRPrinterManager& printersManager = start();
    const auto& printer = printersManager.selectedPrinterInfo();

    // Only the rear tray's borderless slot prints borderless.
    EXPECT_EQ(values(printersManager.marginSources()), (QList<int64_t>{1, 2}));
    // Sources are split by margin ability, so one source value is expected in just one of the two
    // lists.
    EXPECT_EQ(values(printersManager.noMarginSources()), (QList<int64_t>{3}));
    // Sizes learnt on the rear tray, where it was before probing: with margins, and borderless.
    EXPECT_EQ(values(printersManager.allPaperSizeList()), (QList<int64_t>{1, 4, 74, 120}));
    EXPECT_EQ(values(printer->borderlessSupportMediaList()), (QList<int64_t>{1, 74}));
    EXPECT_TRUE(printersManager.canMarginSelectable());
    EXPECT_EQ(values(printersManager.idCardMedias()), (QList<int64_t>{198, 199}));
    EXPECT_EQ(printer->cardTraySupport(), KRPrinterInfo::CardTraySupport::supported);
    // The probe leaves the driver on the rear tray, with margins, out of disc mode.
    facade().qorGetDataWForCurrentPrinter();
    // This reads the driver data fetched by the call above, not the manager's record, so it would
    // show a probe that failed to put the paper source back.
    EXPECT_EQ(facade().currentPrinterData().items[QOR_ITEM_PAPER_SOURCE].value, 1);
    EXPECT_TRUE(printer->isMarginExists());
    EXPECT_EQ(printer->diskModeStatus(), KRPrinterInfo::kDiskModeOff);

    const auto stored = storedEntry("KM50_native");
    ASSERT_TRUE(stored);
    EXPECT_EQ(values(stored->borderlessSizeList()), (QList<int64_t>{1, 74}));
    EXPECT_EQ(values(stored->idCardMedias()), (QList<int64_t>{198, 199}));
    // The media lists are compared by length only.
    EXPECT_EQ(stored->allMediaList()->size(), printersManager.allMediaList()->size());
}

TEST_F(KRPrinterCacheProbeTest, whereTheCurrentSourceHasNoBorderlessNothingIsBorderless)
{
    // The same printer with the cassette as its first source.
    QJsonDocument description = QJsonDocument::fromJson(kPhotoPrinter);
    QJsonObject object = description.object();
    QJsonArray rows = object.value("combinations").toArray();
    // The third row moves to the front: rows a, b, c become c, a, b. The argument is evaluated
    // first, so the row is already out of the array when prepend runs.
    rows.prepend(rows.takeAt(2));
    // toArray() returned a copy, so the reordered rows must be put back into the object to take
    // effect.
    object.insert("combinations", rows);
    printers.describe("1_photo.json", QJsonDocument(object).toJson());

    KRPrinterManager& printersManager = start();
    const auto& printer = printersManager.selectedPrinterInfo();
    // Source 2 is now the one in use before probing. It has no borderless partner, so sizes 74 and
    // 120, learnt on the rear tray in the test above, are missing here as well.
    EXPECT_EQ(valueOf(printer->selectedPaperSource()), 2);
    EXPECT_EQ(values(printer->borderlessSupportMediaList()), QList<int64_t>());
    EXPECT_EQ(values(printersManager.allPaperSizeList()), (QList<int64_t>{1, 4}));
    // Both learnt sizes are tried, since the answer must not depend on which one is selected. The
    // manager's answer and the flag on the record have to agree.
    for (int64_t size : {1, 4}) {
        printersManager.selectPaperSize(size);
        EXPECT_FALSE(printersManager.canMarginSelectable());
        EXPECT_FALSE(printer->isMarginSelectable());
    }
}

TEST_F(KRPrinterCacheProbeTest, cacheSurvivesARestartAndIsNotProbedAgain)
{
    printers.describe("1_photo.json", kPhotoPrinter);
    printers.describe("2_plain.json", kPlainPrinter);
    start();
    // Selecting each printer once gets both of them learnt and stored; ending on KM50_native makes
    // its entry the latest.
    ASSERT_TRUE(manager->selectPrinterWithName(QString("KM30_native"), false));
    ASSERT_TRUE(manager->selectPrinterWithName(QString("KM50_native"), false));

    // Mark the stored sources: a new start must take them from the cache, not from the driver.
    const auto cache = KRConfigPrinterRecords::printerCashe();
    // The lookup needs the full key of queue, device and flag, not just the queue name.
    auto entry
        = cache->casheDataWithPrinterInfo(KRCachePrinterInfo(QString("KM50_native"), QString("VARNEL KM-50 Series"), false));
    ASSERT_TRUE(entry);
    // The driver's own sources with margins are 1 and 2, so a 77 after the restart can only have
    // come from the cache.
    entry->setMarginSources(QList<QorSettingData>{QorSettingData(QString("marked"), 77)});
    cache->addCasheData(entry);
    // The cache read above is a private copy, so the mark reaches the next start only through this
    // call.
    KRConfigPrinterRecords::setPrinterCache(cache);

    // Remembering the queue makes the restart come up on the printer whose entry was marked.
    rememberQueue("KM50_native");
    KRPrinterManager& restarted = start();
    EXPECT_EQ(values(restarted.marginSources()), (QList<int64_t>{77}));
    EXPECT_EQ(values(restarted.selectedPrinterInfo()->borderlessSupportMediaList()), (QList<int64_t>{1, 74}));
    EXPECT_EQ(restarted.selectedPrinterInfo()->cardTraySupport(), KRPrinterInfo::CardTraySupport::supported);
    // The plain printer has no disc mode and learnt no card media.
    const auto plain = storedEntry("KM30_native");
    ASSERT_TRUE(plain);
    // No value and an empty list mean different things: card media were not learnt at all, while
    // borderless sources were looked for and none was found.
    EXPECT_FALSE(plain->idCardMedias());
    EXPECT_EQ(values(plain->noMarginSources()), QList<int64_t>());
    // The selected printer's entry is stored last.
    EXPECT_EQ(KRConfigPrinterRecords::printerCashe()->printerCacheDataList().last()->printerInfo().queueName(), "KM50_native");
}

TEST_F(KRPrinterCacheProbeTest, switchingBetweenLearntPrintersLeavesTheSettingsFileAsItIs)
{
    printers.describe("1_photo.json", kPhotoPrinter);
    printers.describe("2_plain.json", kPlainPrinter);
    KRPrinterManager& printersManager = start();
    // Both printers are learnt before the first look at the file, so the writes this causes do not
    // count as a change later.
    ASSERT_TRUE(printersManager.selectPrinterWithName(QString("KM30_native"), false));
    ASSERT_TRUE(printersManager.selectPrinterWithName(QString("KM50_native"), false));
    const std::shared_ptr<KRUserDefaults> suite = KRConfig::lumicraftGroupUserDefaults();
    // Writes finish in the background, so without this wait the inode could be taken before the
    // last write has replaced the file.
    suite->waitForPendingWrites();
    const QByteArray path = QFile::encodeName(suite->filePath());
    // The struct keyword is needed because stat is also the name of a function; the empty braces
    // zero the buffer.
    struct stat before
    {
    };
    ASSERT_EQ(::stat(path.constData(), &before), 0);

    // This is the switch being measured: both entries are known, so it should find nothing new to
    // store.
    ASSERT_TRUE(printersManager.selectPrinterWithName(QString("KM30_native"), false));
    suite->waitForPendingWrites();
    struct stat after
    {
    };
    ASSERT_EQ(::stat(path.constData(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);  // each write renames a new file over the old one
    EXPECT_TRUE(storedEntry("KM30_native"));
    EXPECT_TRUE(storedEntry("KM50_native"));
}

TEST_F(KRPrinterCacheProbeTest, startPrunesPrintersThatAreGone)
{
    // The seeded entry names a queue that is never described, so to the manager it is a printer
    // that has gone.
    auto cache = std::make_shared<KRPrinterCache>();
    cache->addCasheData(KRPrinterCacheData::initWithPrinterInfo(KRCachePrinterInfo(QString("Gone"), QString("X"), false)));
    KRConfigPrinterRecords::setPrinterCache(cache);
    start();
    EXPECT_EQ(KRConfigPrinterRecords::printerCashe()->printerCacheDataList().size(), 1) << "no printer: nothing is pruned";

    printers.describe("2_plain.json", kPlainPrinter);
    start();
    ASSERT_EQ(KRConfigPrinterRecords::printerCashe()->printerCacheDataList().size(), 1);
    // The count is 1 before and after, so it is the name that shows the old entry went and the new
    // printer was added.
    EXPECT_EQ(KRConfigPrinterRecords::printerCashe()->printerCacheDataList().first()->printerInfo().queueName(), "KM30_native");
}

TEST_F(KRPrinterCacheProbeTest, unreadableOrOtherVersionCacheIsReplacedByAnEmptyOne)
{
    // This archive is well formed and even holds an entry, so its version number is what must get
    // it rejected.
    KRArchivedObject otherVersion(
        {"KRPrinterCache", "NSObject"},
        {{"FormatVersion", 20200101}, {"PrinterList", QVariantList{QVariantMap{{"QueueName", "Old"}, {"DeviceID", "D"}}}}});
    // Three ways to be unusable: bytes that are no archive, the right class with another version,
    // and the expected version number under another class.
    const QByteArray stored[] = {
        QByteArray("not an archive"),
        KRKeyedArchiver::archivedData(otherVersion),
        KRKeyedArchiver::archivedData(KRArchivedObject({"KRSettings", "NSObject"}, {{"FormatVersion", 20220829}})),
    };
    printers.describe("2_plain.json", kPlainPrinter);
    for (const QByteArray& data : stored) {
        KRConfig::setUserDefaultWithObject(data, "PrinterCashe");
        start();
        ASSERT_TRUE(manager->selectedPrinterInfo());
        const auto cache = KRConfigPrinterRecords::printerCashe();
        ASSERT_TRUE(cache);
        // The single entry is the one this start has just learnt; nothing from the stored bytes
        // may appear beside it.
        ASSERT_EQ(cache->printerCacheDataList().size(), 1);
        EXPECT_EQ(cache->printerCacheDataList().first()->printerInfo().queueName(), "KM30_native");
    }
}
