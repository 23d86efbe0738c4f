/*
 * Sets up a single-selection icon grid, passes its mouse and key input to a delegate, and scrolls
 * to an item by index. The delegate is a plain pointer that is not owned here, so it must outlive
 * the view or be reset to null.
 */
#include "KRCollectionView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

KRCollectionView::KRCollectionView(QWidget* parent)
    : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setWrapping(true);
    setSpacing(4);
}

void KRCollectionView::scrollToItemIndex(int index)
{
    const QModelIndex item = model() ? model()->index(index, 0) : QModelIndex();
    if (!item.isValid())
        return;
    const int offsetX = horizontalScrollBar()->value();
    const int offsetY = verticalScrollBar()->value();
    const QRect visible(offsetX, offsetY, viewport()->width(), viewport()->height());
    // visualRect() is relative to the viewport; adding the scroll offsets puts the item in the
    // same content coordinates as the visible area.
    const QRect frame = visualRect(item).translated(offsetX, offsetY);

    int x = visible.x();
    // With a width of 300 and offset 0, an item at 280 that is 60 wide gives 280 + 60 - 300 = 40,
    // which brings its right edge into view.
    if (frame.x() + frame.width() - visible.x() > visible.width())
        x = frame.x() + frame.width() - visible.width();
    else if (visible.x() > frame.x())
        x = frame.x();
    int y = visible.y();
    if (frame.y() + frame.height() > visible.height())
        y = frame.y() + frame.height() - visible.height();
    else if (visible.y() > frame.y())
        y = frame.y();
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void KRCollectionView::mousePressEvent(QMouseEvent* event)
{
    // The base runs first, so the delegate already sees the new selection.
    QListView::mousePressEvent(event);
    if (mEventDelegate)
        mEventDelegate->collectionViewMouseDown(event, 1);
}

void KRCollectionView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a normal press for the first click, so the delegate gets count 1 and then 2.
    QListView::mouseDoubleClickEvent(event);
    if (mEventDelegate)
        mEventDelegate->collectionViewMouseDown(event, 2);
}

void KRCollectionView::keyPressEvent(QKeyEvent* event)
{
    if (mEventDelegate && mEventDelegate->collectionViewKeyDown(event))
        return;
    QListView::keyPressEvent(event);
}
