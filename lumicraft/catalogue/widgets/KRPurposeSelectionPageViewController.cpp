/*
 * Runs the page on which a category group and then a category are chosen, with a web page as the
 * alternative to the groups. Choosing a group fills the three large items and the collection from
 * that group's categories. Choosing a category stores it in the navigation services and asks the
 * delegate to go on; goNextPagePreviousProcess prepares the contents from that stored category.
 * changeMenuView switches between the category view, the web view and neither. One web pane is
 * shared by successive pages, and callbacks that need the page but may outlive it hold a QPointer
 * or use it as timer context.
 */
#include "KRPurposeSelectionPageViewController.h"

#include "KRAlertController.h"
#include "KRBaseCollectionViewController.h"
#include "KRCollectionHost.h"
#include "KRBaseCollectionViewItem.h"
#include "KRBasePageViewControllerDelegate.h"
#include "KRCategoryGroupInfo.h"
#include "KRConfig.h"
#include "KRContentsManager.h"
#include "KRCustom.h"
#include "KREditDataManager.h"
#include "KRInformationServices.h"
#include "KRLocalizedTexts.h"
#include "KRNavigationServices.h"
#include "KRPaperSelectWindow.h"
#include "KRProgramLinkServices.h"
#include "KRPrinterManager.h"
#include "KRPurposeSelectionCollectionViewItem.h"
#include "KRPurposeSelectionCollectionViewItemSet.h"
#include "download/KRTemplateDownloadServices.h"
#include "KRUtil.h"
#include "KRWebPane.h"
#include "network/KRNetworkEnvironment.h"
#include "network/KRNetworkUtils.h"
#include "network/KRWebLinks.h"
#include "ui_KRPurposeSelectionPageViewController.h"

#include <QPointer>
#include <QTimer>

namespace {
const QString kArtwellGroupKey = QStringLiteral("Artwell");
const QString kGalleryTrigger = QStringLiteral("Gallery");
// Must equal the number of widgets in categoryItems, which initCategoryCollectionView indexes up
// to this count.
constexpr int kLargeItemCount = 3;
// The service page is loaded this long after the blank page, once the pane has been emptied.
constexpr int kServicePageDelayMs = 100;

// The one web pane of the program's run: made by the first page that needs it, moved into each
// page's web area, and kept when the page goes.
QPointer<KRWebPane>& sharedWebView()
{
    // A QPointer turns null if something deletes the pane, and changeMenuView then makes a new one
    // when the web view is wanted.
    static QPointer<KRWebPane> pane;
    return pane;
}

// The service page's links: a click goes to the desktop's browser, as does a request for a new
// window; the page's own loading stays on the web; a program link opens its design.
bool decideServicePageNavigation(const QUrl& url, KRWebPane::Navigation navigation)
{
    if (navigation != KRWebPane::Navigation::Other) {
        KRNetworkUtils::openInBrowserWithURL(url);
        return false;
    }
    // Asked before the web check, because a true answer means the link has been dealt with and the
    // pane must not load it too.
    if (KRProgramLinkServices::shared().openProgramLink(url))
        return false;
    return KRWebLinks::isWebAddress(url);
}

std::shared_ptr<KRGroupInfo> groupOf(const KRBaseCollectionViewItemSet& itemSet)
{
    // Null when the record carries no group, so callers test the result.
    return itemSet.objectInfo.value<std::shared_ptr<KRGroupInfo>>();
}
}  // namespace

KRPurposeSelectionPageViewController::KRPurposeSelectionPageViewController(QWidget* parent)
    : KRBasePageViewController(parent)
    , mUi(std::make_unique<Ui::KRPurposeSelectionPageViewController>())
{
    mUi->setupUi(this);
    KRLocalizedTexts::localize(this);
    setPage(KRNavigationServices::PagePurposeSelection);
    connect(mUi->printerPopup, &QComboBox::activated, this, &KRPurposeSelectionPageViewController::printerDidChanged);
    connect(mUi->artwellButton, &QPushButton::clicked, this, &KRPurposeSelectionPageViewController::artwellButtonDidClick);
}

