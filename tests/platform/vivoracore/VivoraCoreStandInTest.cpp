/*
 * Drives the correction engine through its C functions and checks what comes out, with pictures
 * painted in code and kept in temporary folders. The handle functions go from a source path,
 * through settings, to a written TIFF, which Qt's image reader then opens for comparison. The HDR
 * functions work on pixels in memory instead, and pass their state from call to call in a work
 * buffer that the test owns. The TIFF reader and writer are also tested directly, without the
 * engine.
 */
#include "RgbTiff.h"
#include "VivoraCoreInterface.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTransform>

#include <vector>

namespace {

// A dark, low-contrast photo of size, saved as JPEG in dir.
QString darkJpeg(const QTemporaryDir& dir, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    // Red rises with x and green with y while blue stays at 25. At 64 by 48 the last pixel has red
    // 20 + 63 * 60 / 64 = 79 and green 30 + 47 * 40 / 48 = 69, so the upper range stays free for a
    // correction to stretch into.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(20 + x * 60 / size.width(), 30 + y * 40 / size.height(), 25));
    const QString path = dir.filePath("dark.jpg");
    EXPECT_TRUE(image.save(path, "JPEG", 95));
    return path;
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// A picture whose every pixel differs from its neighbours in each channel, so that a swapped
// channel, a shifted row or a lost strip shows.
QImage noisePicture(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * 31 + y * 3) % 256, (x * y + 5 * x) % 256));
    return image;
}

// The source corrected at level 0, which changes no pixel, into dest.
int32_t correctUnchanged(const std::string& source, const std::string& dest)
{
    VivoraCoreRef engine = VivoraCoreCreateInstance();
    VivoraCoreSetSourceImageURL(engine, source.c_str());
    VivoraCoreSetLevel(engine, 0);
    // Enhance is called without a Sampling call before it, unlike SampledEnhance. Its result is
    // kept so that the engine can be deleted before returning.
    const int32_t result = VivoraCoreEnhance(engine, dest.c_str());
    VivoraCoreDeleteInstance(engine);
    return result;
}

}  // namespace

TEST(VivoraCoreStandIn, exportsExactlyTheEngineInterface)
{
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", VIVORA_CORE_LIBRARY});
    ASSERT_TRUE(nm.waitForFinished());
    QStringList names;
    // The symbol name is the last field of a line of nm: "0000000000001139 T HDR_Init" gives
    // "HDR_Init".
    for (const QString& line : QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        names << line.section(' ', -1);
    // Both lists are sorted, so the comparison depends on the names alone; an extra export fails
    // it just as a lost one does.
    names.sort();
    QStringList expected{"HDR_CalcParam", "HDR_Clear", "HDR_Correct", "HDR_Init", "HDR_Samp"};
    for (const char* name :
         {"CreateInstance",     "DeleteInstance", "Initialize",        "Terminate",         "Enhance",
          "Sampling",           "SampledEnhance", "SetSourceImageURL", "GetSourceImageURL", "SetScene",
          "GetScene",           "SetColor",       "GetColor",          "SetContrast",       "GetContrast",
          "SetBrightness",      "GetBrightness",  "SetSaturation",     "GetSaturation",     "SetSharpness",
          "GetSharpness",       "SetLevel",       "GetLevel",          "SetResourceURL",    "SetOutputColorSpace",
          "GetOutputColorSpace"})
        expected << QString("VivoraCore") + name;
    expected.sort();
    // Guards the list written here: 5 HDR names and 26 with the prefix.
    EXPECT_EQ(expected.size(), 31);
    EXPECT_EQ(names, expected);
}

TEST(VivoraCoreStandIn, correctsAJpegIntoAChangedTiffOfTheSameSize)
{
    QTemporaryDir dir;
    const std::string source = utf8(darkJpeg(dir, QSize(64, 48)));
    const std::string dest = utf8(dir.filePath("out/vivora.tiff"));
    // The output gets a folder apart from the source, so that the listing at the end shows just
    // what the engine left there, including any temporary file.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("out")));

    VivoraCoreRef engine = VivoraCoreCreateInstance();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(VivoraCoreInitialize(engine), 0);
    EXPECT_EQ(VivoraCoreSetSourceImageURL(engine, source.c_str()), 0);
    // SampledEnhance relies on this sampling, which in turn needs the source to be set first.
    // Level and brightness are set after it and before the correction.
    EXPECT_EQ(VivoraCoreSampling(engine), 0);
    EXPECT_EQ(VivoraCoreSetLevel(engine, 9), 0);
    EXPECT_EQ(VivoraCoreSetBrightness(engine, 1), 0);
    EXPECT_EQ(VivoraCoreSampledEnhance(engine, dest.c_str()), 0);
    EXPECT_EQ(VivoraCoreTerminate(engine), 0);
    VivoraCoreDeleteInstance(engine);

    QImageReader reader(QString::fromStdString(dest));
    EXPECT_EQ(reader.format(), "tiff");
    const QImage corrected = reader.read();
    const QImage original(QString::fromStdString(source));
    // Stops the test on a wrong size, since the pixel read below must lie inside both pictures.
    ASSERT_EQ(corrected.size(), original.size());
    // Auto-levels stretch the dark range: the brightest corner becomes much brighter.
    EXPECT_GT(qRed(corrected.pixel(63, 47)), qRed(original.pixel(63, 47)) + 60);
    EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files), QStringList{"vivora.tiff"});
}

