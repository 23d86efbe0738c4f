/*
 * Changes the place, size, turn and stacking of the selected objects so that the changes can be
 * undone. Most commands hand the recorder a closure whose return value says whether the edit is
 * committed or rolled back; stacking and the arrow keys reserve their undo record themselves.
 * Turning and aligning can push objects out of their parent, so those closures end in the removal
 * check, and its answer decides the result. aliginBaseBounds feeds alignment and, through
 * selectedObjectsCenter, the centring of a group.
 */
#include "KRObjectArrangement.h"

#include "KREditDataManager.h"
#include "KRObject.h"
#include "KRObjectEditRecorder.h"
#include "KRObjectOperationNotifier.h"
#include "KRObjectRemoval.h"
#include "KRObjectSelection.h"
#include "KRPage.h"
#include "KRSelectionCapabilities.h"
#include "KRTextObject.h"
#include "KRUndoRedoManager.h"
#include "KRWorkView.h"
#include "ViewEvent.h"

#include <algorithm>
#include <limits>

namespace {
// The key event types of the arrow keys.
enum ArrowKeyType : qint64 { arrowUp = 9, arrowRight = 10, arrowDown = 11, arrowLeft = 12 };

using Recorder = KRObjectEditRecorder;
}  // namespace

KRObjectArrangement::KRObjectArrangement(const KRObjectOperationContext& context, KRObjectSelection& selection,
                                         const KRSelectionCapabilities& capabilities, KRObjectEditRecorder& recorder,
                                         KRObjectRemoval& removal)
    : mContext(context)
    , mSelection(selection)
    , mCapabilities(capabilities)
    , mRecorder(recorder)
    , mRemoval(removal)
{
}

void KRObjectArrangement::resizeWithScale(double factor)
{
    mRecorder.editObject(Recorder::editKindDetail, [this, factor] {
        for (const auto& object : mSelection.objects())
            object->resizeWithScale(factor);
        return Recorder::editResultCommit;
    });
}

void KRObjectArrangement::selectedObjectChangeOrderUp(bool up)
{
    if (mSelection.isEmpty())
        return;
    // Sorted first, because both loops below rely on the order. The copy then keeps that order for
    // the undo record and the loops, whatever happens to the selection meanwhile.
    mSelection.sortByStacking();
    const KRObjectSelection::ObjectList ordered = mSelection.objects();
    mContext.undo.reserveUndoRecordWithType(up ? KRUndoRecordType::orderUp : KRUndoRecordType::orderDown, ordered);
    if (const std::shared_ptr<KRPage> page = mContext.currentPage()) {
        if (up) {
            // Going up starts from the end of the list, going down from its front, so selected
            // neighbours do not swap with each other. With A and B selected below C, B passes C
            // first and then A does, giving C, A, B; starting with A would only exchange it with
            // B.
            for (auto it = ordered.crbegin(); it != ordered.crend(); ++it)
                page->changeOrder(true, *it);
        } else {
            for (const auto& object : ordered)
                page->changeOrder(false, object);
        }
        page->updateAllObjectZIndex();
    }
    mContext.editData.setIsEdited(true);
    mContext.undo.decideReserveUndoRecord();
}

void KRObjectArrangement::rotateRight()
{
    if (mSelection.isEmpty())
        return;
    mRecorder.editObject(Recorder::editKindRotation, [this] {
        for (const auto& object : mSelection.objects())
            object->rotateWithDegree(90);
        mContext.notifier.selectObjectDidEdit();
        // False from the removal check takes the whole turn back, so the check has to come after
        // the loop has turned the last object.
        return mRemoval.removeOutOfParentViewObjects() ? Recorder::editResultCommit : Recorder::editResultRollBack;
    });
}

void KRObjectArrangement::moveCenter()
{
    if (mSelection.isEmpty())
        return;
    mRecorder.editObject(Recorder::editKindMove, [this] {
        const KRObjectSelection::ObjectList& selection = mSelection.objects();
        // first() needs a selection that is not empty, which the test at the top ensures.
        const ViewNode* parent = selection.first()->superview();
        const QPointF target = parent ? parent->bounds().center() : QPointF();
        // A group is shifted by one common amount, which keeps its layout: a group centre at (70,
        // 40) and a target of (50, 50) give a shift of (20, -10), so an object centred on (60, 30)
        // goes to (40, 40). One object goes straight to the target, because for it
        // selectedObjectsCenter answers with the middle of the parent, not its own.
        if (mSelection.isMultiple()) {
            const QPointF shift = selectedObjectsCenter() - target;
            for (const auto& object : selection) {
                object->moveWithCenter(object->centerPoint() - shift);
                // An object that still lands outside the parent gives up its place in the group
                // and is centred by itself.
                if (!object->inParent())
                    object->moveWithCenter(target);
            }
        } else {
            selection.first()->moveWithCenter(target);
        }
        mContext.editData.setIsEdited(true);
        return Recorder::editResultCommit;
    });
}

