/*
 * Loads the item list of a list inspector, fills it from catalogue items and turns its selection
 * signal into didChangeItemSelect() or itemDeselected(). loadView() has to run before the filling
 * and sizing methods, which use the list it creates. Each item carries its catalogue item in
 * objectInfo, so a subclass gets the record back without an index lookup.
 */
#include "KRObjectSelectionBaseViewController.h"

#include "KRBaseCollectionViewController.h"
#include "KRBaseCollectionViewItem.h"
#include "KRContentsObjectInfo.h"
#include "KRCustom.h"

#include <QPalette>

#include <cmath>

KRObjectSelectionBaseViewController::KRObjectSelectionBaseViewController(QWidget* parent)
    : KRObjectEditViewBaseController(parent)
{
}

void KRObjectSelectionBaseViewController::loadView()
{
    mItemList = new KRBaseCollectionViewController(new KRCollectionViewImageItem, this);
    mItemList->setBackgroundColor(palette().color(QPalette::Base));
    connect(mItemList, &KRBaseCollectionViewController::selectDidChange, this,
            &KRObjectSelectionBaseViewController::itemSelectionDidChange);
    setItemListCollectionView(mItemList);
    changeListItemSizeWithScale(1.0);
}

// Left-out objects take no row, so a row number in the list can differ from the object's position
// in objects.
void KRObjectSelectionBaseViewController::updateItemSelectViewWithObjects(
    const QList<std::shared_ptr<KRContentsObjectInfo>>& objects)
{
    KRCollectionViewItemSets items;
    for (const auto& object : objects) {
        if (!object)
            continue;
        const QImage thumbnail = KRCustom::initWithFirstContentsOfFile(object->objectPath());
        if (thumbnail.isNull())
            continue;
        auto item = std::make_shared<KRCollectionViewImageItemSet>();
        item->thumbnail = thumbnail;
        item->isDownloaded = object->isDownloaded();
        item->objectInfo = QVariant::fromValue(object);
        items.append(item);
    }
    mItemList->updateContent(items);
}

void KRObjectSelectionBaseViewController::changeListItemSizeWithScale(double scale)
{
    // The exact side is kept and only the list gets whole points: scale 1.5 gives 82.5 here and 83
    // by 83 items.
    mItemSide = itemBaseSide * scale;
    const int side = int(std::lround(mItemSide));
    mItemList->changeItemSizeWithSize(QSize(side, side));
}

void KRObjectSelectionBaseViewController::itemSelectionDidChange(const QList<int>& indexes)
{
    const KRCollectionViewItemSets& content = mItemList->content();
    // An index beyond the present content counts as an emptied selection, which keeps at() in
    // range.
    if (indexes.isEmpty() || indexes.first() >= content.size()) {
        itemDeselected();
        return;
    }
    didChangeItemSelect(content.at(indexes.first()));
}
