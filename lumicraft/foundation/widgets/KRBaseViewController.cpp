/*
 * Reads the interface name from the virtual meta-object at run time.
 */
#include "KRBaseViewController.h"

KRBaseViewController::KRBaseViewController(QWidget* parent)
    : QWidget(parent)
{
}

QString KRBaseViewController::nibName() const
{
    return QString::fromLatin1(metaObject()->className());
}
