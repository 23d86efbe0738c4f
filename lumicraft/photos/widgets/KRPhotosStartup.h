#pragma once

// What the photos install at start-up: the photo manager as the photo list of the pages and
// objects (KRPhotoListServices). The photo selection the edit page opens is the catalogue's photo
// selection window (KRCatalogueStartup). Main thread, once.
namespace KRPhotosStartup {

void installServices();

}  // namespace KRPhotosStartup
