// Turning a layout and carrying its elements to a new printable area.

#include "KRTemplatePaperSizeObject.h"

namespace {
constexpr qint64 portrait = 0;
constexpr qint64 landscape = 1;
constexpr qint64 idCardFunction = 7;
constexpr qint64 freePhotoIndex = -1;
}  // namespace

void KRTemplatePaperSizeObject::changeOrientation(qint64 orientation)
{
    if (orientation == m_orientation)
        return;
    const double margin = paperBaseMarginSize().height();
    bool isVtoH = true;
    double baseHeight = 0;
    if (m_orientation == portrait) {
        baseHeight = m_size.height() - margin;
    } else if (m_orientation == landscape) {
        baseHeight = m_size.width() - margin;
        isVtoH = false;
    }
    if (m_imageFrames) {
        for (const auto& frame : *m_imageFrames) {
            if (frame)
                rotateImageFrame(*frame, isVtoH, baseHeight);
        }
    }
    reassignImageFrameIndex();
    setImageFramesMatrix();
    m_size = m_size.transposed();
    m_topleft = QPointF(m_topleft.y(), m_topleft.x());
    m_orientation = orientation;
}

void KRTemplatePaperSizeObject::rotateImageFrame(KRTemplateImageFrame& frame, bool isVtoH, double basePaperHeight)
{
    const QRectF r = frame.rect();
    if (isVtoH)
        frame.setTopleft({basePaperHeight - (r.y() + r.height()), r.x()});
    else
        frame.setTopleft({r.y(), basePaperHeight - (r.x() + r.width())});
    frame.setSize(r.size().transposed());
}

void KRTemplatePaperSizeObject::rotateObjectsCenter(const KRTemplatePaperSizeObject& previous, qint64 function)
{
    if (m_orientation == previous.m_orientation)
        return;
    const bool isVtoH = previous.m_orientation == portrait;
    fitFramePhotosToFrameWithType(function == idCardFunction ? 1 : 0);
    const QSizeF area = applicationPaperSize();
    const QSizeF previousArea = previous.applicationPaperSize();
    if (m_photos) {
        for (const auto& photo : *m_photos) {
            if (photo && photo->frameIndex() == freePhotoIndex)
                rotateCenterWithObject(*photo, isVtoH, area);
        }
    }
    if (m_cliparts) {
        for (const auto& clipArt : *m_cliparts) {
            if (clipArt)
                rotateCenterWithObject(*clipArt, isVtoH, area);
        }
    }
    if (m_messages) {
        for (const auto& message : *m_messages) {
            if (!message)
                continue;
            rotateCenterWithObject(*message, isVtoH, area);
            message->updateSizeWithPaperSize(area, previousArea, false);
        }
    }
    if (m_shapes) {
        for (const auto& shape : *m_shapes) {
            if (!shape)
                continue;
            rotateCenterWithObject(*shape, isVtoH, area);
            shape->updateSizeWithPaperSize(area, previousArea, false);
        }
    }
}

void KRTemplatePaperSizeObject::rotateCenterWithObject(KRTemplateObjectBase& object, bool isVtoH, const QSizeF& paperSize)
{
    const QPointF c = object.center();
    const QPointF turned = isVtoH ? QPointF(-c.y(), c.x()) : QPointF(c.y(), -c.x());
    const QPointF fromCorner = turned + QPointF(paperSize.width() / 2, paperSize.height() / 2);
    const bool inside = fromCorner.x() >= 0 && fromCorner.y() >= 0 && fromCorner.x() < paperSize.width()
        && fromCorner.y() < paperSize.height();
    object.setCenter(inside ? turned : QPointF(0, 0));
}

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
    moveAll(m_photos);
    moveAll(m_cliparts);
    moveAll(m_messages);
    moveAll(m_shapes);
    if (m_messages) {
        for (const auto& message : *m_messages) {
            if (message)
                message->updateSizeWithPaperSize(area, previousSize, true);
        }
    }
}
