#include "KRPrinterPaperQuery.h"

#include <atomic>

namespace {
std::shared_ptr<const KRPrinterPaperQuery>& installedQuery()
{
    static std::shared_ptr<const KRPrinterPaperQuery> query = std::make_shared<KRPrinterPaperQuery>();
    return query;
}
}  // namespace

bool KRPrinterPaperQuery::selectedPrinterIsA5Size10mmMargin() const
{
    return false;
}

const KRPrinterPaperQuery& KRPrinterPaperQuery::shared()
{
    return *std::atomic_load(&installedQuery());
}

void KRPrinterPaperQuery::setShared(std::shared_ptr<const KRPrinterPaperQuery> query)
{
    std::atomic_store(&installedQuery(), query ? std::move(query) : std::make_shared<KRPrinterPaperQuery>());
}
