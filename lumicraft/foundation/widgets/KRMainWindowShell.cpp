#include "KRMainWindowShell.h"

#include <QCoreApplication>
#include <QWidget>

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
    QCoreApplication::quit();
}
