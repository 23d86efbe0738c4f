/*
 * Draws the outline and knobs of one selected object and turns presses on them into edits.
 * Painting also stores the knob shapes that the hit tests read, so a knob answers only once it has
 * been drawn. mouseDown records in mPressDrag who owns the drag, and mouseDragged and mouseUp
 * route by that value: to the shared object operation, to the corner or arch code here, or to
 * another view that took the press. updateView must follow a change of the target's place, size or
 * rotation, because the area keeps its own copy of that geometry.
 */
#include "KRSelectArea.h"

#include "KREditDataManager.h"
#include "KREditOperation.h"
#include "KRLocalization.h"
#include "KRObject.h"
#include "KRObjectOperation.h"
#include "KRPhotoFrameObject.h"
#include "KRShapeObject.h"
#include "KRTextObject.h"
#include "KRTurnVector.h"
#include "KRUndoRedoManager.h"
#include "ViewEvent.h"

#include <QImage>
#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace {
// The stem ends where the 12 high rotation knob begins: the knob spans 46 to 34 above the outline,
// which fits inside the top margin of 48.
constexpr double kRotationStem = 34.0;
constexpr double kPhotoReplaceKnobSide = 40.0;
constexpr double kArchKnobReach = 6.0;
// A pointer closer than this to the arc's centre gives no direction.
constexpr double kArchCentreTolerance = 1e-6;

KRObjectOperation& operation()
{
    return KRObjectOperation::sharedOperation();
}

QImage photoReplaceIcon()
{
    // The image is loaded on the first call and kept for the life of the program; later calls
    // share its pixels.
    static const QImage icon(QStringLiteral(":/images/icon_photo_replace.svg"));
    return icon;
}
}  // namespace

KRSelectArea::KRSelectArea(const QRectF& frame, const std::shared_ptr<KRObject>& targetObject)
    : KRArea(frame)
    , mTargetObject(targetObject)
{
}

// ------------------------------------------------------------------------------------ Drawing

void KRSelectArea::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    // While a photo is being replaced, neither outline nor knobs are drawn, and the stored knob
    // shapes stay as they were.
    if (mTargetObject && !mIsPhotoReplacing) {
        painter.save();
        drawAreaBorder(painter);
        drawKnobs(painter);
        painter.restore();
    }
    KRArea::drawRect(painter, rect, context);
}

void KRSelectArea::drawAreaBorder(QPainter& painter)
{
    // A line shows only its two end knobs, without a box around it.
    if (isLineObject())
        return;
    painter.setPen(QPen(strokeColor(), 1.0));
    painter.setBrush(Qt::NoBrush);
    if (KRTextObject* text = archText())
        painter.drawPath(text->archPathWithCenter(archCenter()));
    else
        painter.drawRect(mSelectAreaRect);
}

void KRSelectArea::drawKnobs(QPainter& painter)
{
    if (!isDrawKnob())
        return;
    // The list is rebuilt on each knob paint; without this, old knobs would pile up and answer
    // presses at places they have left.
    mKnobs.clear();
    if (isArchText())
        drawArchKnob(painter);
    else if (isLineObject())
        drawLineOperationKnob(painter);
    else
        drawRectOperationKnob(painter);
    if (isDrawRotationKnob())
        drawRotationKnob(painter);
    if (isDrawPhotoReplaceKnob())
        drawPhotoReplaceKnob(painter);
    if (isDrawCornerRadiusKnob())
        drawCornerRadiusKnob(painter);
}

void KRSelectArea::drawRectOperationKnob(QPainter& painter)
{
    const QRectF& s = mSelectAreaRect;
    // The last argument is the knob position, which editOperationType uses as an index into its
    // table: 0 bottom left, 1 bottom right, 2 top left, 3 top right. Changing a number here
    // changes which corner a drag resizes.
    drawKnobAtPoint(painter, QPointF(s.left() - 6, s.top() - 6), 2);
    drawKnobAtPoint(painter, QPointF(s.right() - 6, s.top() - 6), 3);
    drawKnobAtPoint(painter, QPointF(s.left() - 6, s.bottom() - 6), 0);
    drawKnobAtPoint(painter, QPointF(s.right() - 6, s.bottom() - 6), 1);
}

