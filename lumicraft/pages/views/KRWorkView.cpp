/*
 * Builds a card's layers, keeps them in step with the preview scale and assembles its print copy.
 * The order of the child list decides what covers what, so layers are inserted relative to the
 * background image view or the work space. The setters for the outline and the corner radius store
 * print units and call updateView(), which scales them for the screen and refreshes the clip.
 * Printing reads workSpaceLayers() and fills a separate card at scale 1.0.
 */
#include "KRWorkView.h"

#include "KRBackgroundPatternView.h"
#include "KRImageView.h"
#include "KRObjectSubviews.h"
#include "KRPageOutput.h"
#include "KRPhotoFrame.h"
#include "KRSpaceView.h"
#include "KRTemplateBackgroundData.h"

#include <algorithm>
#include <typeinfo>

namespace {

const KRColor kOutlineColour{1.0, 1.0, 1.0, 1.0};

}  // namespace

std::shared_ptr<KRWorkView> KRWorkView::initWithFrame(const QRectF& rect)
{
    return initWithFrame(rect, 1.0);
}

std::shared_ptr<KRWorkView> KRWorkView::initWithFrame(const QRectF& rect, double scale)
{
    auto view = std::make_shared<KRWorkView>();
    view->setFrame(rect);
    view->setPrintingFrame(rect);
    view->setPreviewScale(scale);
    // The frame must be set by now: both spaces take their size from bounds().
    view->mWorkSpace = std::make_shared<KRSpaceView>(view->bounds());
    view->mOutlineSpace = std::make_shared<KRMarginBandView>(view->bounds());
    // Adding the outline space last puts it on top. The spelled-out conversion gives both entries
    // one type, which the braced list needs.
    for (const std::shared_ptr<KREditView>& space : {view->mWorkSpace, std::shared_ptr<KREditView>(view->mOutlineSpace)}) {
        space->setPrintingFrame(view->bounds());
        space->setPreviewScale(scale);
        view->addSubview(space);
    }
    return view;
}

// Inserting at the image view's own index pushes that view one place forward, so the new layer
// lands right beneath it and above the earlier ones.
qsizetype KRWorkView::belowBackgroundIndex() const
{
    return mBackground ? indexOfSubview(mBackground.get()) : 0;
}

void KRWorkView::createBackgroundWithData(const std::shared_ptr<KRTemplateBackgroundData>& data, const QImage& image)
{
    const QRectF frame = backgroundViewFrame();
    mPatternView
        = KRBackgroundPatternView::initWithPrintingFrame(frame, data ? data->backgroundPattern() : nullptr, previewScale());
    insertSubview(mPatternView, belowBackgroundIndex());
    if (image.isNull())
        return;
    mBackground = std::make_shared<KRImageView>(scaled(frame, previewScale()));
    mBackground->setImage(image);
    mBackground->setPrintingFrame(frame);
    mBackground->setImageScaling(KRImageView::ImageScaling::ProportionallyUpOrDown);
    insertSubview(mBackground, indexOfSubview(mWorkSpace.get()));
}

void KRWorkView::addPhotoFrame(const std::shared_ptr<KRPhotoFrame>& frame)
{
    insertSubview(frame, belowBackgroundIndex());
}

void KRWorkView::addObject(const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return;
    // The number is read once, here. A later setWorkViewNumber() leaves objects already added with
    // the old one, so set it first.
    object->setWorkSpaceNumber(qint64(mWorkViewNumber));
    mWorkSpace->addSubview(object);
}

void KRWorkView::updateBackgroundPattern(const std::shared_ptr<KRTemplateBackgroundPattern>& record)
{
    if (mPatternView)
        mPatternView->updateWithPatternInfo(record);
}

std::shared_ptr<KRTemplateBackgroundPattern> KRWorkView::templateBackgroundPattern() const
{
    return mPatternView ? mPatternView->templateBackgroundPattern() : nullptr;
}

void KRWorkView::workSpaceObjectSort()
{
    KRSortObjectSubviews(*mWorkSpace);
}

QList<std::shared_ptr<KRPhotoFrame>> KRWorkView::photoFrames() const
{
    QList<std::shared_ptr<KRPhotoFrame>> frames;
    for (const auto& view : subviews()) {
        const ViewNode& node = *view;
        // Compares the exact dynamic type, so a subclass of KRPhotoFrame is left out.
        if (typeid(node) == typeid(KRPhotoFrame))
            frames.append(std::static_pointer_cast<KRPhotoFrame>(view));
    }
    return frames;
}

KRWorkSpaceLayers KRWorkView::workSpaceLayers() const
{
    return KRWorkSpaceLayers{this, frame(), mPatternView, mBackground, KRObjectSubviews(*mWorkSpace)};
}

