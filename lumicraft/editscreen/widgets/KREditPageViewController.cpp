/*
 * Builds the edit page's widgets at construction and its canvas in loadView, then passes bar,
 * menu, canvas and settings-panel events on to the managers and collaborators. Entry is staged:
 * loadView empties the page list, and a later main turn rebuilds the pages and runs the entry
 * set-up. Methods that reach the canvas check for it first, as it does not exist before loadView.
 * Printing and most panel changes end the object edit first, so they work on a settled page. The
 * canvas reports whether editing is possible, and that one flag gates the enable answers given to
 * the bars.
 */
#include "KREditPageViewController.h"

#include "KRAlertController.h"
#include "KRApplicationShell.h"
#include "KREditDataManager.h"
#include "KRErrorUtils.h"
#include "KRImageEffectManager.h"
#include "KRLocalization.h"
#include "KRNavigationServices.h"
#include "KRObjectEditViewController.h"
#include "KRObjectOperation.h"
#include "KRPage.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRPrinterManager.h"
#include "KRPrinterSettingView.h"
#include "KRUndoRedoManager.h"
#include "KRUtil.h"
#include "analytics/KREditTracker.h"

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
    : KREditPageViewController(KREditPageManagers::shared(), parent)
{
}

// The collaborators are made by their member initializers from mManagers, before this body runs.
// So mManagers must stay declared ahead of them, and buildScreen may already use them.
KREditPageViewController::KREditPageViewController(const KREditPageManagers& managers, QWidget* parent)
    : KRBasePageViewController(parent)
    , mManagers(managers)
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
    // The standard edit operation outlives the page, so it must not keep a pointer to it. The
    // comparison leaves alone a delegate that another page has set since loadView.
    if (mManagers.standardEdit.operarionDelegate() == this)
        mManagers.standardEdit.setOperarionDelegate(nullptr);
}

void KREditPageViewController::buildScreen()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addLayout(mMenuButtons.makeMenuRow());

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    mEditAreaView = makeHost(this);
    // The canvas alone has a stretch factor, so spare window width goes to it and not to the
    // columns.
    body->addWidget(mEditAreaView, 1);
    QWidget* inspectorColumn = makeHost(this);
    mInspector.setColumn(inspectorColumn);
    body->addWidget(inspectorColumn);
    mPrinterSettingHost = makeHost(this);
    mPrinterSettingHost->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setPrinterSettingColumnShown(true);
    mPrinterSettingView = new KRPrinterSettingView(mPrinting, mManagers.printers, mPrinterSettingHost);
    mPrinterSettingHost->layout()->addWidget(mPrinterSettingView);
    body->addWidget(mPrinterSettingHost);
    mPrintSettingButton = new QToolButton(this);
    mPrintSettingButton->setText(KRLocalizedString(QStringLiteral("edit_printer_settings")));
    // Starts hidden because the settings column starts shown; updateSettingViewHidden swaps the
    // two.
    mPrintSettingButton->hide();
    connect(mPrintSettingButton, &QToolButton::clicked, this, &KREditPageViewController::updateSettingViewHidden);
    body->addWidget(mPrintSettingButton, 0, Qt::AlignTop);
    root->addLayout(body, 1);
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
    mManagers.standardEdit.setOperarionDelegate(this);
    mInspector.loadView();
    updateObjectEditView();
    mMenuButtons.initDedicatedOptions();
    mMenuButtons.connectButtons();
    initAppMenu();
    // The design starts as unedited with nothing to undo, so both are reset after the set-up
    // above, which may have touched them.
    mManagers.session.setIsEdited(false);
    clearUndoRedoRecord();
    mManagers.tracker.resetAndStartTracking();
    // The page list still holds the previous design's pages: none of them is this page's, and
    // nothing (Print above all) may find them until this page's own are built.
    mManagers.pages.setPageDataList({});
    // The pages are built after loadView has returned. The page may be destroyed before that turn
    // comes, or while the build is running, so the guarded pointer is tested again at each stage.
    QPointer<KREditPageViewController> self(this);
    KRUtil::executeOnNextMainTurn(self, [self] {
        if (self)
            self->refreshPageDatas([self] {
                if (self)
                    self->entrySetUp();
            });
    });
}

void KREditPageViewController::initAppMenu()
{
    auto& shell = KRApplicationShell::sharedManager();
    // The argument says hidden, not shown, so both conditions are the negation of when the item
    // applies.
    shell.setMenuItemHidden(QStringLiteral("address_default"), editMode() != KREditMode::postcardAddress);
    shell.setMenuItemHidden(QStringLiteral("page_duplicate"), !canDuplicatePage());
}