void KRSelectArea::drawLineOperationKnob(QPainter& painter)
{
    const QRectF& s = mSelectAreaRect;
    // Centres a 10 high knob on the line: with a height of 20, y is 5 + 48 = 53 and the knob's
    // middle is 58, halfway down the area.
    const double y = (s.height() - 10) * 0.5 + kTopMargin;
    // Positions 4 and 5 select the line start and line end kinds in editOperationType.
    drawCircleKnobInRect(painter, QRectF(s.left() - 5, y, 10, 10), 4);
    drawCircleKnobInRect(painter, QRectF(s.right() - 5, y, 10, 10), 5);
}

void KRSelectArea::drawRotationKnob(QPainter& painter)
{
    const QRectF& s = mSelectAreaRect;
    painter.setPen(QPen(strokeColor(), 1.0));
    painter.drawLine(QPointF(s.center().x(), s.top()), QPointF(s.center().x(), s.top() - kRotationStem));
    mRotationKnobRect = QRectF(s.center().x() - 6, s.top() - 46, 12, 12);
    painter.setBrush(Qt::white);
    painter.drawEllipse(mRotationKnobRect);
}

void KRSelectArea::drawPhotoReplaceKnob(QPainter& painter)
{
    // Cleared first so that no tooltip is left for a knob whose icon could not be loaded.
    setToolTip(QString());
    const QImage icon = photoReplaceIcon();
    if (icon.isNull())
        return;
    const QRectF& s = mSelectAreaRect;
    mPhotoReplaceKnobRect
        = QRectF(s.x() + (s.width() - kPhotoReplaceKnobSide) * 0.5, s.y() + (s.height() - kPhotoReplaceKnobSide) * 0.5,
                 kPhotoReplaceKnobSide, kPhotoReplaceKnobSide);
    setToolTip(KRLocalizedString(QStringLiteral("edit_photo_replace")));
    painter.drawImage(mPhotoReplaceKnobRect, icon);
}

void KRSelectArea::drawCornerRadiusKnob(QPainter& painter)
{
    KRShapeObject* rounded = shape();
    if (!rounded)
        return;
    const QRectF& s = mSelectAreaRect;
    const double radius = rounded->cornerRadius() / 72.0 * 360.0;
    // A radius of 10 becomes 50, or 25 at preview scale 0.5; less half the knob's width, x is 20
    // past the left edge. The second value stops the knob at the middle of the top edge, however
    // large the stored radius is.
    const double x = std::min(s.x() + radius * rounded->previewScale() - 5, s.x() + s.width() * 0.5 - 5);
    mCornerRadiusKnobRect = QRectF(x, s.y() - 5, 10, 10);
    painter.setPen(QPen(strokeColor(), 1.0));
    painter.setBrush(Qt::green);
    painter.drawEllipse(mCornerRadiusKnobRect);
}

void KRSelectArea::drawArchKnob(QPainter& painter)
{
    mArchKnobs.clear();
    KRTextObject* text = archText();
    if (!text)
        return;
    // The knobs sit halfway across the text band: radius 100 and outer radius 140 put them at 120.
    const double middle = text->radius() + (text->outerRadius() - text->radius()) * 0.5;
    // The middle knob is appended first, so it wins the hit test if a short arc makes the knobs
    // overlap.
    appendArchKnob(painter, KRArchKnob::middle, text->archCenterAngle(), middle);
    appendArchKnob(painter, KRArchKnob::end, text->startAngle(), middle);
    appendArchKnob(painter, KRArchKnob::end, text->endAngle(), middle);
}

void KRSelectArea::appendArchKnob(QPainter& painter, KRArchKnob knob, double angle, double radius)
{
    const QPointF centre = archCenter() + KRTurnVector(QPointF(radius, 0), angle);
    QPainterPath outline;
    bool first = true;
    // Four points 6 from the centre, 90 degrees apart, make a square with sides of about 8.5,
    // turned with the knob's angle on the arc.
    for (const double corner : {-135.0, -45.0, 45.0, 135.0}) {
        const QPointF point = centre + KRTurnVector(QPointF(kArchKnobReach, 0), angle + corner);
        if (first)
            outline.moveTo(point);
        else
            outline.lineTo(point);
        first = false;
    }
    outline.closeSubpath();
    mArchKnobs.append(KRArchKnobInfo{knob, outline});
    painter.setPen(QPen(strokeColor(), 1.0));
    painter.setBrush(Qt::white);
    painter.drawPath(outline);
}

// ------------------------------------------------------------------------------------ Geometry

