/*
 * Carries out the edit page's page-level work: adding, duplicating, moving and deleting pages,
 * opening the page list, and changes of paper size, orientation, card selection, background, grid
 * and date. The methods change the page list or the session through the managers and then have the
 * page show the result. Changes to the set or order of pages also clear the undo records, whereas
 * a background change adds one. Work that finishes later holds the page through a QPointer and a
 * copy of the managers, and checks the page before touching it.
 */
#include "KREditPageOperations.h"

#include "KRAlertController.h"
#include "KRApplicationShell.h"
#include "KRContentsObjectInfo.h"
#include "KRDesignSelectionServices.h"
#include "KREditDataManager.h"
#include "KREditPageViewController.h"
#include "KRKeyType.h"
#include "KRNavigationServices.h"
#include "KRObjectOperation.h"
#include "KRPage.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRPageListWindowController.h"
#include "KRPrinterManager.h"
#include "KRTemplateBackgroundPattern.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRUndoRedoManager.h"
#include "KRUtil.h"

KREditPageOperations::KREditPageOperations(KREditPageViewController& page, const KREditPageManagers& managers)
    : mPage(page)
    , mManagers(managers)
{
}

KREditPageOperations::~KREditPageOperations() = default;

// Decides whether the mode lets the set of pages change. ID cards allow it unless they are
// two-sided, and photo books only once a category is selected. Modes not listed, such as
// postcardAddress, do not allow it.
bool KREditPageOperations::canPageEdit() const
{
    switch (mPage.editMode()) {
    case KREditMode::layout:
    case KREditMode::discCase:
    case KREditMode::characterNenga:
    case KREditMode::idPhoto: return true;
    case KREditMode::idCard: return !mPage.isCardDuplexMode();
    case KREditMode::photoBook: return KRNavigationServices::shared().hasSelectedCategory();
    default: return false;
    }
}

// A loaded project must have a base template, because createNewPageData clones that for the new
// page. Outside a project the current page's record serves as the base, so the mode alone decides.
bool KREditPageOperations::canAddNewPage() const
{
    if (!canPageEdit())
        return false;
    if (mPage.loadType() != KREditDataManager::loadTypeProject)
        return true;
    const auto& project = mManagers.session.loadedProject();
    return project && project->baseTemplate();
}

// Narrower than adding: photo books and ID photos may gain new pages but not copies of existing
// ones.
bool KREditPageOperations::canDuplicatePage() const
{
    const KREditMode mode = mPage.editMode();
    return canPageEdit() && mode != KREditMode::photoBook && mode != KREditMode::idPhoto;
}

// The address edits are put aside on the page being left, so this must happen before the current
// page changes. Undo records are dropped too, so that undo on the new page cannot replay edits of
// the old one.
void KREditPageOperations::movePage(bool forward)
{
    const auto entry = mPage.currentPageData();
    if (mPage.editMode() == KREditMode::postcardAddress && entry)
        entry->cashAddressEditData();
    mPage.clearUndoRedoRecord();
    mManagers.pages.moveCurrentPage(forward);
    mPage.showCurrentPage();
}

void KREditPageOperations::addPageAction()
{
    // When the layout category step is skipped, the user chooses a design for the new page and the
    // rest happens in the callback. Otherwise the page is made at once from the current design or
    // the project's base.
    if (KRNavigationServices::shared().isSkipLayoutSelectCategory()) {
        QPointer<KREditPageViewController> self(&mPage);
        designSelectAndAddNewPage([self] {
            if (self)
                self->updateWhenDifferentDesign();
        });
        return;
    }
    addPage(false, true);
}

void KREditPageOperations::duplicatePageAction()
{
    addPage(true, true);
}

// Without a current page, or when no base can be found, there is no entry and nothing is added;
// the undo records and the edited flag then stay as they are.
void KREditPageOperations::addPage(bool duplicate, bool show)
{
    const auto current = mPage.currentPageData();
    const auto entry = duplicate ? (current ? current->clone() : nullptr) : createNewPageData();
    if (entry)
        addPageWithPageData(entry, duplicate, show);
}

std::shared_ptr<KRPageData> KREditPageOperations::createNewPageData() const
{
    const auto current = mPage.currentPageData();
    const auto currentRecord = current ? current->templateInfo() : nullptr;
    std::shared_ptr<KRTemplateInfo> base = currentRecord;
    // In a project the base template replaces the current record as the source, even when it is
    // null. There is no falling back to the current page, and the result is then null.
    if (mPage.loadType() == KREditDataManager::loadTypeProject) {
        const auto& project = mManagers.session.loadedProject();
        base = project ? project->baseTemplate() : nullptr;
    }
    if (!base || !currentRecord)
        return nullptr;
    auto record = base->clone();
    const auto layout = currentRecord->editedPaperSize();
    // The new page takes over the paper size of the page in view, which may differ from the
    // template's own. If that page has no edited size, an empty value is passed.
    record->setNewEditWithSizeSN(layout ? layout->paperSizeId() : std::nullopt);
    return KRPageData::initWithTemplateInfo(record);
}

