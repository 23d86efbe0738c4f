// The managed correction of a 4000 x 3000 JPEG by the built-in engine (sampling, enhance, TIFF
// written), and a second correction of the same photo that changes only the level (the sampling is
// reused), each against the bare work of the same result with Qt alone: reading the file, counting
// its histograms, a lookup table per channel, an uncompressed TIFF written (the level change starts from the
// decoded photo in memory, as a reused sampling does). Interleaved rounds.
#include "BenchPhoto.h"
#include "BenchTiming.h"

#include "KRImageCachePath.h"
#include "KRImageEffectManager.h"
#include "KRPrinterServicesStandIn.h"
#include "KRVivoraInfo.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

using Histograms = std::array<std::array<quint64, 256>, 3>;

Histograms histogramsOf(const QImage& image)
{
    Histograms histograms{};
    for (int y = 0; y < image.height(); ++y) {
        const uchar* pixel = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x, pixel += 3)
            for (int c = 0; c < 3; ++c)
                ++histograms[c][pixel[c]];
    }
    return histograms;
}

// Stretches each channel between its darkest and lightest used level, writes the TIFF.
void writeLevelled(const QImage& decoded, const Histograms& histograms, int level, const QString& path)
{
    std::array<std::array<uchar, 256>, 3> tables{};
    for (int c = 0; c < 3; ++c) {
        int low = 0;
        while (low < 255 && histograms[c][low] == 0)
            ++low;
        int high = 255;
        while (high > low && histograms[c][high] == 0)
            --high;
        for (int v = 0; v < 256; ++v) {
            const double stretched = std::clamp(double(v - low) / std::max(1, high - low), 0.0, 1.0) * 255.0;
            tables[c][v] = uchar(std::lround(v + level / 9.0 * (stretched - v)));
        }
    }
    QImage image = decoded.copy();
    for (int y = 0; y < image.height(); ++y) {
        uchar* pixel = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x, pixel += 3)
            for (int c = 0; c < 3; ++c)
                pixel[c] = tables[c][pixel[c]];
    }
    QImageWriter writer(path, "tiff");
    writer.setCompression(0);  // uncompressed, as the engine writes
    writer.write(image);
}

QImage decodedRgb(const QString& path)
{
    return QImageReader(path).read().convertToFormat(QImage::Format_RGB888);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QTemporaryDir folder;
    const QString path = writeBenchPhoto(folder.path());
    KRPrinterServices::install(std::make_shared<KRPrinterServicesStandIn>());
    KRImageEffectManager manager(QStringLiteral(VIVORA_CORE_LIBRARY));
    constexpr int rounds = 5;
    const QString bareTiff = QDir(folder.path()).filePath("bare.tiff");

    KRVivoraInfo settings;
    QString id;
    comparePaired("managed correction vs read, histograms, tables and TIFF write", rounds,
        [&] {
            manager.removeGeneratedVivoraImageWithManagementID(id);
            id = KRImageCachePath::newManagementID();
            settings.setLevel(5);
            if (!manager.generateVivoraImage(path, settings, id))
                std::fprintf(stderr, "the correction failed\n");
        },
        [&] {
            const QImage decoded = decodedRgb(path);
            writeLevelled(decoded, histogramsOf(decoded), 5, bareTiff);
        });

    const QImage decoded = decodedRgb(path);
    const Histograms histograms = histogramsOf(decoded);
    int level = 0;
    int bareLevel = 0;
    comparePaired("level change of the same photo vs tables and TIFF write", rounds,
        [&] {
            settings.setLevel(level++ % 9 + 1);
            if (!manager.generateVivoraImage(path, settings, id))
                std::fprintf(stderr, "the correction failed\n");
        },
        [&] { writeLevelled(decoded, histograms, bareLevel++ % 9 + 1, bareTiff); });
    return 0;
}