void KRSelectArea::updateView()
{
    if (mTargetObject)
        setFrameCenterRotation(mTargetObject->frameCenterRotation());
    updateViewFrame();
    updateSelectAreaFrame();
    // The superview is repainted as well, because a moved area leaves its old place to be redrawn.
    if (ViewNode* layer = superview())
        layer->setNeedsDisplay();
    viewDidUpdate();
}

void KRSelectArea::updateViewFrame()
{
    if (!mTargetObject)
        return;
    const QRectF base = mTargetObject->objectBaseFrame();
    const QPointF origin = mTargetObject->convertPointToView(base.topLeft(), superview());
    // The area turns about its top-left corner, so the margin must be turned too, or the outline
    // would drift off a rotated object. Unrotated, an object of 200 x 100 at (100, 100) gets an
    // area of 212 x 196 at (94, 52).
    const QPointF margin = KRTurnVector(QPointF(kSideMargin, kTopMargin), mTargetObject->frameCenterRotation());
    setFrame(QRectF(origin - margin, base.size() + QSizeF(2 * kSideMargin, 2 * kTopMargin)));
}

void KRSelectArea::updateSelectAreaFrame()
{
    const QSizeF size = mTargetObject ? mTargetObject->objectBaseFrame().size() : QSizeF(0, 0);
    mSelectAreaRect = QRectF(QPointF(kSideMargin, kTopMargin), size);
}

QPointF KRSelectArea::archCenter() const
{
    // For an area of 212 x 196 this is (106, 98), the middle of a 200 x 100 object placed at (6,
    // 48).
    return QPointF((frameSize().width() - 2 * kSideMargin) * 0.5 + kSideMargin,
                   (frameSize().height() - 2 * kTopMargin) * 0.5 + kTopMargin);
}

// ------------------------------------------------------------------------------------ Presses

void KRSelectArea::mouseDown(const ViewEvent& event)
{
    // Any earlier press is forgotten first. The tests then run in order: own knobs, knobs of other
    // selection areas, the topmost object, and last empty page. Other areas' knobs come before
    // objects so that a knob lying over another object can still be grabbed.
    mPressDrag = PressDrag::none;
    mPressReceiver.reset();
    const QPointF point = convertPointFromView(event.locationInWindow, nullptr);
    if (pressKnob(event, point))
        return;
    if (const std::shared_ptr<KRSelectArea> other = otherKnobSelectAreaWithPoint(event.locationInWindow)) {
        forwardPress(other, event);
        return;
    }
    if (const std::shared_ptr<KRObject> object = KREditOperation::sharedOperation().topObjectOfPoint(event.locationInWindow)) {
        forwardPress(object, event);
        return;
    }
    KRArea::mouseDown(event);
    operation().deselectAllObjects();
}

// Returns true for a hit knob even when the operation declines to start a drag, so the press does
// not fall through to an object behind it. The rotation, replace and corner knobs are tested
// before the resize knobs and win where they overlap.
bool KRSelectArea::pressKnob(const ViewEvent& event, const QPointF& point)
{
    if (mRotationKnobRect.contains(point)) {
        // Turns and photo drags pass this area as the drag's target, whereas resizes below pass
        // the selected object.
        if (operation().mouseDraggedEdit(event, KRObjectOperation::editKindRotation, this))
            mPressDrag = PressDrag::operation;
        return true;
    }
    if (mPhotoReplaceKnobRect.contains(point)) {
        setPhotoFrameReplaceMode(true);
        if (operation().mouseDraggedEdit(event, KRObjectOperation::editKindPhotoFrameDrag, this))
            mPressDrag = PressDrag::operation;
        return true;
    }
    if (mCornerRadiusKnobRect.contains(point)) {
        mPressDrag = PressDrag::cornerRadius;
        return true;
    }
    updateDraggingKnobWithPoint(point);
    if (!isKnobDragging())
        return false;
    if (isArchText()) {
        archResizeWithEvent(event);
    } else if (operation().mouseDraggedEdit(event, editOperationType(), mTargetObject.get())) {
        mPressDrag = PressDrag::operation;
    }
    return true;
}

void KRSelectArea::forwardPress(const std::shared_ptr<ViewNode>& receiver, const ViewEvent& event)
{
    // The receiver is held weakly: if it is destroyed during the drag, later moves and the release
    // are dropped.
    mPressDrag = PressDrag::forwarded;
    mPressReceiver = receiver;
    receiver->mouseDown(event);
}

