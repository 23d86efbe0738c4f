/*
 * Flattens the display items and their day groups into one list of rows, a group's title taking a
 * row of its own before its first item. setItems rebuilds the rows and both reverse lookups inside
 * one model reset, and the other methods only read them.
 */
#include "KRImageBrowserModel.h"

void KRImageBrowserModel::setItems(const QList<KRImageBrowserItem>& displayItems,
                                   const QList<KRImageBrowserOrder::Group>& groups)
{
    beginResetModel();
    mItems = displayItems;
    mGroups = groups;
    mRows.clear();
    mRowOfItem.clear();
    mRowsOfPath.clear();
    // One forward pass matches the groups, so they must come in ascending order of their first
    // item. Items 0 to 2 with groups starting at 0 and 2 give the rows title, 0, 1, title, 2, and
    // mRowOfItem becomes 1, 2, 4.
    qsizetype nextGroup = 0;
    for (qsizetype i = 0; i < mItems.size(); ++i) {
        if (nextGroup < mGroups.size() && mGroups[nextGroup].first == i)
            mRows.append(Row{-1, nextGroup++});
        mRowOfItem.append(int(mRows.size()));
        // A multi-hash, so a file listed twice keeps both of its rows.
        mRowsOfPath.insert(mItems[i].path(), int(mRows.size()));
        mRows.append(Row{i, -1});
    }
    endResetModel();
}

qsizetype KRImageBrowserModel::itemIndexOfRow(int row) const
{
    return row >= 0 && row < mRows.size() ? mRows[row].item : -1;
}

int KRImageBrowserModel::rowOfItem(qsizetype itemIndex) const
{
    return itemIndex >= 0 && itemIndex < mRowOfItem.size() ? mRowOfItem[itemIndex] : -1;
}

QList<int> KRImageBrowserModel::rowsOfPath(const QString& path) const
{
    return mRowsOfPath.values(path);
}

int KRImageBrowserModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(mRows.size());
}

QVariant KRImageBrowserModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= mRows.size())
        return {};
    const Row& row = mRows[index.row()];
    if (row.item < 0) {
        if (role == Qt::DisplayRole)
            return mGroups[row.group].title;
        return role == IsGroupTitleRole ? QVariant(true) : QVariant();
    }
    const KRImageBrowserItem& item = mItems[row.item];
    switch (role) {
    case Qt::ToolTipRole: return item.title() ? QVariant(*item.title()) : QVariant();
    case PathRole: return item.path();
    case IsGroupTitleRole: return false;
    default: return {};
    }
}

Qt::ItemFlags KRImageBrowserModel::flags(const QModelIndex& index) const
{
    if (itemIndexOfRow(index.row()) < 0)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
