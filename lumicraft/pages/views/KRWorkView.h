#pragma once

#include "KREditView.h"
#include "KRMarginBandView.h"
#include "KRObject.h"
#include "KRWorkSpaceLayers.h"

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>

#include <memory>

class KRBackgroundPatternView;
class KRImageView;
class KRPhotoFrame;
class KRTemplateBackgroundData;
class KRTemplateBackgroundPattern;

// One self-contained editing surface inside a page: one card of the ID-card tray. It carries its
// own background (colour or pattern, optional image), photo frames, a work space holding the
// layout objects and an outline space on top. Every object it holds carries its number as the
// object's work-space number.
//
// Children, back to front: the pattern view, the photo frames, the background image view, the work
// space, the outline space. The background layers run kBleed print units past every edge; the
// work space and the outline space cover the bounds exactly. The background and the work space are
// clipped to the card's rounded shape. While the outline is drawn, the outline space shows a white
// band along each edge as wide as that side's outline margin, and the print leaves the same band
// bare.
//
// Geometry in print units; on screen every frame is its printing frame times the preview scale.
// Main thread only.
class KRWorkView : public KREditView
{
public:
    // Print units the background layers run past every edge; also the outline's least width.
    static constexpr double kBleed = 42.0;

    // A work area with frame and printing frame rect (print units), scale 1.0, number 0, corner
    // radius 0, with its work space and outline space.
    static std::shared_ptr<KRWorkView> initWithFrame(const QRectF& rect);
    // The same with the preview scale stored; the frame is not rescaled here.
    static std::shared_ptr<KRWorkView> initWithFrame(const QRectF& rect, double scale);

    // ---------------------------------------------------------------- Building
    // Builds the pattern view from the data's pattern on backgroundViewFrame() (below the
    // background image view, or at the very back) and, when image is not null, the background
    // image view directly below the work space.
    void createBackgroundWithData(const std::shared_ptr<KRTemplateBackgroundData>& data, const QImage& image);
    // Puts frame directly below the background image view, or at the very back without one.
    void addPhotoFrame(const std::shared_ptr<KRPhotoFrame>& frame);
    // Numbers object with this work area's number and puts it on top of the work space.
    void addObject(const std::shared_ptr<KRObject>& object);
    // Shows record in the pattern view.
    void updateBackgroundPattern(const std::shared_ptr<KRTemplateBackgroundPattern>& record);
    // The pattern view's record to save; none without a pattern view.
    std::shared_ptr<KRTemplateBackgroundPattern> templateBackgroundPattern() const;

    // ---------------------------------------------------------------- Hit tests and lists
    // Orders the work space's objects by zIndex.
    void workSpaceObjectSort();
    // This work area as the page's hit test and output read it (KRPageHitTest, KRPageOutput): its
    // frame on the page, its layers and the work space's objects, back to front.
    KRWorkSpaceLayers workSpaceLayers() const;
    // The children of exactly class KRPhotoFrame, back to front.
    QList<std::shared_ptr<KRPhotoFrame>> photoFrames() const;

    // ---------------------------------------------------------------- Scale and display
    // Rescales the frame, every layer and every object, then updateView().
    void resizeWithPreviewScale(double scale) override;
    // The outline (the white band of outlineMargins(), when drawn), then the rounded clip.
    void updateView() override;
    // Rounds the work space's clip and the pattern view's clip by cornerRadius() times the scale.
    void updateClip();

    // ---------------------------------------------------------------- Printing
    // printingView(false).
    std::shared_ptr<KREditView> printingView() override;
    // A new work area at scale 1.0 holding the page output's copies of its layers
    // (KRPageOutput::placeLayers()). Unless noBleed is set or the outline is drawn, it is larger by
    // the borderless margins on every side and its contents are shifted by them. With the outline
    // drawn the copies are cut at the outline margins inside the edges and the band is left bare.
    std::shared_ptr<KRWorkView> printingView(bool noBleed);
    // rect grown by the borderless margins on every side.
    QRectF resizeBorderlessFrame(const QRectF& rect) const;
    // (-kBleed, -kBleed, width + 2 kBleed, height + 2 kBleed) of the printing frame's size.
    QRectF backgroundViewFrame() const;
    // The part of view that lies inside the work area, in view's own coordinates; the zero
    // rectangle without a view.
    QRectF backgroundClipRect(const ViewNode* view) const;

    // ---------------------------------------------------------------- Properties
    bool drawsOutline() const { return mDrawsOutline; }
    // Stores the flag, then updateView().
    void setDrawsOutline(bool drawsOutline);
    // The width of the outline's band along each edge, print units; kBleed on every side unless set.
    const QMarginsF& outlineMargins() const { return mOutlineMargins; }
    // Stores the widths, then updateView().
    void setOutlineMargins(const QMarginsF& margins);
    quint64 workViewNumber() const { return mWorkViewNumber; }
    void setWorkViewNumber(quint64 number) { mWorkViewNumber = number; }
    // Print units.
    double cornerRadius() const { return mCornerRadius; }
    // A negative radius is stored as 0; then updateView().
    void setCornerRadius(double radius);
    // Print units past the vertical (x) and horizontal (y) edges of a borderless print.
    QPointF borderlessMargins() const { return mBorderlessMargins; }
    void setBorderlessMargins(const QPointF& margins) { mBorderlessMargins = margins; }
    const std::shared_ptr<KRImageView>& background() const { return mBackground; }
    const std::shared_ptr<KRBackgroundPatternView>& patternView() const { return mPatternView; }
    const std::shared_ptr<KREditView>& workSpace() const { return mWorkSpace; }
    const std::shared_ptr<KRMarginBandView>& outlineSpace() const { return mOutlineSpace; }

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRWorkView>(); }

private:
    // Where a layer that goes below the background image view is inserted.
    qsizetype belowBackgroundIndex() const;

    bool mDrawsOutline = false;
    quint64 mWorkViewNumber = 0;
    double mCornerRadius = 0.0;
    QPointF mBorderlessMargins;
    QMarginsF mOutlineMargins{kBleed, kBleed, kBleed, kBleed};
    std::shared_ptr<KRImageView> mBackground;
    std::shared_ptr<KRBackgroundPatternView> mPatternView;
    std::shared_ptr<KREditView> mWorkSpace;
    std::shared_ptr<KRMarginBandView> mOutlineSpace;
};
