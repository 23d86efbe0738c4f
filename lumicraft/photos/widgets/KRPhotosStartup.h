#pragma once

// What the photos install at start-up: the photo manager as the photo list of the pages and
// objects (KRPhotoListServices) and the photo selection window the edit page opens
// (KRPhotoSelectionServices). Main thread, once.
namespace KRPhotosStartup {

void installServices();

}  // namespace KRPhotosStartup
