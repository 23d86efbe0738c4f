/*
 * Implements the geometry, stacking, selection and mouse behaviour shared by the objects on a
 * page. An object has a view frame in view points and a printing frame in print units, both turned
 * by one angle. Whichever frame an operation sets first is the source, and the other is derived
 * from it at the preview scale before the method returns. User changes pass through the size
 * limits and the parent overlap check, then notify the view and mark the session edited through
 * the context. A press selects the object or starts a move drag, and the drag flag set there
 * decides where later moves and the release go.
 */
#include "KRObject.h"

#include "KRCorners.h"
#include "KRDetailType.h"
#include "KRObjectContext.h"
#include "KRFrameOverlap.h"
#include "KRObjectServices.h"
#include "KRRectPoints.h"
#include "KRTurnVector.h"
#include "KRUnits.h"
#include "ViewEvent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Both insets shrink the parent on every side before the overlap test, so an object that reaches
// only into this outer strip counts as off its parent. Each belongs to one unit system and must
// not be swapped: the first serves willChangeFrame(), the second willChangePrintFrame().
constexpr double kFrameCheckInset = 3.0;        // view points
constexpr double kPrintFrameCheckInset = 14.0;  // print units

bool isFinite(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

bool isFinite(const QRectF& rect)
{
    return isFinite(rect.topLeft()) && std::isfinite(rect.width()) && std::isfinite(rect.height());
}

// An angle brought into 0 to 360 by one turn at most, as the turning operations do.
double wrappedOnce(double degrees)
{
    // 370 becomes 10, 360 becomes 0 and -30 becomes 330, but 800 becomes 440 and stays out of
    // range. NaN passes through both tests, so rotateWithDiff() can still check the result for
    // finiteness.
    if (degrees >= 360.0)
        degrees -= 360.0;
    if (degrees < 0.0)
        degrees += 360.0;
    return degrees;
}

double roundedToThousandths(double value)
{
    return std::round(value * 1000.0) / 1000.0;
}

// The superview's extent inset on every side, the origin on the inset.
QRectF insetParent(const QSizeF& size, double inset)
{
    // The result is in the parent's own coordinates, so it starts at the inset and not at the
    // parent's position: a 200 x 100 parent with inset 3 gives (3, 3) with size 194 x 94. A parent
    // smaller than twice the inset gives a negative size.
    return QRectF(inset, inset, size.width() - 2.0 * inset, size.height() - 2.0 * inset);
}

qint64& identityCounter()
{
    // A local static is initialised on first use, so objects built during static initialisation
    // also get valid numbers. The increment is not atomic, which is one reason objects must be
    // created on one thread.
    static qint64 counter = 0;
    return counter;
}

}  // namespace

// Delegates so that exactly one identifier is drawn per construction.
KRObject::KRObject()
    : KRObject(QRectF())
{
}

KRObject::KRObject(const QRectF& frame)
    : KREditView(frame)
    , mObjectId(fetchObjectId())
{
}

qint64 KRObject::fetchObjectId()
{
    return ++identityCounter();
}

void KRObject::setWorkSpaceNumber(qint64 number)
{
    if (number > 0)
        mWorkSpaceNumber = number;
}

// ------------------------------------------------------------------------------------ Size limits

QSizeF KRObject::validateMaxPrintSize(const QSizeF& size) const
{
    const double width = size.width();
    const double height = size.height();
    // Without the lock each side is capped alone, which can change the proportions. With the lock
    // the longer side decides: for a limit L, a size of 2L x L becomes L x 0.5L. The divisor is
    // then always a side longer than L, so it can't be zero.
    if (!isAspectLock())
        return QSizeF(std::min(width, KRUnits::maxObjectLength), std::min(height, KRUnits::maxObjectLength));
    if (width > height && width > KRUnits::maxObjectLength)
        return QSizeF(KRUnits::maxObjectLength, height / width * KRUnits::maxObjectLength);
    if (width <= height && height > KRUnits::maxObjectLength)
        return QSizeF(width / height * KRUnits::maxObjectLength, KRUnits::maxObjectLength);
    return size;
}

