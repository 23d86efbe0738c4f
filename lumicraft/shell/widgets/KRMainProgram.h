#pragma once

class KRMainWindow;

// What only the main program installs at start-up, after KRApplicationStartup::start, in layer
// order: the application manager as the application shell over the main window and the navigation
// manager (which the screens below register their pages with), the photos', the catalogue's, the
// address book's and the editor's services, then the shell's own: the edit page's services,
// the address selection, print analytics and page-transition tracking, the information notices
// (shown in the notice sheet), the program's links and start-up's template update check (the
// template download manager). Main thread, once.
namespace KRMainProgram {

void installServices(KRMainWindow* mainWindow);

}  // namespace KRMainProgram
