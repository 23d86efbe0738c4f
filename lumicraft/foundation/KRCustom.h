#pragma once

#include "KRColor.h"

#include <QFont>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Operations shared across the application on text, images, pens and colours.
//
// Colour constructors and conversions between colours and their stored forms: [r, g, b, a] integer
// arrays of template files (0..255 each) and 32-bit ARGB codes. Also the 84 colours of the palette,
// named by row letter A..G and column 1..12.
namespace KRCustom {

// ---- Text
// The leading decimal integer of a text: leading blanks and a sign allowed, reading stops at the first
// other character, no digits give 0; clamped to the 32-bit range.
int leadingIntegerValue(const QString& text);
// The text run through the named transliteration (for example "Fullwidth-Halfwidth"), forwards or in
// reverse; the text unchanged when the transform is unknown.
QString stringTransformWithTransform(const QString& text, const QString& transform, bool reverse);
// Half-width letters, digits, signs and katakana become full width.
QString stringToFullWidth(const QString& text);
// Full-width forms become half width.
QString stringToHalfWidth(const QString& text);
// The half-width text with everything but decimal digits removed.
QString stringToUIntger(const QString& text);
// The half-width text with everything but decimal digits, "." and "-" removed.
QString stringToNumber(const QString& text);
// The text cut to at most that many UTF-16 units.
QString stringWithLength(const QString& text, qsizetype length);

// ---- Images
// The one image loader of the application. The first image of the file, turned upright by its EXIF
// orientation, at its pixel size, so every size taken from an image is the upright one. TIFF is read
// through the image-formats plug-in; a PDF (known by its content, whatever its name) gives its first
// page at 72 dpi. Decoding is bounded by an allocation limit of 1024 MB: a larger image, or a PDF page
// above it, is a read failure. A null image when the file cannot be read.
QImage initWithFirstContentsOfFile(const QString& path);
// The same image decoded reduced by factor (0 < factor <= 1), the sides truncated to whole pixels;
// formats that can decode at a lower size (JPEG) do so, which is much faster than reducing later.
// Safe from any thread.
QImage initWithFirstContentsOfFile(const QString& path, double factor);
// The same image decoded reduced to fit a square of that side (pixels), never enlarged; formats that
// can decode at a lower size (JPEG) do so. For thumbnails: safe from any thread.
QImage thumbnailOfFirstContentsOfFile(const QString& path, int side);
// Whether initWithFirstContentsOfFile() gives an image: the header reads, the size is within the
// allocation limit and the pixels decode. The pixels are decoded reduced, which formats that can
// (JPEG) do much faster than at full size. A file already read unchanged is not decoded again
// (KRLoadableImageFiles).
bool canLoadFirstContentsOfFile(const QString& path);
// Whether the file's header reads as an image initWithFirstContentsOfFile() takes (within the
// allocation limit), its pixels left undecoded: a file cut off or damaged after its header passes,
// so this serves only where the bytes are just copied, or where the one later decode answers for a
// failure (a thumbnail draws nothing, a print reports the file unreadable).
bool canReadHeaderOfFirstContentsOfFile(const QString& path);
// The upright pixel size of the image initWithFirstContentsOfFile() gives, read from the file's
// header without decoding the pixels; invalid when the file cannot be read.
QSize sizeOfFirstContentsOfFile(const QString& path);
// The upright pixel size initWithFirstContentsOfFile(path, factor) gives, read from the header;
// invalid for a PDF (its page is measured only when drawn) or a file that cannot be read.
QSize sizeOfFirstContentsOfFile(const QString& path, double factor);
// The first image of the bytes of an image file (no PDF), by the same rules: upright, bounded by the
// allocation limit; a null image when they cannot be read.
QImage initWithFirstContentsOfData(const QByteArray& data);
// An RGBA copy drawn at the given opacity (0..1).
QImage transparentImageWithFraction(const QImage& image, double fraction);
// A copy scaled by the factor (at most 1), truncated to whole pixels; none for an empty image.
std::optional<QImage> resizeImage(const QImage& image, double factor);

// ---- Dotted lines
// Square dots of width w: dash [w, w], phase w.
QPen rectDotPen(double width, const QColor& color = Qt::black);
// Round dots of diameter w: round caps, dash [0.01, 2w], phase w.
QPen roundDotPen(double width, const QColor& color = Qt::black);
// Draws a square-dotted straight line whose dots have the given size.
void drawDotLine(QPainter& painter, const QPointF& from, const QPointF& to, double dotSize, const QColor& color = Qt::black);

// ---- Text drawing
// Draws the text centred on the base point and turned by the angle in degrees.
void drawWithBasePoint(QPainter& painter, const QString& text, const QFont& font, const QColor& color, const QPointF& basePoint,
                       double angle);

// Components on a 0..255 scale divided by 255 in double precision; alpha 0..1 taken as given.
KRColor colorWithR(double r, double g, double b, double alpha);
// Each value converted to float and divided by 255 in single precision, then widened.
KRColor colorWithRed255(int red, int green, int blue, int alpha);
// Alpha in bits 24..31, red 16..23, green 8..15, blue 0..7; through colorWithRed255.
KRColor colorWithARGB(uint32_t argb);
// Reader of the template files' colour arrays: none when fewer than four elements; elements after the
// fourth are ignored. Elements read as integers (numbers truncated, numeric strings parsed).
std::optional<KRColor> colorWithRgbaIntArray(const QJsonArray& array);
// Writer of the colour arrays: each component times 255, truncated toward zero.
QJsonArray rgbaIntArrayWithColor(const KRColor& color);

// Fixed interface colours.
KRColor categoryGroupHighlightColor();
KRColor selectedHighlightColor();
KRColor shapeDefaultFillColor();
KRColor lightGrayBackColor();
KRColor itemSelectBackColor();

// The 84 palette names in order A1..A12, B1..B12, ..., G1..G12.
const QStringList& paletteNames();
// The palette colour of a name of paletteNames(); none for any other text.
std::optional<KRColor> paletteColor(const QString& name);

// One accessor per palette name, each returning the one shared colour of that name.
#define KR_PALETTE_ROW(row)                                                                                                    \
    const KRColor& row##1();                                                                                                   \
    const KRColor& row##2();                                                                                                   \
    const KRColor& row##3();                                                                                                   \
    const KRColor& row##4();                                                                                                   \
    const KRColor& row##5();                                                                                                   \
    const KRColor& row##6();                                                                                                   \
    const KRColor& row##7();                                                                                                   \
    const KRColor& row##8();                                                                                                   \
    const KRColor& row##9();                                                                                                   \
    const KRColor& row##10();                                                                                                  \
    const KRColor& row##11();                                                                                                  \
    const KRColor& row##12();
KR_PALETTE_ROW(A)
KR_PALETTE_ROW(B)
KR_PALETTE_ROW(C)
KR_PALETTE_ROW(D)
KR_PALETTE_ROW(E)
KR_PALETTE_ROW(F)
KR_PALETTE_ROW(G)
#undef KR_PALETTE_ROW

}  // namespace KRCustom
