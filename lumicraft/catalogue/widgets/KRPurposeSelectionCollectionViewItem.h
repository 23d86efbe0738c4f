#pragma once

#include "KRBaseCollectionViewItem.h"

// The small purpose item of the purpose page's category collection: the category icon, its title
// on a plate, and over the item the category's sample picture while the pointer is over an enabled
// item. A disabled item is dimmed and shows no sample. It never shows a selection highlight.
class KRPurposeSelectionCollectionViewItem : public KRBaseCollectionViewItem
{
    Q_OBJECT

public:
    // Leading spaces of the small layout, in points from the leading edge of the item.
    struct Constraints
    {
        double smallBaseLeading = 4;
        double smallIconLeading = 8;
        double smallSampleImageLeading = 4;
        double smallTitleBackLeading = 64;
        double smallTitleBackTrailing = 8;
    };

    explicit KRPurposeSelectionCollectionViewItem(QObject* parent = nullptr);

    // In a right-to-left interface the five spaces become 0, 63, 5.5, 15 and 7; otherwise the
    // layout's own values stay.
    void adjustConstraints();
    const Constraints& constraints() const { return mConstraints; }
    // The plate behind the title in an item of that rectangle: one line high, or as high as the
    // title needs where it wraps onto more lines.
    QRectF titlePlateRect(const QRect& rect, const QString& title, const QFont& font) const;

protected:
    void paintContent(QPainter* painter, const QRect& rect, const KRBaseCollectionViewItemSet& itemSet,
                      const QStyleOptionViewItem& option) const override;

private:
    Constraints mConstraints;
};
