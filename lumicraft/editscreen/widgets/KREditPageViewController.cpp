#include "KREditPageViewController.h"

#include "KRAlertController.h"
#include "KRApplicationShell.h"
#include "KRConfig.h"
#include "KRSettings.h"
#include "KRLocalization.h"
#include "analytics/KREditTracker.h"
#include "KREditPageModel.h"
#include "KREditPageTestPrintPages.h"
#include "KREditMenuButton.h"
#include "KRImageEffectManager.h"
#include "KRNavigationServices.h"
#include "KRObjectEditViewController.h"
#include "KRPage.h"
#include "KRObjectOperation.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRPageListWindowController.h"
#include "KRPrintLaunch.h"
#include "KRPrinterManager.h"
#include "KRPrinterSettingView.h"
#include "KRTestPrintWindowController.h"
#include "KRUndoRedoManager.h"
#include "KRUtil.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A widget holding one child that fills it.
QWidget* makeHost(QWidget* parent)
{
    auto* host = new QWidget(parent);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    return host;
}
}  // namespace

KREditPageViewController::KREditPageViewController(QWidget* parent)
    : KRBasePageViewController(parent)
{
    setPage(kPageID);
    setWindowTitleKey(QStringLiteral("edit_page_title"));
    buildScreen();
    // A move reserved by an arrow key is decided when the focus leaves (or the window is left),
    // as its release may never arrive.
    connect(qApp, &QApplication::focusChanged, this, [this] { decidePendingKeyMove(); });
}

KREditPageViewController::~KREditPageViewController()
{
    if (KRStandardEditOperation::sharedOperation().operarionDelegate() == this)
        KRStandardEditOperation::sharedOperation().setOperarionDelegate(nullptr);
}

KREditMenuButton* KREditPageViewController::makeEditMenuButton(uint tag, const char* titleKey)
{
    auto* button = new KREditMenuButton(this);
    button->setButtonTag(tag);
    button->setLocalizable(QLatin1String(titleKey));
    button->awakeFromNib();
    mEditMenuButtons.append(button);
    return button;
}

void KREditPageViewController::buildScreen()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* menuBar = new QHBoxLayout;
    menuBar->setContentsMargins(4, 4, 4, 4);
    mDedicatedOptionView = new QWidget(this);
    auto* dedicated = new QHBoxLayout(mDedicatedOptionView);
    dedicated->setContentsMargins(0, 0, 0, 0);
    dedicated->setSpacing(0);
    mDedicatedFirstGroup = new QWidget(mDedicatedOptionView);
    mDedicatedFirstGroup->setFixedWidth(kDedicatedGroupWidth);
    auto* firstGroup = new QHBoxLayout(mDedicatedFirstGroup);
    firstGroup->setContentsMargins(0, 0, 0, 0);
    firstGroup->addWidget(makeEditMenuButton(TagPhotoSelect, "edit_menu_photo_select"));
    firstGroup->addWidget(makeEditMenuButton(TagPageList, "edit_menu_page_list"));
    firstGroup->addWidget(makeEditMenuButton(TagAddress, "edit_menu_address"));
    dedicated->addWidget(mDedicatedFirstGroup);
    KREditMenuButton* reset = makeEditMenuButton(TagAddressAdjustReset, "edit_menu_address_reset");
    reset->setFixedWidth(kDedicatedGroupWidth);
    dedicated->addWidget(reset);
    menuBar->addWidget(mDedicatedOptionView);
    const QList<std::pair<uint, const char*>> editButtons = {{TagAddPhoto, "edit_menu_add_photo"},
                                                             {TagStamp, "edit_menu_stamp"},
                                                             {TagAddText, "edit_menu_text"},
                                                             {TagAddShape, "edit_menu_shape"},
                                                             {TagBackground, "edit_menu_background"},
                                                             {TagLayout, "edit_menu_layout"},
                                                             {TagDisc, "edit_menu_disc"},
                                                             {TagCard, "edit_menu_card"}};
    for (const auto& [tag, key] : editButtons)
        menuBar->addWidget(makeEditMenuButton(tag, key));
    menuBar->addStretch(1);
    root->addLayout(menuBar);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    mEditAreaView = makeHost(this);
    body->addWidget(mEditAreaView, 1);
    mObjectEditView = makeHost(this);
    mObjectEditView->setFixedWidth(0);
    mObjectEditView->hide();
    body->addWidget(mObjectEditView);
    mPrinterSettingHost = makeHost(this);
    mPrinterSettingHost->setFixedWidth(kPrinterSettingWidth);
    mPrinterSettingView = new KRPrinterSettingView(*this, KRPrinterManager::sharedManager(), mPrinterSettingHost);
    mPrinterSettingHost->layout()->addWidget(mPrinterSettingView);
    body->addWidget(mPrinterSettingHost);
    mPrintSettingButton = new QToolButton(this);
    mPrintSettingButton->setText(KRLocalizedString(QStringLiteral("edit_printer_settings")));
    mPrintSettingButton->hide();
    connect(mPrintSettingButton, &QToolButton::clicked, this, &KREditPageViewController::updateSettingViewHidden);
    body->addWidget(mPrintSettingButton, 0, Qt::AlignTop);
    root->addLayout(body, 1);
}

