/*
 * Measures and draws the photo browser's rows for the item view. Both sizeHint and paint first ask
 * the model whether the row is a group title and branch on the answer. The cell and decode sides
 * come from callbacks asked at each use, so the delegate keeps no size of its own that could go
 * stale.
 */
#include "KRImageBrowserCell.h"

#include "KRImageBrowserModel.h"
#include "KRThumbnailLoader.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

KRImageBrowserCell::KRImageBrowserCell(KRThumbnailLoader& loader, std::function<int()> cellSide,
                                       std::function<int()> decodeSide, QObject* parent)
    : QStyledItemDelegate(parent)
    , mLoader(loader)
    , mCellSide(std::move(cellSide))
    , mDecodeSide(std::move(decodeSide))
{
}

QSize KRImageBrowserCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.data(KRImageBrowserModel::IsGroupTitleRole).toBool()) {
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        // A viewport 600 wide gives 600 - 10 - 2 = 588. The lower bound of 1 below keeps a very
        // narrow viewport from giving a zero or negative width.
        const int width = view ? view->viewport()->width() - 2 * kSelectionInset - 2 : 200;
        return QSize(std::max(1, width), kTitleRowHeight);
    }
    // A cell side of 100 gives a 110 square. Paint takes the same inset off again, so the two must
    // change together.
    const int side = mCellSide() + 2 * kSelectionInset;
    return QSize(side, side);
}

void KRImageBrowserCell::paintTitleRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QFont font = option.font;
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(option.palette.color(QPalette::Text));
    // The text ends 4 above the row's bottom, which leaves room for the line drawn along that
    // edge.
    const QRect text = option.rect.adjusted(kSelectionInset, 0, -kSelectionInset, -4);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignBottom, index.data(Qt::DisplayRole).toString());
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawLine(option.rect.bottomLeft() + QPoint(kSelectionInset, 0),
                      option.rect.bottomRight() - QPoint(kSelectionInset, 0));
}

void KRImageBrowserCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (index.data(KRImageBrowserModel::IsGroupTitleRole).toBool()) {
        paintTitleRow(painter, option, index);
        // This branch returns early, so it has to balance the save above itself.
        painter->restore();
        return;
    }
    const QRect cell = option.rect.adjusted(kSelectionInset, kSelectionInset, -kSelectionInset, -kSelectionInset);
    if (option.state.testFlag(QStyle::State_Selected)) {
        QPainterPath highlight;
        highlight.addRoundedRect(QRectF(option.rect), 5, 5);
        painter->fillPath(highlight, option.palette.color(QPalette::Highlight));
    }
    const QImage thumbnail = mLoader.thumbnail(index.data(KRImageBrowserModel::PathRole).toString(), mDecodeSide());
    if (thumbnail.isNull()) {
        painter->setPen(option.palette.color(QPalette::Midlight));
        // In a 100 square cell the frame is 80 wide and 60 high.
        painter->drawRect(
            QRectF(cell).adjusted(cell.width() * 0.1, cell.height() * 0.2, -cell.width() * 0.1, -cell.height() * 0.2));
    } else {
        // A 400 by 200 thumbnail in a 100 cell becomes 100 by 50, drawn 25 below the cell's top.
        // Thumbnails smaller than the cell are enlarged in the same way.
        const QSizeF fitted = QSizeF(thumbnail.size()).scaled(QSizeF(cell.size()), Qt::KeepAspectRatio);
        const QRectF target(
            QPointF(cell.x() + (cell.width() - fitted.width()) / 2, cell.y() + (cell.height() - fitted.height()) / 2), fitted);
        painter->drawImage(target, thumbnail);
    }
    painter->restore();
}