void KRSelectArea::mouseDragged(const ViewEvent& event)
{
    switch (mPressDrag) {
    case PressDrag::operation: operation().continueMouseDraggedEdit(event); break;
    case PressDrag::cornerRadius: cornerRadiusAdjustWithEvent(event); break;
    case PressDrag::arch:
        didDragArchKnob(event);
        operation().didSelectObjectDraggingProcess(event);
        break;
    case PressDrag::forwarded:
        if (const std::shared_ptr<ViewNode> receiver = mPressReceiver.lock())
            receiver->mouseDragged(event);
        break;
    case PressDrag::none: break;
    }
}

void KRSelectArea::mouseUp(const ViewEvent& event)
{
    // The state is reset before the switch because ending an operation can call mouseUp on this
    // area again. That inner call then takes the none branch, which leaves photo replace mode,
    // instead of ending the drag a second time.
    const PressDrag drag = std::exchange(mPressDrag, PressDrag::none);
    switch (drag) {
    case PressDrag::operation:
        // The drag hands the release back to its target (this area for a turn or a photo drag).
        operation().endMouseDraggedEdit(event);
        return;
    case PressDrag::cornerRadius: operation().didSelectObjectMouseUpProcess(event); return;
    case PressDrag::arch:
        // The radius is corrected before updateView so that the area is laid out from the final
        // arc, and the undo record is decided last, when the text has its final values.
        checkArchRadius();
        updateView();
        operation().didSelectObjectMouseUpProcess(event);
        KRUndoRedoManager::sharedManager().decideReserveUndoRecord();
        return;
    case PressDrag::forwarded:
        if (const std::shared_ptr<ViewNode> receiver = std::exchange(mPressReceiver, {}).lock())
            receiver->mouseUp(event);
        return;
    case PressDrag::none: break;
    }
    KRArea::mouseUp(event);
    if (mIsPhotoReplacing)
        setPhotoFrameReplaceMode(false);
}

void KRSelectArea::setPhotoFrameReplaceMode(bool on)
{
    mIsPhotoReplacing = on;
    // The class check is what makes the static_cast valid; for other targets only this area's own
    // flag changes.
    if (mTargetObject && mTargetObject->objectClass() == KRObjectClass::PhotoFrame)
        static_cast<KRPhotoFrameObject&>(*mTargetObject).setReplaseMode(on);
    updateView();
}

KREditKind KRSelectArea::editOperationType() const
{
    if (!isKnobDragging())
        return KREditKind::editKindNone;
    if (mSelectedKnob) {
        // By knob position: the four corners, then the two ends of a line.
        static constexpr KREditKind kinds[] = {
            KREditKind::editKindResizeBottomLeft, KREditKind::editKindResizeBottomRight, KREditKind::editKindResizeTopLeft,
            KREditKind::editKindResizeTopRight,   KREditKind::editKindResizeLineStart,   KREditKind::editKindResizeLineEnd,
        };
        // A position beyond the table gives no edit kind instead of reading past its end.
        return mSelectedKnob->position < std::size(kinds) ? kinds[mSelectedKnob->position] : KREditKind::editKindNone;
    }
    // Some knob is selected and it is not a rectangular one, so the arch knob must hold a value
    // here.
    switch (mSelectedArchKnob->knob) {
    case KRArchKnob::middle: return KREditKind::editKindArchInner;
    case KRArchKnob::end: return KREditKind::editKindArchOuter;
    }
    return KREditKind::editKindNone;
}

void KRSelectArea::updateDraggingKnobWithPoint(const QPointF& point)
{
    // Both selections are cleared first, so at most one is set afterwards; with no hit,
    // isKnobDragging turns false.
    mSelectedKnob.reset();
    mSelectedArchKnob.reset();
    for (const KRKnobInfo& knob : mKnobs) {
        if (knob.rect.contains(point)) {
            mSelectedKnob = knob;
            return;
        }
    }
    for (const KRArchKnobInfo& knob : mArchKnobs) {
        if (knob.path.contains(point)) {
            mSelectedArchKnob = knob;
            return;
        }
    }
}

std::shared_ptr<KRSelectArea> KRSelectArea::otherKnobSelectAreaWithPoint(const QPointF& point) const
{
    const ViewNode* layer = superview();
    if (!layer)
        return nullptr;
    for (const std::shared_ptr<ViewNode>& view : layer->subviews()) {
        auto area = std::dynamic_pointer_cast<KRSelectArea>(view);
        if (area && area.get() != this && area->isSelectKnobWithMousePoint(point))
            return area;
    }
    return nullptr;
}

