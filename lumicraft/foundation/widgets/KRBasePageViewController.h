#pragma once

#include "KRKeyEvent.h"
#include "KRPageBarAction.h"

#include <QPointer>
#include <QStringList>
#include <QToolBar>
#include <QWidget>

#include <functional>
#include <memory>

class KRBasePageViewControllerDelegate;
class KRLoadingWindowController;

// Base of the three pages of the main window (1 purpose selection, 2 design selection, 3 edit).
// It answers every question of the main view controller with a default that shows nothing,
// allows nothing and consumes nothing, so a page overrides only what it shows. It also carries
// the page's loading sheet and forwards status changes to its delegate. Main thread only.
class KRBasePageViewController : public QWidget
{
    Q_OBJECT
public:
    explicit KRBasePageViewController(QWidget* parent = nullptr);
    ~KRBasePageViewController() override;

    // Called once the page's view is built: the main window gets the localised title of
    // windowTitle (the program's name when none is set), then the main menu is set for the page
    // when setPageMenuStatus().
    virtual void loadView();

    virtual QStringList toolbarItemIdentifiers() const { return {}; }
    virtual bool setPageMenuStatus() const { return true; }
    // Called before leaving the page forward or back; the page moves only when the completion
    // receives true. The base answers true at once.
    virtual void goNextPagePreviousProcess(const std::function<void(bool)>& completion);
    virtual void returnPagePreviousProcess(const std::function<void(bool)>& completion);

    virtual bool undoButtonEnable() const { return false; }
    virtual bool redoButtonEnable() const { return false; }
    virtual bool addTemplateButtonEnable() const { return false; }
    virtual bool nextButtonEnable() const { return false; }
    virtual bool previousButtonEnable() const { return false; }
    virtual bool scaleSliderEnable() const { return false; }
    virtual bool overallButtonEnable() const { return false; }
    virtual bool gridLineButtonEnable() const { return false; }
    virtual bool gridLineButtonStatus() const { return false; }
    virtual bool addPageEnable() const { return false; }
    virtual bool duplicatePageEnable() const { return false; }
    virtual bool deletePageEnable() const { return false; }
    virtual bool testPrintButtonEnable() const { return false; }
    virtual bool printButtonEnable() const { return false; }
    virtual bool previousButtonViewHidden() const { return true; }
    virtual bool addTemplateButtonHidden() const { return true; }
    virtual bool nextButtonViewHidden() const { return true; }
    virtual bool scaleSliderHidden() const { return true; }
    virtual bool overallButtonHidden() const { return true; }
    virtual bool gridLineButtonHidden() const { return true; }
    virtual bool pageControlHidden() const { return true; }
    virtual bool testPrintButtonHidden() const { return true; }
    virtual bool printButtonViewHidden() const { return true; }
    virtual bool copiesStepperHidden() const { return true; }
    virtual bool canPageEdit() const { return false; }
    virtual bool canAddNewPage() const { return false; }
    virtual bool canDuplicatePage() const { return false; }

    // Undo and redo toolbar buttons.
    virtual void toolbarButtonActionWithType(KRToolbarAction) { }
    // Bottom-bar buttons.
    virtual void buttonbarActionWithType(KRButtonbarAction, QObject*) { }
    virtual void doPrint(quint64) { }

    // Shows the loading sheet over the main window until endLoading().
    void startLoading();
    void endLoading();
    KRLoadingWindowController* loadingWindowController() const { return mLoadingWindowController.get(); }

    void displayToDefaultScale();
    void executeDidChangeStatus();
    void executeNeedUpdateBottomBar();
    void executeNeedToolbarItemUpdate();

    // Application events forwarded to the current page.
    virtual void settingDidChange() { }
    virtual void usageSituationSurveyDidChange() { }
    virtual void updateMenuStatus() { }
    virtual void endObjectEdit() { }
    virtual void appQuit() { }

    // Key events of the window; true when the page consumed the event.
    virtual bool keyDown(const KRKeyEvent&) { return false; }
    virtual bool keyUp(const KRKeyEvent&) { return false; }

    QToolBar* toolbar() const { return mToolbar; }
    void setToolbar(QToolBar* toolbar) { mToolbar = toolbar; }
    unsigned page() const { return mPage; }
    void setPage(unsigned page) { mPage = page; }
    double viewScale() const { return mViewScale; }
    virtual void setViewScale(double scale) { mViewScale = scale; }
    KRBasePageViewControllerDelegate* delegate() const { return mDelegate; }
    void setDelegate(KRBasePageViewControllerDelegate* delegate) { mDelegate = delegate; }
    // Localisation key of the main window's title while the page is shown.
    QString windowTitleKey() const { return mWindowTitleKey; }
    void setWindowTitleKey(const QString& key) { mWindowTitleKey = key; }

protected:
    // Pinch gestures go to the delegate after the widget's own handling.
    bool event(QEvent* event) override;

private:
    QPointer<QToolBar> mToolbar;
    unsigned mPage = 0;
    double mViewScale = 1.0;
    KRBasePageViewControllerDelegate* mDelegate = nullptr;
    QString mWindowTitleKey;
    std::unique_ptr<KRLoadingWindowController> mLoadingWindowController;
};
