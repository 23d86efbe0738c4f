#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

#include <optional>

// Writes the pictures of one converted older disc-label document as RGBA TIFF files into a folder:
// each distinct picture once, however many items show it, and no more than a stated number of
// bytes of pictures in all, so that a small document cannot fill the disk.
class KRDiscoraPictureWriter
{
public:
    // Far more than the pictures of any real document.
    static constexpr qint64 defaultMaximumBytes = 512LL * 1024 * 1024;

    explicit KRDiscoraPictureWriter(QString folder, qint64 maximumBytes = defaultMaximumBytes);

    // The path of the picture's file, written under a new name when the picture is first seen;
    // none when the write fails or the picture would pass the bound.
    std::optional<QString> write(const QImage& picture);

private:
    QString mFolder;
    qint64 mMaximumBytes;
    qint64 mWrittenBytes = 0;
    bool mBoundLogged = false;
    QHash<QByteArray, QString> mPaths;  // digest of the pixels → file written
};
