/*
 * Shows the card tray picture with an upright icon over each disabled card's place. The icons are
 * subviews that mDisableImages lists as well, so that turning and scaling the guide can reach
 * them. Both changes go to the base class first and then to the icons, whose rotation is the
 * negative of the guide's.
 */
#include "KRCardGuideView.h"

#include "KRImageView.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace {

// The pictures are drawn once per run: every tray page, also those built for a thumbnail or a
// print, shows the same ones.
const QImage& trayPicture()
{
    static const QImage image(QStringLiteral(":/images/img_back_idcard_guide.svg"));
    return image;
}

const QImage& notPrintableIcon()
{
    static const QImage image(QStringLiteral(":/images/icon_card_notprint.svg"));
    return image;
}

}  // namespace

std::shared_ptr<KRCardGuideView> KRCardGuideView::initWithPrintingFrame(const QRectF& rect, const QList<QRectF>& disableRects)
{
    auto guide = std::make_shared<KRCardGuideView>();
    guide->setFrame(rect);
    guide->setPrintingFrame(rect);
    guide->mGuideImage = trayPicture();
    guide->initDisableImages(disableRects);
    return guide;
}

void KRCardGuideView::initDisableImages(const QList<QRectF>& disableRects)
{
    if (disableRects.isEmpty())
        return;
    const QImage& icon = notPrintableIcon();
    // Without the icon picture the guide is still built, just with no icons.
    if (icon.isNull())
        return;
    for (const QRectF& rect : disableRects) {
        if (rect == QRectF())
            continue;
        auto view = imageViewWithPrintingFrame(imageRectWithDisableRect(rect), icon);
        addSubview(view);
        mDisableImages.append(view);
    }
}

QRectF KRCardGuideView::imageRectWithDisableRect(const QRectF& rect)
{
    // A 1000 x 600 place at (0, 0) gets side 500, held by the limit, with its corner at (250, 50);
    // a 400 x 300 one gets side 300 at (50, 0).
    const double side = std::min({rect.width(), rect.height(), kIconSideLimit});
    return QRectF(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0, side, side);
}

std::shared_ptr<KRImageView> KRCardGuideView::imageViewWithPrintingFrame(const QRectF& rect, const QImage& image)
{
    auto view = std::make_shared<KRImageView>(rect);
    view->setPrintingFrame(rect);
    view->setImageScaling(KRImageView::ImageScaling::ProportionallyUpOrDown);
    view->setImage(image);
    return view;
}

void KRCardGuideView::setFrameRotation(double degrees)
{
    KREditView::setFrameRotation(degrees);
    // Reads the rotation back from the base, so the base call has to come first.
    for (const auto& icon : mDisableImages)
        icon->setFrameCenterRotation(-frameRotation());
}

void KRCardGuideView::setPreviewScale(double scale)
{
    KREditView::setPreviewScale(scale);
    for (const auto& icon : mDisableImages) {
        icon->setPreviewScale(scale);  // the unturned frame: printing frame times the scale
        const QRectF frame = icon->frame();
        // An icon turns about its frame origin, so the origin must move to where the top-left
        // corner lands when the frame turns about its centre. For a 100 x 100 frame at (0, 0)
        // turned by 90 degrees, (-50, -50) becomes (50, -50) and the origin (100, 0).
        const QPointF turned = QTransform().rotate(icon->frameRotation()).map(frame.topLeft() - frame.center());
        icon->setFrameOrigin(frame.center() + turned);
    }
}

void KRCardGuideView::resizeWithPreviewScale(double scale)
{
    KREditView::resizeWithPreviewScale(scale);
    setPreviewScale(scale);
}

void KRCardGuideView::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    KREditView::drawRect(painter, rect, context);
    if (!mGuideImage.isNull())
        painter.drawImage(bounds(), mGuideImage);
}
