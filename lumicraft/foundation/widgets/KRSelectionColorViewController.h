#pragma once

#include "KRBaseCollectionViewItem.h"
#include "KRPopoverViewController.h"

#include <QColor>

#include <functional>
#include <optional>

class KRBaseCollectionViewController;

// A swatch of the palette grid: the colour (the record's objectInfo) with a light border, and a
// square selection highlight.
class KRCollectionColorItem : public KRBaseCollectionViewItem
{
    Q_OBJECT

public:
    explicit KRCollectionColorItem(QObject* parent = nullptr);
    double highlightCornerRadius(const QSize& itemSize) const override;

protected:
    void paintContent(QPainter* painter, const QRect& rect, const KRBaseCollectionViewItemSet& itemSet,
                      const QStyleOptionViewItem& option) const override;
};

// A popover with the 84 palette colours (each palette column dark to light, then the next). It
// shows the current colour selected without reporting it; a pick calls the completion with the
// palette colour and closes the popover. A colour outside the palette selects the first cell;
// without a current colour nothing is selected and picks are reported at once.
class KRSelectionColorViewController : public KRPopoverViewController
{
    Q_OBJECT

public:
    explicit KRSelectionColorViewController(QWidget* parent = nullptr);

    void showPopoverFromView(QWidget* view, const std::optional<QColor>& selectColor,
                             std::function<void(const QColor&)> didSelected);

    // The palette colours in grid order.
    static QList<QColor> paletteColors();
    KRBaseCollectionViewController* collectonViewController() const { return mCollectionController; }
    // True once the current colour has been selected in the grid.
    bool initialized() const { return mInitialized; }

private:
    void selectDidChange(const QList<int>& indexes);

    KRBaseCollectionViewController* mCollectionController;
    std::optional<QColor> mSelectColor;
    std::function<void(const QColor&)> mDidSelected;
    bool mInitialized = false;
};
