#include "KRPhotoListServicesStandIn.h"

#include <algorithm>

bool KRPhotoListServicesStandIn::addImages(const QList<Image>& added, bool isAllowSame)
{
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
