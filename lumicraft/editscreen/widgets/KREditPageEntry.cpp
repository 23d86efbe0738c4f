/*
 * Builds the page list when a design is loaded, chooses the first window for the edit mode, and
 * settles the session before the page is left. refreshPageDatas empties the old state, hops to a
 * pool thread and comes back to the main thread to fill the list and show the first page; once its
 * completion runs, the pages are there for entrySetUp. returnPagePreviousProcess is the way out: a
 * pending move is closed, then the shell's save check decides.
 */
#include "KREditPageEntry.h"

#include "KRAddressSheetServices.h"
#include "KRAddressStoreServices.h"
#include "KRApplicationShell.h"
#include "KREditDataManager.h"
#include "KREditPageViewController.h"
#include "KRErrorUtils.h"
#include "KRImageEffectManager.h"
#include "KRNavigationServices.h"
#include "KRObjectOperation.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRUtil.h"

#include <QPointer>
#include <QThreadPool>

KREditPageEntry::KREditPageEntry(KREditPageViewController& page, const KREditPageManagers& managers)
    : mPage(page)
    , mManagers(managers)
{
}

void KREditPageEntry::refreshPageDatas(const std::function<void()>& completion)
{
    const KREditPageManagers managers = mManagers;
    // The old pages, selection, errors and images go before the loaded check, so with nothing
    // loaded the page is left with an empty list.
    managers.errors.resetErrors();
    managers.pages.setPageDataList({});
    managers.objects.deselectAllObjects();
    managers.imageEffects.clearAllManegedImage();
    if (!managers.session.isLoadedProject()) {
        if (completion)
            completion();
        return;
    }
    mPage.startLoading();
    // A project's pages are built and their photo files checked on a pool thread; the worker
    // makes no widget and stores nothing (missing photos reach the error list on the main queue,
    // before the finish below). A template's pages ask the address book and navigation, so they
    // are built on the main thread.
    const bool isProject = managers.session.loadType() == KREditDataManager::loadTypeProject;
    const auto project = managers.session.loadedProject();
    QPointer<KREditPageViewController> self(&mPage);
    // A template takes the same route with an empty list, so both kinds finish in the main-thread
    // step below. That step checks self before it uses this, which relies on this object living as
    // long as the page; with the page gone, the completion isn't called.
    QThreadPool::globalInstance()->start([this, self, managers, completion, isProject, project] {
        const auto entries = isProject ? KRPageDataManager::projectPageEntries(project) : QList<std::shared_ptr<KRPageData>>();
        KRUtil::executeMainThread([this, self, managers, completion, isProject, entries] {
            if (!self)
                return;
            if (isProject)
                managers.pages.setProjectPageEntries(entries);
            else
                initPageData();
            {
                // The guard's scope closes before the completion runs, so changes made by the
                // completion fall outside it.
                const KREditDataManager::NotAnEdit notAnEdit(managers.session);
                self->showPageWithIndex(0);
                managers.errors.showErrorMessagesIfNeeded();
                self->endLoading();
                self->executeDidChangeStatusAndBars();
                self->updateObjectEditButton();
            }
            if (completion)
                completion();
        });
    });
}

void KREditPageEntry::initPageData()
{
    switch (mManagers.session.loadType()) {
    case KREditDataManager::loadTypeProject: mManagers.pages.initProjectPages(); break;
    case KREditDataManager::loadTypeTemplate: mManagers.pages.initTemplatePages(); break;
    default: break;
    }
}

void KREditPageEntry::entrySetUp()
{
    KREditPageViewController& page = mPage;
    const KREditMode mode = page.editMode();
    const bool isProject = page.loadType() == KREditDataManager::loadTypeProject;
    const bool skipsDesignSelection = KRNavigationServices::shared().isSkipLayoutSelectCategory();
    // Acts for a project alone, which is why the branches below that require !isProject can leave
    // it out. It holds the page by plain reference, so it must be called before entrySetUp
    // returns, not kept for a callback.
    const auto tailCheck = [&page, isProject, skipsDesignSelection] {
        if (isProject && skipsDesignSelection)
            page.updateWhenDifferentDesign();
    };
    if (mode == KREditMode::quickEdit) {
        page.autoPhotoPlacement();
        KRApplicationShell::sharedManager().sendLoadDidFinishToTool();
        tailCheck();
    } else if (mode == KREditMode::postcardAddress) {
        // The first case that applies wins: an empty book, then old print logs, then no address
        // chosen. With addresses already chosen and no old logs, no window opens here.
        KRAddressSheetServices& book = KRAddressSheetServices::shared();
        if (book.registeredAddressCount() == 0)
            page.showAddressConfirmWindow();
        else if (page.needPrintLogResetConfirm())
            page.showPrintLogResetConfirmWindow();
        else if (KRAddressStoreServices::shared().selectedAddressList().isEmpty())
            page.showAddressListWindow();
        tailCheck();
    } else if (mode == KREditMode::idPhoto && page.isPhotoAutoPlacement()) {
        // An ID photo without automatic placement doesn't get here but goes on to the later
        // branches.
        if (isProject)
            tailCheck();
        else
            page.showOpenPhotoWindow(false, true);
    } else if (!isProject && skipsDesignSelection) {
        QPointer<KREditPageViewController> self(&page);
        page.designSelectAndAddNewPage([self] {
            if (!self)
                return;
            self->executeNeedUpdateBottomBar();
            self->executeNeedToolbarItemUpdate();
            self->updateWhenDifferentDesign();
        });
    } else if (page.isPhotoAutoPlacement() && page.isShowPhotoSelect() && !isProject) {
        page.showPhotoSelectionWindow([] {});
    } else {
        tailCheck();
    }
    page.displayAirPrintConfirm();
}

void KREditPageEntry::returnPagePreviousProcess(const std::function<void(bool)>& completion)
{
    // A move still reserved is decided first, so the save check doesn't run with it open.
    mPage.decidePendingKeyMove();
    mManagers.objects.deselectAllObjects();
    const bool addressSide = mPage.editMode() == KREditMode::postcardAddress;
    const KREditPageManagers managers = mManagers;
    KRApplicationShell::sharedManager().saveCheck([completion, addressSide, managers](bool goOn) {
        // The completion may replace (and destroy) this page: the session is settled first.
        if (goOn) {
            // When goOn is false the edited mark is kept and nothing is saved here, though the
            // selection is already gone by then.
            managers.session.setIsEdited(false);
            if (addressSide)
                managers.pages.saveAddressEditData();
        }
        if (completion)
            completion(goOn);
    });
}
