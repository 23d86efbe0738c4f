/*
 * Shows one page at a time above a bottom bar and turns clicks on the bar and the toolbar into
 * calls on that page. Moves to the next, previous and home pages first ask the current page's
 * hook, which may answer later. replacePageWithPageController then swaps the widgets, resets scale
 * and copies, loads the page and rebuilds both bars from its getters. The page reports changes
 * through the delegate methods, which make the controller read those getters again. Page index and
 * count live in the shared KRPageDataManager, so the numbers are refreshed separately.
 */
#include "KRMainViewController.h"

#include "KRBasePageViewController.h"
#include "KRButton.h"
#include "KREditDataManager.h"
#include "KRLabel.h"
#include "KRMultiLineTextButton.h"
#include "KRNavigationManager.h"
#include "KRNumberStepper.h"
#include "KRPageDataManager.h"
#include "KRScaleSlider.h"
#include "KRSquareButton.h"
#include "KRToolbarItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QNativeGestureEvent>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFooterHeight = 48;
// The tags of the bottom bar's two print buttons.
constexpr uint kPrintButtonTag = 1;
constexpr uint kTestPrintButtonTag = 2;

template<class Button>
Button* makeButton(QWidget* parent, const char* localizable)
{
    auto* button = new Button(parent);
    button->setLocalizable(QLatin1String(localizable));
    // Runs after the identifier is set; initControls keeps the same order when it changes an
    // identifier later.
    button->awakeFromNib();
    return button;
}

KRToolbarItem* makeToolbarItem(QObject* parent, const char* localizable)
{
    auto* item = new KRToolbarItem(parent);
    item->setLocalizable(QLatin1String(localizable));
    item->awakeFromNib();
    return item;
}

// A holder showing one control, so the control and its holder hide separately.
QWidget* holderOf(QWidget* control)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
    return holder;
}

std::unique_ptr<KRBasePageViewController> asPage(std::unique_ptr<QObject> object)
{
    // Ownership moves only once the cast has succeeded. An object of another type stays with the
    // parameter and is destroyed on return, and the caller gets null, as it does for a null
    // object.
    if (auto* page = qobject_cast<KRBasePageViewController*>(object.get())) {
        (void)object.release();
        return std::unique_ptr<KRBasePageViewController>(page);
    }
    return nullptr;
}

}  // namespace