QSizeF KRObject::defaultSize() const
{
    const double length = KRUnits::defaultObjectLength * previewScale();
    const QSizeF maximum = maxSize();
    // One side out of range is enough to return the whole limit size, which need not be square.
    // The maximum is tested first, so at a positive scale a class that keeps the base's zero
    // limits gets 0 x 0.
    if (length > maximum.width() || length > maximum.height())
        return maximum;
    const QSizeF minimum = minSize();
    if (minimum.width() > length || minimum.height() > length)
        return minimum;
    return QSizeF(length, length);
}

double KRObject::keyOperationMovement() const
{
    return KRUnits::keyMoveStep * previewScale();
}

bool KRObject::canResizeWithSize(const QSizeF& size) const
{
    const float width = float(size.width());
    const float height = float(size.height());
    const QSizeF minimum = minSize();
    const QSizeF maximum = maxSize();
    // Rounding works against the size on both ends. With a minimum of 10.2 the floor of the width
    // must reach 11, so 10.9 is refused; with a maximum of 100.7 the ceiling may be at most 100,
    // so 100.2 is refused.
    return std::floor(width) >= std::ceil(float(minimum.width())) && std::ceil(width) <= std::floor(float(maximum.width()))
        && std::floor(height) >= std::ceil(float(minimum.height())) && std::ceil(height) <= std::floor(float(maximum.height()));
}

bool KRObject::canResizeWithPrintSize(const QSizeF& size) const
{
    const double width = roundedToThousandths(size.width());
    const double height = roundedToThousandths(size.height());
    const QSizeF minimum = minPrintSize();
    const QSizeF maximum = maxPrintSize();
    // Rounding both sides of each comparison absorbs small conversion errors: against a maximum of
    // 100, 100.0004 still fits while 100.0006 becomes 100.001 and does not.
    return !(roundedToThousandths(minimum.width()) > width || roundedToThousandths(minimum.height()) > height
             || width > roundedToThousandths(maximum.width()) || height > roundedToThousandths(maximum.height()));
}

QSizeF KRObject::validateFrameSizeWithPrintSize(const QSizeF& size) const
{
    const QSizeF minimum = minPrintSize();
    const QSizeF maximum = maxPrintSize();
    // One side out of range replaces both, so the result has the proportions of the limit size:
    // with a maximum of 400 x 300, 500 x 100 becomes 400 x 300. Subclasses that lock the ratio
    // therefore need limit sizes in the object's own ratio.
    if (isAspectLock()) {
        if (size.width() > maximum.width() || size.height() > maximum.height())
            return maximum;
        if (size.width() < minimum.width() || size.height() < minimum.height())
            return minimum;
        return size;
    }
    // The order of min and max matters when the limits cross: with minimum 50 and maximum 40, a
    // side of 45 is capped to 40 and then raised to 50.
    return QSizeF(std::max(minimum.width(), std::min(size.width(), maximum.width())),
                  std::max(minimum.height(), std::min(size.height(), maximum.height())));
}

void KRObject::adjustToSize(bool toDefault)
{
    const QSizeF size = objectBaseFrame().size();
    const QSizeF minimum = minSize();
    const QSizeF maximum = maxSize();
    // Gives the difference to add to one side, 0 when it is within its limits. For a side of 5
    // with limits 10 to 100 and a preferred length of 50, the result is 45 with toDefault and 5
    // without. The sides are handled separately, so the aspect ratio is not kept here.
    const auto change = [&](double length, double low, double high, double preferred) {
        if (toDefault)
            return length < low || length > high ? preferred - length : 0.0;
        if (length > high)
            return high - length;
        return length < low ? low - length : 0.0;
    };
    const QSizeF preferred = toDefault ? defaultSize() : QSizeF();
    setFrameSize(QSizeF(size.width() + change(size.width(), minimum.width(), maximum.width(), preferred.width()),
                        size.height() + change(size.height(), minimum.height(), maximum.height(), preferred.height())));
    fitPrintingFrameToPreviewFrame();
}

