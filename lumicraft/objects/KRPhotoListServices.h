#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// What the edit session, the pages and the frame photos ask of the list of the user's selected photos. The photo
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
    // Removes the first listed photo with the identifier and its page and frame place; YES when
    // there is a list and an identifier.
    virtual bool deleateAtImageID(const QString& imageID) = 0;
    // Rebuilds the mapping of pages and frames to photos: for each page in order, the management ID
    // of the photo in each image frame of its layout, in frame order (empty for an empty frame).
    virtual void initMapplingWithPageDataList(const QList<QStringList>& managementIDsOfPages) = 0;
    // Adds the image within the limit, maps its identifier to the page and frame (both from 0) and
    // re-sorts the list; NO, with nothing changed, when the list is full or there is no such frame.
    virtual bool addImage(const Image& image, bool isAllowSame, qsizetype pageIndex, qsizetype frameIndex) = 0;
    // Within the page holding the identifier, exchanges its frame with the frame at frameIndex (from
    // 0) and re-sorts the list; nothing when no page holds it.
    virtual void replaceToImageID(const QString& imageID, qsizetype frameIndex) = 0;
};
