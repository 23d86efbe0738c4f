/*
 * Checks the image-correction manager by the engine calls it makes and by the files and records it
 * leaves behind. The manager and the Recorder open the same library path, so they share one call
 * log and one failing slot. A test clears that log, runs a correction, then compares the log, the
 * cache folder and the record list. The manager keeps its last sampling and the instance that
 * holds it, so the order of corrections within a test decides which calls follow. The closing test
 * uses the built-in engine instead and looks at the pixels a loaded photo shows.
 */
#include "KRCustom.h"
#include "KREffectImageInfo.h"
#include "KRImageCachePath.h"
#include "KRImageEffectManager.h"
#include "KRImageView.h"
#include "KRPhotoObject.h"
#include "PhotoFixture.h"
#include "VivoraRecorder.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <ostream>

// Call lists in failure messages, a line each.
void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << "\n  " << list.join("\n  ").toStdString();
}

namespace {

// The recording engine at that path, as the manager loads it: its calls and its failing slot.
class Recorder
{
public:
    // dlopen on a library that is already loaded gives back the same copy with one more reference,
    // so the log read here is the one that the manager's calls fill. RTLD_LOCAL keeps the
    // library's names out of global lookup, hence the search through the handle.
    explicit Recorder(const char* path)
        : mLibrary(dlopen(path, RTLD_NOW | RTLD_LOCAL))
    {
        mReset = reinterpret_cast<VivoraRecorderResetFunc>(dlsym(mLibrary, "VivoraRecorderReset"));
        mCalls = reinterpret_cast<VivoraRecorderCallsFunc>(dlsym(mLibrary, "VivoraRecorderCalls"));
    }
    // Gives back one reference; the library stays loaded while another handle to it is open.
    ~Recorder() { dlclose(mLibrary); }

    // Empties the log. With -1 no slot fails, so a plain reset also ends a failure that a test has
    // set up.
    void reset(int32_t failingSlot = -1) { mReset(failingSlot); }
    // Dropping empty parts turns an empty log into an empty list; otherwise the split would give
    // one empty string and the checks for no calls would fail.
    QStringList calls() const { return QString::fromUtf8(mCalls()).split(u'\n', Qt::SkipEmptyParts); }
    // How many calls begin with the text.
    qsizetype count(const QString& start) const
    {
        // A prefix match: "HDR_" takes in the backlight calls together, while "Sampling" does not
        // match "SampledEnhance".
        qsizetype n = 0;
        for (const QString& line : calls())
            n += line.startsWith(start) ? 1 : 0;
        return n;
    }
    // The argument of the calls that begin with the text, in order.
    QStringList arguments(const QString& start) const
    {
        QStringList values;
        // The space after the name keeps out longer names with the same beginning, and a call
        // logged without an argument adds nothing. Asked for "SetLevel", the line "SetLevel 5"
        // yields "5".
        for (const QString& line : calls())
            if (line.startsWith(start + u' '))
                values << line.mid(start.size() + 1);
        return values;
    }

private:
    void* mLibrary;
    VivoraRecorderResetFunc mReset = nullptr;
    VivoraRecorderCallsFunc mCalls = nullptr;
};

// Scene, colour and the remaining values keep the record's defaults, which the engine receives as
// "SetScene 1", "SetColor 0" and zeros in the full call lists below.
KRVivoraInfo settings(qint64 mode, qint32 level = 5)
{
    KRVivoraInfo info;
    info.setMode(mode);
    info.setLevel(level);
    return info;
}

}  // namespace

class KRImageEffectManagerTest : public PhotoFixture
{
protected:
    void SetUp() override
    {
        PhotoFixture::SetUp();
        // Cleared before the manager exists, so calls left from an earlier test cannot show up in
        // this one's list.
        recorder.reset();
        manager = std::make_unique<KRImageEffectManager>(VIVORA_RECORDER_LIBRARY);
        // The two photos differ in size and colour. The 40-pixel width gives the 160-byte rows (4
        // x 40) that the backlight test expects.
        photoA = writeImage("a.jpg", {40, 30}, QColor(40, 30, 20));
        photoB = writeImage("b.jpg", {20, 10}, QColor(90, 90, 90));
    }
    void TearDown() override
    {
        // The manager goes before the fixture's own teardown, the reverse of the order in SetUp,
        // so it never outlives what it was built on.
        manager.reset();
        PhotoFixture::TearDown();
    }
    static QString cacheFile(const QString& id, const QString& name)
    {
        return KRImageCachePath::managementDirectory(id) + u'/' + name;
    }

