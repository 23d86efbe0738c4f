/*
 * Draws collection items as a fixed sequence: find the record behind the index, fill the highlight
 * if selected, dim if disabled, then let the subclass paint its content. Subclasses vary the
 * result through two virtual hooks, the highlight's corner radius and the content. One painter
 * object serves all items of a view, so whatever differs between items has to come from the record
 * or the style option, not from its fields.
 */
#include "KRBaseCollectionViewItem.h"

#include "KRCollectionViewModel.h"
#include "KRCustom.h"

#include <QPainter>
#include <QPainterPath>

KRBaseCollectionViewItem::KRBaseCollectionViewItem(QObject* parent)
    : QStyledItemDelegate(parent)
    , mHighlightColor(KRCustom::selectedHighlightColor().toQColor())
{
}

double KRBaseCollectionViewItem::highlightCornerRadius(const QSize&) const
{
    return 5.0;
}

void KRBaseCollectionViewItem::mouseDown(const KRBaseCollectionViewItemSet&, QMouseEvent*) { }

const KRBaseCollectionViewItemSet* KRBaseCollectionViewItem::itemSetAt(const QModelIndex& index)
{
    // The cast gives null for an invalid index and for a model of another class, such as a proxy;
    // paint() then draws nothing.
    const auto* model = qobject_cast<const KRCollectionViewModel*>(index.model());
    return model ? model->itemSet(index.row()) : nullptr;
}

void KRBaseCollectionViewItem::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const KRBaseCollectionViewItemSet* itemSet = itemSetAt(index);
    if (!itemSet)
        return;
    // The view uses the same painter for the following items, so the opacity, pen and brush set
    // below must not outlast this one.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & QStyle::State_Selected) {
        const double radius = highlightCornerRadius(option.rect.size());
        QPainterPath path;
        path.addRoundedRect(QRectF(option.rect), radius, radius);
        painter->fillPath(path, mHighlightColor);
    }
    // Set after the highlight is filled, so a disabled item keeps a full-strength highlight while
    // its content, badge included, is drawn at 40 percent.
    if (!itemSet->enable)
        painter->setOpacity(0.4);
    paintContent(painter, option.rect, *itemSet, option);
    painter->restore();
}

QSize KRBaseCollectionViewItem::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return mItemSize;
}

void KRBaseCollectionViewItem::paintContent(QPainter*, const QRect&, const KRBaseCollectionViewItemSet&,
                                            const QStyleOptionViewItem&) const
{
}

void KRCollectionViewImageItem::paintContent(QPainter* painter, const QRect& rect, const KRBaseCollectionViewItemSet& itemSet,
                                             const QStyleOptionViewItem&) const
{
    const QRect inner = rect.adjusted(4, 4, -4, -4);
    if (!itemSet.thumbnail.isNull()) {
        // Scales up as well as down. In an 80 x 80 item the inner area is 72 x 72, so a 300 x 200
        // thumbnail becomes 72 x 48, centred with 12 pixels free above and below.
        const QSize fitted = itemSet.thumbnail.size().scaled(inner.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(), fitted);
        target.moveCenter(inner.center());
        painter->drawImage(target, itemSet.thumbnail);
    }
    // Records of another type give null here and get no badge.
    const auto* image = dynamic_cast<const KRCollectionViewImageItemSet*>(&itemSet);
    if (image && !image->isDownloaded) {
        // QRect::right() is left + width - 1, so starting 15 pixels back with a width of 16 puts
        // the badge flush with the inner area's bottom right corner.
        const QRect badge(inner.right() - 15, inner.bottom() - 15, 16, 16);
        painter->setBrush(QColor(0, 0, 0, 150));
        painter->setPen(Qt::NoPen);
        painter->drawEllipse(badge);
        painter->setPen(QPen(Qt::white, 2));
        // A downward arrow: with the badge's top at 0, the shaft runs from 4 to 10 and the two
        // head strokes meet at 11.
        painter->drawLine(badge.center().x(), badge.top() + 4, badge.center().x(), badge.bottom() - 5);
        painter->drawLine(badge.center().x() - 3, badge.bottom() - 7, badge.center().x(), badge.bottom() - 4);
        painter->drawLine(badge.center().x() + 3, badge.bottom() - 7, badge.center().x(), badge.bottom() - 4);
    }
}

KRCollectionViewTextItem::KRCollectionViewTextItem(QObject* parent)
    : KRBaseCollectionViewItem(parent)
{
    setHighlightColor(KRCustom::categoryGroupHighlightColor().toQColor());
    setItemSize(QSize(120, 24));
}

double KRCollectionViewTextItem::highlightCornerRadius(const QSize& itemSize) const
{
    // Half the height turns the ends into semicircles: the default 120 x 24 item gets a radius of
    // 12.
    return itemSize.height() / 2.0;
}

void KRCollectionViewTextItem::paintContent(QPainter* painter, const QRect& rect, const KRBaseCollectionViewItemSet& itemSet,
                                            const QStyleOptionViewItem& option) const
{
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(rect, Qt::AlignCenter, itemSet.title);
}
