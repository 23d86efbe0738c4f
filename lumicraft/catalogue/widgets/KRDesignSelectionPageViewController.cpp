/*
 * Fills a grid with the designs of the selected purpose and, when there are sub-categories, a
 * strip above it that decides which designs the grid shows. Selecting a strip item refills the
 * grid a moment later, and a further delayed step selects the earlier design again. The selected
 * purpose and design live in the shared navigation state, which is what the restore steps read.
 * Creating, editing or deleting a custom template ends in reloadCustomTemplate, which reads the
 * contents anew, swaps the navigation state to the new objects and rebuilds both lists. Callbacks
 * that may outlive the page hold it through a QPointer.
 */
#include "KRDesignSelectionPageViewController.h"

#include "KRAlertController.h"
#include "KRApplicationShell.h"
#include "KRBaseCollectionViewController.h"
#include "KRCollectionHost.h"
#include "KRBasePageViewControllerDelegate.h"
#include "KRCategoryInfo.h"
#include "KRContentsManager.h"
#include "KRCustom.h"
#include "KRCustomTemplateAlerts.h"
#include "KRCustomTemplateEditorServices.h"
#include "KRDesignSelectionCollectionViewItemSet.h"
#include "KREditDataManager.h"
#include "KRNavigationServices.h"
#include "KRPaperSelectWindow.h"
#include "KRSubCategoryCollectionViewItem.h"
#include "download/KRTemplateDownloadServices.h"
#include "ui_KRDesignSelectionPageViewController.h"

#include <QPointer>
#include <QTimer>

namespace {
const QString kDesignGalleryTrigger = QStringLiteral("Gallery");
const QSize kSubCategoryItemSize(160, 48);

// A QVariant holding another type yields a null pointer here, as it does in designOf.
// collectionViewSelectDidChange relies on this to tell strip records from grid records.
std::shared_ptr<KRCategoryInfo> categoryOfItemSet(const KRBaseCollectionViewItemSet& itemSet)
{
    return itemSet.objectInfo.value<std::shared_ptr<KRCategoryInfo>>();
}

std::shared_ptr<KRContentsObjectInfo> designOf(const KRBaseCollectionViewItemSet& itemSet)
{
    return itemSet.objectInfo.value<std::shared_ptr<KRContentsObjectInfo>>();
}
}  // namespace

KRDesignSelectionPageViewController::KRDesignSelectionPageViewController(quint64 selectMode, QWidget* parent)
    : KRBasePageViewController(parent)
    , mUi(std::make_unique<Ui::KRDesignSelectionPageViewController>())
    , mSelectMode(selectMode)
{
    mUi->setupUi(this);
    setPage(KRNavigationServices::PageDesignSelection);
}

KRDesignSelectionPageViewController::~KRDesignSelectionPageViewController() = default;

// The order matters: initViewItems fills the lists that both later steps test for emptiness, and
// the grid must exist before the strip, because selecting a strip item clears the grid's
// selection.
void KRDesignSelectionPageViewController::loadView()
{
    KRBasePageViewController::loadView();
    initViewItems();
    initDesignSelectView();
    initSubCategoryView();
    if (KRNavigationServices::shared().isCustomTemplateSupportCategory()) {
        // A list found unread is read again: once mended, its templates show without a restart.
        if (KRContentsManager::sharedManager().customTemplateListReadsAgain())
            reloadCustomTemplate(std::nullopt);
        else
            KRCustomTemplateAlerts::alertUnreadListIfAny();
    }
}

QList<std::shared_ptr<KRContentsObjectInfo>>
KRDesignSelectionPageViewController::designsOf(const KRCategoryInfo& category) const
{
    if (mSelectMode == SelectModePage)
        return category.objects();
    const std::optional<QString> paper = KRNavigationServices::shared().selectedPaperSizeID();
    return category.availableObjectsWithSize(paper.value_or(QString()));
}

