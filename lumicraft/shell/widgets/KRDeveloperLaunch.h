#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The developer launch option "--open-design <template or .lcpx>": the program opens the file
// straight into the edit page, a template on its first paper size, a project as saved.
namespace KRDeveloperLaunch {
inline constexpr char kOpenDesignOption[] = "--open-design";
// The file named after the option; none without the option (or without a file after it).
std::optional<QString> designArgument(const QStringList& arguments);
// The arguments without the option and its file.
QStringList withoutDesignArgument(const QStringList& arguments);
// Loads the file into the edit session and shows the edit page, as a template or as a project by
// what the file holds; false, after the session's alert, when the file cannot be opened.
bool openDesign(const QString& path);
// Ends the running main loop with the status once the alerts asked for so far have been answered.
void exitAfterAlerts(int status);
}  // namespace KRDeveloperLaunch
