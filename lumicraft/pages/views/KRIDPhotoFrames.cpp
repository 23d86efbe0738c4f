#include "KRIDPhotoFrames.h"

#include "KRPage.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplatePaperSizeObject.h"

namespace {

// Print units a frame may reach past the printable area, or its box be longer, without losing a
// printed dot.
constexpr double kTolerance = 0.5;

// The move along one axis that brings [start, start + length] inside [low, high]; none when it is
// longer.
std::optional<double> moveAlong(double start, double length, double low, double high)
{
    if (length > high - low + kTolerance)
        return std::nullopt;
    if (start < low - kTolerance)
        return low - start;
    if (start + length > high + kTolerance)
        return high - (start + length);
    return 0.0;
}

}  // namespace

std::optional<QPointF> KRIDPhotoFrames::moveInside(const QList<QRectF>& frames, const QRectF& printable)
{
    QRectF box;
    for (const QRectF& frame : frames)
        box = box.united(frame);
    if (box.isEmpty())
        return QPointF();
    const std::optional<double> x = moveAlong(box.left(), box.width(), printable.left(), printable.right());
    const std::optional<double> y = moveAlong(box.top(), box.height(), printable.top(), printable.bottom());
    if (!x || !y)
        return std::nullopt;
    return QPointF(*x, *y);
}

bool KRIDPhotoFrames::printWhole(const KRTemplateInfo& design, const KRPrinterPaperGeometry& geometry)
{
    const std::shared_ptr<KRTemplatePaperSizeObject> layout = design.editedPaperSize();
    if (!design.isIDPhoto() || !geometry.isMarginExists || !layout || !layout->imageFrames())
        return true;
    QList<QRectF> frames;
    for (const auto& frame : *layout->imageFrames()) {
        if (frame)
            frames << frame->rect();
    }
    // The page moves the frames of a design of template version 3 or later when it is built.
    const std::optional<QPointF> move = moveInside(frames, KRPage::printableAreaOf(layout, geometry));
    return move && (design.isCreatedByVer3Orlater() || move->isNull());
}