// Members are initialised in the order the header declares them, not in the order of this list.
// mPageControlView must therefore stay declared ahead of the labels and page buttons that take it
// as their parent.
KRMainViewController::KRMainViewController(QWidget* parent)
    : KRBaseViewController(parent)
    , mToolbar(new QToolBar)
    , mEmpty(makeToolbarItem(this, ""))
    , mUndo(makeToolbarItem(this, "toolbar_undo"))
    , mRedo(makeToolbarItem(this, "toolbar_redo"))
    , mPageView(new QWidget(this))
    , mFooterView(new QWidget(this))
    , mPreviousButton(makeButton<KRButton>(nullptr, "main_previous"))
    , mAddTemplateButton(makeButton<KRSquareButton>(nullptr, "main_add_template"))
    , mPageControlView(new QWidget)
    , mCurrentPageNumber(new KRLabel(mPageControlView))
    , mTotalPageNumber(new KRLabel(mPageControlView))
    , mPreviousEditPageButton(makeButton<KRButton>(mPageControlView, "main_previous_edit_page"))
    , mNextEditPageButton(makeButton<KRButton>(mPageControlView, "main_next_edit_page"))
    , mAddPageButton(makeButton<KRButton>(mPageControlView, "main_add_page"))
    , mDuplicatePageButton(makeButton<KRButton>(mPageControlView, "main_duplicate_page"))
    , mDeletePageButton(makeButton<KRButton>(mPageControlView, "main_delete_page"))
    , mNextButton(makeButton<KRButton>(nullptr, "main_next"))
    , mPrintButton(new KRMultiLineTextButton)
    , mCopiesStepper(new KRNumberStepper)
    , mTestPrintButton(new KRMultiLineTextButton)
    , mScaleSlider(new KRScaleSlider)
    , mOverallButton(makeButton<KRSquareButton>(nullptr, "main_overall"))
    , mGridLineButton(makeButton<KRSquareButton>(nullptr, "main_grid_line"))
{
    mToolbar->setObjectName(QStringLiteral("mainToolbar"));
    mToolbar->setMovable(false);
    mEmpty->setEnabled(false);
    // The toolbar action can fire while no page is shown, so the page is looked up at each trigger
    // and not captured.
    connect(mUndo, &QAction::triggered, this, [this] {
        if (mCurrentPage)
            mCurrentPage->toolbarButtonActionWithType(KRToolbarAction::undo);
    });
    connect(mRedo, &QAction::triggered, this, [this] {
        if (mCurrentPage)
            mCurrentPage->toolbarButtonActionWithType(KRToolbarAction::redo);
    });

    auto* pageControlLayout = new QHBoxLayout(mPageControlView);
    pageControlLayout->setContentsMargins(0, 0, 0, 0);
    // The list order is the order on screen: with the second of five pages open, the row reads
    // previous, 2, /, 5, next, then add, duplicate and delete.
    const QList<QWidget*> pageControls
        = {mPreviousEditPageButton, mCurrentPageNumber,  new QLabel(QStringLiteral("/"), mPageControlView),
           mTotalPageNumber,        mNextEditPageButton, mAddPageButton,
           mDuplicatePageButton,    mDeletePageButton};
    for (QWidget* control : pageControls)
        pageControlLayout->addWidget(control);

    mPrintButton->setProperty("localizable", QStringLiteral("main_print"));
    mPrintButton->setButtonTag(kPrintButtonTag);
    mPrintButton->awakeFromNib();
    mTestPrintButton->setProperty("localizable", QStringLiteral("main_test_print"));
    mTestPrintButton->setButtonTag(kTestPrintButtonTag);
    mTestPrintButton->awakeFromNib();
    mPrintButton->setMinimumWidth(96);
    mTestPrintButton->setMinimumWidth(96);
    mScaleSlider->setMin(10);
    mScaleSlider->setMax(400);
    mScaleSlider->setChangeValue(10);
    mScaleSlider->awakeFromNib();
    mScaleSlider->setMaximumWidth(220);
    // The field takes any whole count; doPrint keeps it within 1 to 99.
    mCopiesStepper->setMin(0);
    mCopiesStepper->setMax(999);
    mCopiesStepper->setDefaultValue(1);
    mCopiesStepper->awakeFromNib();

    mPreviousButtonView = holderOf(mPreviousButton);
    mNextButtonView = holderOf(mNextButton);
    mPrintButtonView = holderOf(mPrintButton);
    auto* footerLayout = new QHBoxLayout(mFooterView);
    footerLayout->setContentsMargins(8, 4, 8, 4);
    // The controls created without a parent get mFooterView as theirs when they enter its layout.
    // One left out of these calls would have no owner and no place in the window.
    footerLayout->addWidget(mPreviousButtonView);
    footerLayout->addWidget(mAddTemplateButton);
    footerLayout->addWidget(mOverallButton);
    footerLayout->addWidget(mGridLineButton);
    footerLayout->addWidget(mScaleSlider);
    // This stretch and the equal one after the page controls share the spare width, so the page
    // controls float between the left group and the print controls at the right end.
    footerLayout->addStretch(1);
    footerLayout->addWidget(mPageControlView);
    footerLayout->addStretch(1);
    footerLayout->addWidget(mTestPrintButton);
    footerLayout->addWidget(mCopiesStepper);
    footerLayout->addWidget(mPrintButtonView);
    footerLayout->addWidget(mNextButtonView);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Only the page area has a stretch factor, so it takes all the height the footer leaves, and
    // the whole height when the footer is hidden.
    layout->addWidget(mPageView, 1);
    layout->addWidget(mFooterView);
    auto* pageLayout = new QVBoxLayout(mPageView);
    pageLayout->setContentsMargins(0, 0, 0, 0);

    connect(mPreviousButton, &QPushButton::clicked, this, &KRMainViewController::previusPageDidClick);
    connect(mNextButton, &QPushButton::clicked, this, &KRMainViewController::goNextPage);
    const std::pair<QPushButton*, KRButtonbarAction> barButtons[] = {
        {mAddTemplateButton, KRButtonbarAction::addTemplate},     {mOverallButton, KRButtonbarAction::overall},
        {mGridLineButton, KRButtonbarAction::gridLine},           {mPreviousEditPageButton, KRButtonbarAction::previousPage},
        {mNextEditPageButton, KRButtonbarAction::nextPage},       {mAddPageButton, KRButtonbarAction::addPage},
        {mDuplicatePageButton, KRButtonbarAction::duplicatePage}, {mDeletePageButton, KRButtonbarAction::deletePage},
    };
    // The init-captures copy the pointer and the action into each handler. Structured bindings
    // could not be captured by plain name before C++20, and references to this local array would
    // dangle once the constructor returns.
    for (const auto& [button, action] : barButtons)
        connect(button, &QPushButton::clicked, this,
                [this, button = button, action = action] { buttonbarAction(action, button); });
    // Both print buttons share one slot, which tells them apart by the tags set above.
    connect(mPrintButton, &KRMultiLineTextButton::didClick, this, &KRMainViewController::multiLineButtonDidClick);
    connect(mTestPrintButton, &KRMultiLineTextButton::didClick, this, &KRMainViewController::multiLineButtonDidClick);
    connect(mScaleSlider, &KRScaleSlider::changeScale, this, [this](double scale) {
        if (mCurrentPage)
            mCurrentPage->setViewScale(scale);
    });
    initControls();
    // No page is set yet, so this collapses the footer and returns before it asks for the state of
    // single controls.
    updateBottomBarHidden();
}

