#pragma once

#include "KRObjectEditViewBaseController.h"

#include <QList>

#include <memory>

class KRBaseCollectionViewController;
class KRContentsObjectInfo;

// The base of the list inspectors (stamps, backgrounds): a list of square image items, 55 points
// at scale 1, filled from catalogue items whose image file loads. A click on an item reaches
// didChangeItemSelect(), an emptied selection itemDeselected().
class KRObjectSelectionBaseViewController : public KRObjectEditViewBaseController
{
    Q_OBJECT
public:
    // The side of an item at scale 1.
    static constexpr double itemBaseSide = 55.0;

    explicit KRObjectSelectionBaseViewController(QWidget* parent = nullptr);

    // Builds the item list and has the subclass place it.
    void loadView() override;
    bool tabScrollSupport() const override { return true; }

    KRBaseCollectionViewController* itemList() const { return mItemList; }
    // One image item per catalogue item whose file at objectPath() loads; the others are left out.
    void updateItemSelectViewWithObjects(const QList<std::shared_ptr<KRContentsObjectInfo>>& objects);
    // Items become 55 × scale points square.
    void changeListItemSizeWithScale(double scale);
    // The side of the items now, in points.
    double itemSide() const { return mItemSide; }

protected:
    // Puts the item list where the subclass shows it.
    virtual void setItemListCollectionView(KRBaseCollectionViewController* itemList) = 0;
    // The item clicked; its objectInfo is the catalogue item or the subclass's own record.
    virtual void didChangeItemSelect(const std::shared_ptr<KRBaseCollectionViewItemSet>& item) = 0;
    virtual void itemDeselected() { }

private:
    void itemSelectionDidChange(const QList<int>& indexes);

    KRBaseCollectionViewController* mItemList = nullptr;
    double mItemSide = itemBaseSide;
};