QStringList KREditPageViewController::toolbarItemIdentifiers() const
{
    return {QStringLiteral("Undo"), QStringLiteral("Redo")};
}

void KREditPageViewController::toolbarButtonActionWithType(KRToolbarAction action)
{
    // A reserved arrow-key move is settled first, so that Undo and Redo do not run while a record
    // is still undecided.
    decidePendingKeyMove();
    if (action == KRToolbarAction::undo)
        mManagers.objects.undoEdit();
    else if (action == KRToolbarAction::redo)
        mManagers.objects.redoEdit();
    executeDidChangeStatusAndBars();
    if (mEditAreaViewController)
        mEditAreaViewController->updateView();
}

void KREditPageViewController::buttonbarActionWithType(KRButtonbarAction action, QObject* sender)
{
    decidePendingKeyMove();
    switch (action) {
    case KRButtonbarAction::overall: displayToDefaultScale(); break;
    case KRButtonbarAction::gridLine: {
        // A sender with a checked property states the wanted grid state. Without a sender or that
        // property the grid is toggled: if it is shown now, the result is false.
        const QVariant checked = sender ? sender->property("checked") : QVariant();
        changeGridStatus(checked.isValid() ? checked.toBool() : !mManagers.session.isShowGridLine());
        break;
    }
    case KRButtonbarAction::previousPage:
    case KRButtonbarAction::pageBackKey: movePage(false); break;
    case KRButtonbarAction::nextPage:
    case KRButtonbarAction::pageNextKey: movePage(true); break;
    case KRButtonbarAction::addPage: addPageAction(); break;
    case KRButtonbarAction::deletePage: deletePage(true, false); break;
    case KRButtonbarAction::duplicatePage: duplicatePageAction(); break;
    case KRButtonbarAction::testPrint: testPrint(); break;
    case KRButtonbarAction::addTemplate: break;
    }
}

void KREditPageViewController::doPrint(quint64 copies)
{
    decidePendingKeyMove();
    endObjectEdit();
    // An address side prints the addresses chosen for printing; without them it would print blank cards.
    if (editMode() == KREditMode::postcardAddress && !mAddresses.isEveryPageAddressed()) {
        // Opens the choice and returns; the copies count is not passed on, so this call prints
        // nothing.
        mAddresses.showAddressChoice();
        return;
    }
    mPrinting.doPrint(copies);
}

void KREditPageViewController::testPrint()
{
    decidePendingKeyMove();
    endObjectEdit();
    mPrinting.testPrint();
}

void KREditPageViewController::setViewScale(double scale)
{
    KRBasePageViewController::setViewScale(scale);
    if (mEditAreaViewController)
        mEditAreaViewController->setDisplayScale(scale);
    // The ruler and grid are laid from the page's frame and preview scale, so they follow only
    // after the canvas has taken the new scale.
    updateRulerAndGrid();
}

void KREditPageViewController::settingDidChange()
{
    if (mEditAreaViewController)
        mEditAreaViewController->settingDidChange();
    // The page's frame is read one main turn later, after the canvas call above and its callers
    // have returned.
    QPointer<KREditPageViewController> self(this);
    KRUtil::executeOnNextMainTurn(self, [self] {
        if (self)
            self->updateRulerAndGrid();
    });
    mManagers.session.setNeedUpdateAllPageThumbnail(true);
}

void KREditPageViewController::endObjectEdit()
{
    // The canvas closes its own edit while the selection still stands; only then is the selection
    // dropped. The deselection runs even when there is no canvas yet.
    if (mEditAreaViewController)
        mEditAreaViewController->endObjectEdit();
    mManagers.objects.deselectAllObjects();
}

void KREditPageViewController::appQuit()
{
    if (editMode() == KREditMode::postcardAddress)
        mManagers.pages.saveAddressEditData();
}

QList<std::shared_ptr<KRTemplateInfo>> KREditPageViewController::saveTemplateData() const
{
    return mManagers.pages.allPageSaveTemplateData();
}

void KREditPageViewController::executeDidChangeStatusAndBars()
{
    executeDidChangeStatus();
    mMenuButtons.updateTopBarStatus();
    updateMenuStatus();
}

void KREditPageViewController::showPageWithIndex(qint64 index)
{
    // The index must change first, as showCurrentPage takes its page from the page list's current
    // entry.
    mManagers.pages.changeCurrentPageWithIndex(index);
    showCurrentPage();
}

