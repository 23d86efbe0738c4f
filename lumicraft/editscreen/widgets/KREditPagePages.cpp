// Page operations of the edit page: stepping, adding, duplicating and deleting pages, a page with a
// new design, the page list sheet, the grid and date switches and the page-wide changes the
// printer settings panel and the inspectors ask for. Every change of the page list clears undo.
#include "KREditPageViewController.h"

#include "KRAlertController.h"
#include "KRApplicationShell.h"
#include "KRContentsObjectInfo.h"
#include "KRDesignSelectionServices.h"
#include "KREditPageModel.h"
#include "KRKeyType.h"
#include "KRNavigationServices.h"
#include "KRObjectEditViewController.h"
#include "KRPage.h"
#include "KRPageData.h"
#include "KRPageListWindowController.h"
#include "KRPrinterManager.h"
#include "KRTemplateBackgroundPattern.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRUndoRedoManager.h"
#include "KRUtil.h"

// Stepping clears undo as well, so edits on the page being left can no longer be undone once
// another page is shown.
void KREditPageViewController::movePage(bool forward)
{
    const auto entry = currentPageData();
    // The address edits belong to the page being left. This has to run before moveCurrentPage(),
    // after which the current entry can be a different one.
    if (editMode() == KREditMode::postcardAddress && entry)
        entry->cashAddressEditData();
    clearUndoRedoRecord();
    pageList().moveCurrentPage(forward);
    showCurrentPage();
}

void KREditPageViewController::addPageAction()
{
    // In this category a new page starts from a chosen design, not from the current template. The
    // choice finishes in a callback, so this returns before any page exists;
    // updateWhenDifferentDesign() runs only once the page has been added.
    if (KRNavigationServices::shared().isSkipLayoutSelectCategory()) {
        QPointer<KREditPageViewController> self(this);
        designSelectAndAddNewPage([self] {
            if (self)
                self->updateWhenDifferentDesign();
        });
        return;
    }
    addPage(false, true);
}

void KREditPageViewController::duplicatePageAction()
{
    addPage(true, true);
}

// Without a current page there is nothing to clone or to take a template from. The entry is then
// null and the call does nothing: undo and the edited mark stay as they were.
void KREditPageViewController::addPage(bool duplicate, bool show)
{
    const auto current = currentPageData();
    const auto entry = duplicate ? (current ? current->clone() : nullptr) : createNewPageData();
    if (entry)
        addPageWithPageData(entry, duplicate, show);
}

// Builds a page from a cloned template, so that setting the paper size leaves the base untouched.
// In a loaded project the base is the project's template, otherwise the current page's. The
// current page is needed in both cases because the new page takes its paper size; the result is
// null if either is missing.
std::shared_ptr<KRPageData> KREditPageViewController::createNewPageData() const
{
    const auto current = currentPageData();
    const auto currentRecord = current ? current->templateInfo() : nullptr;
    std::shared_ptr<KRTemplateInfo> base = currentRecord;
    if (loadType() == KREditDataManager::loadTypeProject) {
        const auto& project = editSession().loadedProject();
        base = project ? project->baseTemplate() : nullptr;
    }
    if (!base || !currentRecord)
        return nullptr;
    auto record = base->clone();
    const auto layout = currentRecord->editedPaperSize();
    record->setNewEditWithSizeSN(layout ? layout->paperSizeId() : std::nullopt);
    return KRPageData::initWithTemplateInfo(record);
}

void KREditPageViewController::addPageWithPageData(const std::shared_ptr<KRPageData>& entry, bool duplicate, bool show)
{
    pageList().addPageWithPageData(entry, !duplicate);
    // Expects the page list to append the entry: with 3 pages before the call, the new one is
    // shown at index 3. autoPhotoPlacement() passes show as false to add several pages and shows a
    // page itself at the end.
    if (show)
        showPageWithIndex(pageCount() - 1);
    clearUndoRedoRecord();
    editSession().setIsEdited(true);
}