KREditMenuButton* KREditPageViewController::editMenuButton(uint tag) const
{
    for (KREditMenuButton* button : mEditMenuButtons) {
        if (button->buttonTag() == tag)
            return button;
    }
    return nullptr;
}

void KREditPageViewController::loadView()
{
    KRBasePageViewController::loadView();
    mEditAreaViewController = new KREditAreaViewController(mEditAreaView);
    mEditAreaViewController->setDelegate(this);
    mEditAreaView->layout()->addWidget(mEditAreaViewController);
    const KREditMode mode = editMode();
    mPrinterSettingView->setBody(mode == KREditMode::discLabel    ? KRPrinterSettingView::BodyDisc
                                     : mode == KREditMode::idCard ? KRPrinterSettingView::BodyCard
                                                                  : KRPrinterSettingView::BodyGeneral);
    mPrinterSettingView->setDelegate(this);
    KRStandardEditOperation::sharedOperation().setOperarionDelegate(this);
    mObjectEditViewController = new KRObjectEditViewController(mObjectEditView);
    mObjectEditViewController->setDelegate(this);
    mObjectEditView->layout()->addWidget(mObjectEditViewController);
    updateObjectEditView();
    initDedicatedOptions();
    initEditMenuButton();
    initAppMenu();
    editSession().setIsEdited(false);
    clearUndoRedoRecord();
    KREditTracker::tracker().resetAndStartTracking();
    QPointer<KREditPageViewController> self(this);
    KRUtil::executeOnNextMainTurn(self, [self] {
        if (self)
            self->refreshPageDatas([self] {
                if (self)
                    self->entrySetUp();
            });
    });
}

void KREditPageViewController::initDedicatedOptions()
{
    const KREditMode mode = editMode();
    const bool photoSelect = isShowPhotoSelect();
    const bool pageList = editSession().canUsePageList();
    const bool address = mode == KREditMode::postcardAddress;
    editMenuButton(TagPhotoSelect)->setVisible(photoSelect);
    editMenuButton(TagPageList)->setVisible(pageList);
    editMenuButton(TagAddress)->setVisible(address);
    editMenuButton(TagAddressAdjustReset)->setVisible(address);
    const bool firstGroup = photoSelect || pageList || address;
    mDedicatedFirstGroup->setVisible(firstGroup);
    mDedicatedOptionView->setFixedWidth((firstGroup ? kDedicatedGroupWidth : 0) + (address ? kDedicatedGroupWidth : 0));
    mDedicatedOptionView->setVisible(firstGroup || address);
    editMenuButton(TagDisc)->setVisible(mode == KREditMode::discLabel);
    editMenuButton(TagCard)->setVisible(mode == KREditMode::idCard);
}

