#pragma once

#include "KRCollectionViewItemSet.h"

#include <QAbstractListModel>

// The content of a collection view: one row per item record. Titles are the tooltips.
class KRCollectionViewModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces the whole content.
    void setItemSets(const KRCollectionViewItemSets& itemSets);
    const KRCollectionViewItemSets& itemSets() const { return mItemSets; }
    const KRBaseCollectionViewItemSet* itemSet(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    KRCollectionViewItemSets mItemSets;
};