// ------------------------------------------------------------------------------------ Stacking

qint64 KRObject::viewsIndex() const
{
    const ViewNode* parent = superview();
    if (!parent)
        return -1;
    const auto& siblings = parent->subviews();
    for (size_t i = 0; i < siblings.size(); ++i) {
        const auto* object = dynamic_cast<const KRObject*>(siblings[i].get());
        // Compares identifiers, not addresses, so a deepCopy() under the same superview matches
        // too and the first in order wins. Siblings that are not layout objects never match but
        // still count towards the position.
        if (object && object->objectId() == mObjectId)
            return qint64(i);
    }
    return -1;
}

void KRObject::updateViewIndex()
{
    setZIndex(viewsIndex());
}

bool KRObject::canUpOrDown(bool up) const
{
    // An object without a superview has index -1, and moving up would give 0, which looks valid;
    // the parent test below is what refuses it.
    const qint64 index = viewsIndex() + (up ? 1 : -1);
    const ViewNode* parent = superview();
    if (!parent || index < 0 || index >= qint64(parent->subviews().size()))
        return false;
    // A neighbour that is not a layout object doesn't block the move.
    const auto* neighbour = dynamic_cast<const KRObject*>(parent->subviews()[size_t(index)].get());
    return !(neighbour && neighbour->isSelected());
}

// ------------------------------------------------------------------------------------ Editing state

KRObjectContext& KRObject::objectContext() const
{
    return mContext ? *mContext : KRObjectContext::shared();
}

void KRObject::setIsEdited(bool edited)
{
    // Returns before the flag is handed on, so a date object neither sets nor clears the session's
    // edited state.
    if (objectClass() == KRObjectClass::Date)
        return;
    objectContext().setIsEdited(edited);
}

// ------------------------------------------------------------------------------------ Saved data

QRectF KRObject::initPrintingFrameWithCenter(const QPointF& center, const QSizeF& size, double rotation) const
{
    const KRObjectContext& context = objectContext();
    const KRCoordinateConverter converter = context.coordinateConverter();
    // Must take the same branch as initFrameRotation(). The newer reading places the frame from
    // centre and size alone because the angle is applied about the centre later; the older one
    // needs the angle here, since that rotation is applied about the origin.
    if (context.isCreateByVer3OrlaterPage())
        return converter.rectWithCenter(center, size);
    return converter.oldObjectRectWithCenter(center, size, rotation);
}

void KRObject::initFrameRotation(double rotation)
{
    if (objectContext().isCreateByVer3OrlaterPage())
        setFrameCenterRotation(rotation);
    else
        setFrameRotation(-rotation);
    fitPrintingFrameToPreviewFrame();
}

QPointF KRObject::saveCenter() const
{
    // Without a positive preview scale the view frame says nothing; the printing frame turns
    // about the same pivot, so its centre at scale 1 is the same answer.
    const bool scaled = previewScale() > 0.0;
    const QRectF rect = scaled ? frame() : printingFrame();
    const double rotation = frameRotation();
    const QPointF halfSize(rect.width() * 0.5, rect.height() * 0.5);
    // The frame turns about its origin, so the real centre is the origin plus the turned half
    // size. For a 100 x 40 frame at (0, 0) turned by 180 degrees it is (-50, -20).
    const QPointF center = rect.topLeft() + KRTurnVector(halfSize, rotation);
    // Turning the origin back about that centre gives the unturned rectangle with the same centre.
    // In the example it starts at (-100, -40), and its plain middle is again (-50, -20), which is
    // what the converter reads.
    const QPointF origin = center + KRTurnVector(rect.topLeft() - center, -rotation);
    return objectContext().coordinateConverter().centerFromRect(QRectF(origin, rect.size()), scaled ? printScale() : 1.0);
}

