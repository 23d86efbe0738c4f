#pragma once

#include <QString>

// Reads the EXIF data of photos. The metadata module (libLumicraftPhotoMetadata.so) does the
// reading; shared() loads it the first time. Any thread.
class KRExifReader
{
public:
    virtual ~KRExifReader() = default;

    // The reader; null when the metadata module does not load.
    static const KRExifReader* shared();

    // The text of the EXIF entry key ("Exif.Photo.DateTimeOriginal") of the image file at path,
    // trimmed; empty when the file cannot be read or has no such entry.
    virtual QString text(const QString& path, const char* key) const = 0;
};
