#pragma once

#include "KRTestPrintPages.h"

#include <QList>

#include <memory>

class KREditDataManager;
class KRPageData;

// The pages of a test print: every page of an ID card printed on both sides, else the current page.
class KREditPageTestPrintPages : public KRTestPrintPages
{
public:
    KREditPageTestPrintPages(QList<std::shared_ptr<KRPageData>> entries, const KREditDataManager& session)
        : mEntries(std::move(entries))
        , mSession(session)
    {
    }

    int pageCount() const override { return int(mEntries.size()); }
    std::shared_ptr<ViewNode> testPrintView(int index) override;
    std::shared_ptr<KRTemplateInfo> pageTemplate(int index) override;
    QString printJobName() const override;

private:
    QList<std::shared_ptr<KRPageData>> mEntries;
    const KREditDataManager& mSession;
};
