#include "KRSplashWindowBase.h"

#include <QCloseEvent>

KRSplashWindowBase::KRSplashWindowBase(QWidget* parent)
    : QDialog(parent)
{
}

void KRSplashWindowBase::reject()
{
    if (mClosable)
        QDialog::reject();
}

void KRSplashWindowBase::closeEvent(QCloseEvent* event)
{
    if (mClosable)
        QDialog::closeEvent(event);
    else
        event->ignore();
}
