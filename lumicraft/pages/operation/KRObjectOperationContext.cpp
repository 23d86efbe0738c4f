/*
 * Looks the current page's view up again at every call, so nothing is cached here.
 */
#include "KRObjectOperationContext.h"

#include "KRPage.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"

std::shared_ptr<KRPage> KRObjectOperationContext::currentPage() const
{
    const std::shared_ptr<KRPageData> entry = pageData.currentPageData();
    return entry ? entry->pageView() : nullptr;
}
