#include "KRMainWindow.h"

#include "KRApplicationShell.h"
#include "KRUtil.h"

#include <QCloseEvent>

KRMainWindow::KRMainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    setMinimumSize(KRUtil::mainWindowMinSize().toSize());
}

void KRMainWindow::closeWithoutAsking()
{
    mClosing = true;
    close();
    mClosing = false;
}

void KRMainWindow::keyPressEvent(QKeyEvent* event)
{
    if (!KRApplicationShell::offerKeyPress(*event))
        QMainWindow::keyPressEvent(event);
}

void KRMainWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (!KRApplicationShell::offerKeyRelease(*event))
        QMainWindow::keyReleaseEvent(event);
}

void KRMainWindow::closeEvent(QCloseEvent* event)
{
    if (mClosing || !closeRequested) {
        QMainWindow::closeEvent(event);
        return;
    }
    event->ignore();
    closeRequested();
}
