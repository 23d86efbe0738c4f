/*
 * Joins a view, a model and one shared item painter, and reports what the user selects. Content
 * goes into the model, the view lays it out and asks the painter to draw each record, and mouse
 * and key events come back through the event delegate interface. Reports carry row numbers, which
 * are also positions in the model's item sets. The view's selection model is the single source for
 * them, as no copy of the selection is kept here.
 */
#include "KRBaseCollectionViewController.h"

#include "KRApplicationShell.h"
#include "KRBaseCollectionViewItem.h"
#include "KRCollectionViewModel.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

KRBaseCollectionViewController::KRBaseCollectionViewController(KRBaseCollectionViewItem* itemPrototype, QWidget* parent)
    : KRBaseViewController(parent)
    , mCollectionView(new KRCollectionView(this))
    , mModel(new KRCollectionViewModel(this))
    , mItemPrototype(itemPrototype)
{
    // The view does not take ownership of its delegate, so the painter becomes a child of the
    // controller and is deleted with it.
    mItemPrototype->setParent(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mCollectionView);
    mCollectionView->setModel(mModel);
    mCollectionView->setItemDelegate(mItemPrototype);
    mCollectionView->setEventDelegate(this);
}

void KRBaseCollectionViewController::setBackgroundColor(const QColor& color)
{
    mBackgroundColor = color;
    QPalette palette = mCollectionView->palette();
    palette.setColor(QPalette::Base, color);
    mCollectionView->setPalette(palette);
    // With alpha 0 the viewport stops filling itself, so whatever lies behind shows through, and
    // the frame goes too.
    mCollectionView->viewport()->setAutoFillBackground(color.alpha() > 0);
    if (color.alpha() == 0)
        mCollectionView->setFrameShape(QFrame::NoFrame);
}

void KRBaseCollectionViewController::updateContent(const KRCollectionViewItemSets& content)
{
    mModel->setItemSets(content);
}

const KRCollectionViewItemSets& KRBaseCollectionViewController::content() const
{
    return mModel->itemSets();
}

void KRBaseCollectionViewController::changeItemSizeWithSize(const QSize& size)
{
    // The painter merely stores the size and signals nothing, hence the explicit layout at the
    // end. The grid adds 4 pixels each way as spacing: 80 x 80 items get 84 x 84 cells.
    mItemPrototype->setItemSize(size);
    mCollectionView->setGridSize(size + QSize(4, 4));
    mCollectionView->doItemsLayout();
}

void KRBaseCollectionViewController::selectItemAtIndex(int index)
{
    if (mModel->rowCount() == 0)
        return;
    mCollectionView->setCurrentIndex(mModel->index(index, 0));
    mCollectionView->scrollToItemIndex(index);
    emit selectDidChange(selectionIndexes());
}

void KRBaseCollectionViewController::selectLastItem()
{
    // Clearing first means that empty content still ends with nothing selected; in that case no
    // report is sent.
    deselectAll();
    if (mModel->rowCount() > 0)
        selectItemAtIndex(mModel->rowCount() - 1);
}

void KRBaseCollectionViewController::scrollToTop()
{
    mCollectionView->horizontalScrollBar()->setValue(0);
    mCollectionView->verticalScrollBar()->setValue(0);
}

void KRBaseCollectionViewController::scrollToEnd()
{
    mCollectionView->horizontalScrollBar()->setValue(0);
    mCollectionView->verticalScrollBar()->setValue(mCollectionView->verticalScrollBar()->maximum());
}

void KRBaseCollectionViewController::selectAll()
{
    mCollectionView->selectAll();
}

void KRBaseCollectionViewController::deselectAll()
{
    mCollectionView->clearSelection();
}

QList<int> KRBaseCollectionViewController::selectionIndexes() const
{
    QList<int> rows;
    for (const QModelIndex& index : mCollectionView->selectionModel()->selectedIndexes())
        rows.append(index.row());
    // The selection model gives no guaranteed order. Sorting makes reports and selectedItems()
    // follow the content, so rows picked as 4, 1, 3 come out as 1, 3, 4.
    std::sort(rows.begin(), rows.end());
    return rows;
}

KRCollectionViewItemSets KRBaseCollectionViewController::selectedItems() const
{
    KRCollectionViewItemSets items;
    for (int row : selectionIndexes())
        items.append(mModel->itemSets().at(row));
    return items;
}

void KRBaseCollectionViewController::collectionViewMouseDown(QMouseEvent* event, int clickCount)
{
    // The second press of a double click ends here, so it neither reaches the item painter nor
    // repeats selectDidChange().
    if (clickCount > 1) {
        emit selectedItemDidDoubleClicked(selectionIndexes());
        return;
    }
    const QList<int> selected = selectionIndexes();
    if (mNotifyMouseEventsDirectToItem && !selected.isEmpty())
        mItemPrototype->mouseDown(*mModel->itemSet(selected.first()), event);
    emit selectDidChange(selected);
}

bool KRBaseCollectionViewController::collectionViewKeyDown(QKeyEvent* event)
{
    // A key that yields no KRKeyEvent skips the shell and goes on to the view.
    const auto keyEvent = KRKeyEvent::eventWithevent(*event);
    if (keyEvent && KRApplicationShell::sharedManager().keyDownEvent(*keyEvent))
        return true;
    // The view handles the key after this method returns false, so reading the selection now would
    // give the old rows. Having this as context drops the call if the controller is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { emit selectDidChange(selectionIndexes()); });
    return false;
}
