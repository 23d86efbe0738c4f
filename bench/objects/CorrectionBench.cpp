// The managed correction of a 4000 x 3000 JPEG by the built-in engine (sampling, enhance, TIFF
// written) against reading the file and writing it as TIFF, and a second correction of the same
// photo that changes only the level (the sampling is reused) against the first.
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

#include <cstdio>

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
    constexpr int runs = 5;

    KRVivoraInfo settings;
    QString id;
    const double first = medianMilliseconds(runs, [&] {
        manager.removeGeneratedVivoraImageWithManagementID(id);
        id = KRImageCachePath::newManagementID();
        settings.setLevel(5);
        if (!manager.generateVivoraImage(path, settings, id))
            std::fprintf(stderr, "the correction failed\n");
    });
    const QString bareTiff = QDir(folder.path()).filePath("bare.tiff");
    const double bare = medianMilliseconds(runs, [&] {
        const QImage image = QImageReader(path).read();
        QImageWriter writer(bareTiff, "tiff");
        writer.setCompression(1);  // LZW, as the engine writes
        writer.write(image);
    });
    printComparison("managed correction vs read and TIFF write", first, bare);

    int level = 0;
    const double levelChange = medianMilliseconds(runs, [&] {
        settings.setLevel(level++ % 9 + 1);
        if (!manager.generateVivoraImage(path, settings, id))
            std::fprintf(stderr, "the correction failed\n");
    });
    printComparison("level change of the same photo vs its first correction", levelChange, first);
    return 0;
}
