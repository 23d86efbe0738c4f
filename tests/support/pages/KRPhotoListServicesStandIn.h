#pragma once

#include "KRPhotoListServices.h"

#include <QStringList>

// The photo list until the real one is installed: the images in memory, within a limit of 100, and
// the last page mapping.
class KRPhotoListServicesStandIn : public KRPhotoListServices
{
public:
    static constexpr qsizetype imageLimit = 100;

    void removeAllSelectedImage() override { images.clear(); }
    bool addImages(const QList<Image>& added, bool isAllowSame) override;
    // Removes the first image with the identifier and records the identifier.
    bool deleateAtImageID(const QString& imageID) override;
    void initMapplingWithPageDataList(const QList<QStringList>& managementIDsOfPages) override
    {
        pageMapping = managementIDsOfPages;
    }
    // Adds the image (within the limit) and records its place, without a mapping of its own.
    bool addImage(const Image& image, bool isAllowSame, qsizetype pageIndex, qsizetype frameIndex) override
    {
        addedPlaces.append({image.imageID, pageIndex, frameIndex});
        return addImages({image}, isAllowSame);
    }
    void replaceToImageID(const QString& imageID, qsizetype frameIndex) override
    {
        replacedPlaces.append({imageID, -1, frameIndex});
    }

    // An identifier with its page and frame (-1 where the call gives none).
    struct Place
    {
        QString imageID;
        qsizetype pageIndex = -1;
        qsizetype frameIndex = -1;
    };
    QList<Place> addedPlaces;
    QList<Place> replacedPlaces;

    QList<Image> images;
    QList<QStringList> pageMapping;
    QStringList deletedImageIDs;
};
