/*
 * Starts the real print and the test print, and answers what the print launch and the print
 * settings panel ask about the pages and the session. The launch receives this object and calls
 * back into it, so the methods read the managers at the time of each call and keep no copies.
 * Pages are looked up by index, and an index outside the list yields null or no action. After
 * printing, the page's address is marked as printed both on the page and in the address store.
 */
#include "KREditPagePrinting.h"

#include "KRAddressStoreServices.h"
#include "KRApplicationShell.h"
#include "KREditDataManager.h"
#include "KREditPageTestPrintPages.h"
#include "KRImageEffectManager.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRPageListPrintSource.h"
#include "KRPrintLaunch.h"
#include "KRPrinterManager.h"
#include "KRTestPrintWindowController.h"

namespace {
// Accepts any index, negative ones included, so callers need only a null check.
std::shared_ptr<KRPageData> entryAt(const KRPageDataManager& pages, int index)
{
    const auto& entries = pages.pageDataList();
    return index >= 0 && index < entries.size() ? entries.at(index) : nullptr;
}
}  // namespace

KREditPagePrinting::KREditPagePrinting(const KREditPageManagers& managers)
    : mManagers(managers)
{
}

KREditPagePrinting::~KREditPagePrinting() = default;

void KREditPagePrinting::doPrint(quint64 copies)
{
    // The page source and the launch are made together on the first print and reused for later
    // ones. The source comes first because the launch is built on it and must not outlive it.
    if (!mPrintLaunch) {
        mPrintPages = std::make_unique<KRPageListPrintSource>(mManagers.pages);
        mPrintLaunch = std::make_unique<KRPrintLaunch>(*this, *mPrintPages, mManagers.printers);
    }
    mPrintLaunch->doPrint(uint32_t(copies));
}

void KREditPagePrinting::testPrint()
{
    QList<std::shared_ptr<KRPageData>> entries;
    // A duplex card is tested with all its pages, anything else with just the current page.
    if (isCardDuplexMode())
        entries = mManagers.pages.pageDataList();
    else if (const auto current = mManagers.pages.currentPageData())
        entries.append(current);
    const bool drawsOutline = mManagers.printers.drawCardOutline();
    // The outline setting is passed to the entries before the test pages are built from them.
    for (const auto& entry : std::as_const(entries))
        entry->setEditingDrawOutline(drawsOutline);
    // The old window was built on the old test pages, so it has to go before they are replaced.
    mTestPrintWindow.reset();
    mTestPrintPages = std::make_unique<KREditPageTestPrintPages>(entries, mManagers.session);
    mTestPrintWindow = std::make_unique<KRTestPrintWindowController>(*mTestPrintPages, mManagers.printers);
    mTestPrintWindow->showDiscTestPrintWindow();
}

// ---- The pages and the session as the print launch sees them

int KREditPagePrinting::currentPageIndex() const
{
    return int(mManagers.pages.currentPageIndex());
}

std::shared_ptr<KRTemplateInfo> KREditPagePrinting::pageTemplate(int index)
{
    const auto entry = entryAt(mManagers.pages, index);
    return entry ? entry->templateInfo() : nullptr;
}

quint64 KREditPagePrinting::numberOfPrintPages() const
{
    return mManagers.pages.numberOfPrintPages();
}

void KREditPagePrinting::markAddressPrinted(int index)
{
    const auto entry = entryAt(mManagers.pages, index);
    if (!entry)
        return;
    // Runs before the address is read, so that edits still open on the page are part of what is
    // marked and stored.
    entry->cashAddressEditData();
    std::optional<KRAddressDataInfo> address = entry->pageAddressData();
    if (!address)
        return;
    // The mark is made on a local value, so it has to be written back to the page and also passed
    // to the store. Without both, page and address list would disagree about the print. The
    // address is deselected in the store last.
    address->setPrintLog(KRPrintLog::printed);
    entry->setPageAddressData(address);
    KRAddressStoreServices& store = KRAddressStoreServices::shared();
    store.editAddressDataWithAddressInfo(*address);
    store.changeSelectWithData(*address, false);
}

KREditMode KREditPagePrinting::editMode() const
{
    return mManagers.session.editMode();
}

bool KREditPagePrinting::isCardDuplexMode() const
{
    // Asked of the session each time, so testPrint() follows a duplex change made since the last
    // print.
    return mManagers.session.isCardDuplexMode();
}

QString KREditPagePrinting::printJobName() const
{
    return mManagers.session.printJobName();
}

bool KREditPagePrinting::isEdited() const
{
    return mManagers.session.isEdited();
}

void KREditPagePrinting::setIsEdited(bool isEdited)
{
    mManagers.session.setIsEdited(isEdited);
}

void KREditPagePrinting::printDidSucceed()
{
    mManagers.session.setEngagement(KREngagement::printed);
    KRApplicationShell::sharedManager().setTransitionID(QStringLiteral("Print"));
}

bool KREditPagePrinting::hasCorrectedImages() const
{
    // One entry in the effect list is enough; which page it belongs to is not considered.
    return !mManagers.imageEffects.effectImageInfoList().isEmpty();
}

QString KREditPagePrinting::analyticsEventTrigger() const
{
    return mManagers.session.analyticsEventTrigger();
}

QString KREditPagePrinting::analyticsEventType() const
{
    return mManagers.session.analyticsEventType();
}

quint64 KREditPagePrinting::loadType() const
{
    return mManagers.session.loadType();
}

quint64 KREditPagePrinting::openFileType() const
{
    const auto& project = mManagers.session.loadedProject();
    // A session without a loaded project reports 0.
    return project ? project->openFileType() : 0;
}

// ---- The session as the print settings panel sees it

bool KREditPagePrinting::canAutoDuplex() const
{
    // This and the getters below pass on the session's present values. Nothing here announces a
    // change, so the panel has to ask again after one.
    return mManagers.session.canAutoDuplex();
}

QStringList KREditPagePrinting::availablePapaerSizeIds() const
{
    return mManagers.session.availablePapaerSizeIds();
}

KRBorderType KREditPagePrinting::projectBorderType() const
{
    return mManagers.session.projectBorderType();
}

bool KREditPagePrinting::isShowDate() const
{
    return mManagers.session.isShowDate();
}

bool KREditPagePrinting::canShowDate() const
{
    return mManagers.session.canShowDate();
}
