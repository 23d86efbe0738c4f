/*
 * Rebuilds a page's date captions from scratch on each call, keeping them both in a list and as
 * subviews of the page. Old captions leave first; then, if the session shows dates, each filled
 * slot that is at least partly on the page gets a caption placed from the bottom right of its
 * visible part.
 */
#include "KRPageDateCaptions.h"

#include "KRDateObject.h"
#include "KREditDataManager.h"
#include "KRPage.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"

#include <optional>

namespace {

// How far a caption's far edge moves in from the visible slot's far edge on one axis: the inset,
// and further so that the edge does not pass the limit.
double farEdgeOffset(double visibleFarEdge, double inset, std::optional<double> limit)
{
    // With a visible edge at 200, an inset of 2 and a limit of 190, the edge would land at 198, so
    // the offset grows to 2 + 8 = 10 and the caption ends at 190.
    const double edge = visibleFarEdge - inset;
    return limit && edge >= *limit ? inset + (edge - *limit) : inset;
}

}  // namespace

KRPageDateCaptions::KRPageDateCaptions(KRPage& page)
    : mPage(page)
{
}

void KRPageDateCaptions::updateDateObjects()
{
    // Runs before the session check, so switching dates off also clears the captions already on
    // the page.
    for (const auto& caption : std::as_const(mDateObjects))
        caption->removeFromSuperview();
    mDateObjects.clear();
    const KREditDataManager& session = KREditDataManager::sharedManager();
    if (!session.canShowDate() || !session.isShowDate())
        return;
    const bool offsets = mPage.outlineShown();
    // The right and bottom margins are read separately, so the two limits can differ.
    const QMarginsF outline = mPage.previewOutlineMargins();
    const QSizeF pageSize = mPage.frameSize();
    const std::shared_ptr<KREditView>& outlineSpace = mPage.outlineSpace();
    for (const auto& slot : mPage.photoFrames()) {
        if (slot->isEmpty())
            continue;
        const QRectF slotFrame = slot->frame();
        const QRectF visible = mPage.bounds().intersected(slotFrame);
        if (visible.isEmpty())
            continue;
        auto caption = KRDateObject::initWithDateString(slot->photoFrameObject()->exifDateString(), mPage.previewScale());
        const QSizeF size = caption->frameSize();
        const QPointF corner(visible.right() - size.width(), visible.bottom() - size.height());
        const double insetX = slotFrame.width() / 100.0;
        const double insetY = slotFrame.height() / 100.0;
        const QPointF offset(
            farEdgeOffset(visible.right(), insetX, offsets ? std::optional(pageSize.width() - outline.right()) : std::nullopt),
            farEdgeOffset(visible.bottom(), insetY,
                          offsets ? std::optional(pageSize.height() - outline.bottom()) : std::nullopt));
        caption->setFrame(QRectF(corner - offset, size));
        caption->fitPrintingFrameToPreviewFrame();
        caption->preservePrintingCenter();
        mDateObjects.append(caption);
        // The index is looked up again for each caption, because every insertion pushes the
        // outline space one place up.
        mPage.insertSubview(caption,
                            outlineSpace ? mPage.indexOfSubview(outlineSpace.get()) : qsizetype(mPage.subviews().size()));
    }
}
