#pragma once

#include <memory>

class KRMainWindow;
class KRWebPaneFactory;

// What only the main program installs at start-up, after KRApplicationStartup::start, in this
// order: the application manager as the application shell over the main window, the navigation
// manager (which the catalogue's screens register their pages with, so it comes first), the
// photos', the catalogue's, the template downloads', the address book's and the editor's services,
// then the shell's own: the edit page's services, the address selection, print analytics and
// page-transition tracking, the information notices (shown in the notice sheet), the program's
// links, and the web panes of webPanes (the web engine's, which only the program links; null: none).
// Main thread, once.
namespace KRMainProgram {

void installServices(KRMainWindow* mainWindow, std::shared_ptr<KRWebPaneFactory> webPanes);

}  // namespace KRMainProgram
