// The image operations of KRCustom: the one image loader of the application.
#include "KRCustom.h"

#include "KRLoadableImageFiles.h"
#include "modules/KRPdfDocument.h"

#include <QBuffer>
#include <QFile>
#include <QImageIOHandler>
#include <QImageReader>

#include <algorithm>
#include <memory>

namespace KRCustom {

namespace {

// Decoders refuse images whose pixels would need more than this; files come from outside, so the
// limit stays bounded.
constexpr int kAllocationLimitMB = 1024;
constexpr double kPdfResolution = 72.0;  // one pixel per point
constexpr int kBytesPerPixel = 4;
// Longest side of the reduced decode that checks whether a file loads, pixels.
constexpr double kCheckSide = 256.0;

void applyAllocationLimitOnce()
{
    static const bool applied = [] {
        QImageReader::setAllocationLimit(kAllocationLimitMB);
        return true;
    }();
    Q_UNUSED(applied);
}

bool isPdfContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

bool fitsAllocationLimit(const QSizeF& size)
{
    const double bytes = size.width() * size.height() * kBytesPerPixel;
    return size.width() >= 1.0 && size.height() >= 1.0 && bytes <= double(kAllocationLimitMB) * 1024.0 * 1024.0;
}

// The first page of a PDF at 72 dpi times factor; null when the document or page cannot be read
// or the page would exceed the allocation limit.
QImage firstPdfPage(const QString& path, double factor)
{
    const std::unique_ptr<KRPdfDocument> document = KRPdfDocument::open(path);
    if (!document || !fitsAllocationLimit(document->firstPageSize() * factor))
        return QImage();
    const double resolution = kPdfResolution * factor;
    return document->renderFirstPage(resolution).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool swapsSides(QImageIOHandler::Transformations transformation)
{
    return transformation.testFlag(QImageIOHandler::TransformationRotate90);
}

// The stored (unturned) size reduced by factor, the sides truncated to whole pixels.
QSize reducedSize(const QSize& stored, double factor)
{
    return QSize(std::max(1, int(stored.width() * factor)), std::max(1, int(stored.height() * factor)));
}

// Whether the image format keeps its pixels as indexes into a colour table (1-bit and 8-bit).
bool isIndexed(QImage::Format format)
{
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB || format == QImage::Format_Indexed8;
}

// The reader's image reduced to the stored (unturned) size given, while decoding where the decoder
// can (JPEG). An indexed image is decoded whole and reduced from a colour copy: the reader reduces
// it as it is, and a 1-bit image then stays 1-bit and loses its colours and transparency.
QImage readReduced(QImageReader& reader, const QSize& stored)
{
    if (!isIndexed(reader.imageFormat())) {
        reader.setScaledSize(stored);
        return reader.read();
    }
    const QSize upright = swapsSides(reader.transformation()) ? stored.transposed() : stored;
    const QImage image = reader.read();
    const QImage colour
        = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return colour.scaled(upright, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

QImage initWithFirstContentsOfFile(const QString& path)
{
    return initWithFirstContentsOfFile(path, 1.0);
}

QImage initWithFirstContentsOfFile(const QString& path, double factor)
{
    applyAllocationLimitOnce();
    if (path.isEmpty() || !(factor > 0.0) || factor > 1.0)
        return QImage();
    if (isPdfContent(path))
        return firstPdfPage(path, factor);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (factor < 1.0) {
        // The reduction applies to the stored (unturned) pixels; the turn follows.
        const QSize stored = reader.size();
        if (!stored.isValid())
            return QImage();
        return readReduced(reader, reducedSize(stored, factor));
    }
    return reader.read();
}

QImage thumbnailOfFirstContentsOfFile(const QString& path, int side)
{
    applyAllocationLimitOnce();
    if (path.isEmpty() || side < 1)
        return QImage();
    const auto factorFor = [side](const QSizeF& size) { return std::min(1.0, side / std::max(size.width(), size.height())); };
    if (isPdfContent(path)) {
        const QSize page = sizeOfFirstContentsOfFile(path);
        return page.isValid() ? firstPdfPage(path, factorFor(page)) : QImage();
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // A square box: the turn by the EXIF orientation does not change what fits.
    const QSize stored = reader.size();
    if (!stored.isValid())
        return QImage();
    const double factor = factorFor(stored);
    return factor < 1.0 ? readReduced(reader, reducedSize(stored, factor)) : reader.read();
}

bool canLoadFirstContentsOfFile(const QString& path)
{
    // The version is taken before the decode: a file written meanwhile has another one.
    const std::optional<KRLoadableImageFiles::Version> version = KRLoadableImageFiles::versionOf(path);
    if (version && KRLoadableImageFiles::contains(path, *version))
        return true;
    const QSize size = sizeOfFirstContentsOfFile(path);
    if (!size.isValid() || !fitsAllocationLimit(size))
        return false;
    const double factor = std::min(1.0, kCheckSide / double(std::max(size.width(), size.height())));
    if (initWithFirstContentsOfFile(path, factor).isNull())
        return false;
    if (version)
        KRLoadableImageFiles::remember(path, *version);
    return true;
}

bool canReadHeaderOfFirstContentsOfFile(const QString& path)
{
    const QSize size = sizeOfFirstContentsOfFile(path);
    return size.isValid() && fitsAllocationLimit(size);
}

QImage initWithFirstContentsOfData(const QByteArray& data)
{
    applyAllocationLimitOnce();
    if (data.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

QSize sizeOfFirstContentsOfFile(const QString& path)
{
    applyAllocationLimitOnce();
    if (path.isEmpty())
        return QSize();
    if (isPdfContent(path)) {
        const std::unique_ptr<KRPdfDocument> document = KRPdfDocument::open(path);
        return document ? document->firstPageSize().toSize() : QSize();
    }
    QImageReader reader(path);
    const QSize stored = reader.size();
    if (!stored.isValid())
        return QSize();
    return swapsSides(reader.transformation()) ? stored.transposed() : stored;
}

QSize sizeOfFirstContentsOfFile(const QString& path, double factor)
{
    applyAllocationLimitOnce();
    if (path.isEmpty() || !(factor > 0.0) || factor > 1.0 || isPdfContent(path))
        return QSize();
    QImageReader reader(path);
    const QSize stored = reader.size();
    if (!stored.isValid())
        return QSize();
    const QSize reduced = factor < 1.0 ? reducedSize(stored, factor) : stored;
    return swapsSides(reader.transformation()) ? reduced.transposed() : reduced;
}

}  // namespace KRCustom
