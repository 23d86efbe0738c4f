// The tool's correction at print size against the built-in engine's full-size correction.

#include "KRToolPhotoCorrection.h"

#include "KRCustom.h"
#include "KRImageEffectManager.h"
#include "KRPath.h"
#include "KRPrinterServicesStandIn.h"
#include "KRVivoraInfo.h"
#include "PictureDifference.h"
#include "SamplePhoto.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

class KRToolPhotoCorrectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSavedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", mRuntime.path().toUtf8());
        KRPrinterServices::install(std::make_shared<KRPrinterServicesStandIn>());
    }
    void TearDown() override
    {
        KRPrinterServices::install(nullptr);
        qputenv("XDG_RUNTIME_DIR", mSavedRuntime);
    }

    QString writePhoto() const
    {
        const QImage image = sampleLandscape(QSize(1600, 1200));
        const QString path = mSources.filePath("photo.jpg");
        EXPECT_TRUE(image.save(path, "JPEG", 95));
        return path;
    }
    QString sourcePath(const QString& name) const { return mSources.filePath(name); }

private:
    QTemporaryDir mRuntime;
    QTemporaryDir mSources;
    QByteArray mSavedRuntime;
};

}  // namespace

TEST_F(KRToolPhotoCorrectionTest, printSizeCorrectionMatchesTheFullSizeOneReducedAndLeavesNoFile)
{
    KRImageEffectManager engine(QStringLiteral(VIVORA_CORE_LIBRARY));
    const QString photo = writePhoto();
    const double factor = 0.4;

    const std::optional<QImage> corrected = KRToolPhotoCorrection::correctedImage(engine, photo, factor);
    ASSERT_TRUE(corrected && !corrected->isNull());
    EXPECT_EQ(corrected->size(), QSize(640, 480));
    // The picture the image reader gives for the engine's file, which the page is drawn from.
    EXPECT_EQ(corrected->format(), QImage::Format_RGB32);
    EXPECT_TRUE(QDir(KRPath::imageCacheDirectory()).isEmpty());

    // Before: the engine corrected the full-size file and the result was decoded reduced.
    const QString fullSize = sourcePath("full.tiff");
    ASSERT_TRUE(engine.generateVivoraImageToDestPath(photo, KRVivoraInfo(), fullSize));
    const QImage expected = KRCustom::initWithFirstContentsOfFile(fullSize, factor);
    ASSERT_EQ(expected.size(), corrected->size());
    // Tones applied before or after the reduction part only at hard edges.
    const PictureDifference difference = pictureDifference(*corrected, expected);
    EXPECT_LT(difference.mean, 1.0);
    EXPECT_LE(difference.largest, 64);

    // A photo printed at full size is the engine's correction of the file itself.
    const std::optional<QImage> whole = KRToolPhotoCorrection::correctedImage(engine, photo, 1.0);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->convertToFormat(QImage::Format_RGB32), QImage(fullSize).convertToFormat(QImage::Format_RGB32));

    // The correction did change the photo.
    EXPECT_GT(pictureDifference(*corrected, KRCustom::initWithFirstContentsOfFile(photo, factor)).mean, 5.0);
}

TEST_F(KRToolPhotoCorrectionTest, anUnreadableFileOrAMissingEngineGivesNone)
{
    KRImageEffectManager engine(QStringLiteral(VIVORA_CORE_LIBRARY));
    const QString broken = sourcePath("broken.jpg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    EXPECT_FALSE(KRToolPhotoCorrection::correctedImage(engine, broken, 0.5));

    EXPECT_FALSE(KRToolPhotoCorrection::correctedImage(engine, broken, 1.0));

    KRImageEffectManager noEngine(sourcePath("libmissing.so"));
    EXPECT_FALSE(KRToolPhotoCorrection::correctedImage(noEngine, writePhoto(), 0.5));
    EXPECT_TRUE(QDir(KRPath::imageCacheDirectory()).isEmpty());
}