void KRDesignSelectionPageViewController::initViewItems()
{
    // Cleared before the category is looked at, so that with no purpose selected both lists end up
    // empty instead of keeping old entries.
    mRootObjects.clear();
    mSubCategories.clear();
    const auto& category = KRNavigationServices::shared().selectedCategoryInfo();
    if (!category)
        return;
    mRootObjects = designsOf(*category);
    for (const auto& child : category->children().value_or(QList<std::shared_ptr<KRCategoryInfo>>())) {
        // In page mode a sub-category stays in the strip even when it has no designs; in window
        // mode it is dropped when none of its designs fit the chosen paper size.
        if (mSelectMode == SelectModePage || !designsOf(*child).isEmpty())
            mSubCategories.append(child);
    }
    // A purpose with designs of its own and sub-categories too (its built-in designs and the
    // user's custom templates) offers its own designs as one more strip item, after the others.
    if (!mSubCategories.isEmpty() && !mRootObjects.isEmpty())
        mSubCategories.append(category);
}

bool KRDesignSelectionPageViewController::stripItemHoldsDesign(const KRCategoryInfo& stripItem, const QString& fileName) const
{
    // The purpose's own item holds its own designs only, not those of its sub-categories.
    const auto& purpose = KRNavigationServices::shared().selectedCategoryInfo();
    // Compared by address, since the purpose's own strip item is the very object held by the
    // navigation state.
    if (purpose.get() == &stripItem) {
        const auto& own = stripItem.objects();
        // fileName() is optional; a design without one compares unequal to any name and is passed
        // over.
        return std::any_of(own.cbegin(), own.cend(), [&](const auto& design) { return design->fileName() == fileName; });
    }
    return stripItem.objectWithFileName(fileName) != nullptr;
}

void KRDesignSelectionPageViewController::initDesignSelectView()
{
    mCollectionViewController = KRCollectionHost::addCollection(new KRDesignSelectionCollectionViewItem, mUi->designSelectView);
    mCollectionViewController->setBackgroundColor(KRCustom::itemSelectBackColor().toQColor());
    mCollectionViewController->changeItemSizeWithSize(mDefaultItemSize.toSize());
    connect(mCollectionViewController, &KRBaseCollectionViewController::selectDidChange, this,
            [this](const QList<int>& indexes) { collectionViewSelectDidChange(mCollectionViewController, indexes); });
    connect(mCollectionViewController, &KRBaseCollectionViewController::selectedItemDidDoubleClicked, this,
            &KRDesignSelectionPageViewController::collectionViewSelectedItemDidDoubleClicked);
    // The grid is filled here only when there is no strip. Otherwise it stays empty until the
    // strip's first selection reaches didChangeSubCategory.
    if (mSubCategories.isEmpty()) {
        updateDesignSelectViewWithObjects(mRootObjects);
        // Runs from the event loop, after the page has finished building. With this as the context
        // object, the call is dropped if the page is destroyed first.
        QTimer::singleShot(0, this, &KRDesignSelectionPageViewController::selectPreviousItem);
    }
}

void KRDesignSelectionPageViewController::initSubCategoryView()
{
    // The strip's controller stays null in this case. updateSubCategoryView recognises that and
    // comes back here if a later reload brings sub-categories.
    if (mSubCategories.isEmpty()) {
        mUi->subCategoryView->setFixedHeight(0);
        return;
    }
    mUi->subCategoryView->setFixedHeight(kSubCategoryViewHeight);
    mSubCategoryCollectionViewController
        = KRCollectionHost::addCollection(new KRSubCategoryCollectionViewItem, mUi->subCategoryView);
    mSubCategoryCollectionViewController->setBackgroundColor(Qt::white);
    KRCollectionView* strip = mSubCategoryCollectionViewController->collectionView();
    strip->setFlow(QListView::LeftToRight);
    strip->setWrapping(false);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setFrameShape(QFrame::NoFrame);
    mSubCategoryCollectionViewController->changeItemSizeWithSize(kSubCategoryItemSize);
    strip->setGridSize(kSubCategoryItemSize);
    connect(
        mSubCategoryCollectionViewController, &KRBaseCollectionViewController::selectDidChange, this,
        [this](const QList<int>& indexes) { collectionViewSelectDidChange(mSubCategoryCollectionViewController, indexes); });
    connect(mSubCategoryCollectionViewController, &KRBaseCollectionViewController::selectedItemDidDoubleClicked, this,
            &KRDesignSelectionPageViewController::collectionViewSelectedItemDidDoubleClicked);
    // updateSubCategoryView calls this method when the controller is missing. The controller is
    // set by now, so the two do not call each other endlessly.
    updateSubCategoryView();
}

