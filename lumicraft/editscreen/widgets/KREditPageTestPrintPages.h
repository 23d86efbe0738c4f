#pragma once

#include "KREditDataManager.h"
#include "KRTestPrintPages.h"

#include <QList>

#include <memory>

class KRPageData;

// The pages of a test print: every page of an ID card printed on both sides, else the current page.
class KREditPageTestPrintPages : public KRTestPrintPages
{
public:
    explicit KREditPageTestPrintPages(QList<std::shared_ptr<KRPageData>> entries)
        : mEntries(std::move(entries))
    {
    }

    int pageCount() const override { return int(mEntries.size()); }
    std::shared_ptr<ViewNode> testPrintView(int index) override;
    std::shared_ptr<KRTemplateInfo> pageTemplate(int index) override;
    QString printJobName() const override { return KREditDataManager::sharedManager().printJobName(); }

private:
    QList<std::shared_ptr<KRPageData>> mEntries;
};
