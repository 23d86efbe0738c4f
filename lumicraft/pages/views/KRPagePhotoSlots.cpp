/*
 * Builds a page's photo slots from its layout, stacks them, fits them to the frame border, moves
 * them with the margins and collects their photo records. Two orders exist side by side: the slot
 * list keeps the order in which slots were listed, while the page's subviews hold the stacking
 * order. Sorting changes the subviews alone, so lookups and saved records follow the list. Border
 * changes are written to the layout first and reach the slots through a refit that reads them back
 * from there.
 */
#include "KRPagePhotoSlots.h"

#include "KREditDataManager.h"
#include "KRIDPhotoFrames.h"
#include "KRImageView.h"
#include "KRPage.h"
#include "KRPhotoDetail.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplatePaperSizeObject.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

namespace {

// Compares the dynamic type, so a view of a class derived from KRPhotoFrame does not count as a
// slot and keeps its place when the slots are sorted.
bool isExactlySlot(const ViewNode& view)
{
    return typeid(view) == typeid(KRPhotoFrame);
}

// The cast is unchecked: call it after isExactlySlot() has accepted the view. A slot without an
// image frame counts as 0. Because the value is read as unsigned, a zindex of -1 would become the
// largest value and sort to the top.
quint64 slotZIndex(const ViewNode& view)
{
    const auto& frame = static_cast<const KRPhotoFrame&>(view).imageFrame();
    return frame ? quint64(frame->zindex()) : 0;
}

}  // namespace

// Not a consistent order for a mixed list: slots with zindex 5 and 3 both tie with a caption, yet
// 3 sorts before 5. photoFrameSort() therefore picks out the slots before it sorts.
int KRPhotoFrameSort(const ViewNode& first, const ViewNode& second)
{
    if (!isExactlySlot(first) || !isExactlySlot(second))
        return 0;
    const quint64 a = slotZIndex(first);
    const quint64 b = slotZIndex(second);
    return a < b ? -1 : (a > b ? 1 : 0);
}

KRPagePhotoSlots::KRPagePhotoSlots(KRPage& page)
    : mPage(page)
{
}

void KRPagePhotoSlots::createSlots()
{
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = mPage.editedLayout();
    if (!layout || !layout->imageFrames())
        return;
    const qsizetype frameCount = layout->hasImageFramesCount();
    const std::shared_ptr<KRObjectContext> context = mPage.objectContextForPage();
    const double scale = mPage.previewScale();
    for (const auto& imageFrame : *layout->imageFrames()) {
        const auto photo = layout->framePhotoWithImageFrame(*imageFrame);
        auto slot = KRPhotoFrame::initWithImageFtame(imageFrame, photo, scale, frameCount, context);
        // A frame that gives no slot is skipped together with its caption.
        if (!slot)
            continue;
        mPage.addPhotoFrame(slot);
        updateVergeFrameWithPhotoFrame(*slot);
        if (const auto record = layout->photoDetailWithImageFrame(*imageFrame)) {
            auto caption = KRPhotoDetail::initWithPhotoDetail(record, slot->photoFrameObject(), scale);
            mPhotoDetails.append(caption);
            // The index is looked up again for each insertion because the one before pushed the
            // background up. With the background at 2, the slot goes in at 2, the background moves
            // to 3, and the caption goes in at 3, above its slot.
            mPage.insertSubview(caption, indexBelowBackground());
        }
    }
    photoFrameSort();
}

void KRPagePhotoSlots::add(const std::shared_ptr<KRPhotoFrame>& slot)
{
    if (!slot)
        return;
    mPhotoFrames.append(slot);
    mPage.insertSubview(slot, indexBelowBackground());
}

qsizetype KRPagePhotoSlots::indexBelowBackground() const
{
    const std::shared_ptr<KRImageView>& background = mPage.background();
    return background ? mPage.indexOfSubview(background.get()) : 0;
}

void KRPagePhotoSlots::photoFrameSort()
{
    // Works on a copy, since re-adding views below changes the page's own list. Only the indexes
    // held by slots are refilled: from slot 5, caption, slot 2, background, the places are 0 and
    // 2, and the result is slot 2, caption, slot 5, background.
    std::vector<std::shared_ptr<ViewNode>> views = mPage.subviews();
    std::vector<size_t> places;
    std::vector<std::shared_ptr<ViewNode>> ordered;
    for (size_t i = 0; i < views.size(); ++i) {
        if (isExactlySlot(*views[i])) {
            places.push_back(i);
            ordered.push_back(views[i]);
        }
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return KRPhotoFrameSort(*a, *b) < 0; });
    for (size_t i = 0; i < places.size(); ++i)
        views[places[i]] = ordered[i];
    // Rebuilds the stacking by adding all views again from the bottom up; this relies on
    // addSubview() moving a view that is already a child to the top.
    for (const auto& view : views)
        mPage.addSubview(view);
}

