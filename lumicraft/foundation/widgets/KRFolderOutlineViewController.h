#pragma once

#include "KRBaseViewController.h"

#include <QIcon>
#include <QList>
#include <QVariant>

class KRFolderOutlineView;
class QStandardItem;
class QStandardItemModel;

// Told about the choices of an outline: kind 0 Photos library, 1 folder, 2 category.
class KRFolderOutlineViewControllerDelegate
{
public:
    virtual ~KRFolderOutlineViewControllerDelegate() = default;
    virtual void outlineViewDidSelectChange(quint64 kind, const QVariant& item) = 0;
};

// The generic outline chooser: an outline of items (the root items in outlineItems, each item's
// children from outlineChildren()), expandable where an item has children, each row one
// KRFolderOutlineCell with the item's image and name. Children are asked for one level ahead of
// what is shown: those of the root items and their children at first, the next level when a row
// expands. Subclasses fill the items in
// initializeRootNode() and answer the item questions; the generic selection handler does nothing.
// Main thread only.
class KRFolderOutlineViewController : public KRBaseViewController
{
    Q_OBJECT

public:
    explicit KRFolderOutlineViewController(QWidget* parent = nullptr);
    ~KRFolderOutlineViewController() override;

    // Builds the outline: sets the initialising flag, runs initializeRootNode(), clears the flag.
    virtual void loadView();

    KRFolderOutlineView* folderOutlineView() const { return mFolderOutlineView; }
    KRFolderOutlineViewControllerDelegate* delegate() const { return mDelegate; }
    void setDelegate(KRFolderOutlineViewControllerDelegate* delegate) { mDelegate = delegate; }
    const QList<QVariant>& outlineItems() const { return mOutlineItems; }
    void setOutlineItems(const QList<QVariant>& items) { mOutlineItems = items; }

    // Selects that visible row alone and scrolls the row below it into view.
    void selectRowIndex(int row);
    // The visible row of the selection, or -1; the item of a visible row (invalid when none).
    int selectedRow() const;
    QVariant itemAtRow(int row) const;
    int rowForIndex(const QModelIndex& index) const;
    QModelIndex indexOfRow(int row) const;
    // Rebuilds the rows from outlineItems.
    void reloadData();

protected:
    virtual void initializeRootNode() { }
    // The children of an item (of the root for an invalid item), its name and its image.
    virtual QList<QVariant> outlineChildren(const QVariant& item) const;
    virtual QString outlineName(const QVariant& item) const;
    virtual QIcon outlineImage(const QVariant& item) const;
    virtual void outlineViewSelectionDidChange() { }

    bool isInitializing() const { return mIsInitializing; }
    void setInitializing(bool initializing) { mIsInitializing = initializing; }
    QStandardItemModel* model() const { return mModel; }
    static QVariant itemOfRow(const QStandardItem* row);
    // Asks for the children of the row's children that have not been asked yet.
    void fillChildren(QStandardItem* row);

private:
    // Appends the items as rows, with the given number of levels of children below them.
    void appendRows(QStandardItem* parent, const QList<QVariant>& items, int levels);

    KRFolderOutlineView* mFolderOutlineView;
    QStandardItemModel* mModel;
    KRFolderOutlineViewControllerDelegate* mDelegate = nullptr;
    QList<QVariant> mOutlineItems;
    bool mIsInitializing = false;
};
