/*
 * Supplies the shared behaviour of pages: title and menu set-up through the application shell, the
 * loading sheet, and notifications to the delegate. Set the page number and title key before
 * loadView(), which reads both. Without a delegate the notifications do nothing. The delegate is a
 * plain pointer that is not owned, so it must be reset before its object goes away.
 */
#include "KRBasePageViewController.h"

#include "KRApplicationShell.h"
#include "KRBasePageViewControllerDelegate.h"
#include "KRLoadingWindowController.h"
#include "KRLocalization.h"
#include "KRUtil.h"

#include <QNativeGestureEvent>

KRBasePageViewController::KRBasePageViewController(QWidget* parent)
    : QWidget(parent)
{
}

// Defined here because destroying the unique_ptr needs the complete KRLoadingWindowController,
// which the header only declares.
KRBasePageViewController::~KRBasePageViewController() = default;

void KRBasePageViewController::loadView()
{
    auto& shell = KRApplicationShell::sharedManager();
    // A page without a title of its own shows the program's name, not the title of the page before.
    if (QWidget* mainWindow = shell.mainWindow())
        mainWindow->setWindowTitle(mWindowTitleKey.isEmpty() ? KRUtil::appName() : KRLocalizedString(mWindowTitleKey));
    if (setPageMenuStatus())
        shell.setMenuStatusWithPage(mPage);
}

// The completion runs before this method returns, so callers must be ready for it at once; an
// empty one is skipped.
void KRBasePageViewController::goNextPagePreviousProcess(const std::function<void(bool)>& completion)
{
    if (completion)
        completion(true);
}

void KRBasePageViewController::returnPagePreviousProcess(const std::function<void(bool)>& completion)
{
    if (completion)
        completion(true);
}

void KRBasePageViewController::startLoading()
{
    mLoadingWindowController = KRLoadingWindowController::beginLoadingSheet();
}

void KRBasePageViewController::endLoading()
{
    KRLoadingWindowController::endLoadingSheet(mLoadingWindowController);
}

void KRBasePageViewController::displayToDefaultScale()
{
    // Only the delegate is told; mViewScale is not changed here.
    if (mDelegate)
        mDelegate->didChangeViewScale(1.0);
}

void KRBasePageViewController::executeDidChangeStatus()
{
    if (mDelegate)
        mDelegate->didChangeStatus();
}

void KRBasePageViewController::executeNeedUpdateBottomBar()
{
    if (mDelegate)
        mDelegate->needUpdateBottomBar();
}

void KRBasePageViewController::executeNeedToolbarItemUpdate()
{
    if (mDelegate)
        mDelegate->needToolbarItemUpdate();
}

bool KRBasePageViewController::event(QEvent* event)
{
    // The widget's own result is returned whatever the delegate does with the gesture, so
    // forwarding does not mark the event as handled.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::NativeGesture && mDelegate) {
        // The event type checked above is what makes this static cast valid.
        const auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture)
            mDelegate->pageMagnifyWithEvent(*gesture);
    }
    return handled;
}
