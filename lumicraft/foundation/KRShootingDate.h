#pragma once

#include <QDateTime>
#include <QString>

// The date a photo was taken, from its EXIF data.
class KRShootingDate
{
public:
    // JPEG ("jpg", "jpeg"): Exif DateTimeOriginal; TIFF ("tif", "tiff"): DateTime of the image. The
    // text is read as local wall-clock time. Any other file, or a file without that date, answers
    // its modification date; an unreadable file answers an invalid date.
    static QDateTime shootingDateOfFile(const QString& path);
};
