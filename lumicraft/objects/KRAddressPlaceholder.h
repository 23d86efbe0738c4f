#pragma once

#include <QRectF>
#include <QImage>
#include <QString>

#include <memory>

class KRImageView;

// The placeholder of an empty recipient or sender block: the "icon_sender" image on a half
// transparent grey, with the localised tool tip of toolTipKey. Shown on screen only.
std::shared_ptr<KRImageView> KRAddressPlaceholderImageView(const QRectF& frame, const QString& toolTipKey);

// A snapshot of a block shown in frame, scaled proportionally up or down to fit.
std::shared_ptr<KRImageView> KRAddressSnapshotImageView(const QRectF& frame, const QImage& snapshot);
