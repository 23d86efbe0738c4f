/*
 * Shows a page's background as a flat colour or as one square tile repeated over the view. A new
 * choice comes in through updateWithPatternInfo, which makes the tile image, and goes on to
 * showPattern, which stores both and settles the background colour. Drawing then only reads the
 * stored choice and image. A print copy enters at showPattern with the finished tile and differs
 * in its drawing by mIsPrinting, which changes the step between tiles.
 */
#include "KRBackgroundPatternView.h"

#include "KRCustom.h"
#include "KREditDataManager.h"
#include "KRErrorAlerts.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

std::shared_ptr<KRBackgroundPatternView>
KRBackgroundPatternView::initWithPrintingFrame(const QRectF& printingFrame,
                                               const std::shared_ptr<KRTemplateBackgroundPattern>& pattern, double scale)
{
    auto view = std::make_shared<KRBackgroundPatternView>();
    view->setFrame(printingFrame);
    view->setPrintingFrame(printingFrame);
    view->setPreviewScale(scale);
    view->updateWithPatternInfo(pattern);
    return view;
}

void KRBackgroundPatternView::updateWithPatternInfo(const std::shared_ptr<KRTemplateBackgroundPattern>& record)
{
    // Has to be set before the tile is made, because drawCustomImage and pattarnSize read the
    // member and not the argument.
    mPatternInfo = record;
    QImage tile;
    if (record && record->type() == KRBackgroundType::patternFile)
        tile = KRCustom::initWithFirstContentsOfFile(record->filePath().value_or(QString()));
    else if (record && record->type() != KRBackgroundType::color)
        tile = drawCustomImage();
    showPattern(record, tile);
}

void KRBackgroundPatternView::showPattern(const std::shared_ptr<KRTemplateBackgroundPattern>& record, const QImage& tile)
{
    mPatternInfo = record;
    mImage = QImage();
    if (!record) {
        setBackgroundColor(KRCustom::G1());
    } else if (record->type() == KRBackgroundType::color) {
        setBackgroundColor(record->patternColor());
    } else {
        setBackgroundColor(std::nullopt);
        mImage = tile;
        if (mImage.isNull()) {
            KRErrorAlerts::shared().alertNoTemplatePhoto();
            setBackgroundColor(KRCustom::G1());
        }
    }
    updateView();
    KREditDataManager::sharedManager().setIsEdited(true);
}

QSizeF KRBackgroundPatternView::pattarnSize() const
{
    // Without a choice the small side applies.
    const double side = mPatternInfo && mPatternInfo->size() == KRPatternSize::large ? kLargeTileSide : kSmallTileSide;
    return QSizeF(side, side);
}

QImage KRBackgroundPatternView::drawCustomImage() const
{
    const QImage source
        = mPatternInfo ? KRCustom::initWithFirstContentsOfFile(mPatternInfo->filePath().value_or(QString())) : QImage();
    if (source.isNull())
        return QImage();
    const QSizeF tile = pattarnSize();
    // The larger of the two ratios makes the image cover the whole square, and what sticks out is
    // cut off evenly on both sides. A 1700 x 850 source on the large tile gives max(0.5, 1.0) =
    // 1.0, is drawn 1700 wide from x = -425, and loses 425 at the left and at the right.
    const double scale = std::max(tile.width() / source.width(), tile.height() / source.height());
    const QSizeF drawn(source.width() * scale, source.height() * scale);
    QImage square(int(tile.width()), int(tile.height()), QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF((tile.width() - drawn.width()) / 2.0, (tile.height() - drawn.height()) / 2.0), drawn),
                      source);
    return square;
}

