/*
 * Opens the photo file panel and turns its answer into the selected photos, reporting the result
 * through the completion.
 */
#include "KRFilePanelPhotoSelection.h"

#include "KRFilePanels.h"
#include "KRImageData.h"
#include "KRPhotoManager.h"

void KRFilePanelPhotoSelection::showPhotoSelection(const Completion& completion)
{
    KRFilePanels::openSelectPhoto(true, [completion](int response, const QList<QUrl>& urls) {
        if (response != KRFilePanels::kResponseOK || urls.isEmpty()) {
            completion(false, 0);
            return;
        }
        KRPhotoManager::ImageList images;
        for (const QUrl& url : urls)
            images.append(std::make_shared<KRImageData>(url.toLocalFile()));
        KRPhotoManager& photos = KRPhotoManager::sharedManager();
        // The old selection goes only after OK with at least one file, so cancelling leaves it
        // untouched.
        photos.removeAllSelectedImage();
        completion(photos.addImages(images, false), 0);
    });
}
