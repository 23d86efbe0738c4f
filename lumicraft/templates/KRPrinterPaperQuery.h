#pragma once

#include <memory>

// What the template model asks of the printer binding. The printer manager installs its own
// answer at start-up; until then no printer is selected.
class KRPrinterPaperQuery
{
public:
    virtual ~KRPrinterPaperQuery() = default;

    // YES when the selected printer prints A5 with a 10 mm margin; NO without a selected printer.
    virtual bool selectedPrinterIsA5Size10mmMargin() const;

    // The installed query (a default one answering NO until another is installed).
    static const KRPrinterPaperQuery& shared();
    // Installs the query; none restores the default.
    static void setShared(std::shared_ptr<const KRPrinterPaperQuery> query);
};
