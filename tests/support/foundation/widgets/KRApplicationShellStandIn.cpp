/*
 * Creates the main window on first request and registers it with the base shell, while key events
 * go to whatever handlers a test has set.
 */
#include "KRApplicationShellStandIn.h"

#include <QCoreApplication>

KRApplicationShellStandIn::KRApplicationShellStandIn()
    : KRMainWindowShell(nullptr)
{
}

KRApplicationShellStandIn::~KRApplicationShellStandIn() = default;

QWidget* KRApplicationShellStandIn::mainWindow()
{
    if (!mOwnMainWindow) {
        mOwnMainWindow = std::make_unique<QMainWindow>();
        mOwnMainWindow->setWindowTitle(QCoreApplication::applicationName());
        mOwnMainWindow->resize(900, 600);
        setMainWindow(mOwnMainWindow.get());
    }
    return KRMainWindowShell::mainWindow();
}

void KRApplicationShellStandIn::changeModalStatus(unsigned status)
{
    KRMainWindowShell::changeModalStatus(status);
    // Read back after the base class has handled the change, so the flag follows the resulting
    // status and not the raw argument.
    mMenuModal = modalStatus() != ModalStatusNone;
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
    KRMainWindowShell::terminate();
}
