// Photos of the edit page: the selected photos placed over pages and frames, the photo selection
// window and the photo file panel filling the current page's frames.
#include "KREditPageViewController.h"

#include "KRApplicationShell.h"
#include "KREditPageModel.h"
#include "KRFilePanels.h"
#include "KRFramePhotos.h"
#include "KRImageEffectManager.h"
#include "KRNavigationServices.h"
#include "KRPage.h"
#include "KRPageData.h"
#include "KRPhotoManager.h"
#include "KRPhotoSelectionServices.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRUtil.h"
#include "analytics/KRAnalytics4Manager.h"

namespace {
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

bool KREditPageViewController::isAuotPhotoPlacementEditPage() const
{
    const KREditMode mode = editMode();
    if (mode == KREditMode::discLabel)
        return false;
    return mode != KREditMode::idCard || !isCardDuplexMode();
}

qint64 KREditPageViewController::auotPhotoPlacementNeedPageCount() const
{
    if (!isAuotPhotoPlacementEditPage())
        return pageCount();
    return KRFramePhotos::neededPageCount(frameCountOf(currentPageData()));
}

void KREditPageViewController::autoPhotoPlacement()
{
    startLoading();
    editSession().setIsNotUpdateEdit(true);
    const qint64 needed = auotPhotoPlacementNeedPageCount();
    for (const auto& entry : pageList().pageDataList()) {
        entry->clearPageView();
        if (const auto layout = layoutOf(entry))
            layout->removeFramePhotos();
    }
    const qint64 count = pageCount();
    for (qint64 added = count; added < needed; ++added)
        addPage(false, false);
    if (count > needed) {
        pageList().selectLastPage();
        for (qint64 removed = needed; removed < count; ++removed)
            deletePage(false, true);
    }
    QList<std::shared_ptr<KRTemplatePaperSizeObject>> layouts;
    for (const auto& entry : pageList().pageDataList())
        layouts.append(layoutOf(entry));
    const KRFitType fitType = editMode() == KREditMode::idCard ? KRFitType::frameDirection : KRFitType::upright;
    KRFramePhotos::placeChosenPhotos(layouts, fitType, isCardDuplexMode(),
                                     KRNavigationServices::shared().isSelectSimpleEditCategory());
    // The list is handed over again so that the photo list maps its photos to the new frames.
    pageList().setPageDataList(pageList().pageDataList());
    KRImageEffectManager::sharedManager()->clearAllManegedImage();
    showPageWithIndex(0);
    endLoading();
    editSession().setIsNotUpdateEdit(false);
    // Placed photos are unsaved work, though they cannot be undone.
    if (!KRPhotoManager::sharedManager().selectedImages().isEmpty())
        editSession().setIsEdited(true);
    updateMenuStatus();
}

void KREditPageViewController::showPhotoSelectionWindow(const std::function<void()>& completion)
{
    QPointer<KREditPageViewController> self(this);
    KRPhotoSelectionServices::shared().showPhotoSelection([self, completion](bool ok, quint64 optionFlags) {
        if (!self || !ok)
            return;
        self->clearUndoRedoRecord();
        self->autoPhotoPlacement();
        KRAnalytics4Manager::sharedManager().sendPhotoSelect(
            quint64(KRPhotoManager::sharedManager().selectedImages().size()), optionFlags);
        auto& shell = KRApplicationShell::sharedManager();
        shell.incrementPhotoSelectCount();
        shell.setTransitionID(QStringLiteral("PhotoSelect"));
        if (completion)
            completion();
    });
}

void KREditPageViewController::showOpenPhotoWindow(bool multiple, bool samePhoto)
{
    QPointer<KREditPageViewController> self(this);
    KRFilePanels::openSelectPhoto(multiple, [self, samePhoto](int response, const QList<QUrl>& urls) {
        if (!self || response != KRFilePanels::kResponseOK)
            return;
        self->startLoading();
        self->clearUndoRedoRecord();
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

void KREditPageViewController::setImageOnCurrentPageFrames(const QList<QUrl>& urls)
{
    const auto entry = currentPageData();
    const auto layout = layoutOf(entry);
    if (urls.isEmpty() || !layout)
        return;
    entry->clearPageView();
    const qint64 frames = qint64(layout->hasImageFramesCount());
    KRRecordList<KRTemplatePhoto> photos;
    for (qint64 index = 0; index < urls.size() && index < frames; ++index) {
        if (auto photo = KRFramePhotos::photoOfFile(urls.at(index).toLocalFile(), index + 1))
            photos.append(photo);
    }
    layout->addPhotosWithArray(photos);
    layout->fitFramePhotosToFrameWithType(KRFitType::upright);
    showCurrentPage();
    if (!photos.isEmpty())
        editSession().setIsEdited(true);
}

void KREditPageViewController::setOneImageOnCurrentPageALLFrames(const QUrl& url)
{
    const auto entry = currentPageData();
    const auto layout = layoutOf(entry);
    if (url.isEmpty() || !layout)
        return;
    if (entry->isLoaded()) {
        if (const auto page = entry->pageView())
            page->removePhotoFrameObject();
    }
    entry->clearPageView();
    KRRecordList<KRTemplatePhoto> photos;
    for (qint64 frame = 1; frame <= qint64(layout->hasImageFramesCount()); ++frame) {
        if (auto photo = KRFramePhotos::photoOfFile(url.toLocalFile(), frame))
            photos.append(photo);
    }
    layout->addPhotosWithArray(photos);
    layout->fitFramePhotosToFrameWithType(KRFitType::frameAngle);
    showCurrentPage();
    if (!photos.isEmpty())
        editSession().setIsEdited(true);
}