void KREditPageViewController::showCurrentPage()
{
    // Lives until the method returns, so the page swap, the scale reset and the updates below do
    // not count as an edit of the design.
    const KREditDataManager::NotAnEdit notAnEdit(mManagers.session);
    if (mEditAreaViewController)
        mEditAreaViewController->replacePageWith(currentPageData());
    // Takes the same path as the bar's button, which also settles a reserved arrow-key move before
    // the scale is reset.
    buttonbarActionWithType(KRButtonbarAction::overall, nullptr);
    updateRulerAndGrid();
    updateInfomationViewStatus();
    const auto entry = currentPageData();
    // With no current page, as when the list is empty, the panel is given null.
    mPrinterSettingView->updateTemplateInfo(entry ? entry->templateInfo() : nullptr);
    updateMenuStatus();
    if (mEditAreaViewController)
        mEditAreaViewController->updateInformationLabel(quint64(currentPageNumber()));
    mManagers.errors.showErrorMessagesIfNeeded();
}

void KREditPageViewController::updateRulerAndGrid()
{
    const auto entry = currentPageData();
    // The page view is asked for only once the entry is loaded, so a ruler update leaves an
    // unloaded page alone.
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
    // isHidden reads the widget's own flag. isVisible would also be false while the window itself
    // is not shown, and the toggle would then go the wrong way.
    const bool show = mPrinterSettingHost->isHidden();
    mPrinterSettingHost->setVisible(show);
    setPrinterSettingColumnShown(show);
    mPrintSettingButton->setVisible(!show);
}

void KREditPageViewController::setPrinterSettingColumnShown(bool shown)
{
    if (!shown) {
        mPrinterSettingHost->setFixedWidth(0);
        return;
    }
    // Its width, wider where a setting's name needs more: the column's fixed size policy gives it
    // the width its content asks for, never less.
    mPrinterSettingHost->setMinimumWidth(kPrinterSettingWidth);
    // Hiding fixed both the minimum and the maximum width at 0, so both must be set again here;
    // otherwise a column shown again would stay capped at 0.
    mPrinterSettingHost->setMaximumWidth(QWIDGETSIZE_MAX);
}

void KREditPageViewController::updateWhenDifferentDesign()
{
    mPrinterSettingView->updateSettingView();
    updateObjectEditButton();
}

void KREditPageViewController::displayAirPrintConfirm()
{
    // There may be no selected printer, so it is tested before its type is asked for.
    const auto& printer = mManagers.printers.selectedPrinterInfo();
    if (printer && printer->isAirPrint() && editMode() == KREditMode::discLabel)
        KRAlertController::confAirPrintDiscLabel();
}

// ---- Answers to the bars

bool KREditPageViewController::undoButtonEnable() const
{
    return mIsEditAreaEnable && mManagers.undo.canUndo();
}

bool KREditPageViewController::redoButtonEnable() const
{
    return mIsEditAreaEnable && mManagers.undo.canRedo();
}

bool KREditPageViewController::gridLineButtonStatus() const
{
    return mManagers.session.isShowGridLine();
}

bool KREditPageViewController::addPageEnable() const
{
    // The limit counts the pages already there: with 99 pages one more may be added, with 100
    // none.
    return mIsEditAreaEnable && canPageEdit() && pageCount() < kMaxPageCount;
}

bool KREditPageViewController::duplicatePageEnable() const
{
    // A duplicate adds a page, so it is bound by the page limit and the edit area's state as well.
    return canDuplicatePage() && addPageEnable();
}

bool KREditPageViewController::deletePageEnable() const
{
    // The last remaining page cannot be deleted, so the list never becomes empty this way.
    return mIsEditAreaEnable && canPageEdit() && pageCount() > 1;
}

bool KREditPageViewController::previousButtonViewHidden() const
{
    if (loadType() == KREditDataManager::loadTypeProject || editMode() == KREditMode::quickEdit)
        return true;
    const QString trigger = mManagers.session.analyticsEventTrigger();
    // For these two triggers the button shows only where the navigation services report that going
    // back is supported; for other triggers it shows.
    if (trigger == QLatin1String("Gallery") || trigger == QLatin1String("Artwell"))
        return !KRNavigationServices::shared().isSchemeToSupportGoback();
    return false;
}

bool KREditPageViewController::testPrintButtonHidden() const
{
    const KREditMode mode = editMode();
    // Test printing is offered for disc labels and ID cards only.
    return mode != KREditMode::discLabel && mode != KREditMode::idCard;
}

bool KREditPageViewController::canSave() const
{
    return mIsEditAreaEnable && mManagers.session.canSave();
}

