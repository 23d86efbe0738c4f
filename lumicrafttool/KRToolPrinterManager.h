#pragma once

#include "KRPrinterManager.h"

// The printer manager of the quick-print tool: the application's manager, which also takes a
// whole setting set's printer record at once. In the tool it is the process's printer manager
// (KRPrinterManager::sharedManager()), so the shared classes reach it too.
class KRToolPrinterManager : public KRPrinterManager
{
public:
    using KRPrinterManager::KRPrinterManager;

    // The process's manager; the tool's start-up installed its kind (KRToolProgram).
    static KRToolPrinterManager& sharedManager();

    // Selects the record's printer by its queue name (from a fresh printer list) and applies, in
    // this order, its paper source, paper size, margins, feed source, media type, print quality and
    // orientation. NO, with nothing else changed, when that printer cannot be selected.
    bool settingPrinterWithPrinterInfo(const KRPrinterInfo& printer);
};
