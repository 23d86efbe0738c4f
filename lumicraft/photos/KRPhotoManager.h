#pragma once

#include "KRImageData.h"
#include "KRPhotoListServices.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The one list of photos the user chose for the open design, and the mapping of which photo sits
// in which image frame of which page (one list of image ids per page, one per frame, "" for an
// empty frame). Every change replaces the stored lists, so lists handed out never change under
// their holder. Positions, pages or slots outside the list or the mapping change nothing.
// Main thread only.
class KRPhotoManager : public KRPhotoListServices
{
public:
    using ImageList = QList<std::shared_ptr<KRImageData>>;
    using Mapping = QList<QStringList>;

    static constexpr qsizetype defaultPhotoLimit = 100;
    static constexpr qsizetype cardDuplexPhotoLimit = 4;

    KRPhotoManager() = default;

    // The single instance, made on first use.
    static KRPhotoManager& sharedManager();
    // Installs the single instance as the photo list services.
    static void installShared();

    const ImageList& selectedImages() const { return mSelectedImages; }
    // Absent until the first page list is set.
    const std::optional<Mapping>& mapping() const { return mMapping; }
    // 4 while the edit session is in ID-card duplex mode, else 100.
    qsizetype photoSelectionLimit() const;

    // Appends the entries, all or nothing: NO when the list would pass the limit (counting every
    // offered entry). An entry whose path is listed already (also earlier in this call) is skipped
    // unless same paths are allowed.
    bool addImages(const ImageList& images, bool isAllowSame);
    bool addImages(const QList<Image>& images, bool isAllowSame) override;
    // Appends the entry, puts its id in the slot and orders the list by the mapping.
    bool addImage(const std::shared_ptr<KRImageData>& image, bool isAllowSame, qsizetype pageIndex, qsizetype frameIndex);
    // The same for a new entry of the image's file and identifier.
    bool addImage(const Image& image, bool isAllowSame, qsizetype pageIndex, qsizetype frameIndex) override;
    bool exchangeAtIndex(qsizetype index, qsizetype otherIndex);
    // Removes the entries at those positions; NO when a position is outside the list.
    bool deleateAtIndexs(const QSet<qsizetype>& indexes);
    // Removes the first entry with the id and clears the id's first slot; NO for an empty id.
    bool deleateAtImageID(const QString& imageID) override;
    void removeAllSelectedImage() override;
    std::shared_ptr<KRImageData> imageDataWithImageID(const QString& imageID) const;

    // The mapping becomes the page list's: per page, the manage id in each image frame ("" empty).
    void initMapplingWithPageDataList(const QList<QStringList>& managementIDsOfPages) override;
    void setMappingImageID(const QString& imageID, qsizetype pageIndex, qsizetype frameIndex);
    void deleteMappingImageID(const QString& imageID);
    // The first page holding the id; the number of pages when none does (0 without a mapping).
    qsizetype mapPageIndexWithImageID(const QString& imageID) const;
    // Within the page holding the id, swaps its slot with the target slot, then orders the list.
    void replaceToImageID(const QString& imageID, qsizetype frameIndex) override;
    // The list becomes the photos the mapping places, in placement order (column by column in
    // ID-card duplex mode).
    void sortSelectedImageToMapping();

private:
    bool isSlot(qsizetype pageIndex, qsizetype frameIndex) const;

    ImageList mSelectedImages;
    std::optional<Mapping> mMapping;
};