// ------------------------------------------------------------------------------------ Turning

void KRObject::setFrameRotation(double degrees)
{
    setFrameRotation(degrees, true);
}

void KRObject::setFrameRotation(double degrees, bool isDirty)
{
    // Leaves before the edited flag is touched, so a refused angle changes nothing at all.
    if (!std::isfinite(degrees))
        return;
    KREditView::setFrameRotation(degrees);
    // isDirty is handed on as it is: false is passed to the session too, it does not mean that the
    // flag is left alone.
    setIsEdited(isDirty);
}

double KRObject::rotateAngleWithDegree(double step) const
{
    if (step == 0.0 || !std::isfinite(step))
        return frameRotation();
    // The fraction is dropped first, so 37.8 counts as 37. With step 15 the remainder is 7 and the
    // result 37 + 15 - 7 = 45; with step -15 it is 37 - 7 = 30. An angle already on a multiple
    // moves a full step, so 0 with step -15 gives -15, wrapped to 345.
    const float current = float(std::trunc(frameRotation()));
    const float remainder = std::fmod(current, float(step));
    float angle;
    if (remainder == 0.0f)
        angle = current + float(step);
    else if (step > 0.0)
        angle = current + float(step) - remainder;
    else
        angle = current - remainder;
    return wrappedOnce(angle);
}

void KRObject::rotateWithDegree(double step)
{
    // Turns without a frame check, unlike rotateWithDiff() with its limit set.
    setFrameCenterRotation(rotateAngleWithDegree(step));
    viewDidUpdate();
    fitPrintingFrameToPreviewFrame();
    setIsEdited(true);
}

void KRObject::rotateWithDiff(double difference, bool limitInToArea)
{
    const double angle = wrappedOnce(frameRotation() + difference);
    if (std::isfinite(angle)) {
        const double oldAngle = frameRotation();
        setFrameCenterRotation(angle);
        // Turning about the centre moves the frame origin, so the check needs the frame as it is
        // after the turn. The new angle is therefore applied first and taken back when the check
        // fails.
        if (limitInToArea && !willChangeFrame(frame()))
            setFrameCenterRotation(oldAngle);
    }
    viewDidUpdate();
    fitPrintingFrameToPreviewFrame();
    setIsEdited(true);
}

// ------------------------------------------------------------------------------------ Setting geometry

void KRObject::setFrame(const QRectF& frame, double rotate)
{
    // The view frame leads here: it and the angle must be in place before the printing frame is
    // refitted, and observers are notified last, when both frames agree. setPrintingFrame() works
    // the other way round.
    KREditView::setFrame(frame);
    setFrameRotation(rotate);
    fitPrintingFrameToPreviewFrame();
    viewDidUpdate();
}

void KRObject::setPrintingFrame(const QRectF& frame, double rotate)
{
    KREditView::setPrintingFrame(frame);
    setFrameRotation(rotate);
    resizeWithPreviewScale(previewScale());
}

void KRObject::updateFrameBasedPrintFrame()
{
    // Calls the base setter directly, so the printing frame stays the source and is not refitted
    // from the view frame just derived from it.
    KREditView::setFrame(scaled(printingFrame(), previewScale()));
}

void KRObject::moveWithPoint(const QPointF& point)
{
    if (isFinite(point))
        KREditView::moveWithPoint(point);
    setIsEdited(true);
}

void KRObject::resizeWithScale(double)
{
    setIsEdited(true);
}

void KRObject::resizeWithChangeAmountRect(const QRectF& change)
{
    const QRectF current = printingFrame();
    // Only the size is limited; the offset is added as given. For a frame at (10, 10) of 100 x 50
    // and a maximum width of 110, a change of (5, 0, 20, 0) gives (15, 10) with 110 x 50. The
    // base's own maximum is zero, so a class that can be resized must override the print limits.
    const QRectF changed(current.topLeft() + change.topLeft(), validateFrameSizeWithPrintSize(current.size() + change.size()));
    // The change is tested as well as the result, because limiting the size can turn an infinite
    // or NaN length into an ordinary limit value and hide it.
    if (isFinite(change) && isFinite(changed) && willChangePrintFrame(changed)) {
        KREditView::setPrintingFrame(changed);
        updateFrameBasedPrintFrame();
    }
    viewDidUpdate();
    setIsEdited(true);
}

