#pragma once

#include <QList>
#include <QString>

#include <memory>

// What the edit session and the pages ask of the list of the user's selected photos. The photo
// selection installs its photo manager here; until then (and in tests) KRPhotoListServicesStandIn
// answers. Main thread only.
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

    // The installed services; a stand-in is made on first use when none is.
    static KRPhotoListServices& shared();
    // Replaces the services (null reinstalls a fresh stand-in on next use).
    static void install(std::shared_ptr<KRPhotoListServices> services);

    // Empties the list.
    virtual void removeAllSelectedImage() = 0;
    // Appends the images when the list stays within its limit; an image whose file is listed
    // already is skipped unless allowed. NO, adding nothing, when over the limit.
    virtual bool addImages(const QList<Image>& images, bool isAllowSame) = 0;
    // Removes the first listed photo with the identifier and its page and frame place; YES when
    // there is a list and an identifier.
    virtual bool deleateAtImageID(const QString& imageID) = 0;
};
