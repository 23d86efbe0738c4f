#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QString>
#include <QStringList>

#include <optional>

// What a screen clip takes.
enum class KRClipType : int {
    area = 0,    // a dragged rectangle
    window = 1,  // one window
    wholeScreen = 2,
};

// What the quick-print tool knows of the main program: the clip labels it hands over, whether
// the main program runs, and how it is started; and where its clip files go.
namespace KRToolUtility {

// "Block" for an area, "Window" for a window, "Full" for the whole screen, else "".
QString clipLabelWithType(KRClipType clipType);
// YES while some process owns the main program's name on the bus.
bool isLumicraftAlreadyStarted(const QDBusConnection& bus);
// Starts the executable with the arguments, with no shell, and neither waits for it nor watches
// it. NO when there is no executable file there or it cannot be started.
bool launchLumicraft(const QString& executable, const QStringList& arguments);
// The main program's launch arguments for a clip: the two flags, then the path and the label.
QStringList clipLaunchArguments(const QString& imagePath, const QString& clipLabel);
// YES when "--clipview" is among the arguments.
bool isLaunchedClipView(const QStringList& arguments);
// The files among the tool's arguments (the program's own path first is skipped; options are
// left out), absolute against workingDirectory.
QStringList filesInArguments(const QStringList& arguments, const QString& workingDirectory);

// The folder of the clip files: the private temporary folder both programs share (mode 0700,
// owned by the user); empty when it is refused.
QString clipFolder();
// Writes the PNG data atomically to the next free "ClipImage<n>.png" of the folder (n one above
// the highest number of a visible "ClipImage<n>.png"; names in other case do not count). The
// file's path; none when the folder is empty or the file cannot be written.
std::optional<QString> writeToFileWithImageData(const QByteArray& pngData, const QString& folder);

}  // namespace KRToolUtility
