// Turning a layout and carrying its elements to a new printable area.

#include "KRTemplatePaperSizeObject.h"

namespace {
// Only photos with this index are turned by their centre; framed ones get their place from their
// frame.
constexpr qint64 orientationFreePhotoIndex = -1;
}  // namespace

// Turns the frames and the sheet by a quarter. Photos, cliparts, messages and shapes are not
// touched; rotateObjectsCenter() moves them afterwards, given the layout as it was before.
void KRTemplatePaperSizeObject::changeOrientation(KROrientation orientation)
{
    if (orientation == mOrientation)
        return;
    const double margin = paperBaseMarginSize().height();
    bool isVtoH = true;
    double baseHeight = 0;
    if (mOrientation == KROrientation::portrait) {
        // The long side without its margin is the length the frames are mirrored in: the height in
        // portrait, the width in landscape. It is read before mSize is transposed below.
        baseHeight = mSize.height() - margin;
    } else if (mOrientation == KROrientation::landscape) {
        baseHeight = mSize.width() - margin;
        isVtoH = false;
    }
    if (mImageFrames) {
        for (const auto& frame : *mImageFrames) {
            if (frame)
                rotateImageFrame(*frame, isVtoH, baseHeight);
        }
    }
    // The turn changes the reading order, so frames are renumbered first and the row and column
    // lists, which hold those numbers, are rebuilt after.
    reassignImageFrameIndex();
    setImageFramesMatrix();
    mSize = mSize.transposed();
    mTopleft = QPointF(mTopleft.y(), mTopleft.x());
    mOrientation = orientation;
}

// Portrait to landscape turns clockwise, and the other branch undoes it. With a base of 1388, a
// 300 x 400 frame at (10, 20) becomes 400 x 300 at (968, 10), and turning back gives 1388 - (968 +
// 400) = 20 again.
void KRTemplatePaperSizeObject::rotateImageFrame(KRTemplateImageFrame& frame, bool isVtoH, double basePaperHeight)
{
    const QRectF r = frame.rect();
    if (isVtoH)
        frame.setTopleft({basePaperHeight - (r.y() + r.height()), r.x()});
    else
        frame.setTopleft({r.y(), basePaperHeight - (r.x() + r.width())});
    frame.setSize(r.size().transposed());
}

// Call it on the layout already turned, with its former state as previous; equal orientations mean
// there is nothing to do.
void KRTemplatePaperSizeObject::rotateObjectsCenter(const KRTemplatePaperSizeObject& previous, KRTemplateFunction function)
{
    if (mOrientation == previous.mOrientation)
        return;
    const bool isVtoH = previous.mOrientation == KROrientation::portrait;
    // Framed photos are fitted anew to the turned frames instead of being rotated. For ID cards a
    // photo whose direction differs from its frame's is laid at 90 degrees.
    fitFramePhotosToFrameWithType(function == KRTemplateFunction::idCard ? KRFitType::frameDirection : KRFitType::upright);
    const QSizeF area = applicationPaperSize();
    const QSizeF previousArea = previous.applicationPaperSize();
    if (mPhotos) {
        for (const auto& photo : *mPhotos) {
            if (photo && photo->frameIndex() == orientationFreePhotoIndex)
                rotateCenterWithObject(*photo, isVtoH, area);
        }
    }
    if (mCliparts) {
        for (const auto& clipArt : *mCliparts) {
            if (clipArt)
                rotateCenterWithObject(*clipArt, isVtoH, area);
        }
    }
    if (mMessages) {
        for (const auto& message : *mMessages) {
            if (!message)
                continue;
            rotateCenterWithObject(*message, isVtoH, area);
            message->updateSizeWithPaperSize(area, previousArea, false);
        }
    }
    if (mShapes) {
        for (const auto& shape : *mShapes) {
            if (!shape)
                continue;
            rotateCenterWithObject(*shape, isVtoH, area);
            shape->updateSizeWithPaperSize(area, previousArea, false);
        }
    }
}

// Centres are offsets from the middle of the area, so a turn swaps the coordinates and changes one
// sign: (100, -200) becomes (200, 100) on the way to landscape, and back again.
void KRTemplatePaperSizeObject::rotateCenterWithObject(KRTemplateObjectBase& object, bool isVtoH, const QSizeF& paperSize)
{
    const QPointF c = object.center();
    const QPointF turned = isVtoH ? QPointF(-c.y(), c.x()) : QPointF(c.y(), -c.x());
    const QPointF fromCorner = turned + QPointF(paperSize.width() / 2, paperSize.height() / 2);
    // The left and top edges count as inside, the right and bottom ones do not. A centre that
    // falls outside is put in the middle, so the element stays on the page.
    const bool inside = fromCorner.x() >= 0 && fromCorner.y() >= 0 && fromCorner.x() < paperSize.width()
        && fromCorner.y() < paperSize.height();
    object.setCenter(inside ? turned : QPointF(0, 0));
}

// Carries elements over to a new printable area when the paper changes; previousSize is the area
// they were placed on. All four lists have their centres moved, but only messages are resized as
// well.
void KRTemplatePaperSizeObject::updateObjectsProperty(const QSizeF& previousSize)
{
    const QSizeF area = applicationPaperSize();
    auto moveAll = [&](const auto& list) {
        if (!list)
            return;
        for (const auto& element : *list) {
            if (element)
                element->updateCenterWithFitSize(area, previousSize);
        }
    };
    moveAll(mPhotos);
    moveAll(mCliparts);
    moveAll(mMessages);
    moveAll(mShapes);
    if (mMessages) {
        for (const auto& message : *mMessages) {
            if (message)
                message->updateSizeWithPaperSize(area, previousSize, true);
        }
    }
}
