#pragma once

#include "KREditView.h"

#include <QImage>
#include <QList>
#include <QRectF>

#include <memory>

class KRImageView;

// The picture of the ID-card tray behind the cards ("img_back_idcard_guide", stretched over the
// view), with a not-printable icon ("icon_card_notprint") on the place of every disabled card. The
// icons stay upright when the guide is turned. Print units; main thread only.
class KRCardGuideView : public KREditView
{
public:
    // Largest icon side, print units.
    static constexpr double kIconSideLimit = 500.0;

    // A guide with frame and printing frame rect and an icon centred in every disabled card's
    // rectangle (print units; zero rectangles are skipped).
    static std::shared_ptr<KRCardGuideView> initWithPrintingFrame(const QRectF& rect, const QList<QRectF>& disableRects);

    // The square of side min(width, height, kIconSideLimit) centred in rect.
    static QRectF imageRectWithDisableRect(const QRectF& rect);
    // An icon view showing image with frame and printing frame rect, scaled proportionally.
    static std::shared_ptr<KRImageView> imageViewWithPrintingFrame(const QRectF& rect, const QImage& image);

    // Turns the guide about its frame origin, then gives every icon the opposite centre rotation.
    void setFrameRotation(double degrees) override;
    // Stores the scale and places every icon at its printing frame times the scale, turned about
    // its own centre.
    void setPreviewScale(double scale) override;
    // The base resize, then the icons follow the scale.
    void resizeWithPreviewScale(double scale) override;

    const QImage& guideImage() const { return mGuideImage; }
    const QList<std::shared_ptr<KRImageView>>& disableImages() const { return mDisableImages; }

protected:
    // The base drawing, then the guide picture stretched over the bounds.
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRCardGuideView>(); }

private:
    void initDisableImages(const QList<QRectF>& disableRects);

    QImage mGuideImage;
    QList<std::shared_ptr<KRImageView>> mDisableImages;
};
