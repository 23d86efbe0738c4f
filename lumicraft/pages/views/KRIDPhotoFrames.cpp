/*
 * Judges whether an ID photo design's frames fit a printer's printable area. The frames are joined
 * into one box and moved as one, so they keep their places relative to each other.
 */
#include "KRIDPhotoFrames.h"

#include "KRMoveInside.h"
#include "KRPage.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplatePaperSizeObject.h"

std::optional<QPointF> KRIDPhotoFrames::moveInside(const QList<QRectF>& frames, const QRectF& printable)
{
    QRectF box;
    for (const QRectF& frame : frames)
        box = box.united(frame);
    // Without frames, or with only empty ones, nothing needs moving: a null move, not none, which
    // would mean too large.
    if (box.isEmpty())
        return QPointF();
    return KRMoveInside::leastMove(box, printable);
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
    // Within its half-unit tolerance leastMove returns exact zeros, so isNull also accepts that
    // small overhang.
    return move && (design.isCreatedByVer3Orlater() || move->isNull());
}