void KREditPageViewController::initEditMenuButton()
{
    for (KREditMenuButton* button : std::as_const(mEditMenuButtons))
        connect(button, &KREditMenuButton::didClick, this, &KREditPageViewController::editManuButtonDidClick,
                Qt::UniqueConnection);
}

void KREditPageViewController::initAppMenu()
{
    auto& shell = KRApplicationShell::sharedManager();
    shell.setMenuItemHidden(QStringLiteral("address_default"), editMode() != KREditMode::postcardAddress);
    shell.setMenuItemHidden(QStringLiteral("page_duplicate"), !canDuplicatePage());
}

QStringList KREditPageViewController::toolbarItemIdentifiers() const
{
    return {QStringLiteral("Undo"), QStringLiteral("Redo")};
}

void KREditPageViewController::toolbarButtonActionWithType(qint64 type)
{
    decidePendingKeyMove();
    if (type == 0)
        KRObjectOperation::sharedOperation().undoEdit();
    else if (type == 1)
        KRObjectOperation::sharedOperation().redoEdit();
    executeDidChangeStatusAndBars();
    if (mEditAreaViewController)
        mEditAreaViewController->updateView();
}

void KREditPageViewController::buttonbarActionWithType(qint64 type, QObject* sender)
{
    decidePendingKeyMove();
    switch (type) {
    case 0: displayToDefaultScale(); break;
    case 1: {
        const QVariant checked = sender ? sender->property("checked") : QVariant();
        changeGridStatus(checked.isValid() ? checked.toBool() : !editSession().isShowGridLine());
        break;
    }
    case 2:
    case 8: movePage(false); break;
    case 3:
    case 9: movePage(true); break;
    case 4: addPageAction(); break;
    case 5: deletePage(true, false); break;
    case 6: duplicatePageAction(); break;
    case 7: testPrint(); break;
    default: break;
    }
}

void KREditPageViewController::setViewScale(double scale)
{
    KRBasePageViewController::setViewScale(scale);
    if (mEditAreaViewController)
        mEditAreaViewController->setDisplayScale(scale);
    updateRulerAndGrid();
}

void KREditPageViewController::settingDidChange()
{
    if (mEditAreaViewController)
        mEditAreaViewController->settingDidChange();
    QPointer<KREditPageViewController> self(this);
    KRUtil::executeOnNextMainTurn(self, [self] {
        if (self)
            self->updateRulerAndGrid();
    });
    editSession().setNeedUpdateAllPageThumbnail(true);
}

void KREditPageViewController::endObjectEdit()
{
    if (mEditAreaViewController)
        mEditAreaViewController->endObjectEdit();
    KRObjectOperation::sharedOperation().deselectAllObjects();
}

void KREditPageViewController::appQuit()
{
    if (editMode() == KREditMode::postcardAddress)
        pageList().saveAddressEditData();
}

QList<std::shared_ptr<KRTemplateInfo>> KREditPageViewController::saveTemplateData() const
{
    return pageList().allPageSaveTemplateData();
}

void KREditPageViewController::executeDidChangeStatusAndBars()
{
    executeDidChangeStatus();
    updateTopBarStatus();
    updateMenuStatus();
}

void KREditPageViewController::updateTopBarStatus()
{
    editMenuButton(TagPhotoSelect)->setEnabled(photoSelectButtonEnable());
    editMenuButton(TagAddress)->setEnabled(addressListButtonEnable());
    editMenuButton(TagPageList)->setEnabled(pageListButtonEnable());
    editMenuButton(TagAddressAdjustReset)->setEnabled(addressAdjustRestButtonEnable());
}

void KREditPageViewController::showPageWithIndex(qint64 index)
{
    pageList().changeCurrentPageWithIndex(index);
    showCurrentPage();
}

