#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// What the edit session and the pages ask of the list of the user's selected photos. The photo
// selection installs its photo manager here. Main thread only.
class KRPhotoListServices
{
public:
    // One photo of the list: its file and the identifier that names its image.
    struct Image
    {
        QString imagePath;
        QString imageID;
    };

    virtual ~KRPhotoListServices() = default;

    // The installed services; without one, the safe "no" (KRInstalledService logs the omission).
    static KRPhotoListServices& shared();
    // Installs the services (null: none).
    static void install(std::shared_ptr<KRPhotoListServices> services);

    // Empties the list.
    virtual void removeAllSelectedImage() = 0;
    // Appends the images when the list stays within its limit; an image whose file is listed
    // already is skipped unless allowed. NO, adding nothing, when over the limit.
    virtual bool addImages(const QList<Image>& images, bool isAllowSame) = 0;
    // Rebuilds the mapping of pages and frames to photos: for each page in order, the management ID
    // of the photo in each image frame of its layout, in frame order (empty for an empty frame).
    virtual void initMapplingWithPageDataList(const QList<QStringList>& managementIDsOfPages) = 0;
};
