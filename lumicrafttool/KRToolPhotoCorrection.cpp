#include "KRToolPhotoCorrection.h"

#include "KRCustom.h"
#include "KRImageEffectManager.h"
#include "KRPath.h"
#include "KRVivoraInfo.h"

#include <QDir>
#include <QImageWriter>
#include <QUuid>

namespace {

// What the engine corrects: the file itself when it prints at full size, else the reduced picture
// in an uncompressed 8-bit RGB TIFF (which keeps every level) in the folder; none when it cannot be
// read.
std::optional<QString> writeSource(const QString& path, double factor, const QString& folder)
{
    if (factor >= 1.0)
        return KRCustom::sizeOfFirstContentsOfFile(path).isValid() ? std::optional(path) : std::nullopt;
    const QImage reduced = KRCustom::initWithFirstContentsOfFile(path, factor);
    const QString source = folder + QStringLiteral("/source.tiff");
    if (reduced.isNull() || !QImageWriter(source, "tiff").write(reduced))
        return std::nullopt;
    return source;
}

}  // namespace

std::optional<QImage> KRToolPhotoCorrection::correctedImage(KRImageEffectManager& engine, const QString& path, double factor)
{
    if (!(factor > 0.0))
        return std::nullopt;
    const QString folder = KRPath::imageCacheDirectory() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QDir().mkpath(folder))
        return std::nullopt;
    const QString output = folder + QStringLiteral("/vivora.tiff");
    const std::optional<QString> source = writeSource(path, factor, folder);
    std::optional<QImage> corrected;
    if (source && engine.generateVivoraImageToDestPath(*source, KRVivoraInfo(), output))
        corrected = KRCustom::initWithFirstContentsOfFile(output);
    KRPath::removeDirectoryWithPath(folder);
    return corrected;
}