// The page count is read after the page is added: with three pages before, there are four now and
// index 3, the last in the list, is shown. The undo records are cleared even when the page is not
// shown.
void KREditPageOperations::addPageWithPageData(const std::shared_ptr<KRPageData>& entry, bool duplicate, bool show)
{
    mManagers.pages.addPageWithPageData(entry, !duplicate);
    if (show)
        mPage.showPageWithIndex(mPage.pageCount() - 1);
    mPage.clearUndoRedoRecord();
    mManagers.session.setIsEdited(true);
}

void KREditPageOperations::deletePage(bool confirm, bool deleteOnly)
{
    // The last page cannot be deleted, and a request that comes while an earlier one is being
    // confirmed is dropped.
    if (mHasDeletePage || mPage.pageCount() <= 1)
        return;
    if (confirm) {
        // Set before the dialog opens, as more delete commands may come in while it is up. It is
        // cleared a turn later, whether the user deletes or cancels, so repeats already queued
        // with the first request are ignored too.
        mHasDeletePage = true;
        const bool deleting = KRAlertController::confDeletePage() == KRConfirmResultDelete;
        QPointer<KREditPageViewController> self(&mPage);
        // Uses this object after checking only the page, so it must live as long as the page does.
        KRUtil::executeOnNextMainTurn(self, [this, self] {
            if (self)
                mHasDeletePage = false;
        });
        if (!deleting)
            return;
    }
    mManagers.pages.removeCurrentPage();
    // With deleteOnly the caller sees to the display itself; the undo records and the edited flag
    // are still updated below.
    if (!deleteOnly)
        mPage.showCurrentPage();
    if (KRNavigationServices::shared().isSkipLayoutSelectCategory())
        mPage.updateWhenDifferentDesign();
    mPage.clearUndoRedoRecord();
    mManagers.session.setIsEdited(true);
}

void KREditPageOperations::designSelectAndAddNewPage(const std::function<void()>& completion)
{
    QPointer<KREditPageViewController> self(&mPage);
    // The callbacks may run after this object is gone. They take this copy of the references and
    // the guarded page, and leave the object itself out of the capture.
    const KREditPageManagers managers = mManagers;
    // Noted before the choice, since it decides what cancelling means. With no pages there is
    // nothing to return to, so cancelling or a failed load starts a new project; with pages, the
    // editor stays as it was.
    const bool wasEmpty = managers.pages.pageDataList().isEmpty();
    const auto cancel = [self, wasEmpty] {
        if (self && wasEmpty)
            self->newCreate();
    };
    KRDesignSelectionServices::shared().showDesignSelection(
        [self, managers, completion, cancel](bool chosen, const std::shared_ptr<KRContentsObjectInfo>& design) {
            if (!self)
                return;
            if (!chosen || !design) {
                cancel();
                return;
            }
            self->startLoading();
            // The design may bring its print settings only when no project is loaded; a loaded
            // project keeps its own.
            const bool setPrintSetting = !managers.session.isLoadedProject();
            managers.session.loadTemplateWithContentsInfo(
                design->objectPath(), setPrintSetting,
                [self, completion, cancel](bool ok, const std::shared_ptr<KRTemplateInfo>& record) {
                    if (!self)
                        return;
                    // Matches startLoading above and runs before the result is checked, so a
                    // failed load does not leave the loading state on.
                    self->endLoading();
                    if (!ok || !record) {
                        cancel();
                        return;
                    }
                    self->addPageWithPageData(KRPageData::initWithTemplateInfo(record), false, true);
                    // Reached only when a page was added, so cancelling and failing never run the
                    // completion.
                    if (completion)
                        completion();
                    // Offers photos straight away when the design has frames to fill and automatic
                    // placement is on. A design without frames skips this.
                    const auto layout = record->editedPaperSize();
                    if (layout && layout->hasImageFramesCount() > 0 && self->isPhotoAutoPlacement())
                        self->showOpenPhotoWindow(true, false);
                });
        });
}

// Goes through the shell as a menu event, so a new project starts in the same way as from the
// menu.
void KREditPageOperations::newCreate()
{
    KRKeyEvent event;
    event.setType(KRKeyTypeNewProject);
    KRApplicationShell::sharedManager().menuItemEvent(event);
}

void KREditPageOperations::changeGridStatus(bool on)
{
    mManagers.session.setIsShowGridLine(on);
    mPage.updateRulerAndGrid();
    mPage.executeDidChangeStatusAndBars();
}

// Only the current page is redrawn now, and only if it is loaded. The others catch up through the
// flag, which makes shoPageListWindow rebuild all thumbnails the next time it opens.
void KREditPageOperations::changeShowDate(bool on)
{
    mManagers.session.setIsShowDate(on);
    if (const auto entry = mPage.currentPageData(); entry && entry->isLoaded()) {
        if (const auto page = entry->pageView())
            page->updateDateObjects();
    }
    mManagers.session.setNeedUpdateAllPageThumbnail(true);
}