void KRPagePhotoSlots::updatePhotoFrameMargin(quint64 type, qint64 width)
{
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = mPage.editedLayout();
    if (layout && layout->vergeData()) {
        layout->vergeData()->setType(KRVergeType(type));
        layout->vergeData()->setWidth(width);
    }
    // Has to follow the writes above, because the refit asks the layout for each bordered
    // rectangle.
    updatePhotoFrame();
    KREditDataManager::sharedManager().setIsEdited(true);
}

void KRPagePhotoSlots::updatePhotoFrame()
{
    for (const auto& slot : std::as_const(mPhotoFrames))
        updateVergeFrameWithPhotoFrame(*slot);
}

bool KRPagePhotoSlots::placeFrames(const std::optional<QRectF>& printable)
{
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = mPage.editedLayout();
    if (!layout || !mPage.templateInfo()->isCreatedByVer3Orlater())
        return false;
    // Collected from the default corners, not the present ones, so that repeated calls do not add
    // up their moves.
    QList<QRectF> designed;
    for (const auto& slot : std::as_const(mPhotoFrames)) {
        if (const std::shared_ptr<KRTemplateImageFrame>& frame = slot->imageFrame())
            designed << QRectF(frame->defaultTopleft(), frame->size());
    }
    // One shift for all frames keeps their spacing. When moveInside() gives no result the shift is
    // zero and the frames go to their design places.
    const QPointF inside = printable ? KRIDPhotoFrames::moveInside(designed, *printable).value_or(QPointF()) : QPointF();
    bool moved = false;
    for (const auto& slot : std::as_const(mPhotoFrames)) {
        const std::shared_ptr<KRTemplateImageFrame>& frame = slot->imageFrame();
        if (!frame)
            continue;
        // The move is the target less the present place. With a default x of 10 and a shift of 5,
        // a frame at 10 moves by 5; a second call finds it at 15, gets 0 and skips it. Without
        // printable it then moves back by 5.
        const QPointF move = frame->defaultTopleft() + inside - frame->topleft();
        if (move.isNull())
            continue;
        moved = true;
        frame->setTopleft(frame->topleft() + move);
        // The photo's centre moves by the same amount as its frame, so the part of the photo seen
        // through the frame stays the same.
        if (const auto photo = layout->framePhotoWithImageFrame(*frame))
            photo->setCenter(photo->center() + move);
        // The photo is the slot's child: it goes along.
        const QRectF placed = slot->printingFrame().translated(move);
        // Shifts the slot's present rectangle rather than taking the image frame's, so a border
        // already fitted into it is kept. The on-screen frame is then derived from it by the
        // preview scale.
        slot->setPrintingFrame(placed);
        slot->setFrame(QRectF(placed.topLeft() * slot->previewScale(), placed.size() * slot->previewScale()));
        slot->viewDidUpdate();
    }
    return moved;
}

void KRPagePhotoSlots::updateVergeFrameWithPhotoFrame(KRPhotoFrame& slot)
{
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = mPage.editedLayout();
    const auto& imageFrame = slot.imageFrame();
    slot.updateFrameWithVergeFrame(layout && imageFrame ? layout->vergeFrameWithImageFrame(*imageFrame) : QRectF());
}

void KRPagePhotoSlots::removePhotoFrameObject()
{
    for (const auto& slot : std::as_const(mPhotoFrames)) {
        if (!slot->isEmpty())
            slot->photoFrameObject()->deleteObject();
    }
}

void KRPagePhotoSlots::updatePhotoDetaile()
{
    for (const auto& caption : std::as_const(mPhotoDetails))
        caption->updateView();
}

// Compares the index stored in the image frame, which need not be the slot's position in the list.
std::shared_ptr<KRPhotoFrame> KRPagePhotoSlots::photoFrameAtFrameIndex(qint64 frameIndex) const
{
    for (const auto& slot : mPhotoFrames) {
        if (slot->imageFrame() && slot->imageFrame()->index() == frameIndex)
            return slot;
    }
    return nullptr;
}

QList<std::shared_ptr<KRPhotoFrameObject>> KRPagePhotoSlots::sameFrameObjectsWithImagePath(const QString& path) const
{
    QList<std::shared_ptr<KRPhotoFrameObject>> photos;
    for (const auto& slot : mPhotoFrames) {
        if (!slot->isEmpty() && slot->photoFrameObject()->originalPath() == path)
            photos.append(slot->photoFrameObject());
    }
    return photos;
}

KRRecordList<KRTemplatePhoto> KRPagePhotoSlots::photoRecords() const
{
    KRRecordList<KRTemplatePhoto> photos;
    // An empty slot with no unreadable photo adds nothing, so the result can be shorter than the
    // slot list and its positions do not match slot positions.
    for (const auto& slot : mPhotoFrames) {
        if (!slot->isEmpty())
            photos.append(slot->photoFrameObject()->createTemplatePhoto());
        else if (const auto unreadable = slot->unreadablePhoto())
            photos.append(unreadable);  // kept until the user puts another photo there
    }
    return photos;
}
