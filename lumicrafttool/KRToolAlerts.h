#pragma once

#include <QStringList>

// The tool's own forms of the application's alerts.
namespace KRToolAlerts {

// The no-printer-driver alert ("error_no_printer_driver"), queued on the main thread. Unlike the
// main program's, dismissing it leaves the tool running: its settings stay reachable.
void noPrinterDriver();
// The folders dropped on the tool, by name: they are not printed, the files in them may be dropped.
void droppedFolders(const QStringList& folders);

}  // namespace KRToolAlerts