QRectF KRObject::detailRect() const
{
    // The origin is the smallest x and y of the turned corners. A 50 x 20 frame at (100, 100)
    // turned by 180 degrees has its top-left corner at (50, 80), and the size is still reported as
    // 50 x 20.
    const QRectF frame = printingFrame();
    const QList<QPointF> corners = KRRectPoints(frame, frameRotation());
    double minX = corners[0].x();
    double minY = corners[0].y();
    for (const QPointF& corner : corners) {
        minX = std::min(minX, corner.x());
        minY = std::min(minY, corner.y());
    }
    return QRectF(QPointF(minX, minY) + printingOriginOnPage(), frame.size());
}

void KRObject::changeDetailWithType(KRDetailType detail, double value)
{
    if (detail == KRDetailType::angle) {
        // The value is absolute, so it is passed as the difference from the present angle. The
        // turn is limited, so an angle that takes the object off its parent is refused.
        rotateWithDiff(value - frameRotation(), true);
    } else {
        const QRectF bounds = detailRect();
        const QSizeF viewSize = frameSize();
        // A side of zero length gives no ratio; the other side then stays as it is.
        const auto ratio = [](double numerator, double denominator) {
            const double r = numerator / denominator;
            return std::isfinite(r) ? r : 0.0;
        };
        // Collects differences, not a target frame. With the aspect ratio locked, a 100 x 50
        // object given width 140 gets a change of 40 in width and 0.5 * 40 = 20 in height.
        QRectF change(0, 0, 0, 0);
        switch (detail) {
        case KRDetailType::width:
            change.setWidth(value - bounds.width());
            if (isAspectLock())
                change.setHeight(ratio(viewSize.height(), viewSize.width()) * change.width());
            break;
        case KRDetailType::height:
            change.setHeight(value - bounds.height());
            if (isAspectLock())
                change.setWidth(ratio(viewSize.width(), viewSize.height()) * change.height());
            break;
        // moveLeft() and moveTop() shift the rectangle and leave its size at zero; setLeft() or
        // setTop() would also alter the size and so resize the object.
        case KRDetailType::x: change.moveLeft(value - bounds.x()); break;
        case KRDetailType::y: change.moveTop(value - bounds.y()); break;
        default: break;
        }
        resizeWithChangeAmountRect(change);
    }
    // Runs also when the change was refused, so that a subclass can bring its view back in line
    // with the object's actual state.
    updateObjectView();
}

// ------------------------------------------------------------------------------------ Bounds

