#pragma once

class QWidget;

// What the quick-print tool installs after the shared start-up (KRApplicationStartup::start), in
// this order: installServices before the first printer question, nameProgram before the first
// window or alert, installWindowServices once the tool window exists. Main thread, once each.
namespace KRToolProgram {

// The tool's own printer manager as the process's printer manager, and its print reports to the
// analytics component.
void installServices();
// The tool's own name ("tool_app_full_name") on its window, menu and alerts, after the shared
// start-up and before the first window or alert.
void nameProgram();
// The application shell over the tool window (menu state and modal windows follow it).
void installWindowServices(QWidget* toolWindow);

}  // namespace KRToolProgram
