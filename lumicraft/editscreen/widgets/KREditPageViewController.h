#pragma once

#include "KRBasePageViewController.h"
#include "KREditAreaViewController.h"
#include "KREditPageAddresses.h"
#include "KREditPageCommands.h"
#include "KREditPageEntry.h"
#include "KREditPageInspector.h"
#include "KREditPageManagers.h"
#include "KREditPageMenuButtons.h"
#include "KREditPageOperations.h"
#include "KREditPagePhotos.h"
#include "KREditPagePrinting.h"
#include "KRInspectorType.h"
#include "KRObjectEditViewControllerDelegate.h"
#include "KRPrinterSettingViewDelegate.h"
#include "KRStandardEditOperation.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class KREditMenuButton;
class KRObjectEditViewController;
class KRPageData;
class KRPageListWindowController;
class KRPrinterSettingView;
class KRTemplateInfo;
class KRTestPrintWindowController;
class QToolButton;

// The edit page, the main window's third page: the canvas of the current page, the inspector
// column, the printer settings panel and the edit-menu buttons. It answers every question of the
// main window's bars and menus and receives the delegate calls of the canvas, the inspector host,
// the printer settings panel and the standard edit operation. Its collaborators do the rest, each
// with the managers it is given: entering and leaving (KREditPageEntry), keys and menu commands
// (KREditPageCommands), the edit-menu buttons (KREditPageMenuButtons), the inspector column
// (KREditPageInspector), page operations (KREditPageOperations), photos (KREditPagePhotos),
// addresses (KREditPageAddresses) and printing (KREditPagePrinting); the page is their one entry
// point and the screen they update.
//
// Main thread only; the page entries of a loaded design are built on a pool thread behind the
// loading sheet.
class KREditPageViewController : public KRBasePageViewController,
                                 public KREditAreaViewControllerDelegate,
                                 public KRObjectEditViewControllerDelegate,
                                 public KRPrinterSettingViewDelegate,
                                 public KRStandardEditOperationDelegate
{
    Q_OBJECT
public:
    // The edit page's number in the navigation.
    static constexpr unsigned kPageID = 3;
    static constexpr int kDedicatedGroupWidth = 62;
    static constexpr int kInspectorWidth = 210;
    static constexpr int kPrinterSettingWidth = 220;
    static constexpr qsizetype kMaxPageCount = 100;
    // Days after which a showing of the address list asks to reset the print logs: more than 180.
    static constexpr qint64 kPrintLogResetDays = 180;

    // Edit-menu button tags.
    enum EditMenuTag : uint {
        TagPhotoSelect = 1,
        TagPageList = 2,
        TagAddress = 3,
        TagAddressAdjustReset = 4,
        TagAddPhoto = 11,
        TagStamp = 12,
        TagAddText = 13,
        TagAddShape = 14,
        TagBackground = 21,
        TagLayout = 22,
        TagDisc = 23,
        TagCard = 24,
    };

    // On the managers of the process.
    explicit KREditPageViewController(QWidget* parent = nullptr);
    // On the managers given, which outlive the page.
    explicit KREditPageViewController(const KREditPageManagers& managers, QWidget* parent = nullptr);
    ~KREditPageViewController() override;

    // ---- Screen
    void loadView() override;
    QStringList toolbarItemIdentifiers() const override;
    void toolbarButtonActionWithType(KRToolbarAction action) override;
    void buttonbarActionWithType(KRButtonbarAction action, QObject* sender) override;
    void doPrint(quint64 copies) override;
    void setViewScale(double scale) override;
    void settingDidChange() override;
    void endObjectEdit() override;
    void appQuit() override;
    void returnPagePreviousProcess(const std::function<void(bool)>& completion) override
    {
        mEntry.returnPagePreviousProcess(completion);
    }
    QList<std::shared_ptr<KRTemplateInfo>> saveTemplateData() const;

    // Builds the page list of the loaded design again (on a pool thread behind the loading sheet
    // when something is loaded), shows the first page, then runs the completion.
    void refreshPageDatas(const std::function<void()>& completion) { mEntry.refreshPageDatas(completion); }
    // The entry set-up of the edit mode, run once the pages were built.
    void entrySetUp() { mEntry.entrySetUp(); }
    void showPageWithIndex(qint64 index);
    void showCurrentPage();
    void updateRulerAndGrid();
    void updateSettingViewHidden();
    void updateWhenDifferentDesign();
    void displayAirPrintConfirm();
    // The base class's status notice, then the dedicated options and the main menu brought up to date.
    void executeDidChangeStatusAndBars();

    // ---- Bars and menus
    bool undoButtonEnable() const override;
    bool redoButtonEnable() const override;
    bool previousButtonEnable() const override { return mIsEditAreaEnable; }
    bool scaleSliderEnable() const override { return mIsEditAreaEnable; }
    bool overallButtonEnable() const override { return mIsEditAreaEnable; }
    bool gridLineButtonEnable() const override { return mIsEditAreaEnable; }
    bool gridLineButtonStatus() const override;
    bool addPageEnable() const override;
    bool duplicatePageEnable() const override;
    bool deletePageEnable() const override;
    bool testPrintButtonEnable() const override { return mIsEditAreaEnable; }
    bool printButtonEnable() const override { return mIsEditAreaEnable; }
    bool previousButtonViewHidden() const override;
    bool scaleSliderHidden() const override { return false; }
    bool overallButtonHidden() const override { return false; }
    bool gridLineButtonHidden() const override { return false; }
    bool printButtonViewHidden() const override { return false; }
    bool copiesStepperHidden() const override { return isCardDuplexMode(); }
    bool pageControlHidden() const override { return isCardDuplexMode(); }
    bool testPrintButtonHidden() const override;
    bool canPageEdit() const override { return mPageOperations.canPageEdit(); }
    bool canAddNewPage() const override { return mPageOperations.canAddNewPage(); }
    bool canDuplicatePage() const override { return mPageOperations.canDuplicatePage(); }
    bool canSave() const;
    bool photoSelectButtonEnable() const { return mIsEditAreaEnable; }
    bool addressListButtonEnable() const { return mIsEditAreaEnable; }
    bool pageListButtonEnable() const { return mIsEditAreaEnable; }
    bool addressAdjustRestButtonEnable() const { return mIsEditAreaEnable; }
    bool isEditAreaEnable() const { return mIsEditAreaEnable; }

    // ---- State read from the edit session and the page list
    KREditMode editMode() const;
    std::shared_ptr<KRPageData> currentPageData() const;
    qint64 currentPageNumber() const;
    bool isPhotoAutoPlacement() const { return mPhotos.isPhotoAutoPlacement(); }
    bool isShowPhotoSelect() const { return mPhotos.isShowPhotoSelect(); }
    bool needPrintLogResetConfirm() const { return mAddresses.needPrintLogResetConfirm(); }
    // The clock of the print-log check (tests set a fixed one); null restores the system clock.
    void setClock(std::function<QDateTime()> clock) { mAddresses.setClock(std::move(clock)); }

    // ---- Keys, menus, edit-menu buttons
    bool keyDown(const KRKeyEvent& event) override { return mCommands.keyDown(event); }
    bool keyUp(const KRKeyEvent& event) override { return mCommands.keyUp(event); }
    void updateMenuStatus() override { mCommands.updateMenuStatus(); }
    void easyEditActionWithType(KREasyEditType type) { mCommands.easyEditActionWithType(type); }
    void easyOperationWithType(KREasyEditType type) override { easyEditActionWithType(type); }
    void alignOperationWithType(KRAlignType type) override { mCommands.alignOperationWithType(type); }
    void applyAllPhotos() override;
    void editManuButtonDidClick(KREditMenuButton* button) { mMenuButtons.editManuButtonDidClick(button); }
    void updateObjectEditView() { mInspector.updateObjectEditView(); }
    void updateObjectEditViewWithType(KRInspectorType type) { mInspector.updateObjectEditViewWithType(type); }
    void updateObjectEditButton() { mMenuButtons.updateObjectEditButton(); }
    // Decides an arrow-key move still reserved (its release was lost).
    void decidePendingKeyMove() { mCommands.decidePendingKeyMove(); }
    void clearUndoRedoRecord() { mCommands.clearUndoRedoRecord(); }

    // ---- Page operations
    void movePage(bool forward) { mPageOperations.movePage(forward); }
    void addPageAction() { mPageOperations.addPageAction(); }
    void duplicatePageAction() { mPageOperations.duplicatePageAction(); }
    void addPage(bool duplicate, bool show) { mPageOperations.addPage(duplicate, show); }
    void addPageWithPageData(const std::shared_ptr<KRPageData>& entry, bool duplicate, bool show)
    {
        mPageOperations.addPageWithPageData(entry, duplicate, show);
    }
    std::shared_ptr<KRPageData> createNewPageData() const { return mPageOperations.createNewPageData(); }
    void deletePage(bool confirm, bool deleteOnly) { mPageOperations.deletePage(confirm, deleteOnly); }
    bool hasDeletePage() const { return mPageOperations.hasDeletePage(); }
    void designSelectAndAddNewPage(const std::function<void()>& completion)
    {
        mPageOperations.designSelectAndAddNewPage(completion);
    }
    void newCreate() { mPageOperations.newCreate(); }
    void changeGridStatus(bool on) { mPageOperations.changeGridStatus(on); }
    void changeShowDate(bool on) { mPageOperations.changeShowDate(on); }

    // ---- Photos
    void autoPhotoPlacement() { mPhotos.autoPhotoPlacement(); }
    qint64 auotPhotoPlacementNeedPageCount() const { return mPhotos.auotPhotoPlacementNeedPageCount(); }
    bool isAuotPhotoPlacementEditPage() const { return mPhotos.isAuotPhotoPlacementEditPage(); }
    void showPhotoSelectionWindow(const std::function<void()>& completion) { mPhotos.showPhotoSelectionWindow(completion); }
    void showOpenPhotoWindow(bool multiple, bool samePhoto) { mPhotos.showOpenPhotoWindow(multiple, samePhoto); }
    void setImageOnCurrentPageFrames(const QList<QUrl>& urls) { mPhotos.setImageOnCurrentPageFrames(urls); }
    void setOneImageOnCurrentPageALLFrames(const QUrl& url) { mPhotos.setOneImageOnCurrentPageALLFrames(url); }

    // ---- Page list and addresses
    void shoPageListWindow() { mPageOperations.shoPageListWindow(); }
    KRPageListWindowController* pageListWindow() const { return mPageOperations.pageListWindow(); }
    void showAddressListWindow() { mAddresses.showAddressListWindow(); }
    void showAddressConfirmWindow() { mAddresses.showAddressConfirmWindow(); }
    void showPrintLogResetConfirmWindow() { mAddresses.showPrintLogResetConfirmWindow(); }
    void closedConfirmWindow(KRAddressSheetServices::ConfirmAnswer answer) { mAddresses.closedConfirmWindow(answer); }
    void updateAddressItems() { mAddresses.updateAddressItems(); }

    // ---- Printing
    void testPrint();
    KRTestPrintWindowController* testPrintWindow() const { return mPrinting.testPrintWindow(); }

    // ---- Canvas delegate
    void editAreaDidChangeSelect() override;
    void editAreaDidUpdate() override;
    void editAreaDidChangeStatus(bool enabled) override;
    void informationViewDidButtonAction(quint64 action) override;
    void editAreaDidRestoreMargins(bool withMargins) override;

    // ---- Inspector host delegate
    void objectEditDidClose() override { endObjectEdit(); }
    void orientationDidChange(quint64 orientation) override { mPageOperations.orientationDidChange(orientation); }
    void enableCardSelectDidChange(KRCardSelect selection) override { mPageOperations.enableCardSelectDidChange(selection); }
    void backgroundDidChange(const std::shared_ptr<KRTemplateBackgroundPattern>& pattern) override
    {
        mPageOperations.backgroundDidChange(pattern);
    }

    // ---- Printer settings panel delegate
    void printSettingDidClose() override;
    void printerDidChangeBySettingView(KRPrinterSettingView& view) override;
    void drawOutlineDidChange(bool drawsOutline) override;
    bool paperSizeDidChange(int64_t paperSizeID, const std::function<void()>& didFinish) override
    {
        return mPageOperations.paperSizeDidChange(paperSizeID, didFinish);
    }
    bool showDateDidChange(bool showsDate) override;

    int pageCount() const;
    // ---- The pages and the session as printing sees them
    int currentPageIndex() const { return mPrinting.currentPageIndex(); }
    std::shared_ptr<KRTemplateInfo> pageTemplate(int index) { return mPrinting.pageTemplate(index); }
    quint64 numberOfPrintPages() const { return mPrinting.numberOfPrintPages(); }
    void markAddressPrinted(int index) { mPrinting.markAddressPrinted(index); }
    bool isCardDuplexMode() const { return mPrinting.isCardDuplexMode(); }
    QString printJobName() const { return mPrinting.printJobName(); }
    bool isEdited() const { return mPrinting.isEdited(); }
    void setIsEdited(bool isEdited) { mPrinting.setIsEdited(isEdited); }
    void printDidSucceed() { mPrinting.printDidSucceed(); }
    bool hasCorrectedImages() const { return mPrinting.hasCorrectedImages(); }
    QString analyticsEventTrigger() const { return mPrinting.analyticsEventTrigger(); }
    QString analyticsEventType() const { return mPrinting.analyticsEventType(); }
    quint64 loadType() const { return mPrinting.loadType(); }
    quint64 openFileType() const { return mPrinting.openFileType(); }

    // ---- Parts, for the window layout and tests
    KREditAreaViewController* editAreaViewController() const { return mEditAreaViewController; }
    KRObjectEditViewController* objectEditViewController() const { return mInspector.objectEditViewController(); }
    KRPrinterSettingView* printerSettingView() const { return mPrinterSettingView; }
    QWidget* dedicatedOptionView() const { return mMenuButtons.dedicatedOptionView(); }
    QWidget* objectEditView() const { return mInspector.objectEditView(); }
    QWidget* printerSettingHost() const { return mPrinterSettingHost; }
    KREditMenuButton* editMenuButton(uint tag) const { return mMenuButtons.editMenuButton(tag); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildScreen();
    // The printer settings column 0 wide when hidden; shown, kPrinterSettingWidth wide or as wide as
    // its settings' names need.
    void setPrinterSettingColumnShown(bool shown);
    void initAppMenu();
    void updateInfomationViewStatus();

    KREditPageManagers mManagers;
    KREditPageCommands mCommands{*this, mManagers};
    KREditPageMenuButtons mMenuButtons{*this, mManagers};
    KREditPageInspector mInspector{*this, mManagers};
    KREditPageEntry mEntry{*this, mManagers};
    KREditPageOperations mPageOperations{*this, mManagers};
    KREditPagePhotos mPhotos{*this, mManagers};
    KREditPageAddresses mAddresses{*this, mManagers};
    KREditPagePrinting mPrinting{mManagers};
    bool mIsEditAreaEnable = true;
    KREditAreaViewController* mEditAreaViewController = nullptr;
    KRPrinterSettingView* mPrinterSettingView = nullptr;
    QWidget* mEditAreaView = nullptr;
    QWidget* mPrinterSettingHost = nullptr;
    QToolButton* mPrintSettingButton = nullptr;
};
