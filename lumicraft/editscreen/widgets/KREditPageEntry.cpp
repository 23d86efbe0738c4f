// Building the pages of the loaded design, the entry set-up by edit mode, showing the current page
// and leaving the edit page.
#include "KREditPageViewController.h"

#include "KRAddressSheetServices.h"
#include "KRAddressStoreServices.h"
#include "KRApplicationShell.h"
#include "KRConfig.h"
#include "KREditPageModel.h"
#include "KRErrorUtils.h"
#include "KRImageEffectManager.h"
#include "KRNavigationServices.h"
#include "KRPageData.h"
#include "KRPrinterSettingView.h"
#include "KRUtil.h"

#include <QThreadPool>

void KREditPageViewController::refreshPageDatas(const std::function<void()>& completion)
{
    KRErrorUtils::utils().resetErrors();
    pageList().setPageDataList({});
    objectOperation().deselectAllObjects();
    KRImageEffectManager::sharedManager()->clearAllManegedImage();
    if (!editSession().isLoadedProject()) {
        if (completion)
            completion();
        return;
    }
    startLoading();
    // A project's pages are built and their photo files checked on a pool thread; the worker
    // makes no widget and stores nothing (missing photos reach the error list on the main queue,
    // before the finish below). A template's pages ask the address book and navigation, so they
    // are built on the main thread.
    const bool isProject = editSession().loadType() == KREditDataManager::loadTypeProject;
    const auto project = editSession().loadedProject();
    QPointer<KREditPageViewController> self(this);
    QThreadPool::globalInstance()->start([self, completion, isProject, project] {
        const auto entries = isProject ? KRPageDataManager::projectPageEntries(project) : QList<std::shared_ptr<KRPageData>>();
        KRUtil::executeMainThread([self, completion, isProject, entries] {
            if (!self)
                return;
            if (isProject)
                pageList().setProjectPageEntries(entries);
            else
                self->initPageData();
            editSession().setIsNotUpdateEdit(true);
            self->showPageWithIndex(0);
            KRErrorUtils::utils().showErrorMessagesIfNeeded();
            self->endLoading();
            self->executeDidChangeStatusAndBars();
            self->updateObjectEditButton();
            editSession().setIsNotUpdateEdit(false);
            if (completion)
                completion();
        });
    });
}

void KREditPageViewController::initPageData()
{
    switch (editSession().loadType()) {
    case KREditDataManager::loadTypeProject: pageList().initProjectPages(); break;
    case KREditDataManager::loadTypeTemplate: pageList().initTemplatePages(); break;
    default: break;
    }
}

void KREditPageViewController::entrySetUp()
{
    const KREditMode mode = editMode();
    const bool isProject = loadType() == KREditDataManager::loadTypeProject;
    const bool skipsDesignSelection = KRNavigationServices::shared().isSkipLayoutSelectCategory();
    const auto tailCheck = [this, isProject, skipsDesignSelection] {
        if (isProject && skipsDesignSelection)
            updateWhenDifferentDesign();
    };
    if (mode == KREditMode::quickEdit) {
        autoPhotoPlacement();
        KRApplicationShell::sharedManager().sendLoadDidFinishToTool();
        tailCheck();
    } else if (mode == KREditMode::postcardAddress) {
        KRAddressSheetServices& book = KRAddressSheetServices::shared();
        if (book.registeredAddressCount() == 0)
            showAddressConfirmWindow();
        else if (needPrintLogResetConfirm())
            showPrintLogResetConfirmWindow();
        else if (KRAddressStoreServices::shared().selectedAddressList().isEmpty())
            showAddressListWindow();
        tailCheck();
    } else if (mode == KREditMode::idPhoto && isPhotoAutoPlacement()) {
        if (isProject)
            tailCheck();
        else
            showOpenPhotoWindow(false, true);
    } else if (!isProject && skipsDesignSelection) {
        QPointer<KREditPageViewController> self(this);
        designSelectAndAddNewPage([self] {
            if (!self)
                return;
            self->executeNeedUpdateBottomBar();
            self->executeNeedToolbarItemUpdate();
            self->updateWhenDifferentDesign();
        });
    } else if (isPhotoAutoPlacement() && isShowPhotoSelect() && !isProject) {
        showPhotoSelectionWindow([] {});
    } else {
        tailCheck();
    }
    displayAirPrintConfirm();
}

bool KREditPageViewController::needPrintLogResetConfirm() const
{
    const std::optional<QDateTime> lastShown = KRConfig::previousShowAddressDate();
    if (!lastShown || !lastShown->isValid())
        return false;
    const QDateTime now = mClock ? mClock() : QDateTime::currentDateTime();
    constexpr qint64 secondsPerDay = 24 * 60 * 60;
    const qint64 wholeDays = lastShown->secsTo(now) / secondsPerDay;
    return wholeDays > kPrintLogResetDays && KRAddressSheetServices::shared().hasAddressWithPrintLog();
}

void KREditPageViewController::showCurrentPage()
{
    editSession().setIsNotUpdateEdit(true);
    if (mEditAreaViewController)
        mEditAreaViewController->replacePageWith(currentPageData());
    buttonbarActionWithType(0, nullptr);
    updateRulerAndGrid();
    updateInfomationViewStatus();
    const auto entry = currentPageData();
    mPrinterSettingView->updateTemplateInfo(entry ? entry->templateInfo() : nullptr);
    updateMenuStatus();
    if (mEditAreaViewController)
        mEditAreaViewController->updateInformationLabel(quint64(currentPageNumber()));
    KRErrorUtils::utils().showErrorMessagesIfNeeded();
    editSession().setIsNotUpdateEdit(false);
}

void KREditPageViewController::returnPagePreviousProcess(const std::function<void(bool)>& completion)
{
    decidePendingKeyMove();
    objectOperation().deselectAllObjects();
    const bool addressSide = editMode() == KREditMode::postcardAddress;
    KRApplicationShell::sharedManager().saveCheck([completion, addressSide](bool goOn) {
        // The completion may replace (and destroy) this page: the session is settled first.
        if (goOn) {
            editSession().setIsEdited(false);
            if (addressSide)
                pageList().saveAddressEditData();
        }
        if (completion)
            completion(goOn);
    });
}
