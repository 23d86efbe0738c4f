/*
 * Draws a vector figure and keeps its two rectangles in step: the printing frame in print units
 * and the larger view frame at the preview scale. The stroke margin, worked out from type, line
 * width and scale, links them, and updateViewFrame() and fitPrintingFrameToPreviewFrame() apply it
 * in opposite directions. Drawing rebuilds the outline from the current view size, then fills and
 * strokes it. Template records carry the figure to and from storage, and copies serve duplication
 * and printing.
 */
#include "KRShapeObject.h"

#include "KRCustom.h"
#include "KRTemplateShape.h"
#include "KRTurnVector.h"
#include "KRUnits.h"
#include "WNColorExtension.h"

#include <QPainter>
#include <QPen>

namespace {

constexpr double lineHitReach = 5.0;
// Length of a round dot's dash in view units; it is nearly nothing because the round caps make the
// visible dot.
constexpr double roundDotLength = 0.01;

KRColor colorOf(const QColor& color)
{
    return {color.redF(), color.greenF(), color.blueF(), color.alphaF()};
}

}  // namespace

KRShapeObject::KRShapeObject()
    : mFillColor(KRCustom::shapeDefaultFillColor())
    , mLineColor(colorOf(WNColorExtension::varnelColor()))
{
    setIsResizeOfScaling(false);
}

std::shared_ptr<KRShapeObject> KRShapeObject::initWithPrintingFrame(const QRectF& frame, KRShapeType type, double scale)
{
    auto shape = std::make_shared<KRShapeObject>();
    shape->setPreviewScale(scale);
    shape->setPrintingFrame(frame);
    shape->mType = type;
    return shape;
}

std::shared_ptr<KRShapeObject> KRShapeObject::initWithTemplateShape(const KRTemplateShape& record, double scale)
{
    auto shape = std::make_shared<KRShapeObject>();
    shape->setPreviewScale(scale);
    shape->setPrintingFrame(shape->initPrintingFrameWithCenter(record.center(), record.size(), record.angle()));
    shape->mType = record.type();
    shape->mFillType = record.fillType();
    // A record may lack either colour; the fallbacks here and for the line are the constructor's
    // defaults.
    shape->mFillColor = record.fillColor().value_or(KRCustom::shapeDefaultFillColor());
    shape->mFillTransparency = record.fillTransparency();
    shape->mLineColor = record.lineColor().value_or(colorOf(WNColorExtension::varnelColor()));
    shape->mLineWidth = record.lineWidth();
    shape->mLineType = record.lineType();
    shape->mCornerRadius = record.cornerRadius();
    shape->setZIndex(record.zIndex());
    shape->setWorkSpaceNumber(record.workSpaceNumber());
    shape->updateViewFrame();
    shape->initFrameRotation(record.angle());
    return shape;
}

std::shared_ptr<KRTemplateShape> KRShapeObject::createTemplateShape() const
{
    auto record = std::make_shared<KRTemplateShape>();
    record->setType(mType);
    record->setCenter(saveCenter());
    record->setSize(printingFrame().size());
    record->setAngle(frameRotation());
    record->setFillType(mFillType);
    record->setFillColor(mFillColor);
    record->setFillTransparency(mFillTransparency);
    record->setLineType(mLineType);
    record->setLineColor(mLineColor);
    record->setLineWidth(mLineWidth);
    record->setCornerRadius(mCornerRadius);
    record->setZIndex(viewsIndex());
    record->setWorkSpaceNumber(workSpaceNumber());
    return record;
}

// ------------------------------------------------------------------------------------ Measures

double KRShapeObject::drawLineWidth() const
{
    return mLineWidth * previewScale() / KRUnits::pointsPerInch * KRUnits::printUnitsPerInch;
}

// Not a real rectangle: x and y are the inset of the figure, width and height the total growth of
// the view. A stroke is centred on its path, so half lies outside on each side. A width of 4 gives
// (2, 2, 4, 4), or (0, 2, 0, 4) for a line, whose flat caps add nothing at the ends.
QRectF KRShapeObject::drawOffsetRect() const
{
    const double width = drawLineWidth();
    if (mType == KRShapeType::line)
        return QRectF(0.0, width / 2.0, 0.0, width);
    return QRectF(width / 2.0, width / 2.0, width, width);
}

QRectF KRShapeObject::shapeDrawFrame() const
{
    const QRectF margin = drawOffsetRect();
    const QSizeF size = frameSize();
    return QRectF(margin.x(), margin.y(), size.width() - margin.width(), size.height() - margin.height());
}

// The radius follows the preview scale but not the figure's size, so enlarging a rounded square
// leaves its corners as they were.
std::optional<QPainterPath> KRShapeObject::shapePath() const
{
    const double radius = double(mCornerRadius) / KRUnits::pointsPerInch * KRUnits::printUnitsPerInch * previewScale();
    return KRShapePath::shapePathWithType(mType, shapeDrawFrame(), radius);
}

// ------------------------------------------------------------------------------------ Geometry

QPointF KRShapeObject::turnedOffsetOrigin() const
{
    return KRTurnVector(drawOffsetRect().topLeft(), frameRotation());
}

// The style setters don't call this, so it has to run after a change of line width or type.
// Unrotated, a printing frame at (10, 20) sized 100 × 50, with scale 2 and stroke 4, gives a view
// at (18, 38) sized 204 × 104.
void KRShapeObject::updateViewFrame()
{
    const double scale = previewScale();
    const QRectF print = printingFrame();
    const QRectF margin = drawOffsetRect();
    const QPointF origin = print.topLeft() * scale - turnedOffsetOrigin();
    const QSizeF size(print.width() * scale + margin.width(), print.height() * scale + margin.height());
    KREditView::setFrame(QRectF(origin, size));
}

