#include "KRShootingDate.h"

#include <QFileInfo>

#include <exiv2/exiv2.hpp>

namespace {

QString exifDateText(const QString& path, const char* key)
{
    try {
        auto image = Exiv2::ImageFactory::open(std::string(QFile::encodeName(path).constData()));
        if (image.get() == nullptr)
            return QString();
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        const auto found = exif.findKey(Exiv2::ExifKey(key));
        if (found == exif.end())
            return QString();
        return QString::fromStdString(found->toString()).trimmed();
    } catch (const std::exception&) {
        return QString();
    }
}

}  // namespace

QDateTime KRShootingDate::shootingDateOfFile(const QString& path)
{
    const QFileInfo info(path);
    const QString kind = info.suffix().toUpper();
    const char* key = nullptr;
    if (kind == QLatin1String("JPEG") || kind == QLatin1String("JPG"))
        key = "Exif.Photo.DateTimeOriginal";
    else if (kind == QLatin1String("TIF") || kind == QLatin1String("TIFF"))
        key = "Exif.Image.DateTime";
    if (key != nullptr) {
        const QDateTime date = QDateTime::fromString(exifDateText(path, key), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
        if (date.isValid())
            return date;  // local time, as written by the camera
    }
    return info.exists() ? info.lastModified() : QDateTime();
}