TEST(VivoraCoreStandIn, sourcesOfEveryFormKeepEveryPixelThroughTheWrittenFile)
{
    QTemporaryDir dir;
    // Several strips of the written file, the last one shorter.
    const QImage picture = noisePicture(QSize(301, 257));
    const auto written = [&](const QString& name, const char* format, int compression, const QImage& image) {
        QImageWriter writer(dir.filePath(name), format);
        // For TIFF, Qt's writer takes 0 as uncompressed and 1 as LZW.
        writer.setCompression(compression);
        // An EXPECT, because an ASSERT returns without a value and this lambda must return a path.
        EXPECT_TRUE(writer.write(image)) << qPrintable(name);
        return utf8(dir.filePath(name));
    };
    // Made from a PNG, which the engine decodes the general way.
    const std::string engineFile = utf8(dir.filePath("engine.tiff"));
    // This output is itself the first source below, so a failure here ends the test.
    ASSERT_EQ(correctUnchanged(written("picture.png", "png", 0, picture), engineFile), 0);
    const struct
    {
        const char* name;
        std::string source;
    } sources[] = {
        {"the engine's own file", engineFile},
        {"three samples a pixel", written("rgb.tiff", "tiff", 0, picture)},
        {"four samples a pixel (opaque alpha)", written("rgba.tiff", "tiff", 0, picture.convertToFormat(QImage::Format_ARGB32))},
        {"compressed", written("lzw.tiff", "tiff", 1, picture)},
    };
    for (const auto& source : sources) {
        const std::string dest = utf8(dir.filePath("out.tiff"));
        ASSERT_EQ(correctUnchanged(source.source, dest), 0) << source.name;
        QImageReader reader(QString::fromStdString(dest));
        EXPECT_EQ(reader.format(), "tiff");
        // QImage equality also compares the formats, so both sides are converted to the same one.
        // The alpha is opaque throughout, so the conversion changes no colour.
        EXPECT_EQ(reader.read().convertToFormat(QImage::Format_ARGB32), picture.convertToFormat(QImage::Format_ARGB32))
            << source.name;
    }
}

TEST(RgbTiff, bothPictureLayoutsGoThroughTheFileAsTheImageReaderSeesThem)
{
    QTemporaryDir dir;
    const QImage picture = noisePicture(QSize(301, 257));
    // Two layouts written and two read give four combinations, each of which must return the same
    // pixels.
    for (const QImage::Format written : {QImage::Format_RGB32, QImage::Format_RGBX8888}) {
        const std::string path = utf8(dir.filePath(QStringLiteral("plain%1.tiff").arg(int(written))));
        ASSERT_TRUE(writeRgbTiff(picture.convertToFormat(written), path));
        const QImage byReader(QString::fromStdString(path));
        EXPECT_EQ(byReader.format(), QImage::Format_RGB32);
        EXPECT_EQ(byReader, picture) << written;
        for (const QImage::Format read : {QImage::Format_RGB32, QImage::Format_RGBX8888}) {
            const QImage plain = readRgbTiff(path, picture.width() * picture.height(), read);
            EXPECT_EQ(plain.format(), read);
            EXPECT_EQ(plain, picture.convertToFormat(read)) << written << " read as " << read;
        }
        // The second argument is a limit on the pixel count. The picture has 301 * 257 = 77357
        // pixels: that limit is accepted above, and 77356 must give a null image.
        EXPECT_TRUE(readRgbTiff(path, picture.width() * picture.height() - 1, QImage::Format_RGB32).isNull());
    }
    // The format decides, not the content: this picture is fully opaque and still refused.
    EXPECT_FALSE(writeRgbTiff(picture.convertToFormat(QImage::Format_ARGB32), utf8(dir.filePath("alpha.tiff"))));
}

