#include "KRMainWindowShell.h"

#include <QCoreApplication>
#include <QWidget>

#include <cstdlib>

KRMainWindowShell::KRMainWindowShell(QWidget* mainWindow)
    : mMainWindow(mainWindow)
{
}

void KRMainWindowShell::changeModalStatus(unsigned status)
{
    if (status == ModalStatusNone) {
        const bool sheetStillOpen
            = (mModalStatus == ModalStatusSheet || mModalStatus == ModalStatusCriticalSheet) && hasAttachedSheet();
        const bool windowStillOpen = mModalStatus == ModalStatusModalWindow && hasChildWindow();
        if (sheetStillOpen || windowStillOpen)
            return;
    }
    mModalStatus = status;
}

void KRMainWindowShell::terminate()
{
    // quit() is ignored until the main loop runs, and the start-up's checks run inside the splash's
    // modal loop before it: exit() ends every running loop, so the program ends from either.
    QCoreApplication::exit(EXIT_FAILURE);
}
