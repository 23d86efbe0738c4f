#pragma once

#include <QStyledItemDelegate>

#include <functional>

class KRThumbnailLoader;

// Paints the photo browser's rows: a photo as its thumbnail fitted into a square cell (a light
// frame until the thumbnail is made), selected ones on a rounded highlight grown by 5 points around
// the cell; a day group's title row across the whole width. Thumbnails come from the loader at the
// decode side the browser gives, and are never waited for.
class KRImageBrowserCell : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kSelectionInset = 5;
    static constexpr int kTitleRowHeight = 28;

    KRImageBrowserCell(KRThumbnailLoader& loader, std::function<int()> cellSide, std::function<int()> decodeSide,
                       QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintTitleRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    KRThumbnailLoader& mLoader;
    std::function<int()> mCellSide;
    std::function<int()> mDecodeSide;
};
