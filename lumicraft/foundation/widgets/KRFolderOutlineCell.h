#pragma once

#include <QStyledItemDelegate>

// The one full-width cell of the outline rows: the item's image in the square (x + 4, y + 1,
// h − 2, h − 2), then its name in (x + h + 3, y, w − h − 6, h), truncated in the middle, in the
// user font at 14 points. Every row is 22 points high.
class KRFolderOutlineCell : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 22;
    static constexpr int kFontPointSize = 14;

    using QStyledItemDelegate::QStyledItemDelegate;

    static QRect imageRect(const QRect& cellFrame);
    static QRect textRect(const QRect& cellFrame);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