int KRDesignSelectionPageViewController::subCategoryViewHeight() const
{
    // The height is set with setFixedHeight, which makes minimum and maximum equal, so the maximum
    // is the height asked for even before a layout has run.
    return mUi->subCategoryView->maximumHeight();
}

// Designs the selected printer cannot use and designs whose thumbnail cannot be read are left out.
// A grid index is therefore not an index into objects: with the second of three designs skipped,
// the third sits at index 1. Go through the record's objectInfo to get from a grid item to its
// design.
void KRDesignSelectionPageViewController::updateDesignSelectViewWithObjects(
    const QList<std::shared_ptr<KRContentsObjectInfo>>& objects)
{
    KRCollectionViewItemSets records;
    for (const auto& design : objects) {
        if (!design->canUseSelectedPrinter())
            continue;
        const QImage thumbnail(design->thumbnailPath());
        if (thumbnail.isNull())
            continue;
        auto record = std::make_shared<KRDesignSelectionCollectionViewItemSet>();
        record->thumbnail = thumbnail;
        record->enable = true;
        record->isDownloaded = design->isDownloaded();
        record->isCustomContents = design->contentsType() == KRContentsObjectInfo::custom;
        record->objectInfo = QVariant::fromValue(design);
        // A plain pointer to this page: the records must not deliver button clicks once the page
        // is gone.
        record->delegateObject = this;
        records.append(record);
    }
    mCollectionViewController->updateContent(records);
}

void KRDesignSelectionPageViewController::updateSubCategoryView()
{
    // A reload may bring the first sub-category (a new custom template) or take the last away.
    if (!mSubCategoryCollectionViewController) {
        if (!mSubCategories.isEmpty())
            initSubCategoryView();
        return;
    }
    // An emptied strip is collapsed to height 0 and its controller is kept, so a later reload can
    // fill and show it again.
    mUi->subCategoryView->setFixedHeight(mSubCategories.isEmpty() ? 0 : kSubCategoryViewHeight);
    KRCollectionViewItemSets records;
    for (const auto& subCategory : mSubCategories) {
        auto record = std::make_shared<KRCollectionViewImageItemSet>();
        record->title = subCategory->name().value_or(QString());
        // Disabled strip items are still listed; selectPreviousSubCategory passes them over when
        // it falls back to the first usable one.
        record->enable = subCategory->isSelectedPrinterSupportPapers();
        record->isDownloaded = true;
        record->objectInfo = QVariant::fromValue(subCategory);
        records.append(record);
    }
    mSubCategoryCollectionViewController->updateContent(records);
    QTimer::singleShot(0, this, &KRDesignSelectionPageViewController::selectPreviousSubCategory);
}

