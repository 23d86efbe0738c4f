#pragma once

#include "KRPhotoSelectionServices.h"

// The photos of the design chosen with the photo file panel: the chosen files become the selected
// photos (KRPhotoManager), in their order. Main thread only.
class KRFilePanelPhotoSelection : public KRPhotoSelectionServices
{
public:
    void showPhotoSelection(const Completion& completion) override;
};