KRPurposeSelectionPageViewController::~KRPurposeSelectionPageViewController()
{
    // The web pane outlives the page.
    if (KRWebPane* pane = sharedWebView(); pane && mUi->displayWebView->isAncestorOf(pane)) {
        // Still inside this page, the pane would be deleted with the page's child widgets; a pane
        // already moved into another page is left alone.
        pane->hide();
        pane->setParent(nullptr);
    }
}

QList<KRPurposeSelectionItem*> KRPurposeSelectionPageViewController::categoryItems() const
{
    return {mUi->firstCategoryItem, mUi->secondCategoryItem, mUi->thirdCategoryItem};
}

void KRPurposeSelectionPageViewController::loadView()
{
    KRBasePageViewController::loadView();
    mUi->printerPopup->initItems();

    mGroupCollectionViewComtroller = KRCollectionHost::addCollection(new KRCollectionViewTextItem, mUi->categoryDisplayView);
    mGroupCollectionViewComtroller->setBackgroundColor(Qt::transparent);
    mGroupCollectionViewComtroller->changeItemSizeWithSize(QSize(190, 28));
    mGroupCollectionViewComtroller->collectionView()->setFlow(QListView::TopToBottom);
    connect(mGroupCollectionViewComtroller, &KRBaseCollectionViewController::selectDidChange, this,
            [this](const QList<int>& indexes) { collectionViewSelectDidChange(mGroupCollectionViewComtroller, indexes); });
    // Lists the groups now but only posts the selection, because selecting a group fills
    // mCollectionViewComtroller, which is made further down in this method.
    initCategoryGroupView();

    mCollectionViewComtroller
        = KRCollectionHost::addCollection(new KRPurposeSelectionCollectionViewItem, mUi->collectionDisplayView);
    mCollectionViewComtroller->setBackgroundColor(Qt::transparent);
    mCollectionViewComtroller->changeItemSizeWithSize(QSize(240, 64));
    // The item paints its sample picture only with State_MouseOver, so the viewport has to track
    // the pointer and repaint on hover.
    mCollectionViewComtroller->collectionView()->viewport()->setAttribute(Qt::WA_Hover);
    mCollectionViewComtroller->collectionView()->setMouseTracking(true);
    connect(mCollectionViewComtroller, &KRBaseCollectionViewController::selectDidChange, this,
            [this](const QList<int>& indexes) { collectionViewSelectDidChange(mCollectionViewComtroller, indexes); });

    for (KRPurposeSelectionItem* item : categoryItems())
        item->setDelegate(this);
    changeMenuView(MenuNone);

    // A page replacement must not run inside another, so the move on is posted after the build.
    if (KREditDataManager::sharedManager().analyticsEventTrigger() == kGalleryTrigger) {
        QTimer::singleShot(0, this, [this] {
            // With no category stored the page simply stays open.
            if (const auto& category = KRNavigationServices::shared().selectedCategoryInfo())
                goNextWithCategoryInfo(category);
        });
        return;
    }
    QPointer<KRPurposeSelectionPageViewController> page(this);
    // The page may be gone when the callback runs, so it is held weakly; the update check starts
    // from there and not alongside the information.
    KRInformationServices::shared().showNewInformation([page] {
        if (page)
            page->templateUpdateCheck();
    });
}

QStringList KRPurposeSelectionPageViewController::toolbarItemIdentifiers() const
{
    return {QStringLiteral("EmptyItem")};
}

void KRPurposeSelectionPageViewController::usageSituationSurveyDidChange()
{
    if (mCurrentMenuType == MenuWeb)
        loadWebView();
}

void KRPurposeSelectionPageViewController::initCategoryGroupView()
{
    listCategoryGroups();
    QTimer::singleShot(0, this, &KRPurposeSelectionPageViewController::selectPreviousCategoryGroup);
    mUi->artwellAreaView->setVisible(isDisplayArtwell());
}

