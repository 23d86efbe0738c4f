#include "KRToolPhotoCorrection.h"

#include "KRCustom.h"
#include "KRImageEffectManager.h"
#include "KRPath.h"
#include "KRVivoraInfo.h"

#include <QDir>
#include <QImageWriter>
#include <QUuid>

std::optional<QImage> KRToolPhotoCorrection::correctedImage(KRImageEffectManager& engine, const QString& path, double factor)
{
    const QImage reduced = KRCustom::initWithFirstContentsOfFile(path, factor);
    if (reduced.isNull())
        return std::nullopt;
    const QString folder = KRPath::imageCacheDirectory() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QDir().mkpath(folder))
        return std::nullopt;
    // The engine reads the reduced picture from an uncompressed TIFF, which keeps every level.
    const QString source = folder + QStringLiteral("/source.tiff");
    const QString output = folder + QStringLiteral("/vivora.tiff");
    QImageWriter writer(source, "tiff");
    std::optional<QImage> corrected;
    if (writer.write(reduced) && engine.generateVivoraImageToDestPath(source, KRVivoraInfo(), output))
        corrected = KRCustom::initWithFirstContentsOfFile(output);
    KRPath::removeDirectoryWithPath(folder);
    return corrected;
}
