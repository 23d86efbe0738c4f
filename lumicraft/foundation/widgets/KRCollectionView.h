#pragma once

#include <QListView>

class QKeyEvent;
class QMouseEvent;

// What a collection view hands to its controller: mouse presses after its own handling (click
// count 1 or 2) and key presses before it (true: consumed, the view does nothing more).
class KRCollectionViewEventDelegate
{
public:
    virtual ~KRCollectionViewEventDelegate() = default;
    virtual void collectionViewMouseDown(QMouseEvent* event, int clickCount) = 0;
    virtual bool collectionViewKeyDown(QKeyEvent* event) = 0;
};

// The grid or list of every collection: an icon-mode list view with single selection.
class KRCollectionView : public QListView
{
    Q_OBJECT

public:
    explicit KRCollectionView(QWidget* parent = nullptr);

    KRCollectionViewEventDelegate* eventDelegate() const { return mEventDelegate; }
    void setEventDelegate(KRCollectionViewEventDelegate* eventDelegate) { mEventDelegate = eventDelegate; }

    // Scrolls the least needed to show the item's far edges; an item beyond the first visible
    // height ends aligned with the far edge of the visible area. Nothing without such an item.
    void scrollToItemIndex(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    KRCollectionViewEventDelegate* mEventDelegate = nullptr;
};
