/*
 * Puts photos into the frames of page layouts by two routes. The photo selection leads to
 * automatic placement, which empties all frames, adds or deletes pages until their number fits and
 * then fills them; the file panel fills only the current page. Both write to the layout and not to
 * the page view, so views are cleared first and a page is shown again afterwards. Callbacks hold a
 * guarded pointer to the page controller and do nothing once it is gone.
 */
#include "KREditPagePhotos.h"

#include "KRApplicationShell.h"
#include "KRConfig.h"
#include "KREditDataManager.h"
#include "KREditPageViewController.h"
#include "KRFilePanels.h"
#include "KRFramePhotos.h"
#include "KRImageEffectManager.h"
#include "KRNavigationServices.h"
#include "KRPage.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRPhotoManager.h"
#include "KRPhotoSelectionServices.h"
#include "KRSettings.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRUtil.h"
#include "analytics/KRAnalytics4Manager.h"

namespace {
// Gives null when the entry, its template or its paper size is missing. A non-null layout
// therefore also proves that the entry exists, which the callers rely on.
std::shared_ptr<KRTemplatePaperSizeObject> layoutOf(const std::shared_ptr<KRPageData>& entry)
{
    const auto record = entry ? entry->templateInfo() : nullptr;
    return record ? record->editedPaperSize() : nullptr;
}

qint64 frameCountOf(const std::shared_ptr<KRPageData>& entry)
{
    const auto layout = layoutOf(entry);
    return layout ? qint64(layout->hasImageFramesCount()) : 0;
}
}  // namespace

KREditPagePhotos::KREditPagePhotos(KREditPageViewController& page, const KREditPageManagers& managers)
    : mPage(page)
    , mManagers(managers)
{
}

bool KREditPagePhotos::isPhotoAutoPlacement() const
{
    if (KRNavigationServices::shared().isSelectSimpleEditCategory() || mPage.editMode() == KREditMode::indexPrint)
        return true;
    const auto settings = KRConfig::settings();
    return !settings || settings->isPhotoAutoPlacement();
}

bool KREditPagePhotos::isShowPhotoSelect() const
{
    const KREditMode mode = mPage.editMode();
    if (mode == KREditMode::quickEdit || mode == KREditMode::photoBook)
        return false;
    return mManagers.session.canUsePhotoSelect();
}

// Tells whether placement may change the number of pages. Disc labels keep theirs, and so do ID
// cards in duplex mode.
bool KREditPagePhotos::isAuotPhotoPlacementEditPage() const
{
    const KREditMode mode = mPage.editMode();
    if (mode == KREditMode::discLabel)
        return false;
    return mode != KREditMode::idCard || !mPage.isCardDuplexMode();
}

qint64 KREditPagePhotos::auotPhotoPlacementNeedPageCount() const
{
    // Returning the present count makes autoPhotoPlacement() neither add nor delete. Otherwise the
    // need is worked out from the current page's frame count alone, as if the other pages had as
    // many frames.
    if (!isAuotPhotoPlacementEditPage())
        return mPage.pageCount();
    return KRFramePhotos::neededPageCount(frameCountOf(mPage.currentPageData()));
}

void KREditPagePhotos::autoPhotoPlacement()
{
    KRPageDataManager& pages = mManagers.pages;
    mPage.startLoading();
    {
        // addPage() and deletePage() both call setIsEdited(true). This guard spans them, and the
        // edited mark for placed photos is set after its scope has ended.
        const KREditDataManager::NotAnEdit notAnEdit(mManagers.session);
        // Taken before the page list changes, because it depends on the current page and the page
        // count.
        const qint64 needed = auotPhotoPlacementNeedPageCount();
        // Every page is emptied first, so no old photo stays in a frame the new selection does not
        // reach. It also comes before pages are added, since these may be cloned from the current
        // page's template.
        for (const auto& entry : pages.pageDataList()) {
            entry->clearPageView();
            if (const auto layout = layoutOf(entry))
                layout->removeFramePhotos();
        }
        const qint64 count = mPage.pageCount();
        for (qint64 added = count; added < needed; ++added)
            mPage.addPage(false, false);
        if (count > needed) {
            // deletePage() removes the current page, so the last one is selected to take surplus
            // pages from the end. With 5 pages and 2 needed, the loop runs for 2, 3 and 4 and
            // leaves 2 pages. If none were needed, deletePage() would still keep one.
            pages.selectLastPage();
            for (qint64 removed = needed; removed < count; ++removed)
                mPage.deletePage(false, true);
        }
        QList<std::shared_ptr<KRTemplatePaperSizeObject>> layouts;
        // Pages without a layout add a null, so positions in this list match the page indexes.
        for (const auto& entry : pages.pageDataList())
            layouts.append(layoutOf(entry));
        const KRFitType fitType = mPage.editMode() == KREditMode::idCard ? KRFitType::frameDirection : KRFitType::upright;
        KRFramePhotos::placeChosenPhotos(layouts, fitType, mPage.isCardDuplexMode(),
                                         KRNavigationServices::shared().isSelectSimpleEditCategory());
        // The list is handed over again so that the photo list maps its photos to the new frames.
        pages.setPageDataList(pages.pageDataList());
        mManagers.imageEffects.clearAllManegedImage();
        mPage.showPageWithIndex(0);
        mPage.endLoading();
    }
    // Placed photos are unsaved work, though they cannot be undone.
    if (!mManagers.photos.selectedImages().isEmpty())
        mManagers.session.setIsEdited(true);
    mPage.updateMenuStatus();
}

