/*
 * Stores pictures as TIFF files and answers their paths. A picture is brought to one pixel format,
 * looked up by its digest, then checked against the byte budget. Only a successful write is
 * counted and remembered, so a repeat costs nothing and a failed picture can be tried again.
 */
#include "KRDiscoraPictureWriter.h"

#include "KRIdentifier.h"
#include "WNLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <utility>

namespace {

QByteArray digestOf(const QImage& rgba)
{
    // The size is hashed too, since a 2×8 and a 4×4 picture can hold the same 64 bytes.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const qint32 size[2] = {rgba.width(), rgba.height()};
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(size), sizeof size));
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(rgba.constBits()), rgba.sizeInBytes()));
    return hash.result();
}

}  // namespace

KRDiscoraPictureWriter::KRDiscoraPictureWriter(QString folder, qint64 maximumBytes)
    : mFolder(std::move(folder))
    , mMaximumBytes(maximumBytes)
{
}

std::optional<QString> KRDiscoraPictureWriter::write(const QImage& picture)
{
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    const QByteArray digest = digestOf(rgba);
    if (const auto known = mPaths.constFind(digest); known != mPaths.constEnd())
        return *known;
    // Counts unpacked pixels at four bytes each: 1000×1000 uses 4,000,000 bytes of the budget,
    // whatever the file's size.
    if (mWrittenBytes + rgba.sizeInBytes() > mMaximumBytes) {
        if (!std::exchange(mBoundLogged, true))
            WNLog::sharedObject().writeLog(
                QStringLiteral("W:The pictures of the document pass %1 MB; the rest are left out.").arg(mMaximumBytes >> 20));
        return std::nullopt;
    }
    if (!QDir().mkpath(mFolder))
        return std::nullopt;
    const QString path = mFolder + QLatin1Char('/') + KRIdentifier::newUUIDString() + QStringLiteral(".tiff");
    QImageWriter writer(path, "tiff");
    if (!writer.write(rgba)) {
        // Removes what a failed write may have left behind.
        QFile::remove(path);
        return std::nullopt;
    }
    mWrittenBytes += rgba.sizeInBytes();
    mPaths.insert(digest, path);
    return path;
}
