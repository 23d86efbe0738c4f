#pragma once

#include "KRBaseCollectionViewItem.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QRectF>

#include <functional>

class KRPageListCollectionViewItemSet;

// The painter of one spread of the page list: two pages side by side with their numbers under
// them, a thumbnail where a page has one, an empty-page frame where a side has no page, and a
// selection frame around the selected page. A click on a page reports its side.
class KRPageListCollectionViewItem : public KRBaseCollectionViewItem
{
    Q_OBJECT
public:
    enum Side { SideNone = 0, SideLeft = 1, SideRight = 2 };
    // Around the two pages: 20 on each side, 10 above, the numbers' 20 and 20 below.
    static constexpr double kSideMargin = 20;
    static constexpr double kTopMargin = 10;
    static constexpr double kTitleHeight = 20;
    static constexpr double kSelectionBorder = 5;

    explicit KRPageListCollectionViewItem(QObject* parent = nullptr);

    // The view the spreads are shown in, to find the clicked spread's place.
    void setView(QAbstractItemView* view) { mView = view; }
    // Called with the clicked spread and the side clicked (SideNone outside both pages).
    std::function<void(const KRPageListCollectionViewItemSet& spread, Side side)> sideClicked;

    // The rectangles of the two pages in a spread item's rectangle.
    static QRectF leftPageRect(const QRectF& itemRect);
    static QRectF rightPageRect(const QRectF& itemRect);
    // The side of the spread's page under the point (item coordinates); none outside a page or on a
    // side without one.
    static Side sideAtPoint(const KRPageListCollectionViewItemSet& spread, const QRectF& itemRect, const QPointF& point);

    void mouseDown(const KRBaseCollectionViewItemSet& itemSet, QMouseEvent* event) override;

protected:
    void paintContent(QPainter* painter, const QRect& rect, const KRBaseCollectionViewItemSet& itemSet,
                      const QStyleOptionViewItem& option) const override;

private:
    void paintPage(QPainter* painter, const QRectF& pageRect, const QImage& thumbnail, quint64 number, bool selected,
                   const QStyleOptionViewItem& option) const;

    QPointer<QAbstractItemView> mView;
};
