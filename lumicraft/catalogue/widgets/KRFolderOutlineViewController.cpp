/*
 * Shows a tree of QVariant items and addresses its lines by visible position. The model is filled
 * depth first from outlineChildren, outlineName and outlineImage, where an invalid QVariant stands
 * for the root. Row numbers come from walking the view with indexBelow, so they shift when a
 * branch is opened or closed and should not be kept across such a change.
 */
#include "KRFolderOutlineViewController.h"

#include "KRFolderOutlineCell.h"
#include "KRFolderOutlineView.h"

#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
constexpr int kItemRole = Qt::UserRole + 1;
}  // namespace

KRFolderOutlineViewController::KRFolderOutlineViewController(QWidget* parent)
    : KRBaseViewController(parent)
    , mFolderOutlineView(new KRFolderOutlineView(this))
    , mModel(new QStandardItemModel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mFolderOutlineView);
    mFolderOutlineView->setModel(mModel);
    mFolderOutlineView->setItemDelegate(new KRFolderOutlineCell(mFolderOutlineView));
    // setModel creates the selection model, so this connection must come after it; giving the view
    // another model later would leave the connection on the old one.
    connect(mFolderOutlineView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { outlineViewSelectionDidChange(); });
}

KRFolderOutlineViewController::~KRFolderOutlineViewController() = default;

void KRFolderOutlineViewController::loadView()
{
    mIsInitializing = true;
    initializeRootNode();
    mIsInitializing = false;
}

// Only the root has children here, which makes a flat list and ends the recursion in appendRows
// after one level.
QList<QVariant> KRFolderOutlineViewController::outlineChildren(const QVariant& item) const
{
    return item.isValid() ? QList<QVariant>() : mOutlineItems;
}

QString KRFolderOutlineViewController::outlineName(const QVariant& item) const
{
    return item.isValid() ? item.toString() : QStringLiteral("/");
}

QIcon KRFolderOutlineViewController::outlineImage(const QVariant&) const
{
    return QIcon();
}

void KRFolderOutlineViewController::appendRows(QStandardItem* parent, const QList<QVariant>& items)
{
    for (const QVariant& item : items) {
        auto* row = new QStandardItem(outlineName(item));
        row->setIcon(outlineImage(item));
        // The item itself is stored with the row, so itemAtRow can return it without searching the
        // source list.
        row->setData(item, kItemRole);
        row->setEditable(false);
        parent->appendRow(row);
        appendRows(row, outlineChildren(item));
    }
}

void KRFolderOutlineViewController::reloadData()
{
    // Selection signals are held back during the rebuild, so outlineViewSelectionDidChange does
    // not run on a half-filled model. No row is selected again afterwards.
    const QSignalBlocker blocker(mFolderOutlineView->selectionModel());
    mModel->clear();
    appendRows(mModel->invisibleRootItem(), outlineChildren(QVariant()));
}

// Walks down from the first line: with A open over A1 and A2, followed by B, row 3 is B. A row
// past the end gives an invalid index.
QModelIndex KRFolderOutlineViewController::indexOfRow(int row) const
{
    if (row < 0)
        return {};
    QModelIndex index = mModel->index(0, 0);
    for (int i = 0; i < row && index.isValid(); ++i)
        index = mFolderOutlineView->indexBelow(index);
    return index;
}

// The reverse of indexOfRow, by the same walk; an index the walk does not meet, such as one inside
// a closed branch, gives -1.
int KRFolderOutlineViewController::rowForIndex(const QModelIndex& target) const
{
    int row = 0;
    for (QModelIndex index = mModel->index(0, 0); index.isValid(); index = mFolderOutlineView->indexBelow(index), ++row) {
        if (index == target)
            return row;
    }
    return -1;
}

int KRFolderOutlineViewController::selectedRow() const
{
    const QModelIndexList selected = mFolderOutlineView->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : rowForIndex(selected.first());
}

QVariant KRFolderOutlineViewController::itemAtRow(int row) const
{
    return indexOfRow(row).data(kItemRole);
}

void KRFolderOutlineViewController::selectRowIndex(int row)
{
    const QModelIndex index = indexOfRow(row);
    if (!index.isValid())
        return;
    mFolderOutlineView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    // Scrolling to the line below keeps it in view beneath the selected one; the last line has
    // none, so it is the target itself.
    const QModelIndex below = mFolderOutlineView->indexBelow(index);
    mFolderOutlineView->scrollTo(below.isValid() ? below : index);
}