void KREditPageViewController::deletePage(bool confirm, bool deleteOnly)
{
    // The last remaining page is never deleted. While the flag is up, calls without confirmation
    // are turned away too.
    if (mHasDeletePage || pageCount() <= 1)
        return;
    if (confirm) {
        mHasDeletePage = true;
        const bool deleting = KRAlertController::confDeletePage() == KRConfirmResultDelete;
        QPointer<KREditPageViewController> self(this);
        // The reset is queued before the answer is looked at, so it covers both delete and cancel.
        // It runs only after this function has returned, which keeps hasDeletePage() true for the
        // whole deletion.
        KRUtil::executeOnNextMainTurn(self, [self] {
            if (self)
                self->mHasDeletePage = false;
        });
        if (!deleting)
            return;
    }
    pageList().removeCurrentPage();
    // With deleteOnly the caller has to show a page afterwards, as autoPhotoPlacement() does once
    // it has removed its surplus pages.
    if (!deleteOnly)
        showCurrentPage();
    if (KRNavigationServices::shared().isSkipLayoutSelectCategory())
        updateWhenDifferentDesign();
    clearUndoRedoRecord();
    editSession().setIsEdited(true);
}

void KREditPageViewController::designSelectAndAddNewPage(const std::function<void()>& completion)
{
    QPointer<KREditPageViewController> self(this);
    // Noted before the selection opens, because cancel depends on how things stood at the start.
    // If there was no page to go back to, cancelling or a failed load starts a new project;
    // otherwise the existing pages simply stay.
    const bool wasEmpty = pageList().pageDataList().isEmpty();
    const auto cancel = [self, wasEmpty] {
        if (self && wasEmpty)
            self->newCreate();
    };
    KRDesignSelectionServices::shared().showDesignSelection(
        [self, completion, cancel](bool chosen, const std::shared_ptr<KRContentsObjectInfo>& design) {
            if (!self)
                return;
            if (!chosen || !design) {
                cancel();
                return;
            }
            self->startLoading();
            const bool setPrintSetting = !editSession().isLoadedProject();
            editSession().loadTemplateWithContentsInfo(
                design->objectPath(), setPrintSetting,
                [self, completion, cancel](bool ok, const std::shared_ptr<KRTemplateInfo>& record) {
                    if (!self)
                        return;
                    // Ends the loading state before the result is checked, so a failed load does
                    // not leave it running.
                    self->endLoading();
                    if (!ok || !record) {
                        cancel();
                        return;
                    }
                    // The page is added and shown before completion runs, so completion can work
                    // on it as the current page. The photo panel comes last, and its photos go
                    // into this same page.
                    self->addPageWithPageData(KRPageData::initWithTemplateInfo(record), false, true);
                    if (completion)
                        completion();
                    const auto layout = record->editedPaperSize();
                    if (layout && layout->hasImageFramesCount() > 0 && self->isPhotoAutoPlacement())
                        self->showOpenPhotoWindow(true, false);
                });
        });
}

void KREditPageViewController::newCreate()
{
    KRKeyEvent event;
    event.setType(KRKeyTypeNewProject);
    KRApplicationShell::sharedManager().menuItemEvent(event);
}

void KREditPageViewController::clearUndoRedoRecord()
{
    // A pending key move is dropped here, whereas shoPageListWindow() and backgroundDidChange()
    // decide it first. The status refresh follows the clearing so that it sees the empty undo
    // history.
    mIsKeyMovePending = false;
    KRUndoRedoManager::sharedManager().clearRecords();
    executeDidChangeStatusAndBars();
}

void KREditPageViewController::changeGridStatus(bool on)
{
    editSession().setIsShowGridLine(on);
    updateRulerAndGrid();
    executeDidChangeStatusAndBars();
}

void KREditPageViewController::changeShowDate(bool on)
{
    editSession().setIsShowDate(on);
    // Only a loaded current page is updated at once. Thumbnails are just marked as outdated and
    // get redrawn when shoPageListWindow() next opens the list.
    if (const auto entry = currentPageData(); entry && entry->isLoaded()) {
        if (const auto page = entry->pageView())
            page->updateDateObjects();
    }
    editSession().setNeedUpdateAllPageThumbnail(true);
}