    // Members are destroyed in reverse order, so the recorder, declared first, outlasts the
    // manager and its log stays readable.
    Recorder recorder{VIVORA_RECORDER_LIBRARY};
    std::unique_ptr<KRImageEffectManager> manager;
    QString photoA;
    QString photoB;
    // The framework constructs a new fixture object per test, so these IDs are drawn anew and no
    // test builds on another's folders or records.
    const QString idA = KRImageCachePath::newManagementID();
    const QString idB = KRImageCachePath::newManagementID();
};

// The sampling belongs to the photo and mode, while the level is applied at enhancement. A second
// correction that differs in level alone therefore needs neither a new instance nor a new
// sampling.
TEST_F(KRImageEffectManagerTest, aLevelChangeOfTheSamePhotoEnhancesAgainWithoutSampling)
{
    ASSERT_TRUE(manager->generateVivoraImage(photoA, settings(0, 5), idA));
    const QString corrected = cacheFile(idA, "vivora.tiff");
    // The whole list is compared, so order counts: the source is set before sampling, and the
    // settings follow the sampling but come before the enhancement that uses them.
    EXPECT_EQ(recorder.calls(),
              QStringList({"CreateInstance", "Initialize", "SetSourceImageURL " + photoA, "Sampling", "SetScene 1",
                           "SetColor 0", "SetSharpness 0", "SetSaturation 0", "SetContrast 0", "SetBrightness 0", "SetLevel 5",
                           "SetOutputColorSpace 1", "SampledEnhance " + corrected}));
    EXPECT_TRUE(manager->isGeneratedVivoraWithManagementID(idA));
    // The recording engine paints a grey of 20 times the level: 5 gives 100 here and 7 gives 140
    // below. The pixel thus tells which correction wrote the file.
    EXPECT_EQ(manager->getGeneratedImageWithManagementID(idA).pixelColor(0, 0), QColor(100, 100, 100));

    ASSERT_TRUE(manager->generateVivoraImage(photoA, settings(0, 7), idA));
    EXPECT_EQ(recorder.count("Sampling"), 1);
    EXPECT_EQ(recorder.count("CreateInstance"), 1);
    // Both enhancements write to the same path, so the second replaces the first result.
    EXPECT_EQ(recorder.arguments("SampledEnhance"), QStringList({corrected, corrected}));
    EXPECT_EQ(manager->getGeneratedImageWithManagementID(idA).pixelColor(0, 0), QColor(140, 140, 140));
    // There is one record per ID: the second correction replaced the record and its level instead
    // of adding another.
    ASSERT_EQ(manager->effectImageInfoList().size(), 1);
    EXPECT_EQ(manager->effectImageInfoList().first()->vivoraInfo()->level(), 7);
}

// A single sampling is held at a time. Going from photo A to B and back to A samples three times,
// because B's sampling displaced the first one of A.
TEST_F(KRImageEffectManagerTest, eachOtherPhotoOrModeSamplesAnewOnAFreshInstance)
{
    ASSERT_TRUE(manager->generateVivoraImage(photoA, settings(0), idA));
    ASSERT_TRUE(manager->generateVivoraImage(photoB, settings(0), idB));
    ASSERT_TRUE(manager->generateVivoraImage(photoA, settings(0), idA));
    EXPECT_EQ(recorder.arguments("SetSourceImageURL"), QStringList({photoA, photoB, photoA}));
    EXPECT_EQ(recorder.count("Sampling"), 3);
    // The instance of one sampling is torn down before the next one is made.
    EXPECT_EQ(recorder.count("CreateInstance"), 3);
    // Two teardowns against three creations: the third instance stays alive, holding the sampling
    // for a further correction.
    EXPECT_EQ(recorder.count("Terminate"), 2);
    EXPECT_EQ(recorder.count("DeleteInstance"), 2);
    // The most recently stored record comes last.
    ASSERT_EQ(manager->effectImageInfoList().size(), 2);
    // Storing idA a second time moved its record behind that of idB, so the list stays at two.
    EXPECT_EQ(manager->effectImageInfoList()[0]->managementID(), idB);
    EXPECT_EQ(manager->effectImageInfoList()[1]->managementID(), idA);

    // Another mode of the same photo samples again too.
    ASSERT_TRUE(manager->generateVivoraImage(photoA, settings(2), idA));
    EXPECT_EQ(recorder.count("Sampling"), 4);
}