void KREditPageViewController::updateRulerAndGrid()
{
    const auto entry = currentPageData();
    if (!entry || !mEditAreaViewController || !entry->isLoaded())
        return;
    const auto page = entry->pageView();
    if (page)
        mEditAreaViewController->updateRulerAndGridWithPageFrame(page->frame(), page->previewScale());
}

void KREditPageViewController::updateInfomationViewStatus()
{
    if (mEditAreaViewController)
        mEditAreaViewController->updatePageStatusWithPaegCount(quint64(pageCount()), quint64(currentPageNumber()));
}

void KREditPageViewController::updateSettingViewHidden()
{
    const bool show = mPrinterSettingHost->isHidden();
    mPrinterSettingHost->setVisible(show);
    mPrinterSettingHost->setFixedWidth(show ? kPrinterSettingWidth : 0);
    mPrintSettingButton->setVisible(!show);
}

void KREditPageViewController::updateWhenDifferentDesign()
{
    mPrinterSettingView->updateSettingView();
    updateObjectEditButton();
}

void KREditPageViewController::displayAirPrintConfirm()
{
    const auto& printer = KRPrinterManager::sharedManager().selectedPrinterInfo();
    if (printer && printer->isAirPrint() && editMode() == KREditMode::discLabel)
        KRAlertController::confAirPrintDiscLabel();
}

// ---- Answers to the bars

bool KREditPageViewController::undoButtonEnable() const
{
    return mIsEditAreaEnable && KRUndoRedoManager::sharedManager().canUndo();
}

bool KREditPageViewController::redoButtonEnable() const
{
    return mIsEditAreaEnable && KRUndoRedoManager::sharedManager().canRedo();
}

qint64 KREditPageViewController::gridLineButtonStatus() const
{
    return editSession().isShowGridLine() ? 1 : 0;
}

bool KREditPageViewController::addPageEnable() const
{
    return mIsEditAreaEnable && canPageEdit() && pageCount() < kMaxPageCount;
}

bool KREditPageViewController::duplicatePageEnable() const
{
    return canDuplicatePage() && addPageEnable();
}

bool KREditPageViewController::deletePageEnable() const
{
    return mIsEditAreaEnable && canPageEdit() && pageCount() > 1;
}

bool KREditPageViewController::previousButtonViewHidden() const
{
    if (loadType() == KREditDataManager::loadTypeProject || editMode() == KREditMode::quickEdit)
        return true;
    const QString trigger = editSession().analyticsEventTrigger();
    if (trigger == QLatin1String("Gallery") || trigger == QLatin1String("Artwell"))
        return !KRNavigationServices::shared().isSchemeToSupportGoback();
    return false;
}

bool KREditPageViewController::copiesStepperHidden() const
{
    return isCardDuplexMode();
}

bool KREditPageViewController::pageControlHidden() const
{
    return isCardDuplexMode();
}

bool KREditPageViewController::testPrintButtonHidden() const
{
    const KREditMode mode = editMode();
    return mode != KREditMode::discLabel && mode != KREditMode::idCard;
}

bool KREditPageViewController::canPageEdit() const
{
    switch (editMode()) {
    case KREditMode::layout:
    case KREditMode::discCase:
    case KREditMode::characterNenga:
    case KREditMode::idPhoto: return true;
    case KREditMode::idCard: return !isCardDuplexMode();
    case KREditMode::photoBook: return KRNavigationServices::shared().hasSelectedCategory();
    default: return false;
    }
}

bool KREditPageViewController::canAddNewPage() const
{
    if (!canPageEdit())
        return false;
    if (loadType() != KREditDataManager::loadTypeProject)
        return true;
    const auto& project = editSession().loadedProject();
    return project && project->baseTemplate();
}

bool KREditPageViewController::canDuplicatePage() const
{
    const KREditMode mode = editMode();
    return canPageEdit() && mode != KREditMode::photoBook && mode != KREditMode::idPhoto;
}