void KRBackgroundPatternView::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    painter.save();
    // The clip is set before the base drawing, so it bounds the plain colour as well as the tiles.
    // It is intersected with the clip the painter already has, and the save and restore around it
    // keep it from reaching whatever is drawn next.
    if (!mClipRect.isNull()) {
        QPainterPath clip;
        if (mClipCornerRadius > 0.0)
            clip.addRoundedRect(mClipRect, mClipCornerRadius, mClipCornerRadius);
        else
            clip.addRect(mClipRect);
        painter.setClipPath(clip, Qt::IntersectClip);
    }
    KREditView::drawRect(painter, rect, context);
    const bool showsImage = mPatternInfo
        && (mPatternInfo->type() == KRBackgroundType::patternFile || mPatternInfo->type() == KRBackgroundType::userImage);
    if (showsImage && !mImage.isNull())
        drawTilingPattern(painter);
    painter.restore();
}

// Lays the tiles from the top-left corner, row by row. Sides are rounded up to whole units while
// the step on screen is shorter by one scaled print unit. At scale 0.25 a large tile is 212.5,
// drawn 213 wide, with a step of 212.75 on screen and 213 in print. Each tile is stretched to this
// size whatever the image's own size, and the last row and column may reach past the view's edge.
void KRBackgroundPatternView::drawTilingPattern(QPainter& painter) const
{
    const double scale = previewScale();
    const double tileWidth = std::ceil(pattarnSize().width() * scale);
    const double tileHeight = std::ceil(pattarnSize().height() * scale);
    const double advanceX = mIsPrinting ? tileWidth : tileWidth - scale;
    const double advanceY = mIsPrinting ? tileHeight : tileHeight - scale;
    const QSizeF size = frameSize();
    // A step of zero, as at scale 0, would keep the loops below from ending. Written as a
    // negation, the test also turns away a step that is not a number.
    if (!(advanceX > 0.0 && advanceY > 0.0))
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (double y = 0.0; y < size.height(); y += advanceY) {
        for (double x = 0.0; x < size.width(); x += advanceX)
            painter.drawImage(QRectF(x, y, tileWidth, tileHeight), mImage);
    }
}

std::shared_ptr<KREditView> KRBackgroundPatternView::printingView()
{
    // The copy shows the tile this view read from the same file, without decoding it again.
    auto copy = std::make_shared<KRBackgroundPatternView>();
    copy->setFrame(printingFrame());
    copy->setPrintingFrame(printingFrame());
    copy->setPreviewScale(1.0);
    copy->showPattern(mPatternInfo, mImage);
    // drawTilingPattern reads this flag when the copy is drawn, so setting it after showPattern is
    // early enough.
    copy->mIsPrinting = true;
    copy->resizeForPrinting();
    return copy;
}

std::shared_ptr<KRTemplateBackgroundPattern> KRBackgroundPatternView::templateBackgroundPattern() const
{
    if (!mPatternInfo)
        return nullptr;
    // Names are changed on a clone, so the choice on the page keeps its full path.
    auto saved = mPatternInfo->clone();
    // Without a file (one that was missing when the page was built) the stored name stays.
    const std::optional<QString> path = saved->filePath();
    if (!path)
        return saved;
    if (saved->type() == KRBackgroundType::patternFile) {
        saved->setPatternName(QFileInfo(*path).fileName());
    } else if (saved->type() == KRBackgroundType::userImage) {
        auto image = std::make_shared<KRTemplatePhoto>();
        image->setImageName(QFileInfo(*path).fileName());
        saved->setCustomImage(image);
    }
    return saved;
}

std::shared_ptr<KREditView> KRBackgroundPatternView::clone()
{
    // The cast is unchecked and relies on the base clone handing back an object of this class, the
    // type newInstance makes.
    auto copy = std::static_pointer_cast<KRBackgroundPatternView>(KREditView::clone());
    // The record is cloned so that the two views can change their choice separately. The image is
    // a plain QImage copy, which shares its pixels until one side writes to them.
    copy->mPatternInfo = mPatternInfo ? mPatternInfo->clone() : nullptr;
    copy->setBackgroundColor(backgroundColor());
    copy->mImage = mImage;
    copy->setFrame(frame());
    return copy;
}