// Mode 6 works in two stages: the HDR calls write an intermediate TIFF into the ID's cache folder,
// and the usual sampling and enhancement then read that file in place of the photo.
TEST_F(KRImageEffectManagerTest, backlightModeMakesTheIntermediateOnceAndSamplesIt)
{
    ASSERT_TRUE(manager->generateVivoraImage(photoA, settings(0), idA));
    // Clears the calls of the mode 0 correction, so that the HDR calls must stand at the very
    // start of the log.
    recorder.reset();
    ASSERT_TRUE(manager->generateVivoraImage(photoA, settings(6), idA));
    const QString backlight = cacheFile(idA, "backlight.tiff");
    // A 24-bit JPEG reaches the engine as 8-bit RGBA premultiplied rows of 4 x width, the description
    // and its copy alike.
    const QStringList expectedStart = {"HDR_Init 40x30 160 32 7 copy", "HDR_Samp 0 0 40x30 160 32 7 1", "HDR_CalcParam",
                                       "HDR_Correct 0 0 40x30 160 32 7", "HDR_Clear"};
    EXPECT_EQ(recorder.calls().mid(0, 5), expectedStart);
    // The engine is given the intermediate and not the photo, though the caller passed photoA.
    EXPECT_EQ(recorder.arguments("SetSourceImageURL"), QStringList({backlight}));
    EXPECT_EQ(KRCustom::sizeOfFirstContentsOfFile(backlight), QSize(40, 30));
    EXPECT_TRUE(manager->isGeneratedVivoraWithManagementID(idA));

    // The intermediate is reused, and so is the sampling of it.
    recorder.reset();
    // The level changes from 5 to 8 while photo, mode and ID stay, so a single enhancement is all
    // that remains to be done.
    ASSERT_TRUE(manager->generateVivoraImage(photoA, settings(6, 8), idA));
    EXPECT_EQ(recorder.count("HDR_"), 0);
    EXPECT_EQ(recorder.count("Sampling"), 0);
    EXPECT_EQ(recorder.count("SampledEnhance"), 1);
}

// Each case makes one engine slot fail, checks that nothing is left under the ID, then repeats the
// correction with no failure set. The repeat must succeed, which shows that a failed attempt does
// not block the ID or the manager.
TEST_F(KRImageEffectManagerTest, aFailingStepAnswersNoKeepsNoRecordAndForgetsTheSampling)
{
    const struct
    {
        int32_t slot;
        qint64 mode;
    } cases[] = {{0, 0}, {5, 0}, {6, 0}, {26, 6}, {27, 6}, {28, 6}, {29, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // A new ID per case, so a record or intermediate from an earlier case can neither satisfy
        // nor spoil the checks.
        const QString id = KRImageCachePath::newManagementID();
        recorder.reset(c.slot);
        EXPECT_FALSE(manager->generateVivoraImage(photoA, settings(c.mode), id));
        EXPECT_FALSE(manager->isGeneratedVivoraWithManagementID(id));
        EXPECT_EQ(manager->effectImageInfoWithManagementID(id), nullptr);
        // For the mode 6 cases this means a failed HDR step leaves no intermediate behind, which a
        // later correction would otherwise reuse.
        EXPECT_FALSE(QFileInfo::exists(cacheFile(id, "backlight.tiff")));
        // The next correction of the same photo samples anew, unless the sampling itself had succeeded.
        recorder.reset();
        EXPECT_TRUE(manager->generateVivoraImage(photoA, settings(c.mode), id));
        // After slot 6 fails, the repeat finds the sampling still held and makes none; after the
        // other slots it has to sample once.
        EXPECT_EQ(recorder.count("Sampling"), c.slot == 6 ? 0 : 1);
    }
    // A missing source fails at sampling.
    recorder.reset();
    EXPECT_FALSE(manager->generateVivoraImage(sourcePath("missing.jpg"), settings(0), idB));
    // The count of one shows that the manager leaves the missing file for the engine to discover
    // and reports its failure.
    EXPECT_EQ(recorder.count("Sampling"), 1);
}

// A copy must stand on its own: it gets its own folder, its own record and its own settings
// object, so that either photo can later be changed or removed alone.
TEST_F(KRImageEffectManagerTest, aCopiedRecordDuplicatesTheCacheFolderUnderTheNewID)
{
    ASSERT_TRUE(manager->generateVivoraImage(photoA, settings(0, 3), idA));
    const QString copySource = writeImage("a-copy.jpg", {40, 30});
    manager->copyGeneratedVivoraImageWithManagementID(idA, idB, copySource);

    const auto copy = manager->effectImageInfoWithManagementID(idB);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->originalPath(), copySource);
    EXPECT_EQ(copy->vivoraImagePath(), cacheFile(idB, "vivora.tiff"));
    ASSERT_NE(copy->vivoraInfo(), nullptr);
    // Compares pointers, not values: with a shared settings object, changing one photo's level
    // would change the other's.
    EXPECT_NE(copy->vivoraInfo(), manager->effectImageInfoWithManagementID(idA)->vivoraInfo());
    EXPECT_EQ(copy->vivoraInfo()->level(), 3);
    // Level 3 gives grey 60, so the copied folder holds the corrected image itself and not just a
    // record.
    EXPECT_EQ(manager->getGeneratedImageWithManagementID(idB).pixelColor(0, 0), QColor(60, 60, 60));

    // Removing the original leaves the copy whole.
    manager->removeGeneratedVivoraImageWithManagementID(idA);
    EXPECT_FALSE(QFileInfo::exists(KRImageCachePath::managementDirectory(idA)));
    EXPECT_EQ(manager->effectImageInfoWithManagementID(idA), nullptr);
    EXPECT_TRUE(manager->isGeneratedVivoraWithManagementID(idB));

    // Without both IDs, or without a record, nothing is copied.
    const QStringList before = cacheFiles();
    // The first call lacks a target ID. The second has a valid one, but idA lost its record in the
    // removal above, so this part relies on that order.
    manager->copyGeneratedVivoraImageWithManagementID(idB, QString(), copySource);
    manager->copyGeneratedVivoraImageWithManagementID(idA, KRImageCachePath::newManagementID(), copySource);
    EXPECT_EQ(cacheFiles(), before);
    EXPECT_EQ(manager->effectImageInfoList().size(), 1);
}

