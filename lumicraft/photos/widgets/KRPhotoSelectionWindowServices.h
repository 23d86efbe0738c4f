#pragma once

#include "KRPhotoSelectionServices.h"

#include <memory>

class KRPhotoSelectionWindowController;

// The photo selection window as the edit page reaches it: a new window for each opening, kept
// while its sheet is shown. Main thread only.
class KRPhotoSelectionWindowServices : public KRPhotoSelectionServices
{
public:
    KRPhotoSelectionWindowServices();
    ~KRPhotoSelectionWindowServices() override;

    void showPhotoSelection(const Completion& completion) override;

private:
    std::shared_ptr<KRPhotoSelectionWindowController> mPhotoSelectWindow;
};
