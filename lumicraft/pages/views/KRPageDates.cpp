// Date captions on the photos of KRPage and the redrawing of the photo captions.

#include "KRPage.h"

#include "KRDateObject.h"
#include "KREditDataManager.h"
#include "KRPhotoDetail.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"

namespace {

// How far a caption's far edge moves in from the visible slot's far edge on one axis: the inset,
// and further so that the edge does not pass the limit.
double farEdgeOffset(double visibleFarEdge, double inset, std::optional<double> limit)
{
    // Without a limit the inset alone counts. With a visible edge at 300, an inset of 3 and a
    // limit of 290, the edge of 297 is 7 too far, giving an offset of 10 and a caption that ends
    // exactly at 290.
    const double edge = visibleFarEdge - inset;
    return limit && edge >= *limit ? inset + (edge - *limit) : inset;
}

}  // namespace

bool KRPage::shouldOffsetsDateObject() const
{
    // A page without template info follows mDrawsOutline alone; a disc case gets no outline limit
    // even while the outline is drawn.
    return mDrawsOutline && !(mTemplateInfo && mTemplateInfo->isDiscCase());
}

void KRPage::updateDateObjects()
{
    for (const auto& caption : mDateObjects)
        caption->removeFromSuperview();
    // Cleared only after the loop, since the list is what finds the captions on the page.
    mDateObjects.clear();
    const KREditDataManager& session = KREditDataManager::sharedManager();
    if (!session.canShowDate() || !session.isShowDate())
        return;
    const bool offsets = shouldOffsetsDateObject();
    const double outline = previewOutlineWidth();
    for (const auto& slot : mPhotoFrames) {
        if (slot->isEmpty())
            continue;
        const QRectF slotFrame = slot->frame();
        const QRectF visible = bounds().intersected(slotFrame);
        if (visible.isEmpty())
            continue;
        auto caption = KRDateObject::initWithDateString(slot->photoFrameObject()->exifDateString(), previewScale());
        const QSizeF size = caption->frameSize();
        const QPointF corner(visible.right() - size.width(), visible.bottom() - size.height());
        // One percent of the whole slot, not of its visible part: a slot 400 wide with half of it
        // off the page still has an inset of 4.
        const double insetX = slotFrame.width() / 100.0;
        const double insetY = slotFrame.height() / 100.0;
        const QPointF offset(
            farEdgeOffset(visible.right(), insetX, offsets ? std::optional(frameSize().width() - outline) : std::nullopt),
            farEdgeOffset(visible.bottom(), insetY, offsets ? std::optional(frameSize().height() - outline) : std::nullopt));
        // Positive offsets move the caption left and up, away from the far edges.
        caption->setFrame(QRectF(corner - offset, size));
        caption->fitPrintingFrameToPreviewFrame();
        caption->preservePrintingCenter();
        mDateObjects.append(caption);
        // Without an outline space the caption goes on top of all subviews.
        insertSubview(caption, mOutlineSpace ? indexOfSubview(mOutlineSpace.get()) : qsizetype(subviews().size()));
    }
}

void KRPage::updatePhotoDetaile()
{
    for (const auto& caption : mPhotoDetails)
        caption->updateView();
}

void KRPage::settingDidChange()
{
    // Date captions are made anew, whereas the photo captions stay the same objects and are only
    // refreshed.
    updateDateObjects();
    updatePhotoDetaile();
}
