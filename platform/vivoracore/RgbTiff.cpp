#include "RgbTiff.h"

#include <QFile>

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Strips of about this size: few reads and writes, and a strip buffer that stays in the cache.
constexpr qint64 stripBytes = 256 * 1024;
constexpr int pictureSamples = 4;

struct TiffCloser
{
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffFile = std::unique_ptr<TIFF, TiffCloser>;

bool hasTiffSignature(const std::string& path)
{
    QFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(4);
    return start == QByteArrayLiteral("II*\0") || start == QByteArrayLiteral("MM\0*");
}

// Pixels of three or four samples at the start of the buffer put in place into the picture's
// layout, four bytes each, opaque: from the last pixel back, so that each pixel is read before its
// place is written over.
template <QImage::Format format>
void spreadInPlace(uchar* pixels, qint64 count, int samples)
{
    for (qint64 i = count - 1; i >= 0; --i) {
        const uchar* in = pixels + i * samples;
        const uchar r = in[0];
        const uchar g = in[1];
        const uchar b = in[2];
        uchar* out = pixels + i * pictureSamples;
        if constexpr (format == QImage::Format_RGB32) {
            const QRgb pixel = qRgb(r, g, b);
            std::memcpy(out, &pixel, sizeof pixel);
        } else {
            out[0] = r;
            out[1] = g;
            out[2] = b;
            out[3] = 255;
        }
    }
}

// The rows of the picture packed to three samples a pixel into out.
template <QImage::Format format>
void packRows(const QImage& image, uint32_t first, uint32_t rows, uchar* out)
{
    for (uint32_t row = first; row < first + rows; ++row) {
        const uchar* in = image.constScanLine(int(row));
        for (int x = 0; x < image.width(); ++x, in += pictureSamples, out += 3) {
            if constexpr (format == QImage::Format_RGB32) {
                QRgb pixel = 0;
                std::memcpy(&pixel, in, sizeof pixel);
                out[0] = uchar(qRed(pixel));
                out[1] = uchar(qGreen(pixel));
                out[2] = uchar(qBlue(pixel));
            } else {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
        }
    }
}

bool isPictureFormat(QImage::Format format)
{
    return format == QImage::Format_RGBX8888 || format == QImage::Format_RGB32;
}

}  // namespace

QImage readRgbTiff(const std::string& path, qint64 maxPixels, QImage::Format format)
{
    if (!isPictureFormat(format) || !hasTiffSignature(path))
        return QImage();
    // 'm': the strips are read into the picture itself, not copied out of a mapping of the file.
    const TiffFile tiff(TIFFOpen(path.c_str(), "rm"));
    if (!tiff)
        return QImage();
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t rowsPerStrip = 0;
    uint16_t photometric = 0;
    uint16_t bits = 0;
    uint16_t samples = 0;
    uint16_t planar = 0;
    uint16_t orientation = 0;
    if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height)
        || !TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric)
        || !TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits)
        || !TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples)
        || !TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_PLANARCONFIG, &planar)
        || !TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &orientation)
        || !TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ROWSPERSTRIP, &rowsPerStrip))
        return QImage();
    if (photometric != PHOTOMETRIC_RGB || bits != 8 || (samples != 3 && samples != 4) || planar != PLANARCONFIG_CONTIG
        || orientation != ORIENTATION_TOPLEFT || TIFFIsTiled(tiff.get()) || width == 0 || height == 0
        || qint64(width) * height > maxPixels)
        return QImage();
    rowsPerStrip = std::clamp<uint32_t>(rowsPerStrip, 1, height);
    QImage image(int(width), int(height), format);
    if (image.isNull() || image.bytesPerLine() != qsizetype(width) * pictureSamples)
        return QImage();
    // Each strip is read straight into the rows it covers, which follow each other without padding
    // (an uncompressed one without an intermediate copy), and spread to four samples there.
    const qint64 lineBytes = qint64(width) * samples;
    for (uint32_t first = 0, strip = 0; first < height; first += rowsPerStrip, ++strip) {
        const uint32_t rows = std::min(rowsPerStrip, height - first);
        const tmsize_t size = tmsize_t(lineBytes * rows);
        uchar* target = image.scanLine(int(first));
        if (TIFFReadEncodedStrip(tiff.get(), strip, target, size) != size)
            return QImage();
        if (format == QImage::Format_RGB32)
            spreadInPlace<QImage::Format_RGB32>(target, qint64(width) * rows, samples);
        else
            spreadInPlace<QImage::Format_RGBX8888>(target, qint64(width) * rows, samples);
    }
    return image;
}

bool writeRgbTiff(const QImage& image, const std::string& path)
{
    if (!isPictureFormat(image.format()) || image.isNull())
        return false;
    const auto width = uint32_t(image.width());
    const auto height = uint32_t(image.height());
    const qint64 lineBytes = qint64(width) * 3;
    const TiffFile tiff(TIFFOpen(path.c_str(), "w"));
    if (!tiff)
        return false;
    const auto rowsPerStrip = uint32_t(std::clamp<qint64>(stripBytes / lineBytes, 1, height));
    TIFF* file = tiff.get();
    bool written = TIFFSetField(file, TIFFTAG_IMAGEWIDTH, width) && TIFFSetField(file, TIFFTAG_IMAGELENGTH, height)
        && TIFFSetField(file, TIFFTAG_BITSPERSAMPLE, 8) && TIFFSetField(file, TIFFTAG_SAMPLESPERPIXEL, 3)
        && TIFFSetField(file, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB)
        && TIFFSetField(file, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG)
        && TIFFSetField(file, TIFFTAG_COMPRESSION, COMPRESSION_NONE)
        && TIFFSetField(file, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT)
        && TIFFSetField(file, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    // One strip's rows packed to three samples at a time, in a buffer that stays in the cache.
    std::vector<uchar> strip(size_t(lineBytes * rowsPerStrip));
    for (uint32_t first = 0, index = 0; written && first < height; first += rowsPerStrip, ++index) {
        const uint32_t rows = std::min(rowsPerStrip, height - first);
        if (image.format() == QImage::Format_RGB32)
            packRows<QImage::Format_RGB32>(image, first, rows, strip.data());
        else
            packRows<QImage::Format_RGBX8888>(image, first, rows, strip.data());
        const tmsize_t size = tmsize_t(lineBytes * rows);
        written = TIFFWriteEncodedStrip(file, index, strip.data(), size) == size;
    }
    return written && TIFFFlush(file) == 1;
}
