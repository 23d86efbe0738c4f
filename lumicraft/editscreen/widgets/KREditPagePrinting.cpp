// Printing from the edit page: the pages as the print launch and the test print see them.
#include "KREditPageViewController.h"

#include "KRAddressStoreServices.h"
#include "KRApplicationShell.h"
#include "KREditPageModel.h"
#include "KREditView.h"
#include "KRImageEffectManager.h"
#include "KRPageData.h"
#include "KRPageListPrintSource.h"
#include "KRPrintLaunch.h"
#include "KRPrinterManager.h"
#include "KREditPageTestPrintPages.h"
#include "KRTestPrintWindowController.h"

namespace {
std::shared_ptr<KRPageData> entryAt(int index)
{
    const auto& entries = pageList().pageDataList();
    return index >= 0 && index < entries.size() ? entries.at(index) : nullptr;
}
}  // namespace

std::shared_ptr<ViewNode> KREditPageTestPrintPages::testPrintView(int index)
{
    return index >= 0 && index < mEntries.size() ? mEntries.at(index)->createPrintView(true) : nullptr;
}

std::shared_ptr<KRTemplateInfo> KREditPageTestPrintPages::pageTemplate(int index)
{
    return index >= 0 && index < mEntries.size() ? mEntries.at(index)->templateInfo() : nullptr;
}

void KREditPageViewController::doPrint(quint64 copies)
{
    decidePendingKeyMove();
    endObjectEdit();
    if (!mPrintLaunch) {
        mPrintPages = std::make_unique<KRPageListPrintSource>(pageList());
        mPrintLaunch = std::make_unique<KRPrintLaunch>(*this, *mPrintPages, KRPrinterManager::sharedManager());
    }
    mPrintLaunch->doPrint(uint32_t(copies));
}

void KREditPageViewController::testPrint()
{
    decidePendingKeyMove();
    endObjectEdit();
    QList<std::shared_ptr<KRPageData>> entries;
    if (isCardDuplexMode())
        entries = pageList().pageDataList();
    else if (const auto current = currentPageData())
        entries.append(current);
    const bool drawsOutline = KRPrinterManager::sharedManager().drawCardOutline();
    for (const auto& entry : std::as_const(entries))
        entry->setEditingDrawOutline(drawsOutline);
    mTestPrintWindow.reset();
    mTestPrintPages = std::make_unique<KREditPageTestPrintPages>(entries);
    mTestPrintWindow = std::make_unique<KRTestPrintWindowController>(*mTestPrintPages, KRPrinterManager::sharedManager());
    mTestPrintWindow->showDiscTestPrintWindow();
}

std::shared_ptr<KRTemplateInfo> KREditPageViewController::pageTemplate(int index)
{
    const auto entry = entryAt(index);
    return entry ? entry->templateInfo() : nullptr;
}

quint64 KREditPageViewController::numberOfPrintPages() const
{
    return pageList().numberOfPrintPages();
}

void KREditPageViewController::markAddressPrinted(int index)
{
    const auto entry = entryAt(index);
    if (!entry)
        return;
    entry->cashAddressEditData();
    std::optional<KRAddressDataInfo> address = entry->pageAddressData();
    if (!address)
        return;
    address->setPrintLog(1);
    entry->setPageAddressData(address);
    KRAddressStoreServices& store = KRAddressStoreServices::shared();
    store.editAddressDataWithAddressInfo(*address);
    store.changeSelectWithData(*address, false);
}

QString KREditPageViewController::printJobName() const
{
    return editSession().printJobName();
}

bool KREditPageViewController::isEdited() const
{
    return editSession().isEdited();
}

void KREditPageViewController::setIsEdited(bool isEdited)
{
    editSession().setIsEdited(isEdited);
}

void KREditPageViewController::printDidSucceed()
{
    editSession().setEngagement(1);
    KRApplicationShell::sharedManager().setTransitionID(QStringLiteral("Print"));
}

bool KREditPageViewController::hasCorrectedImages() const
{
    return !KRImageEffectManager::sharedManager()->effectImageInfoList().isEmpty();
}

QString KREditPageViewController::analyticsEventTrigger() const
{
    return editSession().analyticsEventTrigger();
}

QString KREditPageViewController::analyticsEventType() const
{
    return editSession().analyticsEventType();
}

quint64 KREditPageViewController::loadType() const
{
    return editSession().loadType();
}

quint64 KREditPageViewController::openFileType() const
{
    const auto& project = editSession().loadedProject();
    return project ? project->openFileType() : 0;
}