// Chooses the strip item in steps: first the one holding the selected design, then the one whose
// ID the navigation state names, then the first enabled one, and index 0 if none is enabled. The
// selection made here is also what fills the grid, so leaving without one would leave the grid's
// old content in place.
void KRDesignSelectionPageViewController::selectPreviousSubCategory()
{
    if (mSubCategories.isEmpty() || !mSubCategoryCollectionViewController)
        return;
    auto& navigation = KRNavigationServices::shared();
    std::shared_ptr<KRCategoryInfo> target;
    if (const auto& design = navigation.selectedContentsInfo(); design && design->fileName()) {
        for (const auto& subCategory : mSubCategories) {
            // Matched by file name, so this still works when a reload has replaced the design
            // objects. The purpose's own item comes last in the list, so a sub-category holding
            // the same name wins.
            if (stripItemHoldsDesign(*subCategory, *design->fileName())) {
                target = subCategory;
                break;
            }
        }
    }
    if (!target && navigation.schemedSubCategoryID()) {
        for (const auto& subCategory : mSubCategories) {
            if (subCategory->categoryId() == navigation.schemedSubCategoryID()) {
                target = subCategory;
                break;
            }
        }
    }
    const KRCollectionViewItemSets& items = mSubCategoryCollectionViewController->content();
    if (target) {
        int position = 0;
        for (const auto& item : items) {
            const auto category = categoryOfItemSet(*item);
            if (!category)
                continue;
            // The target was taken from mSubCategories, whose pointers the records carry, so
            // comparing pointers is enough.
            if (category == target) {
                mSubCategoryCollectionViewController->selectItemAtIndex(position);
                return;
            }
            ++position;
        }
    }
    for (int index = 0; index < items.size(); ++index) {
        if (items.at(index)->enable) {
            mSubCategoryCollectionViewController->selectItemAtIndex(index);
            return;
        }
    }
    mSubCategoryCollectionViewController->selectItemAtIndex(0);
}

// Serves both collections. A strip record holds a category and causes the grid to be refilled; a
// grid record holds a design and is just scrolled into view. An empty selection skips both but
// still reports the status change, because the next button depends on whether a design is
// selected.
void KRDesignSelectionPageViewController::collectionViewSelectDidChange(KRBaseCollectionViewController* controller,
                                                                        const QList<int>& indexes)
{
    if (!indexes.isEmpty()) {
        const auto& item = controller->content().at(indexes.first());
        if (const auto subCategory = categoryOfItemSet(*item)) {
            // The selected design belongs to the list about to be replaced. Clearing it at once
            // keeps selectedContentsInfo from answering with it until the refill has run.
            mCollectionViewController->deselectAll();
            didChangeSubCategory(subCategory);
        }
        controller->collectionView()->scrollToItemIndex(indexes.first());
    }
    executeDidChangeStatus();
}

void KRDesignSelectionPageViewController::didChangeSubCategory(const std::shared_ptr<KRCategoryInfo>& subCategory)
{
    // The refill waits until the strip's selection signal has been handled. subCategory is
    // captured by value, so it stays alive even if a reload replaces mSubCategories in between.
    // The design is restored kRestoreDelay after the grid has its new content.
    QTimer::singleShot(0, this, [this, subCategory] {
        mShownSubCategory = subCategory;
        updateDesignSelectViewWithObjects(designsOf(*subCategory));
        QTimer::singleShot(kRestoreDelay, this, &KRDesignSelectionPageViewController::selectPreviousItem);
    });
}

// Expects the navigation state to hold an object that is also in the grid. After a reload the
// lists contain new objects, so reloadCustomTemplate stores the new record before the grid is
// rebuilt. When the design is not among the shown ones, neither selection nor scroll position is
// changed here.
void KRDesignSelectionPageViewController::selectPreviousItem()
{
    const auto& selected = KRNavigationServices::shared().selectedContentsInfo();
    if (!selected) {
        mCollectionViewController->scrollToTop();
        return;
    }
    int position = 0;
    for (const auto& item : mCollectionViewController->content()) {
        const auto design = designOf(*item);
        if (!design)
            continue;
        // The very record, not another of the same file name.
        if (design == selected) {
            mCollectionViewController->selectItemAtIndex(position);
            return;
        }
        ++position;
    }
}

void KRDesignSelectionPageViewController::collectionViewSelectedItemDidDoubleClicked()
{
    // Both collections are connected to this method, so the test is whether the grid has a
    // selected design, not which collection was double-clicked.
    if (selectedContentsInfo() && delegate())
        delegate()->selectGoNextAction();
}

std::shared_ptr<KRContentsObjectInfo> KRDesignSelectionPageViewController::selectedContentsInfo() const
{
    // The grid is created in loadView; before that there is no selection, and the next button,
    // which asks this method, is disabled.
    if (!mCollectionViewController)
        return nullptr;
    const KRCollectionViewItemSets selected = mCollectionViewController->selectedItems();
    return selected.isEmpty() ? nullptr : designOf(*selected.first());
}

