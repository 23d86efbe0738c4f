/*
 * Builds a caption view from a layout record and a photo, and paints up to two text lines with
 * clipping. initWithPhotoDetail is the common entry: the print and thumbnail copies go through it
 * at scale 1.0 and are then resized for their purpose. At paint time drawRect takes the font and
 * colour from detailAttributes, which asks displayFont to combine the record's size with the
 * current scale.
 */
#include "KRPhotoDetail.h"

#include "KRFontTable.h"
#include "KRPhotoFrameObject.h"
#include "KRTemplatePhotoDetail.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QTextOption>

namespace {

// Print units per point.
constexpr double kPointsToPrintUnits = 1.0 / 0.2;

}  // namespace

std::shared_ptr<KRPhotoDetail> KRPhotoDetail::initWithPhotoDetail(const std::shared_ptr<KRTemplatePhotoDetail>& detail,
                                                                  const std::shared_ptr<KRPhotoFrameObject>& photo,
                                                                  double scale)
{
    // Without a record there is no caption; printingView and thumbnailView pass this null on, so
    // their callers must expect it.
    if (!detail)
        return nullptr;
    auto caption = std::make_shared<KRPhotoDetail>();
    const QRectF rect(detail->topleft(), detail->size());
    // Only the view frame is scaled. The printing frame below keeps the record's own rectangle.
    caption->setFrame(scaled(rect, scale));
    caption->setPreviewScale(scale);
    caption->mDetail = detail;
    caption->mPhotoObject = photo;
    caption->setPrintingFrame(rect);
    caption->setFrameRotation(detail->angle());
    return caption;
}

QFont KRPhotoDetail::displayFont() const
{
    const auto& fontInfo = mDetail ? mDetail->fontInfo() : nullptr;
    const double scale = mIsPrinting ? 1.0 : previewScale();
    // A 10 point font at preview scale 0.5 gives 10 * 0.5 * 5 = 25; a print copy gives 50.
    const double size = double(fontInfo ? fontInfo->size() : 0) * scale * kPointsToPrintUnits;
    const QString family = KRFontTable::installedFamily(fontInfo ? fontInfo->fontName().value_or(QString()) : QString());
    QFont font = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(family);
    // QFont accepts only sizes above zero, so a missing or zero size leaves the font's own
    // default.
    if (size > 0.0)
        font.setPointSizeF(size);
    return font;
}

KRPhotoDetail::Attributes KRPhotoDetail::detailAttributes() const
{
    const auto& fontInfo = mDetail ? mDetail->fontInfo() : nullptr;
    if (!fontInfo)
        return {};
    return {displayFont(), fontInfo->color() ? std::optional(fontInfo->color()->toQColor()) : std::nullopt};
}

std::shared_ptr<KREditView> KRPhotoDetail::printingView()
{
    auto copy = initWithPhotoDetail(mDetail, mPhotoObject, 1.0);
    if (copy)
        copy->resizeForPrinting();
    return copy;
}

void KRPhotoDetail::resizeForPrinting()
{
    mIsPrinting = true;
    KREditView::resizeForPrinting();
}

std::shared_ptr<KREditView> KRPhotoDetail::thumbnailView()
{
    auto copy = initWithPhotoDetail(mDetail, mPhotoObject, 1.0);
    if (copy)
        copy->resizeWithPreviewScale(thumbnailScale());
    return copy;
}

void KRPhotoDetail::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    KREditView::drawRect(painter, rect, context);
    const auto& lines = mDetail ? mDetail->details() : nullptr;
    const quint64 count = lines ? lines->detaileCount() : 0;
    if (count == 0 || !mPhotoObject || !mPhotoObject->hasImage())
        return;
    // The height is divided by the record's line count, not by the lines drawn: 30 high with two
    // lines gives 15 each, even if one stays blank.
    const double height = rect.height() / double(count);
    const Attributes attributes = detailAttributes();
    painter.save();
    if (attributes.font)
        painter.setFont(*attributes.font);
    if (attributes.color)
        painter.setPen(*attributes.color);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::NoWrap);
    const auto drawLine = [&](int line, const QString& text) {
        const QRectF box(rect.x(), rect.y() + line * height, rect.width(), height);
        painter.save();
        // Text is not wrapped, so a long file name is cut at its box instead of running over its
        // neighbours.
        painter.setClipRect(box, Qt::IntersectClip);
        painter.drawText(box, text, option);
        painter.restore();
    };
    if (lines->date()) {
        if (const std::optional<QString> date = mPhotoObject->exifDateString())
            drawLine(0, *date);
    }
    const QString name = QFileInfo(mPhotoObject->originalPath()).fileName();
    // The name keeps the second row when the record asks for a date, even if the photo has none.
    if (lines->name() && !name.isEmpty())
        drawLine(lines->date() ? 1 : 0, name);
    painter.restore();
}