KRObjectBounds KRObject::objectBounds() const
{
    // Starts inverted, minimums at the largest and maximums at the lowest double, so the first
    // corner replaces all four. The negated max() is needed because min() for a double is the
    // smallest positive value.
    KRObjectBounds bounds{std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
    for (const QPointF& corner : KRRectPoints(frame(), frameRotation())) {
        bounds.minY = std::min(bounds.minY, corner.y());
        bounds.maxY = std::max(bounds.maxY, corner.y());
        bounds.minX = std::min(bounds.minX, corner.x());
        bounds.maxX = std::max(bounds.maxX, corner.x());
    }
    return bounds;
}

QRectF KRObject::outerRect() const
{
    const KRObjectBounds bounds = objectBounds();
    return QRectF(bounds.minX, bounds.minY, bounds.maxX - bounds.minX, bounds.maxY - bounds.minY);
}

// ------------------------------------------------------------------------------------ Frame check

bool KRObject::willChangeFrame(const QRectF& frame, double rotate) const
{
    const ViewNode* parent = superview();
    if (objectContext().editMode() == KREditMode::discLabel) {
        QRectF onPage = frame;
        // A photo frame's coordinates are relative to its superview, while the disc test works on
        // the page, so the superview's origin is added. The overlap test below still uses the
        // untranslated frame.
        if (objectClass() == KRObjectClass::PhotoFrame && parent)
            onPage.translate(parent->frameOrigin());
        if (!KRObjectServices::shared().rectInDisc(onPage, rotate))
            return false;
    }
    const QSizeF parentSize = parent ? parent->bounds().size() : QSizeF(0, 0);
    const double parentRotation = parent ? parent->frameRotation() : 0.0;
    return KRFrameOverlapsParent(frame, rotate, insetParent(parentSize, kFrameCheckInset), parentRotation);
}

bool KRObject::willChangePrintFrame(const QRectF& frame, double rotate) const
{
    const QRectF parentFrame = parentPrintFrame();
    if (objectContext().editMode() == KREditMode::discLabel) {
        QRectF onPage = frame;
        if (objectClass() == KRObjectClass::PhotoFrame)
            onPage.translate(parentFrame.topLeft());
        // The disc test takes view points, so the printing frame is brought to the preview scale
        // after the page offset has been added in print units.
        if (!KRObjectServices::shared().rectInDisc(scaled(onPage, previewScale()), rotate))
            return false;
    }
    const double parentRotation = superview() ? superview()->frameRotation() : 0.0;
    return KRFrameOverlapsParent(frame, rotate, insetParent(parentFrame.size(), kPrintFrameCheckInset), parentRotation);
}

QRectF KRObject::parentPrintFrame() const
{
    const ViewNode* parent = superview();
    if (!parent)
        return objectContext().pagePrintingFrame();
    // A plain view has no printing frame of its own, so its view frame is converted with this
    // object's print scale.
    if (const auto* editView = dynamic_cast<const KREditView*>(parent))
        return editView->printingFrame();
    return scaled(parent->frame(), printScale());
}

// ------------------------------------------------------------------------------------ Knob dragging

void KRObject::setDraggingKnobTypeWithTargetCornerType(KRDragCorner corner)
{
    QPointF target;
    // The user grabs a corner of the upright box around the object, but resizing works on the
    // object's own corners, which may lie elsewhere. For an object turned by 180 degrees, the
    // box's top-left corner is the object's own bottom-right one.
    for (const KRCorner& boxCorner : KRCorners(outerRect(), 0.0)) {
        if (boxCorner.index == corner)
            target = boxCorner.point;
    }
    KRDragCorner nearest = KRDragCorner::none;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const KRCorner& own : KRCorners(frame(), frameRotation())) {
        const QPointF offset = own.point - target;
        const double distance = std::hypot(offset.x(), offset.y());
        // The strict comparison keeps the first corner when two are equally near; the test for
        // none makes sure that the first corner is accepted whatever its distance.
        if (nearest == KRDragCorner::none || distance < nearestDistance) {
            nearest = own.index;
            nearestDistance = distance;
        }
    }
    // A line has only two ends: the left corners of its unturned frame stand for the start, the
    // right ones for the end.
    if (isLineObject()) {
        const bool startSide = nearest == KRDragCorner::topLeft || nearest == KRDragCorner::bottomLeft;
        nearest = startSide ? KRDragCorner::lineStart : KRDragCorner::lineEnd;
    }
    mDragCornerType = nearest;
}

// ------------------------------------------------------------------------------------ Lifecycle

std::shared_ptr<KREditView> KRObject::clone()
{
    std::shared_ptr<KREditView> copy = KREditView::clone();
    if (auto* object = dynamic_cast<KRObject*>(copy.get()))
        copyObjectFields(*object);
    return copy;
}

void KRObject::copyObjectFields(KRObject& copy) const
{
    copy.setIsResizeOfScaling(mIsResizeOfScaling);
    copy.setWorkSpaceNumber(mWorkSpaceNumber);
    // The context is shared with the copy, not duplicated, so both report their edits to the same
    // session.
    copy.mContext = mContext;
}

