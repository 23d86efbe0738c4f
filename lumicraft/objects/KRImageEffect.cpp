/*
 * Builds the shown picture in fixed stages: blur the base, copy the crop at reduced opacity into a
 * fresh transparent image, then cut the mask's shape out of it. When no stage would have an
 * effect, the base is handed back without this work. Rendering leaves the base and the settings as
 * they are, so it can be repeated after a setting changes.
 */
#include "KRImageEffect.h"

#include "KRGaussianBlur.h"

#include <QPainter>

namespace {

constexpr quint64 kFirstMask = 2;
constexpr quint64 kLastMask = 10;

}  // namespace

KRImageEffect::KRImageEffect(const QImage& image, double imageSizeRate)
    : mBaseImage(image)
    , mSizeRate(imageSizeRate)
{
}

QImage KRImageEffect::maskImageWithType(quint64 type)
{
    if (type < kFirstMask || type > kLastMask)
        return QImage();
    // Two digits with a leading zero: type 2 loads trim_mask_02.png, type 10 trim_mask_10.png.
    return QImage(QStringLiteral(":/images/trim_mask_%1.png").arg(type, 2, 10, QLatin1Char('0')));
}

bool KRImageEffect::changesNothing() const
{
    const bool blurs = double(mBlur) * mSizeRate > 0.0;
    const bool masks = mTrimmingType != plainTrimming && mTrimmingType >= kFirstMask && mTrimmingType <= kLastMask;
    return !blurs && mTransparency == 0 && !masks && mTrimRect.isEmpty();
}

QImage KRImageEffect::effectedImage() const
{
    if (mBaseImage.isNull())
        return QImage();
    if (changesNothing())
        return mBaseImage;
    const QImage blurred = KRGaussianBlur::blurredImage(mBaseImage, double(mBlur) * mSizeRate);
    QRectF source = blurred.rect();
    QSize outputSize = blurred.size();
    // With a base 100 rows high, a crop at y 10 with height 30 starts at row 60 from the top.
    if (!mTrimRect.isEmpty()) {
        // The crop is measured from the bottom-left corner; images are stored top row first.
        source = QRectF(mTrimRect.x(), blurred.height() - mTrimRect.y() - mTrimRect.height(), mTrimRect.width(),
                        mTrimRect.height());
        outputSize = QSize(int(mTrimRect.width()), int(mTrimRect.height()));
    }
    QImage output(outputSize, QImage::Format_ARGB32_Premultiplied);
    output.fill(Qt::transparent);
    // A crop side under one pixel truncates to 0 and leaves a null image, which a painter cannot
    // draw on.
    if (output.isNull())
        return output;
    QPainter painter(&output);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Copy at a fraction into a transparent image: the source's colour with its alpha times the fraction.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The cap keeps the opacity from going below 0; a transparency of 30 gives 0.7.
    painter.setOpacity((100.0 - double(std::min<quint64>(mTransparency, 100))) / 100.0);
    painter.drawImage(QRectF(output.rect()), blurred, source);
    if (mTrimmingType != plainTrimming) {
        const QImage mask = maskImageWithType(mTrimmingType);
        if (!mask.isNull()) {
            // Back to full opacity, or a translucent photo would have its shape only partly cut
            // away.
            painter.setOpacity(1.0);
            painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            painter.drawImage(QRectF(output.rect()), mask);
        }
    }
    return output;
}
