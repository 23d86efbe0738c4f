/*
 * Runs the address windows for the edit page and carries their results back to it.
 * showAddressChoice opens either the no-address question or the list; a question's answer comes
 * back through closedConfirmWindow, which leads to the list, directly or after the share window.
 * The list's callback then rebuilds the pages or just swaps their addresses, and empties the undo
 * history. The window callbacks hold the page by QPointer, so one that arrives after the page is
 * gone does nothing.
 */
#include "KREditPageAddresses.h"

#include "KRAddressSheetServices.h"
#include "KRAddressStoreServices.h"
#include "KRConfig.h"
#include "KREditPageViewController.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"

#include <QPointer>

#include <algorithm>

KREditPageAddresses::KREditPageAddresses(KREditPageViewController& page, const KREditPageManagers& managers)
    : mPage(page)
    , mManagers(managers)
{
}

bool KREditPageAddresses::needPrintLogResetConfirm() const
{
    const std::optional<QDateTime> lastShown = KRConfig::previousShowAddressDate();
    if (!lastShown || !lastShown->isValid())
        return false;
    const QDateTime now = mClock ? mClock() : QDateTime::currentDateTime();
    constexpr qint64 secondsPerDay = 24 * 60 * 60;
    // Integer division drops the part day: 47 hours are 169200 s, which gives 1. The test below is
    // strict, so a gap of exactly kPrintLogResetDays days isn't enough yet.
    const qint64 wholeDays = lastShown->secsTo(now) / secondsPerDay;
    return wholeDays > KREditPageViewController::kPrintLogResetDays
        && KRAddressSheetServices::shared().hasAddressWithPrintLog();
}

bool KREditPageAddresses::isEveryPageAddressed() const
{
    // std::all_of is true for an empty list, hence the separate check.
    const auto& entries = mManagers.pages.pageDataList();
    return !entries.isEmpty()
        && std::all_of(entries.begin(), entries.end(), [](const auto& entry) { return entry->pageAddressData().has_value(); });
}

void KREditPageAddresses::showAddressChoice()
{
    if (KRAddressSheetServices::shared().registeredAddressCount() == 0)
        showAddressConfirmWindow();
    else
        showAddressListWindow();
}

void KREditPageAddresses::showAddressListWindow()
{
    // Address edits are saved before the list opens, as its callback may discard the page entries
    // and build new ones.
    mManagers.pages.saveAddressEditData();
    QPointer<KREditPageViewController> self(&mPage);
    KRAddressSheetServices::shared().showAddressList([self](bool isPageRefresh) {
        if (!self)
            return;
        if (isPageRefresh)
            self->refreshPageDatas({});
        else
            self->updateAddressItems();
        self->clearUndoRedoRecord();
    });
    KRConfig::setShowAddressDateNow();
}

void KREditPageAddresses::showAddressConfirmWindow()
{
    QPointer<KREditPageViewController> self(&mPage);
    KRAddressSheetServices::shared().showNoAddressConfirmWindow([self](KRAddressSheetServices::ConfirmAnswer answer) {
        if (self)
            self->closedConfirmWindow(answer);
    });
}

void KREditPageAddresses::showPrintLogResetConfirmWindow()
{
    QPointer<KREditPageViewController> self(&mPage);
    KRAddressSheetServices::shared().showPrintLogResetConfirmWindow([self](KRAddressSheetServices::ConfirmAnswer answer) {
        if (self)
            self->closedConfirmWindow(answer);
    });
}

void KREditPageAddresses::closedConfirmWindow(KRAddressSheetServices::ConfirmAnswer answer)
{
    if (answer != KRAddressSheetServices::ConfirmImport) {
        showAddressListWindow();
        return;
    }
    QPointer<KREditPageViewController> self(&mPage);
    KRAddressSheetServices::shared().showAddressShareWindow([self] {
        if (self)
            self->showAddressListWindow();
    });
}

void KREditPageAddresses::updateAddressItems()
{
    mPage.startLoading();
    const auto& entries = mManagers.pages.pageDataList();
    // Each selected address goes to the first page that already holds its id, then the search
    // stops. Pages without an address and addresses without a page are passed over; no page is
    // added here.
    for (const KRAddressDataInfo& address : KRAddressStoreServices::shared().selectedAddressList()) {
        for (const auto& entry : entries) {
            const auto& shown = entry->pageAddressData();
            if (shown && shown->addressId() == address.addressId()) {
                entry->setPageAddressData(address);
                break;
            }
        }
    }
    mPage.showCurrentPage();
    mPage.endLoading();
}
