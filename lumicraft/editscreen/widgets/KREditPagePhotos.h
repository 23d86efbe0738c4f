#pragma once

#include "KREditPageManagers.h"

#include <QList>
#include <QUrl>

#include <functional>

class KREditPageViewController;

// The edit page's photos: the selected photos placed over as many pages as their frames need, the
// photo selection window, and the photo file panel filling the current page's frames. Main thread
// only.
class KREditPagePhotos
{
public:
    KREditPagePhotos(KREditPageViewController& page, const KREditPageManagers& managers);

    // Whether photos are placed automatically: in simple edit and index prints always, else as the
    // settings say (yes without settings).
    bool isPhotoAutoPlacement() const;
    // Whether the edit mode offers the photo selection window.
    bool isShowPhotoSelect() const;
    bool isAuotPhotoPlacementEditPage() const;
    qint64 auotPhotoPlacementNeedPageCount() const;
    void autoPhotoPlacement();
    void showPhotoSelectionWindow(const std::function<void()>& completion);
    void showOpenPhotoWindow(bool multiple, bool samePhoto);
    void setImageOnCurrentPageFrames(const QList<QUrl>& urls);
    void setOneImageOnCurrentPageALLFrames(const QUrl& url);

private:
    KREditPageViewController& mPage;
    KREditPageManagers mManagers;
};
