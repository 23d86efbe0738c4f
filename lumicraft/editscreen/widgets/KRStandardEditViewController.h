#pragma once

#include "KRObjectEditViewBaseController.h"

class KRStandardEditView;

// The inspector of a selection without an inspector of its own (several objects, a sender block):
// one tab, "standard_edit", and the standard edit panel.
class KRStandardEditViewController : public KRObjectEditViewBaseController
{
    Q_OBJECT
public:
    // The tab's object.
    static constexpr int standardEditTab = 1;

    explicit KRStandardEditViewController(QWidget* parent = nullptr);

    void loadView() override;
    QList<std::shared_ptr<KRBaseCollectionViewItemSet>> categoryList() const override;
    KRStandardEditView* standardEditView() const { return mStandardEditView; }

private:
    KRStandardEditView* mStandardEditView = nullptr;
};
