/*
 * Fills a tree view's model from the virtual item functions and translates between model indexes
 * and visible row numbers. reloadData() builds the first two levels through appendRows(); each
 * expansion then runs fillChildren(), which fetches one level further. Each row carries its item
 * and a mark telling whether its children were asked for. Selection changes are forwarded to
 * outlineViewSelectionDidChange().
 */
#include "KRFolderOutlineViewController.h"

#include "KRFolderOutlineCell.h"
#include "KRFolderOutlineView.h"

#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
constexpr int kItemRole = Qt::UserRole + 1;
// Set even when the answer was an empty list, so a childless item is not asked again.
constexpr int kChildrenAskedRole = Qt::UserRole + 2;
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
    // Connected after setModel(), which gives the view a new selection model; a connection made
    // earlier would be to the old one.
    connect(mFolderOutlineView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { outlineViewSelectionDidChange(); });
    connect(mFolderOutlineView, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (QStandardItem* row = mModel->itemFromIndex(index))
            fillChildren(row);
    });
}

KRFolderOutlineViewController::~KRFolderOutlineViewController() = default;

void KRFolderOutlineViewController::loadView()
{
    mIsInitializing = true;
    initializeRootNode();
    mIsInitializing = false;
}

QList<QVariant> KRFolderOutlineViewController::outlineChildren(const QVariant& item) const
{
    // By default the outline is flat: only the root, given as an invalid item, has children.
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

void KRFolderOutlineViewController::appendRows(QStandardItem* parent, const QList<QVariant>& items, int levels)
{
    for (const QVariant& item : items) {
        auto* row = new QStandardItem(outlineName(item));
        row->setIcon(outlineImage(item));
        row->setData(item, kItemRole);
        row->setEditable(false);
        parent->appendRow(row);
        if (levels > 1) {
            // With 2 levels, the items are marked and their children added by a call with 1 level;
            // those children stay unmarked until their parent row expands.
            row->setData(true, kChildrenAskedRole);
            appendRows(row, outlineChildren(item), levels - 1);
        }
    }
}

// Runs when a row expands. Its children are already there; what is fetched is their children, so
// that the view can tell which of the newly shown rows are expandable.
void KRFolderOutlineViewController::fillChildren(QStandardItem* row)
{
    for (int i = 0; i < row->rowCount(); ++i) {
        QStandardItem* child = row->child(i);
        // Without this check, collapsing and expanding a row again would append the same children
        // twice.
        if (child->data(kChildrenAskedRole).toBool())
            continue;
        child->setData(true, kChildrenAskedRole);
        appendRows(child, outlineChildren(child->data(kItemRole)), 1);
    }
}

QVariant KRFolderOutlineViewController::itemOfRow(const QStandardItem* row)
{
    return row ? row->data(kItemRole) : QVariant();
}

void KRFolderOutlineViewController::reloadData()
{
    // Keeps the removal of the old rows from reaching outlineViewSelectionDidChange().
    // setOutlineItems() only stores the list, so new items appear after this call.
    const QSignalBlocker blocker(mFolderOutlineView->selectionModel());
    mModel->clear();
    appendRows(mModel->invisibleRootItem(), outlineChildren(QVariant()), 2);
}

// Counts rows as shown, expanded children included: with A open over A1 and A2, followed by B, row
// 3 is B. A number past the end gives an invalid index.
QModelIndex KRFolderOutlineViewController::indexOfRow(int row) const
{
    if (row < 0)
        return {};
    QModelIndex index = mModel->index(0, 0);
    for (int i = 0; i < row && index.isValid(); ++i)
        index = mFolderOutlineView->indexBelow(index);
    return index;
}

// The reverse of indexOfRow(), by the same walk; a row under a collapsed parent is not met and
// gives -1.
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
    // Moves the current index along with the selection, so keyboard movement continues from this
    // row.
    mFolderOutlineView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    const QModelIndex below = mFolderOutlineView->indexBelow(index);
    // The last visible row has none below it, so it is scrolled to itself.
    mFolderOutlineView->scrollTo(below.isValid() ? below : index);
}