bool KREditPageViewController::canSave() const
{
    return mIsEditAreaEnable && editSession().canSave();
}

// ---- State

KREditMode KREditPageViewController::editMode() const
{
    return editSession().editMode();
}

int KREditPageViewController::pageCount() const
{
    return int(pageList().pageDataList().size());
}

int KREditPageViewController::currentPageIndex() const
{
    return int(pageList().currentPageIndex());
}

std::shared_ptr<KRPageData> KREditPageViewController::currentPageData() const
{
    return pageList().currentPageData();
}

qint64 KREditPageViewController::currentPageNumber() const
{
    return pageList().currentPageIndex() + 1;
}

bool KREditPageViewController::isPhotoAutoPlacement() const
{
    if (KRNavigationServices::shared().isSelectSimpleEditCategory() || editMode() == KREditMode::indexPrint)
        return true;
    const auto settings = KRConfig::settings();
    return !settings || settings->isPhotoAutoPlacement();
}

bool KREditPageViewController::isShowPhotoSelect() const
{
    const KREditMode mode = editMode();
    if (mode == KREditMode::quickEdit || mode == KREditMode::photoBook)
        return false;
    return editSession().canUsePhotoSelect();
}

// ---- Canvas

void KREditPageViewController::editAreaDidChangeSelect()
{
    updateObjectEditView();
    executeDidChangeStatusAndBars();
}

void KREditPageViewController::editAreaDidUpdate()
{
    executeDidChangeStatusAndBars();
    if (KRObjectEditViewBaseController* inspector = mObjectEditViewController->inspector())
        inspector->updateViewStatus();
}

void KREditPageViewController::editAreaDidChangeStatus(bool enabled)
{
    mIsEditAreaEnable = enabled;
    executeDidChangeStatusAndBars();
}

void KREditPageViewController::informationViewDidButtonAction(quint64 action)
{
    if (action == 0)
        movePage(pageList().currentPageIndex() == 0);
}

// ---- Inspector host

void KREditPageViewController::objectEditDidClose()
{
    endObjectEdit();
}

// ---- Printer settings panel

void KREditPageViewController::printSettingDidClose()
{
    endObjectEdit();
    updateSettingViewHidden();
}

void KREditPageViewController::printerDidChangeBySettingView(KRPrinterSettingView&)
{
    endObjectEdit();
    KRImageEffectManager::sharedManager()->clearAllManegedImage();
    showCurrentPage();
    displayAirPrintConfirm();
}

void KREditPageViewController::drawOutlineDidChange(bool drawsOutline)
{
    endObjectEdit();
    if (mEditAreaViewController)
        mEditAreaViewController->changeDrawOutline(drawsOutline);
}

bool KREditPageViewController::showDateDidChange(int state)
{
    endObjectEdit();
    changeShowDate(state == 1);
    return true;
}

// ---- Print-settings session

bool KREditPageViewController::isCardDuplexMode() const
{
    return editSession().isCardDuplexMode();
}

bool KREditPageViewController::canAutoDuplex() const
{
    return editSession().canAutoDuplex();
}

QStringList KREditPageViewController::availablePapaerSizeIds() const
{
    return editSession().availablePapaerSizeIds();
}

qint64 KREditPageViewController::projectBorderType() const
{
    return editSession().projectBorderType();
}

bool KREditPageViewController::isShowDate() const
{
    return editSession().isShowDate();
}

bool KREditPageViewController::canShowDate() const
{
    return editSession().canShowDate();
}

// ---- Events

void KREditPageViewController::resizeEvent(QResizeEvent* event)
{
    KRBasePageViewController::resizeEvent(event);
    QPointer<KREditPageViewController> self(this);
    KRUtil::executeOnNextMainTurn(self, [self] {
        if (self)
            self->updateRulerAndGrid();
    });
}
