#include "KRCustomPhotoFrame.h"

#include "KRCustom.h"
#include "KRTemplateImageFrame.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr double kFillAlpha = 0.5;
constexpr double kOutlineAlpha = 0.7;

QColor lightGray(double alpha)
{
    QColor color = KRCustom::lightGrayBackColor().toQColor();
    color.setAlphaF(float(alpha));
    return color;
}

// The angle as a whole number of quarter turns, 0 to 3; other angles count as 0.
int quarterTurns(double angle)
{
    const double turns = std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0) / 90.0;
    return turns == std::floor(turns) ? int(turns) : 0;
}

}  // namespace

std::shared_ptr<KRCustomPhotoFrame> KRCustomPhotoFrame::initWithPrintingFrame(const QRectF& printingFrame, double scale)
{
    auto slot = std::make_shared<KRCustomPhotoFrame>();
    slot->setPreviewScale(scale);
    slot->KREditView::setPrintingFrame(printingFrame);
    slot->KREditView::setFrame(scaled(printingFrame, scale));
    return slot;
}

std::shared_ptr<KRCustomPhotoFrame> KRCustomPhotoFrame::initWithImageFrame(const KRTemplateImageFrame& imageFrame, double scale)
{
    auto slot = initWithPrintingFrame(printingFrameWithImageFrame(imageFrame), scale);
    slot->KREditView::setFrameRotation(imageFrame.angle());
    slot->setNeedsDisplay();
    return slot;
}

QRectF KRCustomPhotoFrame::printingFrameWithImageFrame(const KRTemplateImageFrame& imageFrame)
{
    const QSizeF size = imageFrame.size();
    QPointF origin = imageFrame.topleft();
    switch (quarterTurns(imageFrame.angle())) {
    case 1: return {QPointF(origin.x() + size.width(), origin.y()), size.transposed()};
    case 2: return {origin + QPointF(size.width(), size.height()), size};
    case 3: return {QPointF(origin.x(), origin.y() + size.height()), size.transposed()};
    default: return {origin, size};
    }
}

std::shared_ptr<KRTemplateImageFrame> KRCustomPhotoFrame::createImageFrame() const
{
    QRectF detail = detailRect();
    if (quarterTurns(frameRotation()) % 2 == 1)
        detail.setSize(detail.size().transposed());
    auto record = std::make_shared<KRTemplateImageFrame>();
    record->setTopleft(detail.topLeft());
    record->setSize(detail.size());
    record->setDefaultTopleft(detail.topLeft());
    record->setDefaultSize(detail.size());
    record->setImagePositionXIndexList(QJsonArray());
    record->setImagePositionYIndexList(QJsonArray());
    record->setAngle(frameRotation());
    record->setFitting(KRPhotoFitting::fill);
    record->setIndex(1);
    record->setZindex(zIndex());
    return record;
}

QSizeF KRCustomPhotoFrame::maxPrintSize() const
{
    return parentPrintFrame().size();
}

QSizeF KRCustomPhotoFrame::minPrintSize() const
{
    return {kMinPrintSide, kMinPrintSide};
}

QSizeF KRCustomPhotoFrame::maxSize() const
{
    return maxPrintSize() * previewScale();
}

QSizeF KRCustomPhotoFrame::minSize() const
{
    return minPrintSize() * previewScale();
}

double KRCustomPhotoFrame::keyOperationMovement() const
{
    return previewScale() * kKeyStepPrint;
}

std::shared_ptr<KREditView> KRCustomPhotoFrame::clone()
{
    std::shared_ptr<KREditView> copy = KRObject::clone();
    if (auto* slot = dynamic_cast<KRCustomPhotoFrame*>(copy.get())) {
        slot->KREditView::setFrame(scaled(printingFrame(), previewScale()));
        slot->KREditView::setFrameRotation(frameRotation());
        slot->viewDidUpdate();
    }
    return copy;
}

std::shared_ptr<KREditView> KRCustomPhotoFrame::thumbnailView()
{
    std::shared_ptr<KREditView> copy = clone();
    copy->resizeWithPreviewScale(thumbnailScale());
    return copy;
}

void KRCustomPhotoFrame::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    KRObject::drawRect(painter, rect, context);
    if (mNoImage.isNull())
        mNoImage = QImage(QStringLiteral(":/images/icon_photo_frame.png"));
    const QRectF area = bounds();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(area, lightGray(kFillAlpha));
    painter.setPen(QPen(lightGray(kOutlineAlpha), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    if (!mNoImage.isNull() && mNoImage.width() > 0) {
        const double width = std::min(area.width(), area.height()) / 3.0;
        const double height = width * mNoImage.height() / mNoImage.width();
        painter.drawImage(QRectF(area.center().x() - width / 2.0, area.center().y() - height / 2.0, width, height), mNoImage);
    }
    painter.restore();
}