// ---- State

KREditMode KREditPageViewController::editMode() const
{
    return mManagers.session.editMode();
}

int KREditPageViewController::pageCount() const
{
    return int(mManagers.pages.pageDataList().size());
}

std::shared_ptr<KRPageData> KREditPageViewController::currentPageData() const
{
    return mManagers.pages.currentPageData();
}

qint64 KREditPageViewController::currentPageNumber() const
{
    // The list index starts at 0 and the displayed number at 1, so index 0 gives page 1.
    return mManagers.pages.currentPageIndex() + 1;
}

// ---- Canvas

void KREditPageViewController::editAreaDidChangeSelect()
{
    // A new selection can call for another inspector, so the inspector is chosen again here;
    // editAreaDidUpdate only refreshes the one in place.
    updateObjectEditView();
    executeDidChangeStatusAndBars();
}

void KREditPageViewController::editAreaDidUpdate()
{
    executeDidChangeStatusAndBars();
    // There may be no inspector at the moment, hence the null check.
    if (KRObjectEditViewBaseController* inspector = objectEditViewController()->inspector())
        inspector->updateViewStatus();
}

void KREditPageViewController::editAreaDidChangeStatus(bool enabled)
{
    // Stored before the bars are updated, because their enable answers read this flag.
    mIsEditAreaEnable = enabled;
    executeDidChangeStatusAndBars();
}

void KREditPageViewController::informationViewDidButtonAction(quint64 action)
{
    // Switches between the two sides of a card: from index 0 it moves forward to 1, from index 1
    // back to 0.
    if (action == switchCardAction)
        movePage(mManagers.pages.currentPageIndex() == 0);
}

void KREditPageViewController::applyAllPhotos()
{
    if (mEditAreaViewController)
        mEditAreaViewController->applyAllPhotos();
}

// ---- Printer settings panel

void KREditPageViewController::printSettingDidClose()
{
    endObjectEdit();
    // This call is a toggle, so it closes the column only because the column is shown when the
    // panel reports its closing.
    updateSettingViewHidden();
}

void KREditPageViewController::printerDidChangeBySettingView(KRPrinterSettingView&)
{
    endObjectEdit();
    // The managed images are dropped before the page is shown again, so the redraw does not reuse
    // those made before the printer changed.
    mManagers.imageEffects.clearAllManegedImage();
    showCurrentPage();
    displayAirPrintConfirm();
}

void KREditPageViewController::drawOutlineDidChange(bool drawsOutline)
{
    endObjectEdit();
    if (!mEditAreaViewController)
        return;
    // Where the choice lays an ID photo's frames elsewhere, Undo takes the choice back in one step.
    const bool reserved = mManagers.undo.reserveUndoRecordWithMargins(!drawsOutline);
    // The record above was reserved before this change and holds the margins setting being left:
    // choosing the outline (true) reserves false.
    const bool moved = mEditAreaViewController->changeDrawOutline(drawsOutline);
    // The reserved record is kept only if frames really moved. Otherwise it is cancelled, so that
    // Undo gains no step that changes nothing. If nothing was reserved, neither call is made.
    if (reserved && moved)
        mManagers.undo.decideReserveUndoRecord();
    else if (reserved)
        mManagers.undo.cancelReserveUndoRecord();
    executeDidChangeStatus();
}

void KREditPageViewController::editAreaDidRestoreMargins(bool withMargins)
{
    // The frames are laid for what the printer took: one chosen since the choice was made may
    // print with margins only.
    const bool printsWithMargins = mPrinterSettingView->restoreMargins(withMargins);
    // The canvas gets the panel's answer, not the request: if false is asked for and the panel
    // returns true, the frames are laid with true. Going through drawOutlineDidChange instead
    // would reserve a new undo record in the middle of a restore.
    if (mEditAreaViewController)
        mEditAreaViewController->changeDrawOutline(printsWithMargins);
}

bool KREditPageViewController::showDateDidChange(bool showsDate)
{
    endObjectEdit();
    changeShowDate(showsDate);
    // The choice is accepted in every case; no path here refuses it.
    return true;
}

// ---- Events

void KREditPageViewController::resizeEvent(QResizeEvent* event)
{
    KRBasePageViewController::resizeEvent(event);
    // The canvas inside the nested layouts may not have its new size while this event is handled,
    // so the ruler is laid one turn later, if the page still exists.
    QPointer<KREditPageViewController> self(this);
    KRUtil::executeOnNextMainTurn(self, [self] {
        if (self)
            self->updateRulerAndGrid();
    });
}
