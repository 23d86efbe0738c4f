// The text and drawing operations of KRCustom.
#include "KRCustom.h"

#include <QTextLayout>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace KRCustom {

namespace {

// The text goes to half width first so that full-width signs match the plain ones compared here:
// "１，２３４．５" gives "1234.5" with keepSigns and "12345" without.
QString keepOnly(const QString& text, bool keepSigns)
{
    QString kept;
    for (const QChar c : stringToHalfWidth(text)) {
        if (c.isDigit() || (keepSigns && (c == u'.' || c == u'-')))
            kept += c;
    }
    return kept;
}

}  // namespace

// When ICU cannot create the transform, the text comes back unchanged, so a caller cannot tell
// that from text with nothing to convert.
QString stringTransformWithTransform(const QString& text, const QString& transform, bool reverse)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString id(reinterpret_cast<const char16_t*>(transform.utf16()), int32_t(transform.size()));
    std::unique_ptr<icu::Transliterator> transliterator(
        icu::Transliterator::createInstance(id, reverse ? UTRANS_REVERSE : UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !transliterator)
        return text;
    icu::UnicodeString value(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
    transliterator->transliterate(value);
    // The length is passed because the buffer need not be null-terminated, and it is taken from
    // value because the transform may change it.
    return QString(reinterpret_cast<const QChar*>(value.getBuffer()), value.length());
}

QString stringToFullWidth(const QString& text)
{
    return stringTransformWithTransform(text, QStringLiteral("Fullwidth-Halfwidth"), true);
}

QString stringToHalfWidth(const QString& text)
{
    return stringTransformWithTransform(text, QStringLiteral("Fullwidth-Halfwidth"), false);
}

QString stringToUIntger(const QString& text)
{
    return keepOnly(text, false);
}

// Signs stay wherever they stand: "1-2.3" comes back whole, so the result need not parse as a
// number.
QString stringToNumber(const QString& text)
{
    return keepOnly(text, true);
}

QString stringWithLength(const QString& text, qsizetype length)
{
    // QString::left returns the whole text for a negative count, hence the clamp to 0.
    return length >= text.size() ? text : text.left(std::max<qsizetype>(length, 0));
}

QImage transparentImageWithFraction(const QImage& image, double fraction)
{
    QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    // Set before the painter starts, so that an image of 200 pixels at ratio 2 is drawn 100 units
    // wide and still fills all 200.
    result.setDevicePixelRatio(image.devicePixelRatio());
    QPainter painter(&result);
    painter.setOpacity(fraction);
    painter.drawImage(QPointF(0, 0), image);
    return result;
}

std::optional<QImage> resizeImage(const QImage& image, double factor)
{
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return std::nullopt;
    // Sides are truncated: 5 x 1 at 0.5 gives 2 x 0, which is refused below.
    const int width = int(image.width() * factor);
    const int height = int(image.height() * factor);
    if (width <= 0 || height <= 0)
        return std::nullopt;
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(image.format());
}

QPen rectDotPen(double width, const QColor& color)
{
    QPen pen(color, width, Qt::CustomDashLine, Qt::FlatCap);
    // Dash lengths are counted in pen widths.
    pen.setDashPattern({1.0, 1.0});
    // Starts the line in the gap: at width 3, 3 units stay empty before the first square.
    pen.setDashOffset(1.0);
    return pen;
}

QPen roundDotPen(double width, const QColor& color)
{
    QPen pen(color, width, Qt::CustomDashLine, Qt::RoundCap);
    const double w = width > 0.0 ? width : 1.0;
    // The dash is 0.01 units long at any positive width, so the round caps alone form the dot; w
    // keeps a zero width out of the division.
    pen.setDashPattern({0.01 / w, 2.0});
    pen.setDashOffset(1.0);
    return pen;
}

void drawDotLine(QPainter& painter, const QPointF& from, const QPointF& to, double dotSize, const QColor& color)
{
    painter.save();
    painter.setPen(rectDotPen(dotSize, color));
    painter.drawLine(from, to);
    painter.restore();
}

void drawWithBasePoint(QPainter& painter, const QString& text, const QFont& font, const QColor& color, const QPointF& basePoint,
                       double angle)
{
    QTextLayout layout(text, font, painter.device());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        // Wide enough that the text stays on one line; the natural width measured below then
        // centres it.
        line.setLineWidth(1.0e7);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    const QSizeF size = line.isValid() ? QSizeF(line.naturalTextWidth(), line.height()) : QSizeF();
    painter.save();
    painter.setPen(color);
    // Moving before rotating makes the text turn about basePoint, its centre.
    painter.translate(basePoint);
    painter.rotate(angle);
    layout.draw(&painter, QPointF(-size.width() / 2.0, -size.height() / 2.0));
    painter.restore();
}

}  // namespace KRCustom
