#pragma once

class KRNavigationServices;

// What the catalogue installs at start-up: the purpose and design pages as the given navigation's
// pages 1 and 2, the design window as the edit page's design
// selection, the web template service's list for pruning saved web
// templates, and the custom template editor's answer while there is none (unavailable). Main
// thread, once.
namespace KRCatalogueStartup {

void installServices(KRNavigationServices& navigation);

}  // namespace KRCatalogueStartup
