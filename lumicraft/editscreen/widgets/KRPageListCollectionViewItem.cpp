/*
 * Paints a spread as two adjoining pages and finds which of them a click hit. Painting and hit
 * testing both take their rectangles from leftPageRect() and rightPageRect(), so the clickable
 * areas match what is drawn. A click goes from mouseDown() through sideAtPoint() to the
 * sideClicked callback; this class changes no selection flags itself.
 */
#include "KRPageListCollectionViewItem.h"

#include "KRPageListCollectionViewItemSet.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace {
// The size of one page, once the margins and the number strip are taken off: an item of 260 by 207
// leaves (260 - 40) / 2 = 110 by 207 - 50 = 157.
QSizeF pageSize(const QRectF& itemRect)
{
    using Item = KRPageListCollectionViewItem;
    return {(itemRect.width() - 2 * Item::kSideMargin) / 2,
            itemRect.height() - Item::kTopMargin - Item::kTitleHeight - Item::kSideMargin};
}
}  // namespace

KRPageListCollectionViewItem::KRPageListCollectionViewItem(QObject* parent)
    : KRBaseCollectionViewItem(parent)
{
    // Selection belongs to one page and not to the whole spread, so the item highlight is
    // transparent and paintPage() draws the frame.
    setHighlightColor(Qt::transparent);
}

QRectF KRPageListCollectionViewItem::leftPageRect(const QRectF& itemRect)
{
    return {QPointF(itemRect.left() + kSideMargin, itemRect.top() + kTopMargin), pageSize(itemRect)};
}

QRectF KRPageListCollectionViewItem::rightPageRect(const QRectF& itemRect)
{
    // The right page starts exactly where the left one ends, with no gap, like an open book.
    return leftPageRect(itemRect).translated(pageSize(itemRect).width(), 0);
}

KRPageListCollectionViewItem::Side KRPageListCollectionViewItem::sideAtPoint(const KRPageListCollectionViewItemSet& spread,
                                                                             const QRectF& itemRect, const QPointF& point)
{
    // The pages share an edge and contains() accepts edge points, so a click right on the fold
    // goes to the left page if there is one, otherwise to the right.
    if (spread.hasLeftPage() && leftPageRect(itemRect).contains(point))
        return SideLeft;
    if (spread.hasRightPage() && rightPageRect(itemRect).contains(point))
        return SideRight;
    return SideNone;
}

void KRPageListCollectionViewItem::mouseDown(const KRBaseCollectionViewItemSet& itemSet, QMouseEvent* event)
{
    const auto* spread = dynamic_cast<const KRPageListCollectionViewItemSet*>(&itemSet);
    if (spread == nullptr || !mView || !sideClicked)
        return;
    const QPoint point = event->position().toPoint();
    const QModelIndex index = mView->indexAt(point);
    if (!index.isValid())
        return;
    // The callback also runs for SideNone, so the receiver has to accept a click that hit no page.
    sideClicked(*spread, sideAtPoint(*spread, mView->visualRect(index), point));
}

void KRPageListCollectionViewItem::paintContent(QPainter* painter, const QRect& rect,
                                                const KRBaseCollectionViewItemSet& itemSet,
                                                const QStyleOptionViewItem& option) const
{
    const auto* spread = dynamic_cast<const KRPageListCollectionViewItemSet*>(&itemSet);
    if (spread == nullptr)
        return;
    paintPage(painter, leftPageRect(rect), spread->leftPageThumbnail, spread->leftPageNumber, spread->leftPageSelect, option);
    paintPage(painter, rightPageRect(rect), spread->rightPageThumbnail, spread->rightPageNumber, spread->rightPageSelect,
              option);
}

void KRPageListCollectionViewItem::paintPage(QPainter* painter, const QRectF& pageRect, const QImage& thumbnail, quint64 number,
                                             bool selected, const QStyleOptionViewItem& option) const
{
    painter->save();
    // A page that exists but has no thumbnail gets the frame too, and still its number below.
    if (number == 0 || thumbnail.isNull()) {
        // The empty-page frame.
        painter->setPen(QPen(Qt::gray, 1));
        painter->setBrush(Qt::NoBrush);
        // A pen of width 1 is centred on its line; the half-point inset keeps the stroke inside
        // the page.
        painter->drawRect(pageRect.adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        // The thumbnail keeps its proportions and is centred: 300 by 200 in a page of 110 by 157
        // becomes 110 by about 73.3.
        const QSizeF fitted = QSizeF(thumbnail.size()).scaled(pageRect.size(), Qt::KeepAspectRatio);
        const QRectF target(pageRect.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(target, thumbnail);
    }
    if (number != 0) {
        const QRectF titleRect(pageRect.left(), pageRect.bottom(), pageRect.width(), kTitleHeight);
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(titleRect, Qt::AlignCenter, QString::number(number));
    }
    if (selected) {
        // Half the border width, 2.5, keeps the whole 5-wide frame within the page; it is drawn
        // last so that the thumbnail can't cover it.
        const double inset = kSelectionBorder / 2;
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), kSelectionBorder));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(pageRect.adjusted(inset, inset, -inset, -inset));
    }
    painter->restore();
}