void KRPurposeSelectionPageViewController::listCategoryGroups()
{
    KRCollectionViewItemSets items;
    if (const auto& groups = KRContentsManager::sharedManager().categoryGroupInfo()) {
        for (const auto& group : groups->categoryGroups()) {
            // Depends on the selected printer, which is why printerDidChanged lists the groups
            // anew.
            if (!group->isSelectedPrinterSupportGroup())
                continue;
            auto item = std::make_shared<KRBaseCollectionViewItemSet>();
            item->title = group->displayGroupName().value_or(QString());
            // Ties the row to its group; groupOf reads it back with the same type.
            item->objectInfo = QVariant::fromValue(group);
            items.append(item);
        }
    }
    mGroupCollectionViewComtroller->updateContent(items);
}

void KRPurposeSelectionPageViewController::selectPreviousCategoryGroup()
{
    const std::optional<QString> stored = KRConfig::selectedCategoryGroupKey();
    // The web page shares the setting of the group keys, under a key of its own.
    if (stored == kArtwellGroupKey) {
        changeMenuView(MenuWeb);
        return;
    }
    selectCategoryGroupWithKey(stored);
}

void KRPurposeSelectionPageViewController::selectCategoryGroupWithKey(const std::optional<QString>& key)
{
    // Row 0 is the fallback for no key and for a key not in the list. With groups A, B and C, key
    // C stops at position 2, and an unknown key ends the loop with index still 0.
    int index = 0;
    int position = 0;
    for (const auto& item : mGroupCollectionViewComtroller->content()) {
        const auto group = groupOf(*item);
        if (!group)
            continue;
        if (key && group->key() == *key) {
            index = position;
            break;
        }
        ++position;
    }
    mGroupCollectionViewComtroller->selectItemAtIndex(index);
}

void KRPurposeSelectionPageViewController::collectionViewSelectDidChange(KRBaseCollectionViewController* controller,
                                                                         const QList<int>& indexes)
{
    // An empty selection, such as deselectAll in changeMenuView leaves, must not clear the label,
    // refill the items or change the stored key.
    if (indexes.isEmpty() || !controller)
        return;
    const auto& itemSet = controller->content().at(indexes.first());
    if (controller == mCollectionViewComtroller) {
        const auto* purpose = dynamic_cast<const KRPurposeSelectionCollectionViewItemSet*>(itemSet.get());
        if (purpose && purpose->enable)
            goNextWithCategoryInfo(purpose->categoryInfo);
        return;
    }
    mUi->selectedGroupLabel->setText(itemSet->title);
    // Filled before changeMenuView shows it; it reads the group from the list's own selection, not
    // from indexes.
    initCategoryCollectionView();
    changeMenuView(MenuCategory);
    // Remembers the group for selectPreviousCategoryGroup on a later visit.
    if (const auto group = groupOf(*itemSet))
        KRConfig::setSelectedCategoryGroupKey(group->key());
}

void KRPurposeSelectionPageViewController::initCategoryCollectionView()
{
    QList<std::shared_ptr<KRCategoryInfo>> categories;
    // Without a selected group the category list stays empty, which hides the large items and
    // empties the collection.
    const KRCollectionViewItemSets selected = mGroupCollectionViewComtroller->selectedItems();
    if (!selected.isEmpty()) {
        if (const auto group = groupOf(*selected.first()))
            categories = group->availableCategoryList();
    }
    const QList<KRPurposeSelectionItem*> items = categoryItems();
    for (int i = 0; i < kLargeItemCount; ++i) {
        KRPurposeSelectionItem* item = items.at(i);
        // With two categories the third item is hidden; with five all three show and the last two
        // become collection records.
        item->setVisible(i < categories.size());
        if (i >= categories.size())
            continue;
        const auto& category = categories.at(i);
        item->setThumbnail(category->icon());
        item->setTitle(category->name().value_or(QString()));
        item->setSampleImage(category->sampleImageData());
        item->setEnabled(category->isSelectedPrinterSupportPapers());
        item->setCategoryInfo(category);
    }
    KRCollectionViewItemSets records;
    for (int i = kLargeItemCount; i < categories.size(); ++i) {
        const auto& category = categories.at(i);
        auto record = std::make_shared<KRPurposeSelectionCollectionViewItemSet>();
        record->thumbnail = category->icon();
        record->title = category->name().value_or(QString());
        record->sampleImage = category->sampleImageData();
        record->enable = true;
        record->categoryInfo = category;
        records.append(record);
    }
    mUi->collectionDisplayView->setVisible(!records.isEmpty());
    mCollectionViewComtroller->updateContent(records);
}

