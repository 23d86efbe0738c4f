/*
 * Routes the A5 margin question to the installed query through KRInstalledService, with a fallback
 * that answers false.
 */
#include "KRPrinterPaperQuery.h"

#include "KRInstalledService.h"

namespace {
// Before the printer manager is installed: no printer is selected.
class UnsetPrinterPaperQuery : public KRPrinterPaperQuery
{
public:
    bool selectedPrinterIsA5Size10mmMargin() const override { return false; }
};
}  // namespace

const KRPrinterPaperQuery& KRPrinterPaperQuery::shared()
{
    // The fallback type is named here, so callers get a reference and need no null check.
    return KRInstalledService<KRPrinterPaperQuery>::shared<UnsetPrinterPaperQuery>("KRPrinterPaperQuery");
}

void KRPrinterPaperQuery::install(std::shared_ptr<KRPrinterPaperQuery> query)
{
    KRInstalledService<KRPrinterPaperQuery>::install(std::move(query));
}
