#pragma once

// What the printing library installs at start-up: the shared printer manager's answers to the
// template model, the edit session and the pages (KRPrinterServices, KRPrinterPaperQuery). The
// manager itself is made on the first printer question. Main thread, once, before any printer
// question.
namespace KRPrintingStartup {

void installServices();

}  // namespace KRPrintingStartup