void KREditPageOperations::shoPageListWindow()
{
    mPage.decidePendingKeyMove();
    // Replaces the controller of an earlier call, which is destroyed here. The member keeps the
    // new one alive after this method returns.
    mPageListWindow = std::make_unique<KRPageListWindowController>();
    const KREditPageManagers managers = mManagers;
    withLoading([managers] {
        // Thumbnails are refreshed before the list is shown. Unless a page-wide change has set the
        // flag, only the current page is redone, which spares the work for the rest.
        if (managers.session.needUpdateAllPageThumbnail())
            managers.pages.updateAllPageThumbnail();
        else if (const auto entry = managers.pages.currentPageData())
            entry->updatePageThumbnail();
    });
    QPointer<KREditPageViewController> self(&mPage);
    // Nothing changes when the list is cancelled. When it is accepted, the current page may be a
    // different one, so it is shown again and the old undo records are dropped.
    mPageListWindow->showPageList([self](bool ok) {
        if (!self || !ok)
            return;
        self->showCurrentPage();
        self->clearUndoRedoRecord();
    });
}

// Runs the work before returning, so the caller can rely on its result on the next line. Work that
// finishes later would outlast the loading state.
void KREditPageOperations::withLoading(const std::function<void()>& work)
{
    mPage.startLoading();
    work();
    mPage.endLoading();
}

// ---- Page-wide changes

bool KREditPageOperations::paperSizeDidChange(int64_t paperSizeID, const std::function<void()>& didFinish)
{
    // The edit, the selection and the undo records refer to objects laid out for the old size, so
    // they are closed and cleared before the pages are changed.
    mPage.endObjectEdit();
    mPage.startLoading();
    mManagers.objects.deselectAllObjects();
    mManagers.undo.clearRecords();
    const QString shortName = mManagers.printers.paperSizeSNWithPaperSizeID(paperSizeID);
    mManagers.pages.changeAllPagePaperSize(shortName);
    QPointer<KREditPageViewController> self(&mPage);
    const KREditPageManagers managers = mManagers;
    // Given no context object, so the caller's didFinish is run even if the page has gone
    // meanwhile. The steps after it need the page and are guarded.
    KRUtil::executeOnNextMainTurn(nullptr, [self, managers, didFinish, shortName] {
        if (didFinish)
            didFinish();
        if (!self)
            return;
        managers.session.setIsEdited(true);
        managers.session.setNeedUpdateAllPageThumbnail(true);
        KRNavigationServices::shared().setSelectedPaperSizeID(shortName);
        self->showCurrentPage();
        self->endLoading();
    });
    // Returns before the deferred part has run; a caller that needs the finished state must wait
    // for didFinish.
    return true;
}

// The page is shown again before the layout inspector is opened, because the inspector takes a
// copy of the current page's record and should get the new orientation.
void KREditPageOperations::orientationDidChange(quint64 orientation)
{
    mManagers.pages.changePageLayout(qint64(orientation));
    mManagers.session.setIsEdited(true);
    mPage.showCurrentPage();
    mPage.updateObjectEditViewWithType(KRInspectorType::layoutEdit);
}

// Follows the same order as an orientation change, so the layout inspector reopens over the record
// with the new card selection.
void KREditPageOperations::enableCardSelectDidChange(KRCardSelect selection)
{
    mManagers.pages.changeEnableCardSelect(selection);
    mManagers.session.setIsEdited(true);
    mPage.showCurrentPage();
    mPage.updateObjectEditViewWithType(KRInspectorType::layoutEdit);
}

void KREditPageOperations::backgroundDidChange(const std::shared_ptr<KRTemplateBackgroundPattern>& pattern)
{
    const auto entry = mPage.currentPageData();
    if (!entry || !pattern)
        return;
    const auto page = entry->pageView();
    if (!page)
        return;
    // Must come before the reservation below, so that a waiting arrow move is decided as its own
    // step and is not mixed with the background's.
    mPage.decidePendingKeyMove();
    // The record holds the pattern the page shows now, so undo and redo restore what was seen.
    KRUndoRedoManager& undo = mManagers.undo;
    // A page without a background shows white, which undo then puts back.
    std::shared_ptr<KRTemplateBackgroundPattern> shown = page->currentBackgroundPattern();
    if (!shown) {
        shown = std::make_shared<KRTemplateBackgroundPattern>();
        shown->setType(KRBackgroundType::color);
        shown->setPatternColor(KRColor{1.0, 1.0, 1.0, 1.0});
    }
    // Reserving comes before the update and deciding after it. If the reservation is refused, the
    // background still changes, but no record is decided for it.
    const bool reserved = undo.reserveUndoRecordWithBackground(KRUndoRecordType::background, shown);
    page->updateBackgroundPattern(pattern);
    if (reserved)
        undo.decideReserveUndoRecord();
    mPage.executeDidChangeStatusAndBars();
}
