#pragma once

// What the main application needs of the selection screens at start-up: the purpose and design
// pages as navigation's pages 1 and 2, the design window as the edit page's design selection, and
// the stand-ins of the services the screens reach that this system does not have yet (no content
// server downloads, no update offers, no notices, no custom template editor).
namespace KRSelectionScreens {
// Main thread, once the application and its shell exist.
void install();
}  // namespace KRSelectionScreens
