/*
 * Makes the two image views a block can show on screen, a grey placeholder with an icon or a
 * snapshot of its content.
 */
#include "KRAddressPlaceholder.h"

#include "KRImageView.h"
#include "KRLocalization.h"

#include <QImageReader>

namespace {

const KRColor placeholderGrey{0.667, 0.667, 0.667, 0.5};
// The icon is drawn at its own size (shrunk in small blocks), in view points.
constexpr int iconSide = 96;

}  // namespace

std::shared_ptr<KRImageView> KRAddressPlaceholderImageView(const QRectF& frame, const QString& toolTipKey)
{
    auto view = std::make_shared<KRImageView>(frame);
    QImageReader reader(QStringLiteral(":/images/icon_sender.svg"));
    // Set before read(), so the SVG is rendered at this size instead of being resampled
    // afterwards.
    reader.setScaledSize(QSize(iconSide, iconSide));
    view->setImage(reader.read());
    view->setImageScaling(KRImageView::ImageScaling::ProportionallyDown);
    view->setToolTip(KRLocalizedString(toolTipKey));
    view->setBackgroundColor(placeholderGrey);
    return view;
}

std::shared_ptr<KRImageView> KRAddressSnapshotImageView(const QRectF& frame, const QImage& snapshot)
{
    auto view = std::make_shared<KRImageView>(frame);
    // Unlike the icon, a snapshot may also grow, since its pixels count print units and the frame
    // follows the preview scale.
    view->setImageScaling(KRImageView::ImageScaling::ProportionallyUpOrDown);
    view->setImage(snapshot);
    return view;
}
