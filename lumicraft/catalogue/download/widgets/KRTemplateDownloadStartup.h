#pragma once

// What template downloads install at start-up: the download and update sheets as the catalogue's
// template download services, and the start-up's template update check. Main thread, once.
namespace KRTemplateDownloadStartup {

void installServices();

}  // namespace KRTemplateDownloadStartup