std::shared_ptr<KRObject> KRObject::deepCopy()
{
    auto copy = std::dynamic_pointer_cast<KRObject>(clone());
    if (copy) {
        // Replaces the number the copy drew when it was constructed. While original and copy share
        // a superview, viewsIndex() gives both the position of the first one, so the copy is meant
        // to stand in for the original, not beside it.
        copy->setObjectId(mObjectId);
        copy->setZIndex(mZIndex);
    }
    return copy;
}

// ------------------------------------------------------------------------------------ Mouse

std::shared_ptr<KRObject> KRObject::sharedObject()
{
    return std::dynamic_pointer_cast<KRObject>(weak_from_this().lock());
}

void KRObject::mouseDown(const ViewEvent& event)
{
    KRObjectServices& operations = KRObjectServices::shared();
    // Held until the method returns, so the object stays alive even if an operation drops the last
    // other reference to it.
    const std::shared_ptr<KRObject> self = sharedObject();
    if (!self)
        return;
    const bool commandKey = event.modifiers.testFlag(Qt::ControlModifier);
    if (event.clickCount == 1) {
        if (!mIsSelected) {
            // A press that selects the object does not drag it; its release reaches mouseUp().
            if (operations.select(self, commandKey))
                mAfterSelection = true;
            return;
        }
        // A new press on an object that is already selected, so its release may open the editor.
        mAfterSelection = false;
        if (commandKey) {
            operations.deselect(self);
            return;
        }
    }
    // Reached by a plain press on a selected object and by the second press of a double click,
    // which skips the selection steps above.
    if (!mIsSelected)
        return;
    if (canMove())
        mIsDragging = operations.mouseDraggedEdit(event, KREditKind::editKindMove, this);
}

void KRObject::mouseDragged(const ViewEvent& event)
{
    if (mIsDragging)
        KRObjectServices::shared().continueMouseDraggedEdit(event);
    else
        KREditView::mouseDragged(event);
}

bool KRObject::handReleaseToDrag(const ViewEvent& event)
{
    // Clears the flag before the drag is told. The drag hands the release back to mouseUp(), and
    // that nested call must find the flag false; otherwise it would end the drag again instead of
    // handling the click.
    if (!std::exchange(mIsDragging, false))
        return false;
    KRObjectServices::shared().endMouseDraggedEdit(event);
    return true;
}

void KRObject::mouseUp(const ViewEvent& event)
{
    if (handReleaseToDrag(event))
        return;
    const std::shared_ptr<KRObject> self = sharedObject();
    if (!self)
        return;
    KRObjectServices& operations = KRObjectServices::shared();
    if (event.clickCount == 1) {
        // The release of the press that selected the object stops here. A double click doesn't
        // look at mAfterSelection, so double-clicking an unselected object selects it with the
        // first click and opens it with the second.
        if (mIsSelected && !mAfterSelection)
            operations.editSelectObject();
    } else if (event.clickCount >= 2 && !event.modifiers.testFlag(Qt::ControlModifier) && mIsSelected) {
        operations.otherDeselect(self);
        operations.didDoubleClick(self);
    }
}

bool KRObject::hitTestWithPoint(const QPointF& point) const
{
    return isPointInTurnedRect(hitFrame(), frameRotation(), point);
}

bool KRObject::isPointInTurnedRect(const QRectF& rect, double degrees, const QPointF& point)
{
    const QPointF origin = rect.topLeft();
    // Turns the point back instead of turning the rectangle, so plain edge comparisons suffice.
    // For a 50 x 20 rectangle at (100, 100) turned by 180 degrees, the point (80, 90) becomes
    // (120, 110) and is inside. A rectangle of zero width or height contains no point.
    const QPointF turned = origin + KRTurnVector(point - origin, -degrees);
    return turned.x() >= rect.left() && turned.x() < rect.right() && turned.y() >= rect.top() && turned.y() < rect.bottom();
}
