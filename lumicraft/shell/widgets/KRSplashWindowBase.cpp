/*
 * Emits closedByUser() on rejection, before QDialog closes the window.
 */
#include "KRSplashWindowBase.h"

KRSplashWindowBase::KRSplashWindowBase(QWidget* parent)
    : QDialog(parent)
{
}

void KRSplashWindowBase::reject()
{
    emit closedByUser();
    QDialog::reject();
}
