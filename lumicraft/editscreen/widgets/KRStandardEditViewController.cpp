/*
 * Supplies the inspector with a single tab and a single panel: loadView() creates the standard
 * edit panel, and categoryList() describes the one tab that stands for it.
 */
#include "KRStandardEditViewController.h"

#include "KRCollectionViewItemSet.h"
#include "KRLocalization.h"
#include "KRStandardEditView.h"

#include <QVBoxLayout>

KRStandardEditViewController::KRStandardEditViewController(QWidget* parent)
    : KRObjectEditViewBaseController(parent)
{
}

void KRStandardEditViewController::loadView()
{
    // Installed on this widget and owned by it, as is the panel.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mStandardEditView = new KRStandardEditView(this);
    layout->addWidget(mStandardEditView);
}

QList<std::shared_ptr<KRBaseCollectionViewItemSet>> KRStandardEditViewController::categoryList() const
{
    auto tab = std::make_shared<KRBaseCollectionViewItemSet>();
    tab->title = KRLocalizedString(QStringLiteral("standard_edit"));
    tab->objectInfo = standardEditTab;
    return {tab};
}
