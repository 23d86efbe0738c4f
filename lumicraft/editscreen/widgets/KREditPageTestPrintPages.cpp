/*
 * Answers the test print's questions about its pages from the entries given at construction, with
 * null for an index outside the list, and takes the job name from the session.
 */
#include "KREditPageTestPrintPages.h"

#include "KREditDataManager.h"
#include "KREditView.h"
#include "KRPageData.h"

std::shared_ptr<ViewNode> KREditPageTestPrintPages::testPrintView(int index)
{
    return index >= 0 && index < mEntries.size() ? mEntries.at(index)->createPrintView(true) : nullptr;
}

std::shared_ptr<KRTemplateInfo> KREditPageTestPrintPages::pageTemplate(int index)
{
    return index >= 0 && index < mEntries.size() ? mEntries.at(index)->templateInfo() : nullptr;
}

QString KREditPageTestPrintPages::printJobName() const
{
    return mSession.printJobName();
}