std::shared_ptr<KRCategoryInfo> KRDesignSelectionPageViewController::selectedSubCategory() const
{
    if (!mSubCategoryCollectionViewController)
        return nullptr;
    const KRCollectionViewItemSets selected = mSubCategoryCollectionViewController->selectedItems();
    if (!selected.isEmpty())
        return categoryOfItemSet(*selected.first());
    // The remembered item counts only while it is still in the strip. After a reload has brought
    // new category objects, the old pointer is no longer contained and the answer is null, as it
    // is before any item was shown.
    return mSubCategories.contains(mShownSubCategory) ? mShownSubCategory : nullptr;
}

QStringList KRDesignSelectionPageViewController::toolbarItemIdentifiers() const
{
    return {QStringLiteral("EmptyItem")};
}

bool KRDesignSelectionPageViewController::previousButtonViewHidden() const
{
    return KREditDataManager::sharedManager().analyticsEventTrigger() == kDesignGalleryTrigger;
}

bool KRDesignSelectionPageViewController::addTemplateButtonHidden() const
{
    return !KRNavigationServices::shared().isCustomTemplateSupportCategory();
}

void KRDesignSelectionPageViewController::buttonbarActionWithType(KRButtonbarAction action, QObject*)
{
    if (action == KRButtonbarAction::addTemplate)
        createNewTemplate();
}

void KRDesignSelectionPageViewController::setViewScale(double scale)
{
    KRBasePageViewController::setViewScale(scale);
    // Scales from the default size and not from the current one, so repeated calls do not add up:
    // 1.5 gives 300 x 300 however often it is set. The strip keeps its size. Before loadView there
    // is no grid to resize.
    if (mCollectionViewController)
        mCollectionViewController->changeItemSizeWithSize((mDefaultItemSize * scale).toSize());
}

// Runs paper sheet, download and load in turn, each started from the answer of the one before.
// Every way out calls completion: with false for no design, a cancelled sheet, a page that is gone
// or a download that is not done, otherwise with the result of the load.
void KRDesignSelectionPageViewController::goNextPagePreviousProcess(const std::function<void(bool)>& completion)
{
    const auto design = selectedContentsInfo();
    if (!design) {
        completion(false);
        return;
    }
    // Stored before the sheet is shown, so the design remains the selected one even when the user
    // cancels.
    KRNavigationServices::shared().setSelectedContentsInfo(design);
    auto sheet = std::make_shared<KRPaperSelectWindow>();
    QPointer<KRDesignSelectionPageViewController> page(this);
    sheet->showPaperSelectWindow([sheet, page, design, completion](qint64 response) mutable {
        // The handler's own reference keeps the sheet alive while it is up. Moving it into a
        // zero-delay timer lets go of it from the event loop, so that giving it up does not
        // destroy the sheet while its handler is still running. The lambda is mutable for the sake
        // of this move.
        QTimer::singleShot(0, [sheet = std::move(sheet)] {});
        if (response == KRPaperSelectWindow::ResponseCancel || !page) {
            completion(false);
            return;
        }
        KRTemplateDownloadServices::shared().downloadTemplateWithInfo(design, [page, completion](KRDownloadResult result) {
            if (result != KRDownloadResult::done || !page) {
                completion(false);
                return;
            }
            page->startLoading();
            const bool loaded = KREditDataManager::sharedManager().loadSelectedTemplate();
            page->endLoading();
            completion(loaded);
        });
    });
}

void KRDesignSelectionPageViewController::createNewTemplate()
{
    // The page may be closed while the editor is open; the QPointer then turns null and the reload
    // is skipped. When saved, the new file name is passed on so that the new template becomes the
    // selected design.
    QPointer<KRDesignSelectionPageViewController> page(this);
    KRCustomTemplateEditorServices::shared().createNewTemplate([page](bool saved, const QString& fileName) {
        if (saved && page)
            page->reloadCustomTemplate(fileName);
    });
}