bool KRSelectArea::isSelectKnobWithMousePoint(const QPointF& point) const
{
    const QPointF own = convertPointFromView(point, nullptr);
    // The photo replace rectangle is not tested, so a press there goes on to the object search in
    // mouseDown.
    if (mRotationKnobRect.contains(own) || mCornerRadiusKnobRect.contains(own))
        return true;
    const auto onKnob = [&own](const KRKnobInfo& knob) { return knob.rect.contains(own); };
    const auto onArchKnob = [&own](const KRArchKnobInfo& knob) { return knob.path.contains(own); };
    return std::any_of(mKnobs.cbegin(), mKnobs.cend(), onKnob)
        || std::any_of(mArchKnobs.cbegin(), mArchKnobs.cend(), onArchKnob);
}

// ------------------------------------------------------------------------------------ Own drags

void KRSelectArea::cornerRadiusAdjustWithEvent(const ViewEvent& event)
{
    KRShapeObject* rounded = shape();
    if (!rounded)
        return;
    // The frame is in superview coordinates, so the pointer must be brought into the same space
    // before the two are compared.
    const QPointF point
        = superview() ? superview()->convertPointFromView(event.locationInWindow, nullptr) : event.locationInWindow;
    const QRectF area = frame();
    // The pointer turned back into the unturned area.
    const QPointF unturned = area.topLeft() + KRTurnVector(point - area.topLeft(), -frameRotation());
    // Half the object's width: an area 212 wide gives 106 - 6 = 100. The lower bound of zero below
    // keeps the clamp's limits in order, which std::clamp requires, for very narrow areas.
    const double limit = area.width() * 0.5 - mSelectAreaRect.x();
    const double distance = std::clamp(unturned.x() - (area.x() + mSelectAreaRect.x()), 0.0, std::max(limit, 0.0));
    // Reverses the conversion in drawCornerRadiusKnob: at print scale 2, a distance of 26 gives 52
    // / 5 = 10.4, stored as 10 because the cast drops the fraction.
    rounded->setCornerRadius(static_cast<qint64>(std::abs(rounded->printScale() * distance * 72.0 / 360.0)));
    rounded->updateView();
    operation().selectObjectDidEdit();
    operation().didSelectObjectDraggingProcess(event);
}

void KRSelectArea::archResizeWithEvent(const ViewEvent& /*event*/)
{
    // Reserved on the press, before the first move changes the text; mouseUp decides the record's
    // fate.
    KRUndoRedoManager::sharedManager().reserveUndoRecordWithType(KRUndoRecordType::textProperty, {mTargetObject});
    mPressDrag = PressDrag::arch;
}

void KRSelectArea::didDragArchKnob(const ViewEvent& event)
{
    KRTextObject* text = archText();
    if (!text || !mSelectedArchKnob)
        return;
    const QPointF point = convertPointFromView(event.locationInWindow, nullptr);
    const QPointF centre = archCenter();
    const double alpha = text->archCenterAngle();
    const double distance = QLineF(centre, point).length();
    // This also keeps the division by the squared distance below away from zero.
    if (distance < kArchCentreTolerance)
        return;  // on the centre the pointer gives no direction
    const QPointF onCentreAngle = centre + KRTurnVector(QPointF(distance, 0), alpha);
    const double e = QLineF(onCentreAngle, point).length();
    // Law of cosines for a triangle with two sides equal to distance and a third side e. With
    // distance 100 and e 100 the cosine is 0.5 and beta is 60 degrees. The clamp keeps rounding
    // errors out of acos, which would return NaN beyond 1.
    const double cosine = std::clamp((2 * distance * distance - e * e) / (2 * distance * distance), -1.0, 1.0);
    const double beta = std::acos(cosine) * 180.0 / std::numbers::pi;
    if (mSelectedArchKnob->knob == KRArchKnob::end) {
        // Beta has no sign, so dragging either end moves both evenly about the centre angle: alpha
        // 270 and beta 60 give 210 and 330.
        text->setStartAngle(alpha - beta);
        text->setEndAngle(alpha + beta);
        text->viewDidUpdate();
        return;
    }
    const double halfBand = (text->outerRadius() - text->radius()) * 0.5;
    const double printScale = text->printScale();
    // The middle knob was pulled past the arc's centre to the other side. The text is turned by
    // half a circle, its invert flag flips, and the arc takes the rest of the circle: 210 to 330
    // around 270 becomes 150 to 390.
    if (beta > 90) {
        const double rotation = text->frameRotation();
        text->setFrameRotation(rotation > 180 ? rotation - 180 : rotation + 180);
        const double half = 180 - (text->endAngle() - text->startAngle()) * 0.5;
        text->setStartAngle(alpha - half);
        text->setEndAngle(alpha + half);
        text->setInvert(!text->invert());
    }
    // The pointer marks the middle of the band, so half the band is taken off. setRadius expects
    // print units while the getters give view units: distance 120, half band 20 and print scale 2
    // give 240 - 40 = 200.
    double inner = distance * printScale - printScale * halfBand;
    // Only the upper limit applies during the drag. The lower one waits for checkArchRadius on
    // release, so the arc may be smaller in between.
    if (inner + printScale * halfBand > kArchMaximumMiddleRadius)
        inner = kArchMaximumMiddleRadius - printScale * halfBand;
    text->setRadius(inner);
    text->setArchView();
}

