/*
 * Draws one outline row in two passes: the style paints the background and selection, then the
 * icon and the shortened name go on top at positions worked out from the row's frame.
 */
#include "KRFolderOutlineCell.h"

#include <QApplication>
#include <QPainter>

QRect KRFolderOutlineCell::imageRect(const QRect& frame)
{
    // In a frame 200 wide and 22 high at (0, 0) the image takes (4, 1, 20, 20) and the text (25,
    // 0, 172, 22), leaving 3 free at the right.
    return QRect(frame.x() + 4, frame.y() + 1, frame.height() - 2, frame.height() - 2);
}

QRect KRFolderOutlineCell::textRect(const QRect& frame)
{
    return QRect(frame.x() + frame.height() + 3, frame.y(), frame.width() - frame.height() - 6, frame.height());
}

void KRFolderOutlineCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // Emptied so that the style does not draw the name and icon a second time.
    background.text.clear();
    background.icon = QIcon();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

    const QRect frame = option.rect;
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull())
        icon.paint(painter, imageRect(frame));
    QFont font = option.font;
    font.setPointSize(kFontPointSize);
    painter->save();
    painter->setFont(font);
    painter->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect text = textRect(frame);
    painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeading,
                      QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle, text.width()));
    painter->restore();
}

QSize KRFolderOutlineCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The fixed height suits the outline view, which relies on uniform row heights.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight);
}
