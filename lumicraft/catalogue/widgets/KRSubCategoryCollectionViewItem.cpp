/*
 * A strip cell draws its elided title centred above a reserved band, then fills that band with a
 * translucent bar when the cell is selected.
 */
#include "KRSubCategoryCollectionViewItem.h"

#include <QPainter>

namespace {
constexpr int kSelectedBarHeight = 4;
}  // namespace

KRSubCategoryCollectionViewItem::KRSubCategoryCollectionViewItem(QObject* parent)
    : KRBaseCollectionViewItem(parent)
{
    setHighlightColor(QColor(242, 246, 252));
    setItemSize(QSize(160, 48));
}

double KRSubCategoryCollectionViewItem::highlightCornerRadius(const QSize&) const
{
    return 0;
}

QColor KRSubCategoryCollectionViewItem::selectedBarColor()
{
    return QColor::fromRgbF(3 / 255.0f, 176 / 255.0f, 252 / 255.0f, 0.6f);
}

void KRSubCategoryCollectionViewItem::paintContent(QPainter* painter, const QRect& rect,
                                                   const KRBaseCollectionViewItemSet& itemSet,
                                                   const QStyleOptionViewItem& option) const
{
    if (!itemSet.title.isEmpty()) {
        painter->setPen(QColor(76, 76, 76));
        // The bar's height is kept free even when unselected, so the title doesn't shift on
        // selection. The 16 taken from the width matches the two side margins of 8.
        painter->drawText(rect.adjusted(8, 0, -8, -kSelectedBarHeight), Qt::AlignCenter,
                          option.fontMetrics.elidedText(itemSet.title, Qt::ElideRight, rect.width() - 16));
    }
    // QRect::bottom() is the last row inside, hence the + 1: in a cell 48 high starting at 0, the
    // bar covers rows 44 to 47.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(QRect(rect.left(), rect.bottom() - kSelectedBarHeight + 1, rect.width(), kSelectedBarHeight),
                          selectedBarColor());
}