void KRPurposeSelectionPageViewController::purposeSelectionItemDidClicked(KRPurposeSelectionItem* item)
{
    // A disabled item must not lead on, even if a press gets past its overlay.
    if (item && item->enabled())
        goNextWithCategoryInfo(item->categoryInfo());
}

void KRPurposeSelectionPageViewController::goNextWithCategoryInfo(const std::shared_ptr<KRCategoryInfo>& category)
{
    // Set before the delegate is called, since goNextPagePreviousProcess takes the category from
    // the navigation services.
    KRNavigationServices::shared().setSelectedCategoryInfo(category);
    if (delegate())
        delegate()->selectGoNextAction();
}

void KRPurposeSelectionPageViewController::changeMenuView(quint64 menuType)
{
    mCurrentMenuType = menuType;
    mUi->categoryManuView->setVisible(menuType == MenuCategory);
    mUi->displayWebView->setVisible(menuType == MenuWeb);
    // The pane, and with it the web engine, is made when the web area is first shown.
    QPointer<KRWebPane>& pane = sharedWebView();
    if (!pane && menuType == MenuWeb)
        pane = KRWebPaneFactory::shared().create(nullptr);
    if (pane) {
        // The pane is first taken from the page that holds it, this one or an earlier one; unless
        // the web view is wanted it stays hidden and without a parent.
        pane->hide();
        pane->setParent(nullptr);
        if (menuType == MenuWeb) {
            pane->setNavigationPolicy(decideServicePageNavigation);
            mUi->webLayout->addWidget(pane);
            pane->show();
            loadWebView();
        }
    }
    // No group appears chosen while its categories are not shown.
    if (menuType != MenuCategory && mGroupCollectionViewComtroller)
        mGroupCollectionViewComtroller->deselectAll();
    QPalette palette = mUi->artwellButton->palette();
    palette.setColor(QPalette::Button,
                     menuType == MenuWeb ? KRCustom::categoryGroupHighlightColor().toQColor() : QColor(Qt::transparent));
    mUi->artwellButton->setPalette(palette);
}

void KRPurposeSelectionPageViewController::loadWebView()
{
    QPointer<KRWebPane> pane = sharedWebView();
    if (!pane)
        return;
    const std::optional<QUrl> service = KRNetworkUtils::artwellURL();
    // Without an address or a network the user is told, and the pane and the flag are left as they
    // are.
    if (!service || !KRNetworkEnvironment::isNetworkAvailable()) {
        KRAlertController::alertTemplateDownloadNetworkDisconnect();
        return;
    }
    KRNavigationServices& navigation = KRNavigationServices::shared();
    // The pane keeps its page between visits, so a service page loaded once is shown again without
    // reloading until artwellButtonDidClick clears the flag.
    if (navigation.isWebViewLoated())
        return;
    // Hidden while blank, so the previous contents are not seen before the service page is asked
    // for.
    pane->hide();
    pane->load(QUrl(QStringLiteral("about:blank")));
    // The page's own turn: a page that has gone by then has handed the pane back without a parent,
    // where showing it would make it a window of its own. The service page then loads at the next
    // entry (the flag stays clear).
    QTimer::singleShot(kServicePageDelayMs, this, [this, pane, service] {
        if (!pane || !mUi->displayWebView->isAncestorOf(pane))
            return;
        pane->load(*service);
        KRNavigationServices::shared().setIsWebViewLoated(true);
        pane->show();
    });
}

bool KRPurposeSelectionPageViewController::isDisplayArtwell() const
{
    return KRWebPaneFactory::shared().isAvailable() && !KRUtil::isUIDirectionRtoL();
}

