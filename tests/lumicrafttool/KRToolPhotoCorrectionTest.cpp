// The tool's correction at print size against the built-in engine's full-size correction.

#include "KRToolPhotoCorrection.h"

#include "KRCustom.h"
#include "KRImageEffectManager.h"
#include "KRPath.h"
#include "KRPrinterServicesStandIn.h"
#include "KRVivoraInfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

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

    // A dull, low-contrast photo the correction visibly changes: gradients, soft discs and a block.
    QString writePhoto() const
    {
        QImage image(1600, 1200, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 1600, 1200);
        gradient.setColorAt(0, QColor(150, 110, 80));
        gradient.setColorAt(1, QColor(60, 80, 120));
        painter.fillRect(image.rect(), gradient);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < 10; ++i) {
            painter.setBrush(QColor::fromHsv(i * 36, 90, 150));
            painter.drawEllipse(QPointF(150 + i * 140, 300 + (i % 3) * 280), 100, 100);
        }
        painter.fillRect(0, 0, 200, 150, QColor(40, 40, 40));
        painter.end();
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

// The mean and the largest difference of the colour channels of two images of one size.
std::pair<double, int> difference(const QImage& a, const QImage& b)
{
    double total = 0;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                total += std::abs(d);
                largest = std::max(largest, std::abs(d));
            }
        }
    }
    return {total / (3.0 * a.width() * a.height()), largest};
}

}  // namespace

TEST_F(KRToolPhotoCorrectionTest, printSizeCorrectionMatchesTheFullSizeOneReducedAndLeavesNoFile)
{
    KRImageEffectManager engine(QStringLiteral(VIVORA_CORE_LIBRARY));
    const QString photo = writePhoto();
    const double factor = 0.4;

    const std::optional<QImage> corrected = KRToolPhotoCorrection::correctedImage(engine, photo, factor);
    ASSERT_TRUE(corrected && !corrected->isNull());
    EXPECT_EQ(corrected->size(), QSize(640, 480));
    EXPECT_TRUE(QDir(KRPath::imageCacheDirectory()).isEmpty());

    // Before: the engine corrected the full-size file and the result was decoded reduced.
    const QString fullSize = sourcePath("full.tiff");
    ASSERT_TRUE(engine.generateVivoraImageToDestPath(photo, KRVivoraInfo(), fullSize));
    const QImage expected = KRCustom::initWithFirstContentsOfFile(fullSize, factor);
    ASSERT_EQ(expected.size(), corrected->size());
    const auto [mean, largest] = difference(*corrected, expected);
    EXPECT_LT(mean, 1.0);
    EXPECT_LE(largest, 24);

    // A photo printed at full size is the engine's correction of the file itself.
    const std::optional<QImage> whole = KRToolPhotoCorrection::correctedImage(engine, photo, 1.0);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->convertToFormat(QImage::Format_RGB32), QImage(fullSize).convertToFormat(QImage::Format_RGB32));

    // The correction did change the photo.
    const auto [uncorrectedMean, unused] = difference(*corrected, KRCustom::initWithFirstContentsOfFile(photo, factor));
    EXPECT_GT(uncorrectedMean, 5.0);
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
