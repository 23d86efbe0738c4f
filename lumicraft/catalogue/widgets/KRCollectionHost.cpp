#include "KRCollectionHost.h"

#include "KRBaseCollectionViewController.h"

#include <QVBoxLayout>

KRBaseCollectionViewController* KRCollectionHost::addCollection(KRBaseCollectionViewItem* itemPrototype, QWidget* host)
{
    auto* controller = new KRBaseCollectionViewController(itemPrototype, host);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controller);
    return controller;
}
