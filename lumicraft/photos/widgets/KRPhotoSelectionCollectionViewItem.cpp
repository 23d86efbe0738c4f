/*
 * Paints one chosen photo of the pool, its thumbnail above a strip with the number text. The
 * thumbnail comes from the item set when that carries one, and otherwise from the loader; a frame
 * is drawn when there is none yet.
 */
#include "KRPhotoSelectionCollectionViewItem.h"

#include "KRImageData.h"
#include "KRThumbnailLoader.h"

#include <QPainter>

KRPhotoSelectionCollectionViewItem::KRPhotoSelectionCollectionViewItem(KRThumbnailLoader& loader, QObject* parent)
    : KRBaseCollectionViewItem(parent)
    , mLoader(loader)
{
    setItemSize(QSize(kItemSide, kItemSide));
}

QString KRPhotoSelectionCollectionViewItem::numberText(const KRPhotoSelectionCollectionViewItemSet& itemSet)
{
    return itemSet.numberLabel.value_or(QString::number(itemSet.index));
}

void KRPhotoSelectionCollectionViewItem::paintContent(QPainter* painter, const QRect& rect,
                                                      const KRBaseCollectionViewItemSet& itemSet,
                                                      const QStyleOptionViewItem& option) const
{
    // Both are needed: the cast gives the number text and the entry gives the file path. An item
    // set of another type, or one without photo data, gets no content.
    const auto* photo = dynamic_cast<const KRPhotoSelectionCollectionViewItemSet*>(&itemSet);
    const auto entry = itemSet.objectInfo.value<std::shared_ptr<KRImageData>>();
    if (!photo || !entry)
        return;
    // The strip follows the font: a height of 16 makes it 20, which leaves an image area of 104 by
    // 94 in a 120 square.
    const int labelHeight = option.fontMetrics.height() + 4;
    const QRect imageArea = rect.adjusted(8, 6, -8, -labelHeight);
    const QImage thumbnail
        = itemSet.thumbnail.isNull() ? mLoader.thumbnail(entry->imagePath(), thumbnailSide()) : itemSet.thumbnail;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (thumbnail.isNull()) {
        painter->setPen(option.palette.color(QPalette::Midlight));
        // An outline reaches one pixel past the rectangle's width and height, so both are reduced
        // by 1 to stay inside the area.
        painter->drawRect(imageArea.adjusted(0, 0, -1, -1));
    } else {
        // A 240 by 120 thumbnail in a 104 by 94 area becomes 104 by 52, with 21 free above and
        // below.
        const QSizeF fitted = QSizeF(thumbnail.size()).scaled(QSizeF(imageArea.size()), Qt::KeepAspectRatio);
        painter->drawImage(QRectF(QPointF(imageArea.x() + (imageArea.width() - fitted.width()) / 2,
                                          imageArea.y() + (imageArea.height() - fitted.height()) / 2),
                                  fitted),
                           thumbnail);
    }
    painter->setPen(
        option.palette.color(option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRect(rect.left(), rect.bottom() - labelHeight, rect.width(), labelHeight), Qt::AlignCenter,
                      numberText(*photo));
    painter->restore();
}
