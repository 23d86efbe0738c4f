#pragma once

class KRMainWindow;

// What only the main program installs at start-up, after KRApplicationStartup::start: the
// application manager as the application shell over the main window, the navigation manager,
// the selected photos, the content server's web-template list, the inspectors' edit-session
// operations and catalogue, and the stand-ins of the services not part of the program yet
// (KRProgramStandIns). Main thread, once.
namespace KRMainProgram {

void installServices(KRMainWindow* mainWindow);

}  // namespace KRMainProgram