KRMainViewController::~KRMainViewController()
{
    // The toolbar was created without a parent and is never added to this widget's layouts, so
    // destroying the controller's child widgets would not delete it.
    delete mToolbar;
}

void KRMainViewController::initControls()
{
    mCopiesStepper->setValue(1);
    if (layoutDirection() == Qt::RightToLeft) {
        // The arrows point the other way; undo and redo swap their pictures.
        mPreviousEditPageButton->setLocalizable(QStringLiteral("main_next_edit_page"));
        // Only the identifiers trade places. The button at the previous position still sends
        // previousPage, because the connections made in the constructor are untouched.
        mNextEditPageButton->setLocalizable(QStringLiteral("main_previous_edit_page"));
        mPreviousEditPageButton->awakeFromNib();
        mNextEditPageButton->awakeFromNib();
    }
}

// ---- Page moves

void KRMainViewController::replaceWithNavigationPage(std::unique_ptr<QObject> page, bool isReturn)
{
    // No hook is asked here. goNextPage does that before calling, while the moves to design
    // selection and to the edit page replace the current page at once.
    replacePageWithPageController(asPage(std::move(page)), isReturn);
}

void KRMainViewController::goNextPage()
{
    // The next page is requested only when the move goes ahead, so a refusal leaves the navigation
    // manager uncalled. The lambda holds a bare this, which is why the hook's answer tests the
    // QPointer before running it.
    auto goForward = [this] { replaceWithNavigationPage(KRNavigationManager::sharedManager().nextPageController(), false); };
    if (!mCurrentPage) {
        goForward();
        return;
    }
    QPointer<KRMainViewController> self(this);
    mCurrentPage->goNextPagePreviousProcess([self, goForward](bool go) {
        if (self && go)
            goForward();
    });
}

void KRMainViewController::returnWithPage(std::unique_ptr<KRBasePageViewController> page)
{
    // The hook may answer later; the page waits in a shared holder until then.
    auto pending = std::make_shared<std::unique_ptr<KRBasePageViewController>>(std::move(page));
    QPointer<KRMainViewController> self(this);
    // std::function needs a copyable callable, which a captured unique_ptr would rule out; the
    // shared holder gets round that. If the page refuses, the waiting page is destroyed with the
    // last copy of this callback.
    whenCurrentPageLetsGo([self, pending](bool go) {
        if (self && go)
            self->replacePageWithPageController(std::move(*pending), true);
    });
}

void KRMainViewController::whenCurrentPageLetsGo(const std::function<void(bool)>& answer)
{
    // Without a page the answer runs before this method returns; with one it may come after the
    // controller is gone. Callers therefore have to guard their callbacks with a QPointer.
    if (!mCurrentPage)
        answer(true);
    else
        mCurrentPage->returnPagePreviousProcess(answer);
}

void KRMainViewController::previusPageDidClick()
{
    // Unlike goNextPage, this fetches the page before the current one is asked, so a refusal
    // discards the fetched page.
    returnWithPage(asPage(KRNavigationManager::sharedManager().previousPageController()));
}

