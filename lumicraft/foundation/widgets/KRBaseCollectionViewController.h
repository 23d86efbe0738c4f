#pragma once

#include "KRBaseViewController.h"
#include "KRCollectionView.h"
#include "KRCollectionViewItemSet.h"

#include <QColor>
#include <QList>

class KRBaseCollectionViewItem;
class KRCollectionViewModel;

// Owns a collection view and turns its events into two reports: selectDidChange() after a click
// or an unconsumed key (one event-loop turn later, once the view has moved its selection), and
// selectedItemDidDoubleClicked() after a double click (which follows the report of its first
// click). Keys go first to the application shell's key mapping; a consumed key reaches neither the
// view nor the reports. Screens make it with the item painter of their kind, set the item size and
// fill it with updateContent().
class KRBaseCollectionViewController : public KRBaseViewController, private KRCollectionViewEventDelegate
{
    Q_OBJECT

public:
    // Takes ownership of the item painter.
    explicit KRBaseCollectionViewController(KRBaseCollectionViewItem* itemPrototype, QWidget* parent = nullptr);

    KRCollectionView* collectionView() const { return mCollectionView; }
    KRBaseCollectionViewItem* collectionViewItemPrototype() const { return mItemPrototype; }
    // The background of the collection; invalid keeps the style's.
    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor& color);
    // Also passes a single click to the item painter's mouseDown() for the selected item.
    bool notifyMouseEventsDirectToItem() const { return mNotifyMouseEventsDirectToItem; }
    void setNotifyMouseEventsDirectToItem(bool notify) { mNotifyMouseEventsDirectToItem = notify; }

    void updateContent(const KRCollectionViewItemSets& content);
    const KRCollectionViewItemSets& content() const;
    void changeItemSizeWithSize(const QSize& size);
    // Selects, shows and reports the item; nothing when the content is empty.
    void selectItemAtIndex(int index);
    void selectLastItem();
    void scrollToTop();
    void scrollToEnd();
    void selectAll();
    void deselectAll();
    // The selected indexes and records, in index order.
    QList<int> selectionIndexes() const;
    KRCollectionViewItemSets selectedItems() const;

signals:
    void selectDidChange(const QList<int>& indexes);
    void selectedItemDidDoubleClicked(const QList<int>& indexes);

private:
    void collectionViewMouseDown(QMouseEvent* event, int clickCount) override;
    bool collectionViewKeyDown(QKeyEvent* event) override;

    KRCollectionView* mCollectionView;
    KRCollectionViewModel* mModel;
    KRBaseCollectionViewItem* mItemPrototype;
    QColor mBackgroundColor;
    bool mNotifyMouseEventsDirectToItem = false;
};
