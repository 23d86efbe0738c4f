/*
 * Answers a print run's questions about a live page list. Each call looks its entry up again by
 * index, so the answers follow the list as it stands at that moment. An index outside the list
 * gives a null view, no sheets or portrait instead of a failed access.
 */
#include "KRPageListPrintSource.h"

#include "KREditView.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRTemplatePaperSizeObject.h"

namespace {
std::shared_ptr<KRPageData> entryAt(const KRPageDataManager& pageList, int index)
{
    const auto& entries = pageList.pageDataList();
    return index >= 0 && index < entries.size() ? entries.at(index) : nullptr;
}
}  // namespace

KRPageListPrintSource::KRPageListPrintSource(KRPageDataManager& pageList)
    : mPageList(pageList)
{
}

int KRPageListPrintSource::pageCount() const
{
    return int(mPageList.pageDataList().size());
}

std::shared_ptr<ViewNode> KRPageListPrintSource::printView(int index)
{
    const auto entry = entryAt(mPageList, index);
    return entry ? entry->createPaperPrintView() : nullptr;
}

QList<std::shared_ptr<ViewNode>> KRPageListPrintSource::cardSheets(int index)
{
    const auto entry = entryAt(mPageList, index);
    QList<std::shared_ptr<ViewNode>> sheets;
    if (entry) {
        // The sheets are appended one by one because a QList of KREditView pointers does not
        // convert to a QList of ViewNode pointers, although each element does.
        for (const std::shared_ptr<KREditView>& sheet : entry->createCardSheets())
            sheets << sheet;
    }
    return sheets;
}

KROrientation KRPageListPrintSource::pageOrientation(int index)
{
    const auto entry = entryAt(mPageList, index);
    const auto record = entry ? entry->templateInfo() : nullptr;
    const auto layout = record ? record->editedPaperSize() : nullptr;
    return layout ? layout->orientation() : KROrientation::portrait;
}