void KRMainViewController::goHomePage(const std::function<void(bool moved)>& moved)
{
    QPointer<KRMainViewController> self(this);
    // A user who stays on the page keeps what it was opened with.
    whenCurrentPageLetsGo([self, moved](bool go) {
        // False covers both a user who stays and a controller destroyed while the question was
        // open. moved is still called in either case, so a waiting caller gets its answer.
        const bool goes = go && self;
        if (goes) {
            KRNavigationManager& navigation = KRNavigationManager::sharedManager();
            navigation.setIsWebViewLoated(false);
            // The chosen category is dropped only when the edit data names Gallery as its trigger;
            // with any other trigger it stays selected for the home page.
            if (KREditDataManager::sharedManager().analyticsEventTrigger() == QLatin1String("Gallery"))
                navigation.setSelectedCategoryInfo(nullptr);
            self->replacePageWithPageController(asPage(navigation.homePageController()), true);
        }
        // Called after the replacement, so the callback already finds the new page in place.
        if (moved)
            moved(goes);
    });
}

void KRMainViewController::goDesignSelectionPage()
{
    replaceWithNavigationPage(KRNavigationManager::sharedManager().designSelectPageController(), false);
}

void KRMainViewController::goEditPage()
{
    replaceWithNavigationPage(KRNavigationManager::sharedManager().editPageController(), false);
}

bool KRMainViewController::replacePageWithPageController(std::unique_ptr<KRBasePageViewController> page, bool isReturn)
{
    if (mCurrentPage) {
        // Deletion is deferred, so the old page remains a child of mPageView until the event loop
        // runs. Hiding it and taking it out of the layout stops it from sharing the area with the
        // new page meanwhile.
        mCurrentPage->hide();
        mPageView->layout()->removeWidget(mCurrentPage.get());
        // The old page may be the caller of this move: it goes once the move has run.
        mCurrentPage.release()->deleteLater();
    }
    // The old page has already been given up, so a null page leaves the area empty and
    // mCurrentPage null. Code that uses mCurrentPage has to allow for that.
    if (!page)
        return false;
    mCurrentPage = std::move(page);
    // The parameter is null after the move above, so everything from here on goes through
    // mCurrentPage. Delegate and toolbar are set before loadView, so that a page reporting back
    // while it loads reaches this controller.
    mCurrentPage->setDelegate(this);
    mCurrentPage->setToolbar(mToolbar);
    // The page now has a Qt parent as well as its owner mCurrentPage. Members are destroyed before
    // the QWidget base deletes its children, so the page has left the parent by then and is not
    // deleted twice.
    mCurrentPage->setParent(mPageView);
    mPageView->layout()->addWidget(mCurrentPage.get());
    mCurrentPage->setGeometry(mPageView->rect());
    mCurrentPage->show();
    mScaleSlider->setScale(1.0);
    // A count of copies chosen for one design never carries over to the next page shown.
    mCopiesStepper->setValue(1);
    // Slider and page are both put at 1.0 before loading, so the page enters loadView at the scale
    // the slider shows.
    mCurrentPage->setViewScale(1.0);
    mCurrentPage->loadView();
    // The bars are filled after loadView, because the getters they read may depend on what loading
    // has set up.
    updateBottomBarHidden();
    updateBottomBarStatus();
    initToolbarItems();
    // Reported last, when the page is in place and the bars match it. isReturn tells the manager
    // whether this was a move back.
    KRNavigationManager::sharedManager().fixdReplacePage(mCurrentPage->page(), isReturn);
    return true;
}

// ---- Bars

void KRMainViewController::initToolbarItems()
{
    const auto items = mToolbar->actions();
    // actions() returned a copy of the list, so removing while looping is fine. Removal does not
    // delete the items: they are children of this controller and are added again for the next
    // page.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        mToolbar->removeAction(*it);
    // A page without items shows no toolbar.
    mToolbar->setVisible(mCurrentPage && !mCurrentPage->toolbarItemIdentifiers().isEmpty());
    if (mCurrentPage) {
        // The page's list sets the order, and an unknown identifier is skipped. Adding an action
        // the toolbar already holds moves it to the end, so Undo, Redo, Undo would show Redo and
        // then one Undo.
        for (const QString& identifier : mCurrentPage->toolbarItemIdentifiers()) {
            if (identifier == QLatin1String("EmptyItem"))
                mToolbar->addAction(mEmpty);
            else if (identifier == QLatin1String("Undo"))
                mToolbar->addAction(mUndo);
            else if (identifier == QLatin1String("Redo"))
                mToolbar->addAction(mRedo);
        }
    }
    // The items are reused from page to page, so their enabled state must be read again from the
    // page now shown.
    updateToolbarItemStatus();
}

void KRMainViewController::updateToolbarItemStatus()
{
    mUndo->setEnabled(mCurrentPage && mCurrentPage->undoButtonEnable());
    mRedo->setEnabled(mCurrentPage && mCurrentPage->redoButtonEnable());
}

