#pragma once

#include "KRBaseCollectionViewItem.h"

class KRDesignSelectionCollectionViewItemSet;

// Receiver of a custom design's edit and delete buttons.
class KRDesignSelectionCollectionViewItemDelegate
{
public:
    virtual ~KRDesignSelectionCollectionViewItemDelegate() = default;
    virtual void editDidSelect(const KRDesignSelectionCollectionViewItemSet& item) = 0;
    virtual void deleteDidSelect(const KRDesignSelectionCollectionViewItemSet& item) = 0;
};

// A design thumbnail of the design page: the design's picture, the not-downloaded badge while its
// file is not on disk, and, only while a custom design is selected, its edit and delete buttons.
class KRDesignSelectionCollectionViewItem : public KRBaseCollectionViewItem
{
    Q_OBJECT

public:
    enum Button { NoButton, EditButton, DeleteButton };

    explicit KRDesignSelectionCollectionViewItem(QObject* parent = nullptr);

    // Whether the edit and delete buttons show for the record in that state.
    static bool isCustomEditViewShown(const KRDesignSelectionCollectionViewItemSet& item, bool selected);
    // The button at a point of an item's rectangle.
    static Button buttonAt(const QRect& itemRect, const QPoint& point);
    static QRect buttonRect(const QRect& itemRect, Button button);

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

protected:
    void paintContent(QPainter* painter, const QRect& rect, const KRBaseCollectionViewItemSet& itemSet,
                      const QStyleOptionViewItem& option) const override;
};
