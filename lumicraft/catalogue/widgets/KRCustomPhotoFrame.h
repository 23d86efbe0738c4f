#pragma once

#include "KRObject.h"

#include <QImage>
#include <QRectF>

#include <memory>

class KRTemplateImageFrame;

// One empty photo slot of a custom template: a grey rectangle with a photo icon that the user moves,
// resizes, turns by quarter turns, copies and deletes through the shared object operations. It is
// never turned freely nor selected together with others. Its geometry is the printing frame in
// print units plus the rotation about the frame's origin, shown at the paper's preview scale; it
// turns into a frame record of the saved template and back. Main thread only.
class KRCustomPhotoFrame : public KRObject
{
public:
    // 10 mm, the smallest side of a slot, print units.
    static constexpr double kMinPrintSide = 141.73228346456693;
    // 0.1 mm, one arrow-key step, print units.
    static constexpr double kKeyStepPrint = 1.4173228346456694;

    KRCustomPhotoFrame() = default;

    // A slot at the printing frame (print units) shown at the scale.
    static std::shared_ptr<KRCustomPhotoFrame> initWithPrintingFrame(const QRectF& printingFrame, double scale);
    // A slot standing for the record, turned by the record's angle.
    static std::shared_ptr<KRCustomPhotoFrame> initWithImageFrame(const KRTemplateImageFrame& imageFrame, double scale);
    // The printing frame of a record: the record's top-left moved to the corner the frame turns
    // about (angle 90: right edge; 180: bottom right; 270: bottom), its size turned for 90 and 270.
    static QRectF printingFrameWithImageFrame(const KRTemplateImageFrame& imageFrame);
    // The record of this slot: the unturned detail rectangle, its sides swapped back for 90 and
    // 270, the angle, fill fitting, index 1 and the slot's zIndex.
    std::shared_ptr<KRTemplateImageFrame> createImageFrame() const;

    KRObjectClass objectClass() const override { return KRObjectClass::CustomPhotoFrame; }
    bool canRotate() const override { return false; }
    bool canMultiSelect() const override { return false; }
    // The paper is the largest size; 10 mm square the smallest.
    QSizeF maxPrintSize() const override;
    QSizeF minPrintSize() const override;
    QSizeF maxSize() const override;
    QSizeF minSize() const override;
    double keyOperationMovement() const override;
    // A copy of the same place, size, angle and scale.
    std::shared_ptr<KREditView> clone() override;
    // A copy at the thumbnail scale.
    std::shared_ptr<KREditView> thumbnailView() override;

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRCustomPhotoFrame>(); }
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;

private:
    QImage mNoImage;  // the photo icon, loaded on first drawing
};