void KREditPagePhotos::showPhotoSelectionWindow(const std::function<void()>& completion)
{
    QPointer<KREditPageViewController> self(&mPage);
    // A copy for the callback, which can then use the managers without touching this object.
    const KREditPageManagers managers = mManagers;
    KRPhotoSelectionServices::shared().showPhotoSelection([self, managers, completion](bool ok, quint64 optionFlags) {
        if (!self || !ok)
            return;
        // Placement replaces photos and pages throughout, so older undo records are dropped before
        // it starts. Completion runs last, with the photos already placed.
        self->clearUndoRedoRecord();
        self->autoPhotoPlacement();
        managers.analytics.sendPhotoSelect(quint64(managers.photos.selectedImages().size()), optionFlags);
        auto& shell = KRApplicationShell::sharedManager();
        shell.incrementPhotoSelectCount();
        shell.setTransitionID(QStringLiteral("PhotoSelect"));
        if (completion)
            completion();
    });
}

void KREditPagePhotos::showOpenPhotoWindow(bool multiple, bool samePhoto)
{
    QPointer<KREditPageViewController> self(&mPage);
    KRFilePanels::openSelectPhoto(multiple, [self, samePhoto](KRModalResponse response, const QList<QUrl>& urls) {
        if (!self || response != KRModalResponse::ok)
            return;
        self->startLoading();
        self->clearUndoRedoRecord();
        // Waiting one main-queue turn gives the loading state a chance to appear before the photo
        // files are handled on the main thread.
        KRUtil::executeOnNextMainTurn(self, [self, samePhoto, urls] {
            if (!self)
                return;
            if (!urls.isEmpty()) {
                if (samePhoto)
                    self->setOneImageOnCurrentPageALLFrames(urls.first());
                else
                    self->setImageOnCurrentPageFrames(urls);
            }
            self->endLoading();
        });
    });
}

void KREditPagePhotos::setImageOnCurrentPageFrames(const QList<QUrl>& urls)
{
    const auto entry = mPage.currentPageData();
    const auto layout = layoutOf(entry);
    if (urls.isEmpty() || !layout)
        return;
    entry->clearPageView();
    const qint64 frames = qint64(layout->hasImageFramesCount());
    KRRecordList<KRTemplatePhoto> photos;
    // Frame numbers start at 1. With 3 files and 2 frames, the first two files go to frames 1 and
    // 2 and the third is ignored. A file that gives no photo leaves its own frame without one;
    // later files do not move up.
    for (qint64 index = 0; index < urls.size() && index < frames; ++index) {
        if (auto photo = KRFramePhotos::photoOfFile(urls.at(index).toLocalFile(), index + 1))
            photos.append(photo);
    }
    layout->addPhotosWithArray(photos);
    layout->fitFramePhotosToFrameWithType(KRFitType::upright);
    mPage.showCurrentPage();
    // Only photos that were really made count as an edit.
    if (!photos.isEmpty())
        mManagers.session.setIsEdited(true);
}

void KREditPagePhotos::setOneImageOnCurrentPageALLFrames(const QUrl& url)
{
    const auto entry = mPage.currentPageData();
    const auto layout = layoutOf(entry);
    if (url.isEmpty() || !layout)
        return;
    // A loaded page still has its photo frame objects, which are removed before the view is
    // cleared.
    if (entry->isLoaded()) {
        if (const auto page = entry->pageView())
            page->photoSlots().removePhotoFrameObject();
    }
    entry->clearPageView();
    KRRecordList<KRTemplatePhoto> photos;
    // Each frame gets a photo object of its own, made from the same file and carrying that frame's
    // number. They are fitted by frame angle, unlike the upright fit for separate files.
    for (qint64 frame = 1; frame <= qint64(layout->hasImageFramesCount()); ++frame) {
        if (auto photo = KRFramePhotos::photoOfFile(url.toLocalFile(), frame))
            photos.append(photo);
    }
    layout->addPhotosWithArray(photos);
    layout->fitFramePhotosToFrameWithType(KRFitType::frameAngle);
    mPage.showCurrentPage();
    if (!photos.isEmpty())
        mManagers.session.setIsEdited(true);
}
