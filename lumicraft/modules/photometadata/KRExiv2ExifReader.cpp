// The metadata module: KRExifReader over the exiv2 library.
#include "modules/KRExifReader.h"
#include "WNModuleLoader.h"

#include <QFile>

#include <exiv2/exiv2.hpp>

namespace {

class Exiv2Reader : public KRExifReader
{
public:
    QString text(const QString& path, const char* key) const override
    {
        // The library reports unreadable files by exceptions, which end here.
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
};

Exiv2Reader reader;

}  // namespace

WN_MODULE_INTERFACE(reader)