void KRMainViewController::updateBottomBarHidden()
{
    const KRBasePageViewController* page = mCurrentPage.get();
    // The footer belongs to the design selection and edit pages alone; on other pages, or with
    // none, it is hidden with a fixed height of 0.
    const bool footerShown
        = page && (page->page() == KRNavigationManager::PageDesignSelection || page->page() == KRNavigationManager::PageEdit);
    mFooterView->setVisible(footerShown);
    mFooterView->setFixedHeight(footerShown ? kFooterHeight : 0);
    if (!page)
        return;
    // For previous, next and print the holder is hidden and not the button, so the button's own
    // visibility is left alone.
    mPreviousButtonView->setHidden(page->previousButtonViewHidden());
    mAddTemplateButton->setHidden(page->addTemplateButtonHidden());
    mNextButtonView->setHidden(page->nextButtonViewHidden());
    mScaleSlider->setHidden(page->scaleSliderHidden());
    mOverallButton->setHidden(page->overallButtonHidden());
    mGridLineButton->setHidden(page->gridLineButtonHidden());
    mPageControlView->setHidden(page->pageControlHidden());
    mTestPrintButton->setHidden(page->testPrintButtonHidden());
    mPrintButtonView->setHidden(page->printButtonViewHidden());
    mCopiesStepper->setHidden(page->copiesStepperHidden());
    // These three getters say what the page allows and not what it hides, hence the negation.
    mAddPageButton->setHidden(!page->canAddNewPage());
    mDuplicatePageButton->setHidden(!page->canDuplicatePage());
    mDeletePageButton->setHidden(!page->canPageEdit());
}

void KRMainViewController::updateBottomBarStatus()
{
    const KRBasePageViewController* page = mCurrentPage.get();
    if (!page)
        return;
    mAddTemplateButton->setEnabled(page->addTemplateButtonEnable());
    mNextButton->setEnabled(page->nextButtonEnable());
    mPreviousButton->setEnabled(page->previousButtonEnable());
    mScaleSlider->setEnabled(page->scaleSliderEnable());
    mOverallButton->setEnabled(page->overallButtonEnable());
    mGridLineButton->setEnabled(page->gridLineButtonEnable());
    mGridLineButton->setState(page->gridLineButtonStatus());
    mAddPageButton->setEnabled(page->addPageEnable());
    mDuplicatePageButton->setEnabled(page->duplicatePageEnable());
    mDeletePageButton->setEnabled(page->deletePageEnable());
    mTestPrintButton->setEnabled(page->testPrintButtonEnable());
    mPrintButton->setEnabled(page->printButtonEnable());
    // The copies field has no getter of its own for this and follows the print button, so a count
    // can be entered only while printing is possible.
    mCopiesStepper->setEnabled(page->printButtonEnable());
    // Whether the page arrows show comes from the edit data and not from the page. It is set here
    // and not in updateBottomBarHidden, so a plain didChangeStatus also brings the arrows up to
    // date.
    const bool canMove = KREditDataManager::sharedManager().canPageMove();
    mPreviousEditPageButton->setHidden(!canMove);
    mNextEditPageButton->setHidden(!canMove);
    updatePageControlsStatus();
}

void KRMainViewController::updatePageControlsStatus()
{
    const KRPageDataManager& pages = KRPageDataManager::sharedManager();
    const qint64 index = pages.currentPageIndex();
    const qint64 count = pages.pageDataList().size();
    // The index counts from zero and the label from one. With three pages, index 0 shows 1 and
    // disables previous; index 2 shows 3 and disables next, because 2 + 1 is not below 3.
    mCurrentPageNumber->setText(QString::number(index + 1));
    mTotalPageNumber->setText(QString::number(count));
    mPreviousEditPageButton->setEnabled(index > 0);
    mNextEditPageButton->setEnabled(index + 1 < count);
}

void KRMainViewController::buttonbarAction(KRButtonbarAction action, QObject* sender)
{
    if (!mCurrentPage)
        return;
    // The page acts first, so the numbers read below include whatever it changed during this call.
    mCurrentPage->buttonbarActionWithType(action, sender);
    const bool pageControl = action == KRButtonbarAction::previousPage || action == KRButtonbarAction::nextPage
        || action == KRButtonbarAction::addPage || action == KRButtonbarAction::deletePage
        || action == KRButtonbarAction::duplicatePage;
    if (pageControl)
        updatePageControlsStatus();
}