void KRPurposeSelectionPageViewController::artwellButtonDidClick()
{
    // Must come before changeMenuView, whose loadWebView would return early with the flag set; a
    // click thus loads the page anew.
    KRNavigationServices::shared().setIsWebViewLoated(false);
    changeMenuView(MenuWeb);
    KRConfig::setSelectedCategoryGroupKey(kArtwellGroupKey);
}

void KRPurposeSelectionPageViewController::printerDidChanged()
{
    KRPrinterManager& printer = KRPrinterManager::sharedManager();
    const QString chosen = mUi->printerPopup->currentData().toString();
    const auto& selected = printer.selectedPrinterInfo();
    const std::optional<QString> previous = selected ? selected->queueName() : std::nullopt;
    // activated also fires when the same entry is picked again; there is then nothing to switch.
    if (previous && chosen == *previous)
        return;
    startLoading();
    if (!printer.selectPrinterWithName(chosen, true)) {
        // If the chosen printer cannot be selected, the previous one is selected again and the
        // popup put back to it; if that fails too, only the error is shown.
        if (printer.selectPrinterWithName(previous, false)) {
            KRAlertController::alertNoSelectPrinter();
            const auto& restored = printer.selectedPrinterInfo();
            // activated reports user choices only, so setting the index here does not call this
            // method again.
            mUi->printerPopup->setCurrentIndex(
                mUi->printerPopup->findText(restored ? restored->displayName().value_or(QString()) : QString()));
        } else {
            KRAlertController::errorNoPrinterDriver();
        }
    }
    endLoading();
    // Runs after a failure as well, so that the list fits whichever printer is now selected.
    relistCategoryGroups();
}

void KRPurposeSelectionPageViewController::relistCategoryGroups()
{
    // The chosen key is read first, since listCategoryGroups replaces the rows that carry the
    // groups.
    std::optional<QString> chosenKey;
    const KRCollectionViewItemSets chosen = mGroupCollectionViewComtroller->selectedItems();
    if (!chosen.isEmpty()) {
        if (const auto group = groupOf(*chosen.first()))
            chosenKey = group->key();
    }
    listCategoryGroups();
    // Choosing the group again shows its purposes for this printer; the web page stays as it is.
    if (mCurrentMenuType == MenuCategory)
        selectCategoryGroupWithKey(chosenKey);
    // With nothing selected, as while the web page is shown, the label and the categories are
    // emptied so that none from the former printer remain.
    if (mGroupCollectionViewComtroller->selectionIndexes().isEmpty()) {
        mUi->selectedGroupLabel->clear();
        initCategoryCollectionView();
    }
}

void KRPurposeSelectionPageViewController::templateUpdateCheck()
{
    KRTemplateDownloadServices& downloads = KRTemplateDownloadServices::shared();
    // An application update goes before a template update: with both due, only the application
    // window is offered.
    const bool applicationUpdate = downloads.isNeedApplicationUpdate();
    if (!applicationUpdate && !downloads.isUpdateCategory())
        return;
    const KRTemplateUpdateMode mode = applicationUpdate ? KRTemplateUpdateMode::application : KRTemplateUpdateMode::templates;
    QPointer<KRPurposeSelectionPageViewController> page(this);
    downloads.showTemplateUpdateWindow(mode, [page, mode](KRTemplateDownloadServices::UpdateAnswer answer) {
        if (answer != KRTemplateDownloadServices::answerUpdateNow)
            return;
        if (mode == KRTemplateUpdateMode::application) {
            KRTemplateDownloadServices::shared().openApplicationDownloadPage();
            return;
        }
        KRTemplateDownloadServices::shared().updateTemplates([page] {
            if (page)
                page->reloadContents();
        });
    });
    // Outside the callback, so the flags are reset whatever the answer.
    downloads.resetUpdateflags();
}

void KRPurposeSelectionPageViewController::reloadContents()
{
    QPointer<KRPurposeSelectionPageViewController> page(this);
    // Loading may end after the page has gone. The callback's argument is not used, so the items
    // are refilled whatever it says.
    KRContentsManager::sharedManager().loadContents([page](bool) {
        if (!page)
            return;
        page->initCategoryCollectionView();
        page->executeNeedToolbarItemUpdate();
    });
}