void KRObjectArrangement::alignWithType(KRAlignType type)
{
    mRecorder.editObject(Recorder::editKindMove, [this, type] {
        // Base and centre are taken once, before the first move; worked out inside the loop, they
        // would shift with the objects already moved.
        const KRObjectBounds base = aliginBaseBounds();
        const QPointF center = selectedObjectsCenter();
        for (const auto& object : mSelection.objects()) {
            const KRObjectBounds bounds = object->objectBounds();
            QPointF origin = object->frameOrigin();
            switch (type) {
            // Only the distance from the bounding box edge to the base edge is applied to the
            // origin, so a turned object, whose origin need not be a corner of its box, lines up
            // too. For right, a box ending at 80 against a base of 100 gives -20, and subtracting
            // that moves the object 20 to the right.
            case KRAlignType::top: origin.ry() -= bounds.minY - base.minY; break;
            case KRAlignType::bottom: origin.ry() -= bounds.maxY - base.maxY; break;
            case KRAlignType::left: origin.rx() -= bounds.minX - base.minX; break;
            case KRAlignType::right: origin.rx() -= bounds.maxX - base.maxX; break;
            case KRAlignType::centerX: origin.rx() -= object->centerPoint().x() - center.x(); break;
            case KRAlignType::centerY: origin.ry() -= object->centerPoint().y() - center.y(); break;
            default: break;
            }
            object->moveWithPoint(origin);
        }
        mContext.notifier.selectObjectDidEdit();
        return mRemoval.removeOutOfParentViewObjects() ? Recorder::editResultCommit : Recorder::editResultRollBack;
    });
}

void KRObjectArrangement::changeDetailWithType(KRDetailType type, double value)
{
    mRecorder.editObject(Recorder::editKindDetail, [this, type, value] {
        for (const auto& object : mSelection.objects())
            object->changeDetailWithType(type, value);
        mContext.notifier.selectObjectDidEdit();
        return Recorder::editResultCommit;
    });
}

void KRObjectArrangement::moveWithEventType(qint64 type)
{
    if (!mCapabilities.selectedObjectsCanMove())
        return;
    mContext.undo.reserveUndoRecordWithType(KRUndoRecordType::commonEdit, mSelection.objects());
    for (const auto& object : mSelection.objects()) {
        const double step = object->keyOperationMovement();
        QRectF moved = object->frame();
        switch (type) {
        case arrowUp: moved.translate(0, -step); break;
        case arrowRight: moved.translate(step, 0); break;
        case arrowDown: moved.translate(0, step); break;
        case arrowLeft: moved.translate(-step, 0); break;
        default: break;
        }
        // An object that refuses the new frame stays where it is while the others still move. A
        // type other than the four arrows leaves the frame as it was.
        if (object->willChangeFrame(moved))
            object->moveWithPoint(moved.topLeft());
        if (object->objectClass() == KRObjectClass::Text)
            std::static_pointer_cast<KRTextObject>(object)->preservePrintingCenter();
    }
    mContext.notifier.selectObjectDidEdit();
}

bool KRObjectArrangement::moveObjectToSelectedWorkspace(const ViewEvent& event)
{
    const std::shared_ptr<KRPage> page = mContext.currentPage();
    if (!page || mSelection.isEmpty())
        return false;
    const QPointF point = page->convertPointFromView(event.locationInWindow, nullptr);
    const auto workView = std::dynamic_pointer_cast<KRWorkView>(page->workViewAtPoint(point));
    if (!workView)
        return false;
    const quint64 number = workView->workViewNumber();
    // A release over the card the selection already lies on is no move; the false lets
    // endDraggingWithType go on to its out-of-parent check.
    if (qint64(number) == mSelection.workspaceNumber())
        return false;
    // The moved objects come above the card's own, in their old order.
    const qint64 top = page->topZIndexWithWorkspaceNumber(number);
    bool moved = false;
    const KRObjectSelection::ObjectList selection = mSelection.objects();
    for (const auto& object : selection) {
        // Adding the old index keeps the order among the moved objects: with a top of 4, indices 0
        // and 2 become 5 and 7. A negative top leaves the indices unchanged.
        if (top >= 0)
            object->setZIndex(top + object->zIndex() + 1);
        moved = page->moveObjectToSelectedWorkSpace(object, qint64(number));
        if (!moved)
            break;
    }
    if (moved) {
        moveCenter();
        mContext.notifier.selectObjectDidEdit();
    }
    return moved;
}

KRObjectBounds KRObjectArrangement::aliginBaseBounds() const
{
    constexpr double largest = std::numeric_limits<double>::max();
    const KRObjectSelection::ObjectList& selection = mSelection.objects();
    // The four values stand for minY, maxY, minX and maxX, in this order. For an empty selection
    // they cancel out in selectedObjectsCenter, which then gives (0, 0).
    if (selection.isEmpty())
        return KRObjectBounds{largest, -largest, largest, -largest};
    if (selection.size() == 1) {
        const ViewNode* parent = selection.first()->superview();
        const QSizeF size = parent ? parent->frameSize() : QSizeF(0, 0);
        return KRObjectBounds{0, size.height(), 0, size.width()};
    }
    // Starting inverted lets the edges of the first object replace all four values without a
    // special case.
    KRObjectBounds united{largest, -largest, largest, -largest};
    for (const auto& object : selection) {
        const KRObjectBounds bounds = object->objectBounds();
        united.minY = std::min(united.minY, bounds.minY);
        united.maxY = std::max(united.maxY, bounds.maxY);
        united.minX = std::min(united.minX, bounds.minX);
        united.maxX = std::max(united.maxX, bounds.maxX);
    }
    return united;
}

QPointF KRObjectArrangement::selectedObjectsCenter() const
{
    const KRObjectBounds bounds = aliginBaseBounds();
    return QPointF((bounds.minX + bounds.maxX) / 2, (bounds.minY + bounds.maxY) / 2);
}
