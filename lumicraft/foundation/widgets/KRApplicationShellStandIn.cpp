/*
 * Builds the main window on first request, refuses to clear the modal status while a sheet or
 * child window is still open, and derives the menu flag from that status.
 */
#include "KRApplicationShellStandIn.h"

#include <QCoreApplication>
#include <QMainWindow>

KRApplicationShellStandIn::~KRApplicationShellStandIn()
{
    delete mMainWindow;
}

QWidget* KRApplicationShellStandIn::mainWindow()
{
    // The QPointer turns null if the window is destroyed elsewhere, so the next call builds a new
    // one.
    if (!mMainWindow) {
        mMainWindow = new QMainWindow;
        mMainWindow->setWindowTitle(QCoreApplication::applicationName());
        mMainWindow->resize(900, 600);
    }
    return mMainWindow;
}

void KRApplicationShellStandIn::changeModalStatus(unsigned status)
{
    // Only a return to none can be refused: with status Sheet and a sheet still attached, the
    // status stays Sheet. Other values overwrite at once.
    if (status == ModalStatusNone) {
        const bool sheetStillOpen
            = (mModalStatus == ModalStatusSheet || mModalStatus == ModalStatusCriticalSheet) && hasAttachedSheet();
        const bool windowStillOpen = mModalStatus == ModalStatusModalWindow && hasChildWindow();
        if (sheetStillOpen || windowStillOpen)
            return;
    }
    mModalStatus = status;
    mMenuModal = status != ModalStatusNone;
}

bool KRApplicationShellStandIn::keyDownEvent(const KRKeyEvent& event)
{
    return keyDownHandler && keyDownHandler(event);
}

bool KRApplicationShellStandIn::keyUpEvent(const KRKeyEvent& event)
{
    return keyUpHandler && keyUpHandler(event);
}

void KRApplicationShellStandIn::terminate()
{
    ++mTerminateCount;
    QCoreApplication::quit();
}
