#pragma once

#include "KRImageBrowserItem.h"
#include "KRImageBrowserOrder.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

// The rows of the photo browser: its display items in order, each day group preceded by a title
// row (date order only). Title rows cannot be selected. The tool tip of an item is its title.
class KRImageBrowserModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { PathRole = Qt::UserRole + 1, IsGroupTitleRole };

    using QAbstractListModel::QAbstractListModel;

    void setItems(const QList<KRImageBrowserItem>& displayItems, const QList<KRImageBrowserOrder::Group>& groups);
    const QList<KRImageBrowserItem>& displayItems() const { return mItems; }
    const QList<KRImageBrowserOrder::Group>& groups() const { return mGroups; }

    // The display item of a row, or -1 for a title row; the row of a display item.
    qsizetype itemIndexOfRow(int row) const;
    int rowOfItem(qsizetype itemIndex) const;
    // The rows showing that file.
    QList<int> rowsOfPath(const QString& path) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Row
    {
        qsizetype item = -1;   // display item, or -1
        qsizetype group = -1;  // group of a title row
    };

    QList<KRImageBrowserItem> mItems;
    QList<KRImageBrowserOrder::Group> mGroups;
    QList<Row> mRows;
    QList<int> mRowOfItem;
    QMultiHash<QString, int> mRowsOfPath;
};
