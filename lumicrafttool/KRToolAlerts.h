#pragma once

#include <QStringList>

class KRPrinterManager;

// The tool's own forms of the application's alerts.
namespace KRToolAlerts {

// The alert that no printer can be used, with the cause the printer manager gives
// (KRNoPrinterCause: the folder and reason where the descriptions could not be fetched, else no
// printer driver), queued on the main thread. Unlike the main program's, dismissing it leaves the
// tool running: its settings stay reachable.
void noPrinter(const KRPrinterManager& printers);
// The folders dropped on the tool, by name: they are not printed, the files in them may be dropped.
void droppedFolders(const QStringList& folders);
// The alert of a job set that left files out, queued on the main thread: the title and text, and
// the files' lines in a scrolled box of a few lines' height under them, however many there are, each
// line wrapped at the box's width so that it reads whole. Escape answers it as its button does.
void filesNotPrinted(const QString& title, const QString& message, const QStringList& fileLines);
// The object name of that box, for tests and pictures.
inline constexpr const char* kFileListName = "notPrintedFiles";

}  // namespace KRToolAlerts