void KRPurposeSelectionPageViewController::setFixedContents()
{
    auto& navigation = KRNavigationServices::shared();
    const auto& category = navigation.selectedCategoryInfo();
    // Taking the first design needs a filled list; for an empty category nothing is set.
    if (category && !category->objects().isEmpty())
        navigation.setSelectedContentsInfo(category->objects().first());
}

void KRPurposeSelectionPageViewController::setSkipLayoutSelectContentsInfo()
{
    auto& navigation = KRNavigationServices::shared();
    const auto& category = navigation.selectedCategoryInfo();
    // The id is optional and is dereferenced below, so it is tested first.
    if (!category || !category->categoryId())
        return;
    if (auto contents = KRContentsManager::sharedManager().skipLayoutSelectContentsWithCategoryID(*category->categoryId()))
        navigation.setSelectedContentsInfo(contents);
}

void KRPurposeSelectionPageViewController::setIDCardContents(qint64 response)
{
    auto& navigation = KRNavigationServices::shared();
    const auto& category = navigation.selectedCategoryInfo();
    if (!category || category->objects().isEmpty())
        return;
    const auto& designs = category->objects();
    // With two designs the first button gives index 1 and any other answer 0; with a single design
    // the index is 0 for each answer.
    const int index = response == KRPaperSelectWindow::ResponseFirstButton && designs.size() >= 2 ? 1 : 0;
    navigation.setSelectedContentsInfo(designs.at(index));
}

void KRPurposeSelectionPageViewController::showPaperSelect(const std::function<void(qint64)>& completion)
{
    // The callback shares ownership of the sheet, which therefore lives on after this method
    // returns.
    auto sheet = std::make_shared<KRPaperSelectWindow>();
    sheet->showPaperSelectWindow([sheet, completion](qint64 response) mutable {
        if (completion)
            completion(response);
        // The sheet is released once its completion has run.
        QTimer::singleShot(0, [sheet = std::move(sheet)] {});
    });
}

void KRPurposeSelectionPageViewController::goNextPagePreviousProcess(const std::function<void(bool)>& completion)
{
    // completion is called without a test, so it must be callable. It gets false when the sheet is
    // cancelled, and may run before this method returns.
    auto& navigation = KRNavigationServices::shared();
    QPointer<KRPurposeSelectionPageViewController> page(this);
    if (navigation.isSelectFixedContentsCategory()) {
        setFixedContents();
        showPaperSelect([page, completion](qint64 response) {
            // A page gone by now counts as a cancel, since the steps below need it.
            if (response == KRPaperSelectWindow::ResponseCancel || !page) {
                completion(false);
                return;
            }
            // Replaces the first design set by setFixedContents where the answer asks for the
            // second, and must do so before the template is loaded.
            if (KRNavigationServices::shared().isSelectIDCardCategory())
                page->setIDCardContents(response);
            page->startLoading();
            const bool loaded = KREditDataManager::sharedManager().loadSelectedTemplate();
            page->endLoading();
            completion(loaded);
        });
        return;
    }
    if (navigation.isSkipLayoutSelectCategory()) {
        setSkipLayoutSelectContentsInfo();
        // Only shared managers are used after the sheet closes, so this callback does not need the
        // page.
        showPaperSelect([completion](qint64 response) {
            if (response == KRPaperSelectWindow::ResponseCancel) {
                completion(false);
                return;
            }
            auto& session = KREditDataManager::sharedManager();
            const auto& category = KRNavigationServices::shared().selectedCategoryInfo();
            // Without a category the edit mode falls back to layout.
            session.updateEditModeWithFunction(category ? category->function() : KRTemplateFunction::layout);
            completion(true);
        });
        return;
    }
    // The other categories need no sheet here; contents chosen on an earlier pass are dropped so
    // they do not carry over.
    navigation.setSelectedContentsInfo(nullptr);
    completion(true);
}