// The view frame is derived afresh from the printing frame, so repeated zooming builds up no
// rounding error.
void KRShapeObject::resizeWithPreviewScale(double scale)
{
    setPreviewScale(scale);
    updateViewFrame();
    viewDidUpdate();
}

void KRShapeObject::fitPrintingFrameToPreviewFrame()
{
    // Written as a negation so that a NaN scale also leaves the printing frame untouched.
    if (!(previewScale() > 0.0))
        return;
    const double scale = printScale();
    const QRectF view = frame();
    const QRectF margin = drawOffsetRect();
    const QPointF origin = (view.topLeft() + turnedOffsetOrigin()) * scale;
    const QSizeF size((view.width() - margin.width()) * scale, (view.height() - margin.height()) * scale);
    setPrintingFrame(QRectF(origin, size));
}

// ------------------------------------------------------------------------------------ Queries

QSizeF KRShapeObject::maxPrintSize() const
{
    return QSizeF(KRUnits::maxObjectLength, KRUnits::maxObjectLength);
}

QSizeF KRShapeObject::maxSize() const
{
    return maxPrintSize() * previewScale();
}

QSizeF KRShapeObject::minPrintSize() const
{
    return KRTemplateShape::minSizeWithType(mType);
}

QSizeF KRShapeObject::minSize() const
{
    return minPrintSize() * previewScale();
}

QRectF KRShapeObject::hitFrame() const
{
    const QRectF base = KRObject::hitFrame();
    if (mType != KRShapeType::line)
        return base;
    return base.adjusted(0.0, -lineHitReach, 0.0, lineHitReach);
}

QRectF KRShapeObject::gridAdsorptionRect() const
{
    const QRectF rect = shapeDrawFrame();
    if (mType != KRShapeType::line)
        return rect;
    // Zero height at the middle: a view 10 high with stroke 4 has its figure from 2 to 8, so the
    // rectangle sits at y = 5.
    return QRectF(rect.x(), rect.y() + rect.height() / 2.0, rect.width(), 0.0);
}

// ------------------------------------------------------------------------------------ Copies

std::shared_ptr<KREditView> KRShapeObject::clone()
{
    std::shared_ptr<KREditView> copy = KRObject::clone();
    auto* shape = dynamic_cast<KRShapeObject*>(copy.get());
    // If the base copy is of another class, it is returned without the shape's fields.
    if (!shape)
        return copy;
    shape->mType = mType;
    shape->mFillType = mFillType;
    shape->mFillColor = mFillColor;
    shape->mFillTransparency = mFillTransparency;
    shape->mLineWidth = mLineWidth;
    shape->mLineColor = mLineColor;
    shape->mLineType = mLineType;
    shape->mCornerRadius = mCornerRadius;
    shape->KREditView::setFrame(frame());
    // Turning a copy is no edit of the session.
    shape->KREditView::setFrameRotation(frameRotation());
    return copy;
}

std::shared_ptr<KREditView> KRShapeObject::printingView()
{
    std::shared_ptr<KREditView> copy = clone();
    // The clone still has the preview's view frame; this rebuilds it with one view unit per print
    // unit.
    copy->resizeWithPreviewScale(1.0);
    return copy;
}

// ------------------------------------------------------------------------------------ Drawing

void KRShapeObject::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    KRObject::drawRect(painter, rect, context);
    const std::optional<QPainterPath> path = shapePath();
    if (!path)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Fill first, so that the inner half of the stroke lies over it.
    drawFillWithPath(painter, *path);
    drawLineWithPath(painter, *path);
    painter.restore();
}

void KRShapeObject::drawFillWithPath(QPainter& painter, const QPainterPath& path) const
{
    // A line encloses nothing; a PDF reader would paint its empty fill as a hairline.
    if (mFillType != KRShapeFillType::color || isLineObject())
        return;
    KRColor color = mFillColor;
    // Replaces any alpha stored in the fill colour: a transparency of 30 gives 0.7.
    color.alpha = double(100 - mFillTransparency) / 100.0;
    painter.fillPath(path, color.toQColor());
}

void KRShapeObject::drawLineWithPath(QPainter& painter, const QPainterPath& path) const
{
    const double width = drawLineWidth();
    // A pen of width 0 is cosmetic in Qt and would still draw a one-pixel line. The width test
    // also protects the division for round dots below.
    if (mLineType == KRShapeLineType::none || mLineWidth == 0.0 || !(width > 0.0))
        return;
    QPen pen(mLineColor.toQColor(), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // Dash patterns and offsets count in line widths.
    if (mLineType == KRShapeLineType::squareDots) {
        pen.setDashPattern({1.0, 1.0});
        // Starts at the gap, so with a width of 4 the first dash begins 4 units along the path.
        pen.setDashOffset(1.0);
    } else if (mLineType == KRShapeLineType::roundDots) {
        pen.setCapStyle(Qt::RoundCap);
        // The dash length is divided by the width because the pattern is multiplied by it again.
        // Caps reach half a width beyond each end, so the gap of 2 leaves about one width clear
        // between dots.
        pen.setDashPattern({roundDotLength / width, 2.0});
        pen.setDashOffset(1.0);
    }
    painter.strokePath(path, pen);
}
