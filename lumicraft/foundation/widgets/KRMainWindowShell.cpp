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
    // The end of one modal window or sheet leaves the status of what is still open, whatever the
    // order in which they close: the menus come back with the last one.
    if (status == ModalStatusNone) {
        if (hasModalWindow())
            status = ModalStatusModalWindow;
        else if (hasAttachedSheet())
            status = mModalStatus == ModalStatusCriticalSheet ? ModalStatusCriticalSheet : ModalStatusSheet;
    }
    mModalStatus = status;
}

void KRMainWindowShell::terminate()
{
    // quit() is ignored until the main loop runs, and the start-up's checks run inside the splash's
    // modal loop before it: exit() ends every running loop, so the program ends from either.
    QCoreApplication::exit(EXIT_FAILURE);
}
