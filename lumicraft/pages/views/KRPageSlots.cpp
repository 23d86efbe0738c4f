// Photo slots of KRPage: building them from the layout, their order, their border and lookups.

#include "KRPage.h"

#include "KREditDataManager.h"
#include "KRImageView.h"
#include "KRPhotoDetail.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplatePaperSizeObject.h"

#include <algorithm>
#include <typeinfo>

namespace {

// An exact type match, on which both the sorting and the hit test of photoFrameAtPoint() rest: a
// view of a derived class is neither reordered nor found there.
bool isExactlySlot(const ViewNode& view)
{
    return typeid(view) == typeid(KRPhotoFrame);
}

// Expects a view that isExactlySlot() has accepted, since the static_cast checks nothing. Slots
// without an image frame rank as 0, level with frames whose zindex is 0.
quint64 slotZIndex(const ViewNode& view)
{
    const auto& frame = static_cast<const KRPhotoFrame&>(view).imageFrame();
    return frame ? quint64(frame->zindex()) : 0;
}

}  // namespace

// The 0 for a mixed pair means "not comparable" rather than "equal", so this should not sort a
// list that still contains other views.
int KRPhotoFrameSort(const ViewNode& first, const ViewNode& second)
{
    if (!isExactlySlot(first) || !isExactlySlot(second))
        return 0;
    const quint64 a = slotZIndex(first);
    const quint64 b = slotZIndex(second);
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Runs in layout order: each slot is placed and fitted, then its caption is inserted above it when
// there is a background. The slots are sorted once at the end, when all are on the page. Nothing
// here removes earlier slots, so a second call would add a further set.
void KRPage::createTemplatePhotoFrameObjects()
{
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = editedLayout();
    if (!layout || !layout->imageFrames())
        return;
    const qsizetype frameCount = layout->hasImageFramesCount();
    const std::shared_ptr<KRObjectContext> context = objectContextForPage();
    for (const auto& imageFrame : *layout->imageFrames()) {
        const auto photo = layout->framePhotoWithImageFrame(*imageFrame);
        auto slot = KRPhotoFrame::initWithImageFtame(imageFrame, photo, previewScale(), frameCount, context);
        if (!slot)
            continue;
        addPhotoFrame(slot);
        updateVergeFrameWithPhotoFrame(*slot);
        if (const auto record = layout->photoDetailWithImageFrame(*imageFrame)) {
            auto caption = KRPhotoDetail::initWithPhotoDetail(record, slot->photoFrameObject(), previewScale());
            mPhotoDetails.append(caption);
            insertSubview(caption, indexBelowBackground());
        }
    }
    photoFrameSort();
}

void KRPage::addPhotoFrame(const std::shared_ptr<KRPhotoFrame>& slot)
{
    if (!slot)
        return;
    mPhotoFrames.append(slot);
    // The list above records the order of adding, while this index decides the stacking; later
    // sorting changes the stacking alone.
    insertSubview(slot, indexBelowBackground());
}

// Looked up afresh for every insertion, because each view inserted below the background raises its
// index by one. Without a background the result is 0, which puts each new view beneath the earlier
// ones.
qsizetype KRPage::indexBelowBackground() const
{
    return background() ? indexOfSubview(background().get()) : 0;
}

void KRPage::photoFrameSort()
{
    std::vector<std::shared_ptr<ViewNode>> views = subviews();
    std::vector<size_t> places;
    std::vector<std::shared_ptr<ViewNode>> ordered;
    for (size_t i = 0; i < views.size(); ++i) {
        if (isExactlySlot(*views[i])) {
            places.push_back(i);
            ordered.push_back(views[i]);
        }
    }
    // A stable sort, so slots with equal zindex keep their present stacking. Slots with zindex 4,
    // 1, 4 come out as 1, then the two 4s in their former order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return KRPhotoFrameSort(*a, *b) < 0; });
    for (size_t i = 0; i < places.size(); ++i)
        views[places[i]] = ordered[i];
    // All views are added again, not just the slots, so that captions, background and the rest
    // return to their own places between them.
    for (const auto& view : views)
        addSubview(view);
}

void KRPage::updatePhotoFrameMargin(quint64 type, qint64 width)
{
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = editedLayout();
    if (layout && layout->vergeData()) {
        layout->vergeData()->setType(KRVergeType(type));
        layout->vergeData()->setWidth(width);
    }
    // The refit reads the border from the layout, so it comes after the new type and width are
    // stored. It also runs, and the session is marked edited, when the layout has no border
    // record.
    updatePhotoFrame();
    KREditDataManager::sharedManager().setIsEdited(true);
}

void KRPage::updatePhotoFrame()
{
    for (const auto& slot : mPhotoFrames)
        updateVergeFrameWithPhotoFrame(*slot);
}

void KRPage::updateVergeFrameWithPhotoFrame(KRPhotoFrame& slot)
{
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = editedLayout();
    const auto& imageFrame = slot.imageFrame();
    slot.updateFrameWithVergeFrame(layout && imageFrame ? layout->vergeFrameWithImageFrame(*imageFrame) : QRectF());
}

void KRPage::removePhotoFrameObject()
{
    for (const auto& slot : mPhotoFrames) {
        if (!slot->isEmpty())
            slot->photoFrameObject()->deleteObject();
    }
}

// Walks the subviews backwards, as the last one lies on top. The result follows the stacking on
// the page and can differ from the order of mPhotoFrames.
QList<std::shared_ptr<KRPhotoFrame>> KRPage::slotsTopFirst() const
{
    QList<std::shared_ptr<KRPhotoFrame>> ordered;
    const auto& views = subviews();
    for (auto view = views.crbegin(); view != views.crend(); ++view) {
        if (isExactlySlot(**view))
            ordered.append(std::static_pointer_cast<KRPhotoFrame>(*view));
    }
    return ordered;
}

std::shared_ptr<KRPhotoFrame> KRPage::photoFrameAtPoint(const QPointF& point) const
{
    // Where slots overlap, the topmost one wins because the search starts there. The test uses the
    // slot's rotation, so a point inside the upright frame but outside the turned one does not
    // hit.
    for (const auto& slot : slotsTopFirst()) {
        if (KRObject::isPointInTurnedRect(slot->frame(), slot->frameRotation(), point))
            return slot;
    }
    return nullptr;
}

std::shared_ptr<KRPhotoFrame> KRPage::photoFrameAtFrameIndex(qint64 frameIndex) const
{
    for (const auto& slot : mPhotoFrames) {
        if (slot->imageFrame() && slot->imageFrame()->index() == frameIndex)
            return slot;
    }
    return nullptr;
}

// The paths are compared as exact strings, case included, so two spellings of one file's path do
// not match. Empty slots are passed over before their photo is asked for.
QList<std::shared_ptr<KRPhotoFrameObject>> KRPage::sameFrameObjectsWithImagePath(const QString& path) const
{
    QList<std::shared_ptr<KRPhotoFrameObject>> photos;
    for (const auto& slot : mPhotoFrames) {
        if (!slot->isEmpty() && slot->photoFrameObject()->originalPath() == path)
            photos.append(slot->photoFrameObject());
    }
    return photos;
}
