#pragma once

#include "KRBaseCollectionViewItem.h"

#include <optional>

class KRThumbnailLoader;

// One chosen photo of the photo selection window's pool: objectInfo holds its KRImageData.
class KRPhotoSelectionCollectionViewItemSet : public KRBaseCollectionViewItemSet
{
public:
    qsizetype index = 0;  // 1-based position in the list
    std::optional<QString> numberLabel;
};

// The pool's cell: the photo's thumbnail (made by the loader, not waited for) over its number
// label, or its position when it has no label; the file name is the tool tip.
class KRPhotoSelectionCollectionViewItem : public KRBaseCollectionViewItem
{
    Q_OBJECT

public:
    static constexpr int kItemSide = 120;

    explicit KRPhotoSelectionCollectionViewItem(KRThumbnailLoader& loader, QObject* parent = nullptr);

    // The text under the thumbnail.
    static QString numberText(const KRPhotoSelectionCollectionViewItemSet& itemSet);
    // The side the pool's thumbnails are decoded at.
    static int thumbnailSide() { return 2 * kItemSide; }

protected:
    void paintContent(QPainter* painter, const QRect& rect, const KRBaseCollectionViewItemSet& itemSet,
                      const QStyleOptionViewItem& option) const override;

private:
    KRThumbnailLoader& mLoader;
};
