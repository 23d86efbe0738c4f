#pragma once

#include "KRTemplatePaperSizeObject.h"

#include <QList>
#include <QString>

#include <memory>

class KRTemplatePhoto;

// The chosen photos (KRPhotoManager) placed into the image frames of a design's pages, and photos
// made from image files for a frame: the records a page layout takes. Main thread only.
namespace KRFramePhotos {

// The pages needed to place every chosen photo, framesPerPage to a page; 1 without frames or photos.
qint64 neededPageCount(qint64 framesPerPage);
// The photos of one page with frameCount frames, in frame order. The ID-card tray's front and back
// take every other photo: frame j of page p holds photo p + (j - 1) * frameCount, and no frame past
// p + 2. Otherwise page p holds the next frameCount photos.
QList<std::shared_ptr<KRTemplatePhoto>> photosOfPage(qint64 pageIndex, qint64 frameCount, bool cardDuplex);
// The chosen photo at the index as the photo of the frame (1-based); null past the list.
std::shared_ptr<KRTemplatePhoto> chosenPhoto(qint64 photoIndex, qint64 frameIndex);
// A photo of the image file for the frame (1-based) with a new management id; null when the image
// loader cannot read the file.
std::shared_ptr<KRTemplatePhoto> photoOfFile(const QString& path, qint64 frameIndex);
// Automatic placement: the chosen photos into the frames of the pages' layouts (one per page, null
// for a page without one), page after page as photosOfPage gives them, each fitted with fitType.
// With turnToFirstPhoto a layout takes the orientation of the photo in its first frame.
void placeChosenPhotos(const QList<std::shared_ptr<KRTemplatePaperSizeObject>>& pageLayouts, KRFitType fitType,
                       bool cardDuplex, bool turnToFirstPhoto);

}  // namespace KRFramePhotos
