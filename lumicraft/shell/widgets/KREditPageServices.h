#pragma once

// What the main program installs for the edit page at start-up: the edit page as navigation's
// third page and the address book's sheets of a postcard address side.
namespace KREditPageServices {
// Main thread, once the application and its shell exist.
void install();
}  // namespace KREditPageServices