void KRSelectArea::checkArchRadius()
{
    KRTextObject* text = archText();
    if (!text)
        return;
    const double halfBand = (text->outerRadius() - text->radius()) * 0.5 * text->printScale();
    if (text->printScale() * text->radius() + halfBand < kArchMinimumMiddleRadius) {
        // The limit is for the middle radius, so the inner radius is set lower by half the band:
        // with a half band of 40 it becomes about 87.56.
        text->setRadius(kArchMinimumMiddleRadius - halfBand);
        text->setArchView();
    }
}

// ------------------------------------------------------------------------------------ Kind queries

KRTextObject* KRSelectArea::archText() const
{
    return isArchText() ? static_cast<KRTextObject*>(mTargetObject.get()) : nullptr;
}

KRShapeObject* KRSelectArea::shape() const
{
    return mTargetObject && mTargetObject->objectClass() == KRObjectClass::Shape
        ? static_cast<KRShapeObject*>(mTargetObject.get())
        : nullptr;
}

bool KRSelectArea::isDrawKnob() const
{
    // Address objects get no knobs in any mode; sender objects lose theirs only while the postcard
    // address is being edited.
    if (isAddressObject())
        return false;
    return !(isSenderObject() && KREditDataManager::sharedManager().editMode() == KREditMode::postcardAddress);
}

bool KRSelectArea::isDrawRotationKnob() const
{
    if (isNoImagePhotoFrameObject() || isSenderObject() || isLineObject())
        return false;
    return operation().canRotate();
}

bool KRSelectArea::isDrawPhotoReplaceKnob() const
{
    // Replacing needs a photo to move and more than one frame counted on the page. The class test
    // comes first because the cast depends on it.
    return mTargetObject && mTargetObject->objectClass() == KRObjectClass::PhotoFrame
        && static_cast<const KRPhotoFrameObject&>(*mTargetObject).hasImage()
        && KREditOperation::sharedOperation().hasPageImageFrameCount() > 1;
}

bool KRSelectArea::isDrawCornerRadiusKnob() const
{
    const KRShapeObject* rounded = shape();
    // The knob is hidden while several objects are selected, since the drag changes only this
    // area's shape.
    return !operation().isMultipleSelected() && rounded && rounded->type() == KRShapeType::roundSquare;
}

bool KRSelectArea::isAddressObject() const
{
    return mTargetObject && mTargetObject->objectClass() == KRObjectClass::Address;
}

bool KRSelectArea::isSenderObject() const
{
    return mTargetObject && mTargetObject->objectClass() == KRObjectClass::Sender;
}

bool KRSelectArea::isArchText() const
{
    // Evaluation stops at the first false test, so the cast is reached only for a text object;
    // archText relies on this result for its own cast.
    return mTargetObject && mTargetObject->objectClass() == KRObjectClass::Text
        && static_cast<const KRTextObject&>(*mTargetObject).isArch();
}

bool KRSelectArea::isLineObject() const
{
    return mTargetObject && KRObjectOperation::isLineObject(*mTargetObject);
}

bool KRSelectArea::isNoImagePhotoFrameObject() const
{
    // Not the opposite of having an image: a missing target or an object of another class also
    // gives false.
    return mTargetObject && mTargetObject->objectClass() == KRObjectClass::PhotoFrame
        && !static_cast<const KRPhotoFrameObject&>(*mTargetObject).hasImage();
}
