/*
 * Serves a flat list of shared records to a view, with itemSet() as the one bounds check behind
 * data() and flags().
 */
#include "KRCollectionViewModel.h"

void KRCollectionViewModel::setItemSets(const KRCollectionViewItemSets& itemSets)
{
    // The reset makes views drop their old indexes and selection. Pointers from itemSet() may
    // dangle afterwards, since the old records can be freed here.
    beginResetModel();
    mItemSets = itemSets;
    endResetModel();
}

const KRBaseCollectionViewItemSet* KRCollectionViewModel::itemSet(int row) const
{
    // An invalid index has row -1 and so yields null, as does an empty pointer in the list.
    return row >= 0 && row < mItemSets.size() ? mItemSets.at(row).get() : nullptr;
}

int KRCollectionViewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(mItemSets.size());
}

QVariant KRCollectionViewModel::data(const QModelIndex& index, int role) const
{
    const KRBaseCollectionViewItemSet* record = itemSet(index.row());
    if (!record)
        return {};
    if (role == Qt::ToolTipRole && !record->title.isEmpty())
        return record->title;
    if (role == Qt::AccessibleTextRole)
        return record->title;
    return {};
}

Qt::ItemFlags KRCollectionViewModel::flags(const QModelIndex& index) const
{
    if (!itemSet(index.row()))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
