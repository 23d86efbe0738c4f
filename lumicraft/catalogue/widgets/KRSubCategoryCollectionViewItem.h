#pragma once

#include "KRBaseCollectionViewItem.h"

// A sub-category of the design page's strip: its name, a bar under the chosen one, dimmed while
// the selected printer cannot print it (it can still be chosen).
class KRSubCategoryCollectionViewItem : public KRBaseCollectionViewItem
{
    Q_OBJECT

public:
    explicit KRSubCategoryCollectionViewItem(QObject* parent = nullptr);
    double highlightCornerRadius(const QSize& itemSize) const override;
    static QColor selectedBarColor();

protected:
    void paintContent(QPainter* painter, const QRect& rect, const KRBaseCollectionViewItemSet& itemSet,
                      const QStyleOptionViewItem& option) const override;
};
