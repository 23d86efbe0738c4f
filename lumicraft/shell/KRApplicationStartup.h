#pragma once

#include <QString>

class QWidget;

// What each program does before it shows its first window: names itself, takes the version of this
// build, and installs every real service that exists, in one place. Main thread, once the
// QApplication exists.
namespace KRApplicationStartup {

// The version of this build ("4.0.0"), from the project version.
QString buildVersion();

// Sets the application name, organisation and version, starts removing the temporary folders of
// ended runs in the background, then installs the services: the application shell over mainWindow
// (not owned; it must outlive the program's use of the shell), the alerts of the error collector,
// the template model's reports, the edit session's project information, presenter and object
// context, the photo-save setting of new saves, the printer manager's answers (the manager itself
// is made on the first printer question), and the photo correction manager (made here, which
// empties the program's image cache).
void start(const QString& applicationName, QWidget* mainWindow);

}  // namespace KRApplicationStartup
