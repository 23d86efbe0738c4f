/*
 * Draws a centimetre ruler in three steps: measureMarks works out the marks from the zero point
 * and the scale, drawMeasure strokes their ticks and labels, and drawRuler adds the pointer line
 * on top. Positions are in view points along the ruler, whichever way it runs. The stroke width is
 * handed by reference through the tick drawing and ends up as the pointer's width, so the marks
 * must be drawn before the pointer.
 */
#include "KRMeasureView.h"

#include "KRCustom.h"
#include "KRUnits.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

namespace {
const QColor kMarkColor = Qt::gray;
const QColor kPointerColor = Qt::darkGray;
// The stroke width before any tick set one (the platform's default).
constexpr double kDefaultStrokeWidth = 1.0;
}  // namespace

QList<KRMeasureView::Mark> KRMeasureView::measureMarks(double centerPoint, double length, double interval)
{
    QList<Mark> marks;
    // Written as a negation so that NaN is refused too; with an interval of 0 the loop below might
    // never reach an end.
    if (!(interval > 0.0))
        return marks;
    // With zero at 50, length 120 and interval 30, step 0 gives 50 twice, step 1 gives 80 and 20,
    // step 2 only 110, and step 3 ends the loop. The double zero is needed: each of its marks
    // carries the quarter and half ticks of its own side.
    for (qint64 step = 0;; ++step) {
        const double offset = double(step) * interval;
        // Each direction is tested only against the end it runs towards, so a zero point off the
        // ruler also yields marks outside it.
        const bool positive = centerPoint + offset < length;
        const bool negative = centerPoint - offset > 0.0;
        if (!positive && !negative)
            break;
        if (positive)
            marks.append({step, centerPoint + offset, true});
        if (negative)
            marks.append({step, centerPoint - offset, false});
    }
    return marks;
}

QFont KRMeasureView::labelFont(double interval)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(int(interval <= kSmallLabelInterval ? kSmallLabelPixels : kLabelPixels));
    return font;
}

void KRMeasureView::setRulerHidden(bool hidden)
{
    mRulerHidden = hidden;
    setNeedsDisplay();
}

void KRMeasureView::setRulerPoint(double point)
{
    mRulerPoint = point;
    setNeedsDisplay();
}

void KRMeasureView::setCenterPoint(double point)
{
    mCenterPoint = point;
    setNeedsDisplay();
}

double KRMeasureView::scaleInterval() const
{
    return mPreviewScale * KRUnits::printUnitsFromMillimetres(10.0);
}

double KRMeasureView::rulerLength() const
{
    return mIsVertical ? bounds().height() : bounds().width();
}

double KRMeasureView::rulerThickness() const
{
    return mIsVertical ? bounds().width() : bounds().height();
}

// ------------------------------------------------------------------------------------ Drawing

void KRMeasureView::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    KRFlipView::drawRect(painter, rect, context);
    if (mPreviewScale == 0.0)
        return;
    // After any mark the last tick is a quarter one, so the pointer is 0.75 wide; with no marks it
    // keeps this default.
    double strokeWidth = kDefaultStrokeWidth;
    drawMeasure(painter, strokeWidth);
    drawRuler(painter, strokeWidth);
}

void KRMeasureView::drawMeasure(QPainter& painter, double& strokeWidth) const
{
    const QFont font = labelFont(scaleInterval());
    for (const Mark& mark : measureMarks(mCenterPoint, rulerLength(), scaleInterval()))
        drawMeasureMark(painter, mark, font, strokeWidth);
}

void KRMeasureView::drawMeasureMark(QPainter& painter, const Mark& mark, const QFont& font, double& strokeWidth) const
{
    const double interval = scaleInterval();
    const QString label = QString::number(mark.number);
    const double labelHeight = QFontMetricsF(font).height();
    // The ticks get what the label's height leaves: 20 across with a label 12 high gives 8 for a
    // centimetre tick, 4 for a quarter and 10.4 for a half, which reaches into the label strip.
    const double tickLength = rulerThickness() - labelHeight;
    const double sign = mark.isPositive ? 1.0 : -1.0;
    const double p = mark.position;
    if (drawsLabels(interval)) {
        if (mIsVertical)
            KRCustom::drawWithBasePoint(painter, label, font, kMarkColor, QPointF(labelHeight / 2.0, p), -90.0);
        else
            KRCustom::drawWithBasePoint(painter, label, font, kMarkColor, QPointF(p, labelHeight / 2.0), 0.0);
    }
    drawLineWithBaseOrigin(painter, p, tickLength, kCentimetreTickWidth, strokeWidth);
    // The sign makes the ticks run away from zero: for a negative mark at 100 with interval 40
    // they stand at 90, 80 and 70, before the next mark at 60.
    drawLineWithBaseOrigin(painter, p + sign * interval / 4.0, tickLength / 2.0, kQuarterTickWidth, strokeWidth);
    drawLineWithBaseOrigin(painter, p + sign * interval / 2.0, 1.3 * tickLength, kHalfTickWidth, strokeWidth);
    drawLineWithBaseOrigin(painter, p + sign * 3.0 * interval / 4.0, tickLength / 2.0, kQuarterTickWidth, strokeWidth);
}

void KRMeasureView::drawLineWithBaseOrigin(QPainter& painter, double origin, double length, double width,
                                           double& strokeWidth) const
{
    strokeWidth = width;
    painter.setPen(QPen(kMarkColor, width));
    const QRectF area = bounds();
    if (mIsVertical)
        painter.drawLine(QPointF(area.width() - length - 1.0, origin), QPointF(area.width() - 1.0, origin));
    else
        painter.drawLine(QPointF(origin, area.height() - length - 1.0), QPointF(origin, area.height() - 1.0));
}

void KRMeasureView::drawRuler(QPainter& painter, double strokeWidth) const
{
    if (mRulerHidden)
        return;
    painter.setPen(QPen(kPointerColor, strokeWidth));
    const QRectF area = bounds();
    if (mIsVertical)
        painter.drawLine(QPointF(0.0, mRulerPoint), QPointF(area.width(), mRulerPoint));
    else
        painter.drawLine(QPointF(mRulerPoint, 0.0), QPointF(mRulerPoint, area.height()));
}