void KRWorkView::resizeWithPreviewScale(double scale)
{
    // Must run first, because the calls below pass on previewScale() rather than the argument.
    KREditView::resizeWithPreviewScale(scale);
    for (const auto& view : subviews()) {
        const ViewNode& node = *view;
        if (auto layer = std::dynamic_pointer_cast<KREditView>(view))
            layer->resizeWithPreviewScale(previewScale());
        else if (typeid(node) == typeid(KRImageView))
            std::static_pointer_cast<KRImageView>(view)->setPreviewScale(previewScale());
    }
    for (const auto& object : KRObjectSubviews(*mWorkSpace))
        object->resizeWithPreviewScale(previewScale());
    updateView();
}

void KRWorkView::updateView()
{
    // Margins are print units: 42 at scale 0.5 gives a band 21 wide. Without the outline, empty
    // margins and no colour remove a band set before.
    if (mDrawsOutline)
        mOutlineSpace->setBand(mOutlineMargins * previewScale(), kOutlineColour);
    else
        mOutlineSpace->setBand(QMarginsF(), std::nullopt);
    updateClip();
    KREditView::updateView();
}

void KRWorkView::updateClip()
{
    const double radius = mCornerRadius * previewScale();
    mWorkSpace->setCornerRadius(radius);
    for (const auto& view : subviews()) {
        if (auto pattern = std::dynamic_pointer_cast<KRBackgroundPatternView>(view)) {
            pattern->setClipRect(backgroundClipRect(pattern.get()));
            pattern->setClipCornerRadius(radius);
            pattern->updateView();
            return;
        }
    }
}

std::shared_ptr<KREditView> KRWorkView::printingView()
{
    return printingView(false);
}

std::shared_ptr<KRWorkView> KRWorkView::printingView(bool noBleed)
{
    const bool bleed = !noBleed && !mDrawsOutline;
    const auto copy = initWithFrame(bleed ? resizeBorderlessFrame(printingFrame()) : printingFrame());
    // The fields are written directly, not through the setters, so the copy updates once, at the
    // end. Its outline flag stays false: the bare band comes from the smaller design view.
    copy->mWorkViewNumber = mWorkViewNumber;
    copy->mCornerRadius = mCornerRadius;
    copy->mBorderlessMargins = mBorderlessMargins;
    copy->mOutlineMargins = mOutlineMargins;
    if (mDrawsOutline) {
        // The design is cut where the outline begins, so nothing of it lies under the white band
        // (painting white over it would leave a trace of its colour along the soft edge).
        const QRectF inside = copy->bounds().marginsRemoved(mOutlineMargins);
        auto design = std::make_shared<KREditView>(inside);
        design->setPrintingFrame(inside);
        design->setPreviewScale(1.0);
        // Shifting by the negative corner keeps the design in place: with margins of 42, a point
        // at 100 lands at 58 inside a view that itself starts at 42.
        KRPageOutput::placeLayers(workSpaceLayers(), *design, -inside.topLeft());
        copy->addSubview(design);
    } else {
        // The grown frame starts further left and up, so the contents move right and down by the
        // same margins: with x = 10 the card's left edge lies at 10 in the copy.
        KRPageOutput::placeLayers(workSpaceLayers(), *copy, bleed ? mBorderlessMargins : QPointF());
    }
    copy->updateView();
    return copy;
}

QRectF KRWorkView::resizeBorderlessFrame(const QRectF& rect) const
{
    const double x = mBorderlessMargins.x();
    const double y = mBorderlessMargins.y();
    return rect.adjusted(-x, -y, x, y);
}

// Uses only the size, since the result is in the card's own coordinates: 500 by 300 gives (-42,
// -42, 584, 384).
QRectF KRWorkView::backgroundViewFrame() const
{
    const QSizeF size = printingFrame().size();
    return QRectF(-kBleed, -kBleed, size.width() + 2.0 * kBleed, size.height() + 2.0 * kBleed);
}

// A view starting at -21 has its first 21 units outside the card, so the clip begins at 21 and is
// as large as the card's current frame. An origin of 0 or more gives a clip starting at 0.
QRectF KRWorkView::backgroundClipRect(const ViewNode* view) const
{
    if (!view)
        return QRectF();
    const QPointF origin = view->frameOrigin();
    return QRectF(origin.x() < 0.0 ? -origin.x() : 0.0, origin.y() < 0.0 ? -origin.y() : 0.0, frameSize().width(),
                  frameSize().height());
}

void KRWorkView::setDrawsOutline(bool drawsOutline)
{
    mDrawsOutline = drawsOutline;
    updateView();
}

void KRWorkView::setOutlineMargins(const QMarginsF& margins)
{
    mOutlineMargins = margins;
    updateView();
}

void KRWorkView::setCornerRadius(double radius)
{
    mCornerRadius = std::max(radius, 0.0);
    updateView();
}
