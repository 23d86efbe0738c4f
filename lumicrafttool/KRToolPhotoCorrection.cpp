#include "KRToolPhotoCorrection.h"

#include "KRCustom.h"
#include "KRImageEffectManager.h"
#include "KRPath.h"
#include "KRVivoraInfo.h"
#include "RgbTiff.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QUuid>

#include <mutex>

namespace {

// The largest picture read back: the image loader's allocation limit of 1 GB at four bytes a pixel.
constexpr qint64 kLargestResultPixels = 256LL * 1024 * 1024;

std::string nativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// What the engine corrects: the file itself when it prints at full size, else the reduced picture
// in an uncompressed 8-bit RGB TIFF (which keeps every level) in the folder; none when it cannot be
// read. A colour photo's decode is written in the engine's own plain form; any other picture
// through the image writer.
std::optional<QString> writeSource(const QString& path, double factor, const QString& folder)
{
    if (factor >= 1.0)
        return KRCustom::sizeOfFirstContentsOfFile(path).isValid() ? std::optional(path) : std::nullopt;
    const QImage reduced = KRCustom::initWithFirstContentsOfFile(path, factor);
    if (reduced.isNull())
        return std::nullopt;
    const QString source = folder + QStringLiteral("/source.tiff");
    const bool written = reduced.format() == QImage::Format_RGB32 ? writeRgbTiff(reduced, nativePath(source))
                                                                   : QImageWriter(source, "tiff").write(reduced);
    return written ? std::optional(source) : std::nullopt;
}

// The engine's result: its plain form read straight into a picture of the image reader's format
// for such a file, anything else through the image loader.
QImage readResult(const QString& output)
{
    const QImage plain = readRgbTiff(nativePath(output), kLargestResultPixels, QImage::Format_RGB32);
    return plain.isNull() ? KRCustom::initWithFirstContentsOfFile(output) : plain;
}

// The engine corrects one picture at a time: callers on several threads take turns.
bool correctInTurn(KRImageEffectManager& engine, const QString& source, const QString& output)
{
    static std::mutex turn;
    const std::lock_guard lock(turn);
    return engine.generateVivoraImageToDestPath(source, KRVivoraInfo(), output);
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
    if (source && correctInTurn(engine, *source, output))
        corrected = readResult(output);
    KRPath::removeDirectoryWithPath(folder);
    return corrected;
}
