/*
 * Deals the chosen photos out to image frames as new photo records. The page index and the frame
 * count alone give a photo's place in the list, so nothing is remembered between pages. Records of
 * chosen photos keep the list entry's id, which ties a placed photo back to KRPhotoManager.
 */
#include "KRFramePhotos.h"

#include "KRCustom.h"
#include "KRPhotoManager.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplatePhoto.h"

#include <QUuid>

#include <algorithm>

namespace {
qint64 chosenPhotoCount()
{
    return qint64(KRPhotoManager::sharedManager().selectedImages().size());
}
}  // namespace

qint64 KRFramePhotos::neededPageCount(qint64 framesPerPage)
{
    const qint64 photos = chosenPhotoCount();
    if (framesPerPage <= 0 || photos == 0)
        return 1;
    // Rounds up: 10 photos at 4 per page give 13 / 4 = 3 pages.
    return (photos + framesPerPage - 1) / framesPerPage;
}

QList<std::shared_ptr<KRTemplatePhoto>> KRFramePhotos::photosOfPage(qint64 pageIndex, qint64 frameCount,
                                                                   bool cardDuplex)
{
    QList<std::shared_ptr<KRTemplatePhoto>> photos;
    if (frameCount <= 0)
        return photos;
    if (cardDuplex) {
        // With 2 frames, page 0 takes photos 0 and 2 and page 1 takes 1 and 3, so neighbours in
        // the list become the front and back of one card.
        const qint64 lastFrame = std::min(pageIndex + 2, frameCount);
        for (qint64 frame = 1; frame <= lastFrame; ++frame) {
            if (auto photo = chosenPhoto(pageIndex + (frame - 1) * frameCount, frame))
                photos.append(photo);
        }
        return photos;
    }
    // Ten photos at 4 per page leave 2 for page 2, photos 8 and 9. Past the end the count is zero
    // or negative and the loop does not run.
    const qint64 placed = std::min(frameCount, chosenPhotoCount() - pageIndex * frameCount);
    for (qint64 index = 0; index < placed; ++index) {
        if (auto photo = chosenPhoto(pageIndex * frameCount + index, index + 1))
            photos.append(photo);
    }
    return photos;
}

std::shared_ptr<KRTemplatePhoto> KRFramePhotos::chosenPhoto(qint64 photoIndex, qint64 frameIndex)
{
    const auto& images = KRPhotoManager::sharedManager().selectedImages();
    if (photoIndex < 0 || photoIndex >= images.size())
        return nullptr;
    const auto& image = images.at(photoIndex);
    auto photo = std::make_shared<KRTemplatePhoto>();
    photo->setImagePath(image->imagePath());
    photo->setOriginalSize(QSizeF(KRCustom::sizeOfFirstContentsOfFile(image->imagePath())));
    photo->setFrameIndex(frameIndex);
    photo->setManageID(image->imageID());
    return photo;
}

std::shared_ptr<KRTemplatePhoto> KRFramePhotos::photoOfFile(const QString& path, qint64 frameIndex)
{
    const QSize size = KRCustom::sizeOfFirstContentsOfFile(path);
    if (!size.isValid() || !KRCustom::canLoadFirstContentsOfFile(path))
        return nullptr;
    auto photo = std::make_shared<KRTemplatePhoto>();
    photo->setImagePath(path);
    photo->setOriginalSize(QSizeF(size));
    photo->setFrameIndex(frameIndex);
    // A fresh id, because the photo is made without an entry in the chosen list.
    photo->setManageID(QUuid::createUuid().toString(QUuid::WithoutBraces));
    return photo;
}

void KRFramePhotos::placeChosenPhotos(const QList<std::shared_ptr<KRTemplatePaperSizeObject>>& pageLayouts,
                                      KRFitType fitType, bool cardDuplex, bool turnToFirstPhoto)
{
    for (qint64 page = 0; page < pageLayouts.size(); ++page) {
        const auto& layout = pageLayouts.at(page);
        // A page without a layout still uses up its index, so the next page's share does not move
        // up.
        if (!layout)
            continue;
        layout->addPhotosWithArray(photosOfPage(page, qint64(layout->hasImageFramesCount()), cardDuplex));
        // Turning needs the photos in place and must precede the fitting, which then works on the
        // turned layout. A square photo gives portrait.
        if (turnToFirstPhoto && layout->imageFrames() && !layout->imageFrames()->isEmpty()) {
            if (const auto photo = layout->framePhotoWithImageFrame(*layout->imageFrames()->first())) {
                const QSizeF size = photo->originalSize();
                layout->changeOrientation(size.width() > size.height() ? KROrientation::landscape : KROrientation::portrait);
            }
        }
        layout->fitFramePhotosToFrameWithType(fitType);
    }
}