// The IDs tried are a well-formed one without a record, an empty one, an absolute path and a
// relative path that climbs. Since an ID becomes part of a folder path that gets deleted, both
// removal methods must leave the files alone for all four.
TEST_F(KRImageEffectManagerTest, removingAnUnknownOrForeignIDTouchesNothing)
{
    ASSERT_TRUE(manager->generateVivoraImage(photoA, settings(0), idA));
    // A folder outside the cache that a crafted ID would name.
    QTemporaryDir outside;
    // Opening for writing creates the file; the temporary QFile closes it at the end of the
    // statement.
    QFile(outside.filePath("keep")).open(QIODevice::WriteOnly);
    const QStringList before = cacheFiles();
    for (const QString& id : {KRImageCachePath::newManagementID(), QString(), outside.path(), QString("../Originals")}) {
        manager->removeGeneratedVivoraImageWithManagementID(id);
        manager->removeCacheDataWithManagementID(id);
    }
    EXPECT_EQ(cacheFiles(), before);
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("keep")));
    EXPECT_EQ(manager->effectImageInfoList().size(), 1);
    // A correction for an ID that is not a canonical one is refused before the engine is called.
    recorder.reset();
    EXPECT_FALSE(manager->generateVivoraImage(photoA, settings(0), "../" + idB));
    EXPECT_TRUE(recorder.calls().isEmpty());
}

// Each expected text is scene, colour and colour space as sent. Values pass through except where
// the engine gets another: scene 4 goes out as 5, scenes 5 and 6 as 0, and colours 6 and -1 as 0.
// A driverless printer turns the colour space from 1 to 0.
TEST_F(KRImageEffectManagerTest, settingsReachTheEngineAsItsSceneColourAndColourSpace)
{
    const struct
    {
        qint64 scene;
        qint64 color;
        bool driverless;
        QString expected;
    } cases[] = {
        {0, 0, false, "0 0 1"}, {1, 1, false, "1 1 1"}, {2, 3, true, "2 3 0"},  {3, 5, false, "3 5 1"},
        {4, 6, false, "5 0 1"}, {5, -1, true, "0 0 0"}, {6, 2, false, "0 2 1"},
    };
    for (const auto& c : cases) {
        KRVivoraInfo info = settings(0);
        info.setScene(c.scene);
        info.setColor(c.color);
        info.setColorSpace(1 - c.driverless);  // the record's own value is not used
        printer->isDriverless = c.driverless;
        // Photo, mode and ID are the same in each round, so the sampling can be reused; the
        // settings still have to be sent again every time.
        recorder.reset();
        ASSERT_TRUE(manager->generateVivoraImage(photoA, info, idA));
        // value(0) gives an empty string when a call was not made, so a missing call shows up as a
        // mismatch and not as an index out of range.
        const QString sent = recorder.arguments("SetScene").value(0) + u' ' + recorder.arguments("SetColor").value(0) + u' '
            + recorder.arguments("SetOutputColorSpace").value(0);
        EXPECT_EQ(sent, c.expected) << c.scene << " " << c.color;
    }
    EXPECT_EQ(KRImageEffectManager::convertColorSpaceFrom(1), 1);
    EXPECT_EQ(KRImageEffectManager::convertColorSpaceFrom(2), 0);
}