void KREditPageViewController::shoPageListWindow()
{
    // The pending key move is settled before the thumbnails are drawn and before the list can
    // change the pages.
    decidePendingKeyMove();
    mPageListWindow = std::make_unique<KRPageListWindowController>();
    withLoading([] {
        // All thumbnails are redrawn only when a page-wide change has marked them; otherwise the
        // current page's is enough.
        if (editSession().needUpdateAllPageThumbnail())
            pageList().updateAllPageThumbnail();
        else if (const auto entry = pageList().currentPageData())
            entry->updatePageThumbnail();
    });
    QPointer<KREditPageViewController> self(this);
    mPageListWindow->showPageList([self](bool ok) {
        // A cancelled list leaves the shown page and the undo history alone. After OK the pages
        // may have changed, so undo is cleared.
        if (!self || !ok)
            return;
        self->showCurrentPage();
        self->clearUndoRedoRecord();
    });
}

// Suits only work that is finished when it returns. Operations that end in a later callback, such
// as paperSizeDidChange(), pair startLoading() and endLoading() themselves.
void KREditPageViewController::withLoading(const std::function<void()>& work)
{
    startLoading();
    work();
    endLoading();
}

// ---- Page-wide changes

bool KREditPageViewController::paperSizeDidChange(int64_t paperSizeID, const std::function<void()>& didFinish)
{
    // Object editing and the selection are ended first, since the size change affects every page
    // and the current one is shown anew afterwards.
    endObjectEdit();
    startLoading();
    objectOperation().deselectAllObjects();
    KRUndoRedoManager::sharedManager().clearRecords();
    const QString shortName = KRPrinterManager::sharedManager().paperSizeSNWithPaperSizeID(paperSizeID);
    pageList().changeAllPagePaperSize(shortName);
    QPointer<KREditPageViewController> self(this);
    // The null context lets didFinish run even if the page controller is gone by then; only the
    // steps after it need self. The function has already returned true by that time, so callers
    // must wait for didFinish and not rely on the return value.
    KRUtil::executeOnNextMainTurn(nullptr, [self, didFinish, shortName] {
        if (didFinish)
            didFinish();
        if (!self)
            return;
        editSession().setIsEdited(true);
        editSession().setNeedUpdateAllPageThumbnail(true);
        KRNavigationServices::shared().setSelectedPaperSizeID(shortName);
        self->showCurrentPage();
        self->endLoading();
    });
    return true;
}

void KREditPageViewController::orientationDidChange(quint64 orientation)
{
    // The page list changes first, so that the page shown next and the layout inspector refreshed
    // after it both read the new layout. enableCardSelectDidChange() keeps the same order.
    pageList().changePageLayout(qint64(orientation));
    editSession().setIsEdited(true);
    showCurrentPage();
    updateObjectEditViewWithType(KRInspectorType::layoutEdit);
}

void KREditPageViewController::enableCardSelectDidChange(quint64 selection)
{
    pageList().changeEnableCardSelect(selection);
    editSession().setIsEdited(true);
    showCurrentPage();
    updateObjectEditViewWithType(KRInspectorType::layoutEdit);
}

void KREditPageViewController::backgroundDidChange(const std::shared_ptr<KRTemplateBackgroundPattern>& pattern)
{
    const auto entry = currentPageData();
    if (!entry || !pattern)
        return;
    const auto page = entry->pageView();
    if (!page)
        return;
    decidePendingKeyMove();
    // The record holds the pattern the page shows now, so undo and redo restore what was seen.
    KRUndoRedoManager& undo = KRUndoRedoManager::sharedManager();
    // A page without a background shows white, which undo then puts back.
    std::shared_ptr<KRTemplateBackgroundPattern> shown = page->currentBackgroundPattern();
    if (!shown) {
        shown = std::make_shared<KRTemplateBackgroundPattern>();
        shown->setType(KRBackgroundType::color);
        shown->setPatternColor(KRColor{1.0, 1.0, 1.0, 1.0});
    }
    // Reserving has to come before the update, while the old pattern is still the one on the page.
    // If no record could be reserved, the background still changes but nothing is decided for
    // undo.
    const bool reserved = undo.reserveUndoRecordWithBackground(KRUndoRecordType::background, shown);
    page->updateBackgroundPattern(pattern);
    if (reserved)
        undo.decideReserveUndoRecord();
    executeDidChangeStatusAndBars();
}
