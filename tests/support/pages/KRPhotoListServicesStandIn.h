#pragma once

#include "KRPhotoListServices.h"

// The photo list until the real one is installed: the images in memory, within a limit of 100, and
// the last page mapping.
class KRPhotoListServicesStandIn : public KRPhotoListServices
{
public:
    static constexpr qsizetype imageLimit = 100;

    void removeAllSelectedImage() override { images.clear(); }
    bool addImages(const QList<Image>& added, bool isAllowSame) override;
    void initMapplingWithPageDataList(const QList<QStringList>& managementIDsOfPages) override
    {
        pageMapping = managementIDsOfPages;
    }

    QList<Image> images;
    QList<QStringList> pageMapping;
};
