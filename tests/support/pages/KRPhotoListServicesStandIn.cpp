/*
 * Adds photos to the list in memory and deletes them from it, taking or refusing a batch by its
 * full size.
 */
#include "KRPhotoListServicesStandIn.h"

#include <algorithm>

bool KRPhotoListServicesStandIn::addImages(const QList<Image>& added, bool isAllowSame)
{
    // Duplicates count too: 98 images plus 3 make 101 and nothing is added, even if one of the 3
    // is already listed.
    if (images.size() + added.size() > imageLimit)
        return false;
    for (const Image& image : added) {
        const bool listed = std::any_of(images.cbegin(), images.cend(),
                                        [&](const Image& other) { return other.imagePath == image.imagePath; });
        if (isAllowSame || !listed)
            images.append(image);
    }
    return true;
}

bool KRPhotoListServicesStandIn::deleateAtImageID(const QString& imageID)
{
    if (imageID.isEmpty())
        return false;
    // An identifier that matches no image is still recorded and answered with true.
    deletedImageIDs.append(imageID);
    const auto found = std::find_if(images.begin(), images.end(), [&](const Image& image) { return image.imageID == imageID; });
    if (found != images.end())
        images.erase(found);
    return true;
}
