#pragma once

#include "KRPrintPageSource.h"

class KRPageDataManager;

// The pages of a page list as a print run prints them: each entry's print view on its paper
// (KRPageData::createPaperPrintView, a new tree of copies made on the main thread) and the
// orientation of its edited layout. Main thread only.
class KRPageListPrintSource : public KRPrintPageSource
{
public:
    explicit KRPageListPrintSource(KRPageDataManager& pageList);

    int pageCount() const override;
    std::shared_ptr<ViewNode> printView(int index) override;
    KROrientation pageOrientation(int index) override;
    QList<std::shared_ptr<ViewNode>> cardSheets(int index) override;

private:
    KRPageDataManager& mPageList;
};