// The engine is used whole or not at all. A library that cannot be opened and one that lacks a
// single needed name both make corrections answer false, with no call made and no output written.
TEST_F(KRImageEffectManagerTest, withoutTheEngineOrANeededNameNothingIsCalled)
{
    const QString destination = sourcePath("out.tiff");
    KRImageEffectManager missing(sourcePath("libVivoraCore.so"));
    EXPECT_FALSE(missing.generateVivoraImage(photoA, settings(0), idA));
    EXPECT_FALSE(missing.generateVivoraImageToDestPath(photoA, settings(0), destination));
    EXPECT_FALSE(missing.isGeneratedVivoraWithManagementID(idA));
    EXPECT_TRUE(missing.getGeneratedImageWithManagementID(idA).isNull());

    // Another library with a log of its own. It still exports the recorder's entry points, so it
    // can prove that the manager called nothing.
    Recorder lacking(VIVORA_RECORDER_WITHOUT_SET_LEVEL_LIBRARY);
    lacking.reset();
    KRImageEffectManager withoutSetLevel(VIVORA_RECORDER_WITHOUT_SET_LEVEL_LIBRARY);
    EXPECT_FALSE(withoutSetLevel.generateVivoraImage(photoA, settings(0), idA));
    // Mode 6 would begin with the HDR calls, which do not involve the absent name; they are held
    // back as well.
    EXPECT_FALSE(withoutSetLevel.generateVivoraImage(photoA, settings(6), idA));
    EXPECT_FALSE(withoutSetLevel.generateVivoraImageToDestPath(photoA, settings(0), destination));
    EXPECT_TRUE(lacking.calls().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(destination));
    EXPECT_TRUE(withoutSetLevel.effectImageInfoList().isEmpty());
}

// A correction to a path of the caller's choosing leaves no record and no cache file. It ends the
// managed instance first, runs on one of its own with "Enhance" in place of "SampledEnhance", and
// tears that down at once.
TEST_F(KRImageEffectManagerTest, theUnmanagedCorrectionUsesAndTearsDownItsOwnInstance)
{
    ASSERT_TRUE(manager->generateVivoraImage(photoA, settings(0), idA));
    const QStringList cacheBefore = cacheFiles();
    const QString destination = sourcePath("out.tiff");
    recorder.reset();
    ASSERT_TRUE(manager->generateVivoraImageToDestPath(photoB, settings(0, 9), destination));
    EXPECT_EQ(
        recorder.calls(),
        QStringList({"Terminate", "DeleteInstance", "CreateInstance", "Initialize", "SetSourceImageURL " + photoB, "Sampling",
                     "SetScene 1", "SetColor 0", "SetSharpness 0", "SetSaturation 0", "SetContrast 0", "SetBrightness 0",
                     "SetLevel 9", "SetOutputColorSpace 1", "Enhance " + destination, "Terminate", "DeleteInstance"}));
    // Level 9 gives grey 180.
    EXPECT_EQ(QImage(destination).pixelColor(0, 0), QColor(180, 180, 180));
    EXPECT_EQ(cacheFiles(), cacheBefore);
    EXPECT_EQ(manager->effectImageInfoList().size(), 1);

    // The managed sampling went with the instance it replaced.
    recorder.reset();
    ASSERT_TRUE(manager->generateVivoraImage(photoA, settings(0, 4), idA));
    // Same photo, mode and ID as at the start of the test, yet sampling is needed again.
    EXPECT_EQ(recorder.count("Sampling"), 1);

    // A failing unmanaged correction tears its instance down too.
    for (const int32_t slot : {5, 4}) {
        recorder.reset(slot);
        EXPECT_FALSE(manager->generateVivoraImageToDestPath(photoB, settings(0), sourcePath("failed.tiff")));
        // Takes the last two calls of the log: wherever the correction stopped, the teardown must
        // close it.
        EXPECT_EQ(recorder.calls().mid(recorder.calls().size() - 2), QStringList({"Terminate", "DeleteInstance"}));
    }
}