TEST(VivoraCoreStandIn, refusesBadHandlesFilesAndValues)
{
    QTemporaryDir dir;
    const std::string missing = utf8(dir.filePath("missing.jpg"));
    const std::string dest = utf8(dir.filePath("out.tiff"));
    // Its address is a non-null pointer that CreateInstance never gave out, so the engine has to
    // recognise its own handles.
    int bogus = 0;
    EXPECT_LT(VivoraCoreSampling(&bogus), 0);
    EXPECT_LT(VivoraCoreSetLevel(nullptr, 3), 0);
    EXPECT_LT(VivoraCoreSampledEnhance(&bogus, dest.c_str()), 0);
    EXPECT_EQ(VivoraCoreGetSourceImageURL(&bogus), nullptr);

    VivoraCoreRef engine = VivoraCoreCreateInstance();
    EXPECT_LT(VivoraCoreSampledEnhance(engine, dest.c_str()), 0);  // nothing sampled
    EXPECT_LT(VivoraCoreSetSourceImageURL(engine, "relative.jpg"), 0);
    // Setting the path does not look for the file; the absence shows at Sampling.
    EXPECT_EQ(VivoraCoreSetSourceImageURL(engine, missing.c_str()), 0);
    EXPECT_LT(VivoraCoreSampling(engine), 0);
    // Each setter is paired with a value it must refuse. Levels 10 and -1 lie just outside 9 and
    // 0, which other tests here use successfully.
    const struct
    {
        int32_t (*set)(VivoraCoreRef, int32_t);
        int32_t value;
    } outOfRange[] = {{VivoraCoreSetLevel, 10},      {VivoraCoreSetLevel, -1},     {VivoraCoreSetContrast, 3},
                      {VivoraCoreSetBrightness, -3}, {VivoraCoreSetSaturation, 3}, {VivoraCoreSetSharpness, 4},
                      {VivoraCoreSetScene, 6},       {VivoraCoreSetColor, 6},      {VivoraCoreSetOutputColorSpace, 2}};
    for (const auto& c : outOfRange)
        EXPECT_LT(c.set(engine, c.value), 0) << c.value;
    VivoraCoreDeleteInstance(engine);
    EXPECT_LT(VivoraCoreInitialize(engine), 0);  // deleted
    // Neither of the refused SampledEnhance calls may leave a file behind.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dest)));
}

TEST(VivoraCoreStandIn, backlightKeepsTheGeometryAndLiftsShadows)
{
    QImage image(40, 30, QImage::Format_RGBA8888_Premultiplied);
    image.fill(qRgba(30, 30, 30, 255));
    VivoraImageDesc desc{image.width(), image.height(), image.bytesPerLine(), 32, 7, {0, 0, 0, 0}};
    VivoraImageDesc copy{};
    std::vector<unsigned char> work(VIVORA_HDR_WORK_BYTES);
    std::vector<unsigned char> output(size_t(desc.height * desc.bytesPerRow));

    VivoraImageDesc wrong = desc;
    // A row of 40 pixels at 4 bytes needs 160 bytes; 159 is one too few.
    wrong.bytesPerRow = 4 * desc.width - 1;
    EXPECT_LT(HDR_Init(work.data(), &wrong, &copy), 0);
    // A refused HDR_Init must leave the work buffer unusable for the next step.
    EXPECT_LT(HDR_CalcParam(work.data()), 0);

    // The steps run in this order on one buffer: init, sample, compute the parameters, correct,
    // clear. After the clear, computing parameters must fail again.
    ASSERT_EQ(HDR_Init(work.data(), &desc, &copy), 0);
    EXPECT_EQ(copy.width, desc.width);
    EXPECT_EQ(HDR_Samp(work.data(), 0, 0, &desc, image.constBits(), 1), 0);
    EXPECT_EQ(HDR_CalcParam(work.data()), 0);
    EXPECT_EQ(HDR_Correct(work.data(), 0, 0, &desc, image.constBits(), output.data()), 0);
    HDR_Clear(work.data());
    EXPECT_LT(HDR_CalcParam(work.data()), 0);

    // This QImage uses the bytes of output without copying them, so the vector must outlive it.
    const QImage lifted(output.data(), int(desc.width), int(desc.height), int(desc.bytesPerRow),
                        QImage::Format_RGBA8888_Premultiplied);
    EXPECT_GT(qRed(lifted.pixel(20, 15)), 40);
    EXPECT_EQ(qAlpha(lifted.pixel(20, 15)), 255);
}

TEST(VivoraCoreStandIn, backlightLiftsADarkSubjectAgainstABrightSky)
{
    QImage image(40, 40, QImage::Format_RGBA8888_Premultiplied);
    image.fill(qRgba(220, 220, 220, 255));
    // The dark subject covers columns 10 to 29 of rows 20 to 39, which is 400 of the 1600 pixels.
    for (int y = 20; y < 40; ++y)
        for (int x = 10; x < 30; ++x)
            image.setPixel(x, y, qRgba(30, 30, 30, 255));
    VivoraImageDesc desc{image.width(), image.height(), image.bytesPerLine(), 32, 7, {0, 0, 0, 0}};
    VivoraImageDesc copy{};
    std::vector<unsigned char> work(VIVORA_HDR_WORK_BYTES);
    // Same size and format as the source, hence the same row length, so one description fits both
    // buffers.
    QImage lifted(image.size(), image.format());
    ASSERT_EQ(HDR_Init(work.data(), &desc, &copy), 0);
    ASSERT_EQ(HDR_Samp(work.data(), 0, 0, &desc, image.constBits(), 1), 0);
    ASSERT_EQ(HDR_CalcParam(work.data()), 0);
    ASSERT_EQ(HDR_Correct(work.data(), 0, 0, &desc, image.constBits(), lifted.bits()), 0);
    // The first pixel lies in the subject and must rise from 30 to above 50; the second lies in
    // the sky and must stay below 230, having started at 220.
    EXPECT_GT(qRed(lifted.pixel(20, 30)), 50);
    EXPECT_LT(qRed(lifted.pixel(0, 0)), 230);
}
