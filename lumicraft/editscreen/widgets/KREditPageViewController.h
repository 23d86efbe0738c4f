#pragma once

#include "KRBasePageViewController.h"
#include "KREditAreaViewController.h"
#include "KRInspectorType.h"
#include "KRObjectEditViewControllerDelegate.h"
#include "KRPrintLaunchHost.h"
#include "KRPrinterSettingSession.h"
#include "KRPrinterSettingViewDelegate.h"
#include "KRStandardEditOperation.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class KREditMenuButton;
class KREditPageTestPrintPages;
class KRObjectEditViewController;
class KRPageData;
class KRPageListWindowController;
class KRPrintLaunch;
class KRPrinterSettingView;
class KRTemplateInfo;
class KRTemplatePhoto;
class KRTestPrintWindowController;
class QToolButton;

// The edit page, the main window's third page: the canvas of the current page, the inspector
// column, the printer settings panel and the edit-menu buttons. It answers every question of the
// main window's bars and menus, runs the entry set-up of the loaded design, turns keys, menu
// commands and buttons into edit commands, changes the page list (always clearing undo), opens the
// windows of photos, designs, addresses and the page list, and launches printing.
//
// Main thread only; the page entries of a loaded design are built on a pool thread behind the
// loading sheet.
class KREditPageViewController : public KRBasePageViewController,
                                 public KREditAreaViewControllerDelegate,
                                 public KRObjectEditViewControllerDelegate,
                                 public KRPrinterSettingViewDelegate,
                                 public KRStandardEditOperationDelegate,
                                 public KRPrintLaunchHost,
                                 private KRPrinterSettingSession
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

    explicit KREditPageViewController(QWidget* parent = nullptr);
    ~KREditPageViewController() override;

    // ---- Screen
    void loadView() override;
    QStringList toolbarItemIdentifiers() const override;
    void toolbarButtonActionWithType(qint64 type) override;
    void buttonbarActionWithType(qint64 type, QObject* sender) override;
    void doPrint(quint64 copies) override;
    void setViewScale(double scale) override;
    void settingDidChange() override;
    void endObjectEdit() override;
    void appQuit() override;
    void returnPagePreviousProcess(const std::function<void(bool)>& completion) override;
    QList<std::shared_ptr<KRTemplateInfo>> saveTemplateData() const;

    // Builds the page list of the loaded design again (on a pool thread behind the loading sheet
    // when something is loaded), shows the first page, then runs the completion.
    void refreshPageDatas(const std::function<void()>& completion);
    // The entry set-up of the edit mode, run once the pages were built.
    void entrySetUp();
    void showPageWithIndex(qint64 index);
    void showCurrentPage();
    void updateRulerAndGrid();
    void updateSettingViewHidden();
    void updateWhenDifferentDesign();
    void displayAirPrintConfirm();

    // ---- Bars and menus
    bool undoButtonEnable() const override;
    bool redoButtonEnable() const override;
    bool previousButtonEnable() const override { return mIsEditAreaEnable; }
    bool scaleSliderEnable() const override { return mIsEditAreaEnable; }
    bool overallButtonEnable() const override { return mIsEditAreaEnable; }
    bool gridLineButtonEnable() const override { return mIsEditAreaEnable; }
    qint64 gridLineButtonStatus() const override;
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
    bool copiesStepperHidden() const override;
    bool pageControlHidden() const override;
    bool testPrintButtonHidden() const override;
    bool canPageEdit() const override;
    bool canAddNewPage() const override;
    bool canDuplicatePage() const override;
    bool canSave() const;
    bool photoSelectButtonEnable() const { return mIsEditAreaEnable; }
    bool addressListButtonEnable() const { return mIsEditAreaEnable; }
    bool pageListButtonEnable() const { return mIsEditAreaEnable; }
    bool addressAdjustRestButtonEnable() const { return mIsEditAreaEnable; }
    bool isEditAreaEnable() const { return mIsEditAreaEnable; }

    // ---- State read from the edit session and the page list
    KREditMode editMode() const override;
    std::shared_ptr<KRPageData> currentPageData() const;
    qint64 currentPageNumber() const;
    bool isPhotoAutoPlacement() const;
    bool isShowPhotoSelect() const;
    bool needPrintLogResetConfirm() const;
    // The clock of the print-log check (tests set a fixed one); null restores the system clock.
    void setClock(std::function<QDateTime()> clock) { mClock = std::move(clock); }

    // ---- Keys, menus, edit-menu buttons
    bool keyDown(const KRKeyEvent& event) override;
    bool keyUp(const KRKeyEvent& event) override;
    void updateMenuStatus() override;
    void easyEditActionWithType(quint64 type);
    void easyOperationWithType(quint64 type) override { easyEditActionWithType(type); }
    void alignOperationWithType(quint64 type) override;
    void applyAllPhotos() override;
    void editManuButtonDidClick(KREditMenuButton* button);
    void updateObjectEditView();
    void updateObjectEditViewWithType(KRInspectorType type);
    void updateObjectEditButton();
    // The inspector type of the selection: several 1; a frame photo 2 with an image, else 0; a free
    // photo 2; a stamp 4; a text or address text 5 (a date 0); a shape 7; an operable sender 1.
    // None when nothing is selected.
    static std::optional<KRInspectorType> inspectorTypeForSelection();
    // Decides an arrow-key move still reserved (its release was lost).
    void decidePendingKeyMove();

    // ---- Page operations
    void movePage(bool forward);
    void addPageAction();
    void duplicatePageAction();
    void addPage(bool duplicate, bool show);
    void addPageWithPageData(const std::shared_ptr<KRPageData>& entry, bool duplicate, bool show);
    std::shared_ptr<KRPageData> createNewPageData() const;
    void deletePage(bool confirm, bool deleteOnly);
    bool hasDeletePage() const { return mHasDeletePage; }
    void designSelectAndAddNewPage(const std::function<void()>& completion);
    void newCreate();
    void clearUndoRedoRecord();
    void changeGridStatus(bool on);
    void changeShowDate(bool on);

    // ---- Photos
    void autoPhotoPlacement();
    qint64 auotPhotoPlacementNeedPageCount() const;
    bool isAuotPhotoPlacementEditPage() const;
    QList<std::shared_ptr<KRTemplatePhoto>> framePhotosWithPageIndex(qint64 pageIndex, qint64 frameCount) const;
    std::shared_ptr<KRTemplatePhoto> templatePhotoWithelectPhotoIndex(qint64 photoIndex, qint64 frameIndex) const;
    void showPhotoSelectionWindow(const std::function<void()>& completion);
    void showOpenPhotoWindow(bool multiple, bool samePhoto);
    void setImageOnCurrentPageFrames(const QList<QUrl>& urls);
    void setOneImageOnCurrentPageALLFrames(const QUrl& url);
    static std::shared_ptr<KRTemplatePhoto> createTemplatePhotoWithUrl(const QUrl& url, qint64 frameIndex);

    // ---- Page list and addresses
    void shoPageListWindow();
    KRPageListWindowController* pageListWindow() const { return mPageListWindow.get(); }
    void showAddressListWindow();
    void showAddressConfirmWindow();
    void showPrintLogResetConfirmWindow();
    void closedConfirmWindow(int answer);
    void updateAddressItems();

    // ---- Printing
    void testPrint();
    KRTestPrintWindowController* testPrintWindow() const { return mTestPrintWindow.get(); }

    // ---- Canvas delegate
    void editAreaDidChangeSelect() override;
    void editAreaDidUpdate() override;
    void editAreaDidChangeStatus(bool enabled) override;
    void informationViewDidButtonAction(quint64 action) override;

    // ---- Inspector host delegate
    void objectEditDidClose() override;
    void orientationDidChange(quint64 orientation) override;
    void enableCardSelectDidChange(quint64 selection) override;
    void backgroundDidChange(const std::shared_ptr<KRTemplateBackgroundPattern>& pattern) override;

    // ---- Printer settings panel delegate
    void printSettingDidClose() override;
    void printerDidChangeBySettingView(KRPrinterSettingView& view) override;
    void drawOutlineDidChange(bool drawsOutline) override;
    bool paperSizeDidChange(int64_t paperSizeID, const std::function<void()>& didFinish) override;
    bool showDateDidChange(int state) override;

    // ---- The print launch's view of the pages
    int pageCount() const override;
    int currentPageIndex() const override;
    std::shared_ptr<KRTemplateInfo> pageTemplate(int index) override;
    std::shared_ptr<ViewNode> printView(int index) override;
    qint64 pageOrientation(int index) override;
    quint64 numberOfPrintPages() const override;
    void markAddressPrinted(int index) override;
    bool isCardDuplexMode() const override;
    QString printJobName() const override;
    bool isEdited() const override;
    void setIsEdited(bool isEdited) override;
    void printDidSucceed() override;
    bool hasCorrectedImages() const override;
    QString analyticsEventTrigger() const override;
    QString analyticsEventType() const override;
    quint64 loadType() const override;
    quint64 openFileType() const override;

    // ---- Parts, for the window layout and tests
    KREditAreaViewController* editAreaViewController() const { return mEditAreaViewController; }
    KRObjectEditViewController* objectEditViewController() const { return mObjectEditViewController; }
    KRPrinterSettingView* printerSettingView() const { return mPrinterSettingView; }
    QWidget* dedicatedOptionView() const { return mDedicatedOptionView; }
    QWidget* objectEditView() const { return mObjectEditView; }
    QWidget* printerSettingHost() const { return mPrinterSettingHost; }
    KREditMenuButton* editMenuButton(uint tag) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildScreen();
    KREditMenuButton* makeEditMenuButton(uint tag, const char* titleKey);
    void initDedicatedOptions();
    void initEditMenuButton();
    void initAppMenu();
    void initPageData();
    void executeDidChangeStatusAndBars();
    void updateTopBarStatus();
    void updateInfomationViewStatus();
    void addPhotoDidClick();
    void addTextDidClick();
    void addShapeDidClick(KREditMenuButton* button);
    void showInspectorAfterEndingEdit(KRInspectorType type);
    bool isMenuItemDisabled(qint64 keyType) const;
    void withLoading(const std::function<void()>& work);

    // KRPrinterSettingSession
    bool canAutoDuplex() const override;
    QStringList availablePapaerSizeIds() const override;
    qint64 projectBorderType() const override;
    bool isShowDate() const override;
    bool canShowDate() const override;

    bool mIsEditAreaEnable = true;
    bool mHasDeletePage = false;
    bool mIsKeyMovePending = false;
    std::function<QDateTime()> mClock;
    KREditAreaViewController* mEditAreaViewController = nullptr;
    KRObjectEditViewController* mObjectEditViewController = nullptr;
    KRPrinterSettingView* mPrinterSettingView = nullptr;
    QWidget* mEditAreaView = nullptr;
    QWidget* mObjectEditView = nullptr;
    QWidget* mPrinterSettingHost = nullptr;
    QToolButton* mPrintSettingButton = nullptr;
    QWidget* mDedicatedOptionView = nullptr;
    QWidget* mDedicatedFirstGroup = nullptr;
    QList<KREditMenuButton*> mEditMenuButtons;
    std::unique_ptr<KRPageListWindowController> mPageListWindow;
    std::unique_ptr<KRTestPrintWindowController> mTestPrintWindow;
    std::unique_ptr<KREditPageTestPrintPages> mTestPrintPages;
    std::unique_ptr<KRPrintLaunch> mPrintLaunch;
};
