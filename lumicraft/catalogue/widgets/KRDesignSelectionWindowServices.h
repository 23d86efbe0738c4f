#pragma once

#include "KRDesignSelectionServices.h"

#include <memory>

class KRDesignSelectionWindowController;

// The design window as the edit page reaches it: one new window per request, kept while its sheet
// is shown. Main thread only.
class KRDesignSelectionWindowServices : public KRDesignSelectionServices
{
public:
    KRDesignSelectionWindowServices();
    ~KRDesignSelectionWindowServices() override;

    void showDesignSelection(const Completion& completion) override;

private:
    std::shared_ptr<KRDesignSelectionWindowController> mDesignSelectWindow;
};