void KRDesignSelectionPageViewController::editDidSelect(const KRDesignSelectionCollectionViewItemSet& item)
{
    editTemplateWithObjectInfo(designOf(item));
}

void KRDesignSelectionPageViewController::editTemplateWithObjectInfo(const std::shared_ptr<KRContentsObjectInfo>& design)
{
    if (!design)
        return;
    QPointer<KRDesignSelectionPageViewController> page(this);
    // The name is kept from before the edit and the one handed to the callback is ignored, since
    // editing does not report a name. Passing it to the reload selects the edited template again,
    // now as a new object.
    const std::optional<QString> fileName = design->fileName();
    KRCustomTemplateEditorServices::shared().editTemplateWithPath(design->objectPath(),
                                                                  [page, fileName](bool saved, const QString&) {
                                                                      if (saved && page)
                                                                          page->reloadCustomTemplate(fileName);
                                                                  });
}

void KRDesignSelectionPageViewController::deleteDidSelect(const KRDesignSelectionCollectionViewItemSet& item)
{
    // Fetched before the question is asked: the shared pointer keeps the design alive, and the
    // record item is not touched after the dialog has returned.
    const auto design = designOf(item);
    if (KRAlertController::confDeleteTemplate() == KRConfirmResultDelete)
        deleteTemplateWithObjectInfo(design);
}

void KRDesignSelectionPageViewController::deleteTemplateWithObjectInfo(const std::shared_ptr<KRContentsObjectInfo>& design)
{
    // The deletion needs the category ID as well as the file name, and the category is the strip
    // item currently selected or shown. If either is missing, nothing is deleted and nothing is
    // reloaded.
    const auto subCategory = selectedSubCategory();
    if (!design || !subCategory || !design->fileName() || !subCategory->categoryId())
        return;
    WNError error;
    if (!KRContentsManager::sharedManager().deleteCustomTemplate(*design->fileName(), *subCategory->categoryId(), &error))
        KRCustomTemplateAlerts::alertDeleteFailed(error);
    // The list may have changed even when a file could not be removed after it.
    reloadCustomTemplate(std::nullopt);
}

// With a file name, the template of that name becomes the selected design after the reload; with
// none, the navigation state keeps the design it had. That older object can still lead to the
// right strip item by its file name, but it is not selected in the grid unless the same object is
// listed again.
void KRDesignSelectionPageViewController::reloadCustomTemplate(const std::optional<QString>& fileName)
{
    const auto& category = KRNavigationServices::shared().selectedCategoryInfo();
    // The ID is copied because it is the link between the old and the new objects: the category is
    // looked up by it after loading, and the result replaces the one in the navigation state.
    const QString categoryId = category ? category->categoryId().value_or(QString()) : QString();
    QPointer<KRDesignSelectionPageViewController> page(this);
    KRContentsManager::sharedManager().loadContents([page, categoryId, fileName](bool) {
        if (!page)
            return;
        auto& navigation = KRNavigationServices::shared();
        if (const auto found = KRContentsManager::sharedManager().categoryInfoWithID(categoryId)) {
            navigation.setSelectedCategoryInfo(found);
            if (fileName) {
                if (const auto design = found->objectWithFileName(*fileName))
                    navigation.setSelectedContentsInfo(design);
            }
        } else {
            KRApplicationShell::sharedManager().moveTopPage();
        }
        // Must follow the update of the navigation state, since initViewItems reads the selected
        // purpose from there. updateSubCategoryView then works on the new lists and, while there
        // are sub-categories, refills the grid through the strip's selection.
        page->initViewItems();
        page->updateSubCategoryView();
        // Without sub-categories any more the grid would keep the deleted design: it shows the
        // purpose's own designs, as a new page does.
        if (!page->isSelectedCategoryHasChildren()) {
            page->updateDesignSelectViewWithObjects(page->rootObjects());
            QTimer::singleShot(0, page, &KRDesignSelectionPageViewController::selectPreviousItem);
        }
    });
}
