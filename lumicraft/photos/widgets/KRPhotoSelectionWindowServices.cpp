/*
 * Opens a fresh selection window for each request, holds it in a member while its sheet is up, and
 * hands the outcome with the window's option flags to the caller's completion.
 */
#include "KRPhotoSelectionWindowServices.h"

#include "KRPhotoSelectionWindowController.h"

KRPhotoSelectionWindowServices::KRPhotoSelectionWindowServices() = default;
KRPhotoSelectionWindowServices::~KRPhotoSelectionWindowServices() = default;

void KRPhotoSelectionWindowServices::showPhotoSelection(const Completion& completion)
{
    auto window = std::make_shared<KRPhotoSelectionWindowController>();
    mPhotoSelectWindow = window;
    window->showPhotoSelection([this, window, completion](bool ok) {
        const quint8 optionFlags = window->optionFlags();
        // A later opening may have replaced the member, so a window clears it only when it still
        // holds that window.
        if (mPhotoSelectWindow == window)
            mPhotoSelectWindow.reset();
        completion(ok, optionFlags);
    });
}
