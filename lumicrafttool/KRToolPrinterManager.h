#pragma once

#include "KRPrinterManager.h"

#include <QString>

#include <optional>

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
    // After the record's paper size and margins were applied: a borderless paper the selected
    // printer offers with margins only is selected with margins, as choosing it in the settings does,
    // rather than left for the printer to put another paper in its place.
    void selectRecordsPaperWithMarginsWhereNeeded(const KRPrinterInfo& printer);

    // How the selected printer takes the record's paper, once the record was applied: as the record
    // has it (none), on another paper (its name), or on the record's paper with margins where the
    // record prints borderless.
    struct PaperInstead
    {
        QString paper;
        bool withMargins = false;
    };
    std::optional<PaperInstead> paperInsteadOf(const KRPrinterInfo& printer) const;
};
