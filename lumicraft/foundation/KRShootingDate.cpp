/*
 * Chooses an EXIF key by the file's suffix, parses the text found under it and falls back to the
 * modification date when either step yields nothing.
 */
#include "KRShootingDate.h"

#include "modules/KRExifReader.h"

#include <QFileInfo>

namespace {

QString exifDateText(const QString& path, const char* key)
{
    // Without a shared reader the text is null, which fails to parse and so leads to the
    // modification date.
    const KRExifReader* reader = KRExifReader::shared();
    return reader ? reader->text(path, key) : QString();
}

}  // namespace

QDateTime KRShootingDate::shootingDateOfFile(const QString& path)
{
    const QFileInfo info(path);
    // Only the part after the last dot counts, in any letter case: "a.b.JpG" gives "JPG".
    const QString kind = info.suffix().toUpper();
    const char* key = nullptr;
    if (kind == QLatin1String("JPEG") || kind == QLatin1String("JPG"))
        key = "Exif.Photo.DateTimeOriginal";
    else if (kind == QLatin1String("TIF") || kind == QLatin1String("TIFF"))
        key = "Exif.Image.DateTime";
    if (key != nullptr) {
        // The pattern has colons in the date too, as in "2021:05:04 10:20:30"; other text gives an
        // invalid date.
        const QDateTime date = QDateTime::fromString(exifDateText(path, key), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
        if (date.isValid())
            return date;  // local time, as written by the camera
    }
    return info.exists() ? info.lastModified() : QDateTime();
}
