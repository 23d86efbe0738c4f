/*
 * Draws one design thumbnail and turns mouse releases on its corner buttons into delegate calls.
 * Painting and event handling share two static helpers: isCustomEditViewShown decides whether the
 * buttons are present, and buttonRect says where they are, so the drawn circles and the clickable
 * areas follow the same geometry. The item keeps no state of its own about a design: picture,
 * flags and receiver come from the record of the index at hand. A release that hits no button goes
 * on to the base class.
 */
#include "KRDesignSelectionCollectionViewItem.h"

#include "KRDesignSelectionCollectionViewItemSet.h"
#include "KRNotDownloadedView.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kButtonSide = 24;
constexpr int kButtonMargin = 6;
constexpr int kThumbnailInset = 6;
}  // namespace

KRDesignSelectionCollectionViewItem::KRDesignSelectionCollectionViewItem(QObject* parent)
    : KRBaseCollectionViewItem(parent)
{
    setItemSize(QSize(200, 200));
}

bool KRDesignSelectionCollectionViewItem::isCustomEditViewShown(const KRDesignSelectionCollectionViewItemSet& item,
                                                                bool selected)
{
    return selected && item.isCustomContents;
}

// QRect::right() is the last pixel inside the rectangle, hence the + 1. In an item at (0, 0) of
// 200 x 200, right is 193 and top is 6: the delete button starts at x = 170 and covers 170 to 193,
// the edit button starts at 140 and covers 140 to 163, which leaves a 6 pixel gap. NoButton gives
// an empty rectangle.
QRect KRDesignSelectionCollectionViewItem::buttonRect(const QRect& itemRect, Button button)
{
    const int right = itemRect.right() - kButtonMargin;
    const int top = itemRect.top() + kButtonMargin;
    if (button == DeleteButton)
        return QRect(right - kButtonSide + 1, top, kButtonSide, kButtonSide);
    if (button == EditButton)
        return QRect(right - 2 * kButtonSide - kButtonMargin + 1, top, kButtonSide, kButtonSide);
    return QRect();
}

KRDesignSelectionCollectionViewItem::Button KRDesignSelectionCollectionViewItem::buttonAt(const QRect& itemRect,
                                                                                          const QPoint& point)
{
    // The hit area is the full square of the button, corners outside the drawn circle included.
    for (Button button : {EditButton, DeleteButton}) {
        if (buttonRect(itemRect, button).contains(point))
            return button;
    }
    return NoButton;
}

bool KRDesignSelectionCollectionViewItem::editorEvent(QEvent* event, QAbstractItemModel* model,
                                                      const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const auto* item = dynamic_cast<const KRDesignSelectionCollectionViewItemSet*>(itemSetAt(index));
    // A view hands its mouse events over without the item's selected state: the view tells it.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool selected = (option.state & QStyle::State_Selected)
        || (view && view->selectionModel() && view->selectionModel()->isSelected(index));
    // Acts on the release, and only with a receiver set and the buttons showing. A record of
    // another type makes the cast null and ends here too, before item is dereferenced.
    if (event->type() != QEvent::MouseButtonRelease || !item || !item->delegateObject
        || !isCustomEditViewShown(*item, selected))
        return KRBaseCollectionViewItem::editorEvent(event, model, option, index);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (buttonAt(option.rect, mouse->position().toPoint())) {
    case EditButton: item->delegateObject->editDidSelect(*item); return true;
    case DeleteButton: item->delegateObject->deleteDidSelect(*item); return true;
    case NoButton: break;
    }
    return KRBaseCollectionViewItem::editorEvent(event, model, option, index);
}

void KRDesignSelectionCollectionViewItem::paintContent(QPainter* painter, const QRect& rect,
                                                       const KRBaseCollectionViewItemSet& itemSet,
                                                       const QStyleOptionViewItem& option) const
{
    const QRect inner = rect.adjusted(kThumbnailInset, kThumbnailInset, -kThumbnailInset, -kThumbnailInset);
    // Without a thumbnail the target stays the whole inner area, so the badge below still has a
    // place.
    QRect target = inner;
    if (!itemSet.thumbnail.isNull()) {
        // Fits the picture without distortion: a 400 x 300 thumbnail in a 200 x 200 item has 188 x
        // 188 to fill and is drawn at 188 x 141, centred.
        target = QRect(QPoint(), itemSet.thumbnail.size().scaled(inner.size(), Qt::KeepAspectRatio));
        target.moveCenter(inner.center());
        painter->drawImage(target, itemSet.thumbnail);
    }
    const auto* design = dynamic_cast<const KRDesignSelectionCollectionViewItemSet*>(&itemSet);
    if (!design)
        return;
    if (!design->isDownloaded)
        KRNotDownloadedView::drawRect(*painter, QRectF(target));
    if (!isCustomEditViewShown(*design, option.state & QStyle::State_Selected))
        return;
    for (Button button : {EditButton, DeleteButton}) {
        const QRectF box(buttonRect(rect, button));
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(255, 255, 255, 235));
        painter->drawEllipse(box);
        painter->setPen(QPen(QColor(76, 76, 76), 2));
        // Leaves a 10 x 10 square inside the 24 pixel circle for the strokes of the mark.
        const QRectF mark = box.adjusted(7, 7, -7, -7);
        if (button == DeleteButton) {
            painter->drawLine(mark.topLeft(), mark.bottomRight());
            painter->drawLine(mark.topRight(), mark.bottomLeft());
        } else {
            painter->drawLine(mark.bottomLeft(), mark.topRight());
            painter->drawLine(mark.bottomLeft(), mark.bottomLeft() + QPointF(4, 0));
        }
    }
}
