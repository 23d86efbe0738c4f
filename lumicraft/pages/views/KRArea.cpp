/*
 * Draws square and round knobs and keeps their rectangles, so that a press can be matched to the
 * knob under it. The drawing calls feed two separate lists: knobs drawn with a position go to
 * mKnobs, those drawn without one to mRectsOfKnobs. Pressing and releasing here use the second
 * list alone; the rectangle found stays in mRectOfDraggingKnob until the release.
 */
#include "KRArea.h"

#include "ViewEvent.h"

#include <QPainter>

namespace {
constexpr double kKnobSide = 12.0;
}

KRArea::KRArea(const QRectF& frame)
    : KREditView(frame)
{
}

void KRArea::mouseDown(const ViewEvent& event)
{
    const QPointF point = convertPointFromView(event.locationInWindow, nullptr);
    for (const QRectF& rect : mRectsOfKnobs) {
        if (rect.contains(point)) {
            mRectOfDraggingKnob = rect;
            return;
        }
    }
}

void KRArea::mouseUp(const ViewEvent& /*event*/)
{
    if (isKnobDragging())
        mRectOfDraggingKnob = QRectF();
}

bool KRArea::isKnobDragging() const
{
    // A null rectangle stands for no dragging.
    return mRectOfDraggingKnob.width() != 0 && mRectOfDraggingKnob.height() != 0;
}

QColor KRArea::strokeColor()
{
    // The selection colour of the desktop's controls, half transparent.
    return QColor(0, 99, 225, 128);
}

void KRArea::drawKnobAtPoint(QPainter& painter, const QPointF& point, quint64 position)
{
    const QRectF rect(point, QSizeF(kKnobSide, kKnobSide));
    mKnobs.append(KRKnobInfo{position, rect});
    painter.setPen(QPen(strokeColor(), 1.0));
    painter.setBrush(Qt::white);
    // The inset of half a unit keeps the pen, one unit wide, inside the knob: the line runs from
    // 0.5 to 11.5 and covers 0 to 12.
    painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
}

void KRArea::drawCircleKnobInRect(QPainter& painter, const QRectF& rect, quint64 position)
{
    mKnobs.append(KRKnobInfo{position, rect});
    painter.setPen(QPen(strokeColor(), 1.0));
    painter.setBrush(Qt::white);
    painter.drawEllipse(rect);
}

void KRArea::drawKnobAtPoint(QPainter& painter, const QPointF& point)
{
    const QRectF rect(point, QSizeF(kKnobSide, kKnobSide));
    mRectsOfKnobs.append(rect);
    painter.fillRect(rect, Qt::white);
    painter.setPen(QPen(strokeColor(), 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}
