#pragma once

#include <QString>

// What each program does first, before it installs its own services and shows its first window:
// names itself, takes the version of this build, starts removing the temporary folders of ended
// runs, and installs the services of the layers both programs share, in layer order. Main thread,
// once the QApplication exists.
namespace KRApplicationStartup {

// The version of this build ("4.0.0"), from the project version.
QString buildVersion();

// Names the program: its application name, organisation and version, which make its identity
// (WNDebugObject::bundleIdentifier(), the name of its instance lock and of its settings).
void nameProgram(const QString& applicationName);

// Names the program (nameProgram), sets up the URL transfers' library on this thread, starts
// removing the temporary folders of ended runs in the background, then installs the alert dialogs
// (KRAlertPresenter), the alerts of the error collector, the template model's reports, the
// printing library's services (KRPrintingStartup) and those of the layout objects and pages
// (KRPagesStartup). The application shell is each program's own.
void start(const QString& applicationName);

}  // namespace KRApplicationStartup