void KRMainViewController::multiLineButtonDidClick(KRMultiLineTextButton* button)
{
    if (button->buttonTag() == kTestPrintButtonTag) {
        if (mCurrentPage)
            mCurrentPage->buttonbarActionWithType(KRButtonbarAction::testPrint, nullptr);
        return;
    }
    // The enabled test matters because the slot is public and can be called without a click; a
    // call during the pause after a print is dropped here.
    if (button->buttonTag() != kPrintButtonTag || !mPrintButton->isEnabled())
        return;
    // Disabled before printing, so a second press handled while doPrint is still running is turned
    // away by the test above.
    mPrintButton->setEnabled(false);
    doPrint();
    QPointer<KRMultiLineTextButton> print(mPrintButton);
    // The 100 ms start when doPrint returns, however long it took. With this as the timer's
    // context, the callback is dropped if the controller is destroyed first.
    QTimer::singleShot(100, this, [print] {
        if (print)
            print->setEnabled(true);
    });
}

void KRMainViewController::doPrint()
{
    if (!mCurrentPage)
        return;
    // The fraction is cut off before the limits apply: 2.7 prints 2 copies, 0.5 prints 1 and 150
    // prints 99. Both limits are applied while the value is still a double, since converting a
    // negative one to quint64 is undefined.
    const double whole = std::trunc(mCopiesStepper->value());
    const quint64 copies = whole < 1 ? 1 : quint64(std::min(whole, 99.0));
    mCurrentPage->doPrint(copies);
}

// ---- Forwards

bool KRMainViewController::keyDownEvent(const KRKeyEvent& event)
{
    // False means the key was not used, which is also the answer when no page is shown.
    return mCurrentPage && mCurrentPage->keyDown(event);
}

bool KRMainViewController::keyUpEvent(const KRKeyEvent& event)
{
    return mCurrentPage && mCurrentPage->keyUp(event);
}

void KRMainViewController::settingDidChange()
{
    if (mCurrentPage)
        mCurrentPage->settingDidChange();
}

void KRMainViewController::usageSituationSurveyDidChange()
{
    // The flag is cleared even when no page is shown, since it belongs to the navigation manager
    // and outlasts single pages.
    KRNavigationManager::sharedManager().setIsWebViewLoated(false);
    if (mCurrentPage)
        mCurrentPage->usageSituationSurveyDidChange();
}

void KRMainViewController::updateMenuStatus()
{
    if (mCurrentPage)
        mCurrentPage->updateMenuStatus();
}

void KRMainViewController::endEditing()
{
    if (mCurrentPage)
        mCurrentPage->endObjectEdit();
}

void KRMainViewController::appQuit()
{
    if (mCurrentPage)
        mCurrentPage->appQuit();
}

QList<std::shared_ptr<KRTemplateInfo>> KRMainViewController::saveTemplateData() const
{
    // The page records sit in a shared manager that does not depend on the page shown, so this
    // test is what keeps the result empty outside the edit page.
    if (!isEditing())
        return {};
    return KRPageDataManager::sharedManager().allPageSaveTemplateData();
}

bool KRMainViewController::isEditing() const
{
    return mCurrentPage && mCurrentPage->page() == KRNavigationManager::PageEdit;
}

// ---- Page delegate

void KRMainViewController::didChangeViewScale(double scale)
{
    // Only the slider is moved; the scale came from the page, so it is not sent back from here.
    mScaleSlider->setScale(scale);
}

void KRMainViewController::didChangeStatus()
{
    // Rereads enabled states, the grid button's state, the page numbers and the arrows. A page
    // whose set of visible controls changes has to call needUpdateBottomBar instead.
    updateBottomBarStatus();
    updateToolbarItemStatus();
}

void KRMainViewController::needUpdateBottomBar()
{
    updateBottomBarHidden();
    updateBottomBarStatus();
}

void KRMainViewController::needToolbarItemUpdate()
{
    initToolbarItems();
}

void KRMainViewController::pageMagnifyWithEvent(const QNativeGestureEvent& event)
{
    if (!mCurrentPage)
        return;
    // The gesture value is added to the scale, not multiplied: 1.0 with a value of 0.05 gives
    // 1.05. The clamp keeps the sum within the slider's range.
    const double scale
        = std::clamp(mCurrentPage->viewScale() + event.value(), mScaleSlider->minScale(), mScaleSlider->maxScale());
    mScaleSlider->setScale(scale);
}
