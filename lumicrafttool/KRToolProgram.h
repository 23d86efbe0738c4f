#pragma once

// What the quick-print tool installs after the shared start-up (KRApplicationStartup::start): its
// own printer manager as the process's printer manager, and its print reports to the analytics
// component. Main thread, once, before the first printer question.
namespace KRToolProgram {

void installServices();
// The tool's own name ("tool_app_full_name") on its window, menu and alerts, after the shared
// start-up and before the first window or alert.
void nameProgram();

}  // namespace KRToolProgram