// Creating a manager starts from an empty cache, and a lookup by ID and path can answer with a
// record that is not in the list.
TEST_F(KRImageEffectManagerTest, creationEmptiesTheImageCacheAndRecordsAreFoundByID)
{
    const QString leftOver = KRImageCachePath::originalCopyPath(idA, "jpg");
    // QFile::copy does not create directories, so the folder has to exist first. The file is
    // placed after SetUp made its manager, which leaves the emptying to the one created next.
    ASSERT_TRUE(KRPath::createDirectoryWithPath(QFileInfo(leftOver).absolutePath()));
    ASSERT_TRUE(QFile::copy(photoA, leftOver));
    KRImageEffectManager fresh(VIVORA_RECORDER_LIBRARY);
    EXPECT_TRUE(cacheFiles().isEmpty());
    EXPECT_TRUE(QFileInfo(KRPath::imageCacheDirectory()).isDir());

    EXPECT_EQ(fresh.effectImageInfoWithManagementID(QString(), photoA), nullptr);
    EXPECT_EQ(fresh.effectImageInfoWithManagementID(idA, QString()), nullptr);
    // For an ID without a record the lookup builds one from the given path and hands it out
    // without storing it, so the list stays empty.
    const auto unstored = fresh.effectImageInfoWithManagementID(idA, photoA);
    ASSERT_NE(unstored, nullptr);
    EXPECT_EQ(unstored->originalPath(), photoA);
    EXPECT_TRUE(fresh.effectImageInfoList().isEmpty());
    // A stored record keeps its source whatever path is asked with.
    ASSERT_TRUE(fresh.generateVivoraImage(photoA, settings(0), idA));
    EXPECT_EQ(fresh.effectImageInfoWithManagementID(idA, photoB)->originalPath(), photoA);

    fresh.clearAllManegedImage();
    EXPECT_TRUE(fresh.effectImageInfoList().isEmpty());
    EXPECT_TRUE(cacheFiles().isEmpty());
}

// The photo as the user sees it, corrected by the built-in engine.
class KRImageEffectStandInTest : public PhotoFixture
{
protected:
    // The grey value of the middle pixel. For the 60 x 40 image below that is (30, 20) with colour
    // (40, 38, 25), which qGray turns into 36, so the corrected photo has to exceed 76.
    static int luminance(const QImage& image) { return qGray(image.pixel(image.width() / 2, image.height() / 2)); }
};

TEST_F(KRImageEffectStandInTest, aPhotoLoadedWithCorrectionOnShowsTheCorrectedImage)
{
    const auto manager = std::make_shared<KRImageEffectManager>(VIVORA_CORE_LIBRARY);
    // Installed before the photo is made, because loading the photo is what has to reach this
    // manager and correct the image.
    KRCorrectionServices::install(manager);
    QImage dark(60, 40, QImage::Format_RGB32);
    for (int x = 0; x < dark.width(); ++x)
        for (int y = 0; y < dark.height(); ++y)
            dark.setPixel(x, y, qRgb(10 + x, 8 + x, 5 + y));
    const QString path = sourcePath("dark.jpg");
    ASSERT_TRUE(dark.save(path));

    KRPhotoObject photo(QRectF(0, 0, 600, 400), std::nullopt, 1.0);
    ASSERT_TRUE(photo.setImageWithPath(path, false));
    ASSERT_TRUE(manager->isGeneratedVivoraWithManagementID(photo.manageID()));
    const QImage shown = photo.imageView()->image();
    EXPECT_EQ(shown.size(), dark.size());
    EXPECT_GT(luminance(shown), luminance(dark) + 40);

    // Backlight mode corrects through the intermediate, of the source's geometry.
    photo.vivoraInfo()->setMode(6);
    photo.updateVivoraImage();
    const auto record = manager->effectImageInfoWithManagementID(photo.manageID());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(KRCustom::sizeOfFirstContentsOfFile(record->hdrImagePath()), dark.size());
    EXPECT_EQ(record->vivoraInfo()->mode(), 6);
    EXPECT_EQ(KRCustom::sizeOfFirstContentsOfFile(record->vivoraImagePath()), dark.size());
    EXPECT_GT(luminance(photo.imageView()->image()), luminance(dark) + 40);

    photo.removeCacheImage();
    EXPECT_TRUE(cacheFiles().isEmpty());
    // The installed manager is global state, so it is taken out again before another test runs.
    KRCorrectionServices::install(nullptr);
}
