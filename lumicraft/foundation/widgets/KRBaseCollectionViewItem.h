#pragma once

#include "KRCollectionViewItemSet.h"

#include <QColor>
#include <QSize>
#include <QStyledItemDelegate>

class QMouseEvent;

// The painter of one kind of collection item. The base paints the selection as a rounded
// highlight (highlightCornerRadius(), 5 here) under the item's own content; a deselected item has a
// clear background. Subclasses paint their content in paintContent().
class KRBaseCollectionViewItem : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit KRBaseCollectionViewItem(QObject* parent = nullptr);

    QColor highlightColor() const { return mHighlightColor; }
    void setHighlightColor(const QColor& color) { mHighlightColor = color; }
    // The corner radius of the highlight for an item of that size.
    virtual double highlightCornerRadius(const QSize& itemSize) const;
    // The size of every item.
    QSize itemSize() const { return mItemSize; }
    void setItemSize(const QSize& size) { mItemSize = size; }

    // A single click on the selected item when the controller passes clicks on; nothing here.
    virtual void mouseDown(const KRBaseCollectionViewItemSet& itemSet, QMouseEvent* event);

    // The record an index of a collection view stands for; null when none.
    static const KRBaseCollectionViewItemSet* itemSetAt(const QModelIndex& index);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // Paints the record's content in rect; the base paints nothing.
    virtual void paintContent(QPainter* painter, const QRect& rect, const KRBaseCollectionViewItemSet& itemSet,
                              const QStyleOptionViewItem& option) const;

private:
    QColor mHighlightColor;
    QSize mItemSize = QSize(80, 80);
};

// A thumbnail item: the record's thumbnail fitted into the item, the not-downloaded badge over it
// while the record's content is not downloaded; the title is the tooltip.
class KRCollectionViewImageItem : public KRBaseCollectionViewItem
{
    Q_OBJECT

public:
    using KRBaseCollectionViewItem::KRBaseCollectionViewItem;

protected:
    void paintContent(QPainter* painter, const QRect& rect, const KRBaseCollectionViewItemSet& itemSet,
                      const QStyleOptionViewItem& option) const override;
};

// A text item: the record's title centred, with a pill-shaped highlight.
class KRCollectionViewTextItem : public KRBaseCollectionViewItem
{
    Q_OBJECT

public:
    explicit KRCollectionViewTextItem(QObject* parent = nullptr);
    double highlightCornerRadius(const QSize& itemSize) const override;

protected:
    void paintContent(QPainter* painter, const QRect& rect, const KRBaseCollectionViewItemSet& itemSet,
                      const QStyleOptionViewItem& option) const override;
};
