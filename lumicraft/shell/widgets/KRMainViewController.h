#pragma once

#include "KRBasePageViewControllerDelegate.h"
#include "KRBaseViewController.h"
#include "KRKeyEvent.h"
#include "KRPageBarAction.h"

#include <QList>

#include <functional>
#include <memory>

class KRBasePageViewController;
class KRButton;
class KRLabel;
class KRMultiLineTextButton;
class KRNumberStepper;
class KRScaleSlider;
class KRSquareButton;
class KRTemplateInfo;
class KRToolbarItem;
class QToolBar;

// The content of the main window: the page area holding the one page shown (purpose selection,
// design selection or edit page), the toolbar whose items the page chooses and the bottom bar
// whose controls the page shows, enables and handles. Pages move forward and back through their
// hooks; the page controllers come from the navigation manager. Main thread only.
class KRMainViewController : public KRBaseViewController, public KRBasePageViewControllerDelegate
{
    Q_OBJECT
public:
    explicit KRMainViewController(QWidget* parent = nullptr);
    ~KRMainViewController() override;

    QToolBar* toolbar() const { return mToolbar; }
    KRBasePageViewController* currentPageViewController() const { return mCurrentPage.get(); }

    // ---- Page moves
    // Forward to the navigation manager's next page, through the current page's hook.
    void goNextPage();
    // Back to page, through the current page's going-back hook.
    void returnWithPage(std::unique_ptr<KRBasePageViewController> page);
    void previusPageDidClick();
    // Back to a new purpose page through the current page's going-back hook (which may ask to save);
    // once the page lets go, the loaded web page (and a link-chosen purpose) are cleared first.
    // moved, when given, learns whether the purpose page now shows.
    void goHomePage(const std::function<void(bool moved)>& moved = {});
    void goDesignSelectionPage();
    void goEditPage();
    // Shows page in place of the current one; false (nothing shown) for none.
    bool replacePageWithPageController(std::unique_ptr<KRBasePageViewController> page, bool isReturn);

    // ---- Bars
    void updateBottomBarHidden();
    void updateBottomBarStatus();
    void updatePageControlsStatus();
    void updateToolbarItemStatus();
    void initToolbarItems();
    // Copies from the stepper (whole, at least 1, at most 99) to the page's print.
    void doPrint();
    // Print button: prints once and ignores presses for 0.1 s.
    void multiLineButtonDidClick(KRMultiLineTextButton* button);

    // ---- Forwards to the current page
    bool keyDownEvent(const KRKeyEvent& event);
    bool keyUpEvent(const KRKeyEvent& event);
    void settingDidChange();
    void usageSituationSurveyDidChange();
    void updateMenuStatus();
    void endEditing();
    void appQuit();
    // The edit page's page records; empty on the other pages.
    QList<std::shared_ptr<KRTemplateInfo>> saveTemplateData() const;
    bool isEditing() const;
    bool loatedPageView() const { return mCurrentPage != nullptr; }

    // ---- Page delegate
    void didChangeViewScale(double scale) override;
    void didChangeStatus() override;
    void needUpdateBottomBar() override;
    void needToolbarItemUpdate() override;
    void pageMagnifyWithEvent(const QNativeGestureEvent& event) override;
    void selectGoNextAction() override { goNextPage(); }

    // The controls, for the window's layout and tests.
    QWidget* footerView() const { return mFooterView; }
    QWidget* pageView() const { return mPageView; }
    KRScaleSlider* scaleSlider() const { return mScaleSlider; }
    KRNumberStepper* copiesStepper() const { return mCopiesStepper; }
    KRMultiLineTextButton* printButton() const { return mPrintButton; }
    KRLabel* currentPageNumber() const { return mCurrentPageNumber; }
    KRLabel* totalPageNumber() const { return mTotalPageNumber; }

private:
    void initControls();
    void buttonbarAction(KRButtonbarAction action, QObject* sender);
    void replaceWithNavigationPage(std::unique_ptr<QObject> page, bool isReturn);
    // The current page's going-back hook, then the answer (true at once when no page shows).
    void whenCurrentPageLetsGo(const std::function<void(bool)>& answer);

    QToolBar* mToolbar;
    KRToolbarItem* mEmpty;
    KRToolbarItem* mUndo;
    KRToolbarItem* mRedo;
    QWidget* mPageView;
    std::unique_ptr<KRBasePageViewController> mCurrentPage;
    QWidget* mFooterView;
    QWidget* mPreviousButtonView;
    KRButton* mPreviousButton;
    KRSquareButton* mAddTemplateButton;
    QWidget* mPageControlView;
    KRLabel* mCurrentPageNumber;
    KRLabel* mTotalPageNumber;
    KRButton* mPreviousEditPageButton;
    KRButton* mNextEditPageButton;
    KRButton* mAddPageButton;
    KRButton* mDuplicatePageButton;
    KRButton* mDeletePageButton;
    QWidget* mNextButtonView;
    KRButton* mNextButton;
    QWidget* mPrintButtonView;
    KRMultiLineTextButton* mPrintButton;
    KRNumberStepper* mCopiesStepper;
    KRMultiLineTextButton* mTestPrintButton;
    KRScaleSlider* mScaleSlider;
    KRSquareButton* mOverallButton;
    KRSquareButton* mGridLineButton;
};
