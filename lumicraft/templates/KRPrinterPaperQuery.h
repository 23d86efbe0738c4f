#pragma once

#include <memory>

// What the template model asks of the printer binding. The programs install the printer manager's
// answer at start-up. Safe from any thread.
class KRPrinterPaperQuery
{
public:
    virtual ~KRPrinterPaperQuery() = default;

    // YES when the selected printer prints A5 with a 10 mm margin; NO without a selected printer.
    virtual bool selectedPrinterIsA5Size10mmMargin() const = 0;

    // The installed query; without one, no printer is selected (KRInstalledService logs the omission).
    static const KRPrinterPaperQuery& shared();
    // Installs the query (null: none).
    static void install(std::shared_ptr<KRPrinterPaperQuery> query);
};
