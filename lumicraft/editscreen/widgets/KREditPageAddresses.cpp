// The address windows of a postcard address side and the addresses put back on their pages.
#include "KREditPageViewController.h"

#include "KRAddressSheetServices.h"
#include "KRAddressStoreServices.h"
#include "KRConfig.h"
#include "KREditPageModel.h"
#include "KRPageData.h"

void KREditPageViewController::showAddressListWindow()
{
    pageList().saveAddressEditData();
    QPointer<KREditPageViewController> self(this);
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

void KREditPageViewController::showAddressConfirmWindow()
{
    QPointer<KREditPageViewController> self(this);
    KRAddressSheetServices::shared().showNoAddressConfirmWindow([self](int answer) {
        if (self)
            self->closedConfirmWindow(answer);
    });
}

void KREditPageViewController::showPrintLogResetConfirmWindow()
{
    QPointer<KREditPageViewController> self(this);
    KRAddressSheetServices::shared().showPrintLogResetConfirmWindow([self](int answer) {
        if (self)
            self->closedConfirmWindow(answer);
    });
}

void KREditPageViewController::closedConfirmWindow(int answer)
{
    if (answer != KRAddressSheetServices::ConfirmImport) {
        showAddressListWindow();
        return;
    }
    QPointer<KREditPageViewController> self(this);
    KRAddressSheetServices::shared().showAddressShareWindow([self] {
        if (self)
            self->showAddressListWindow();
    });
}

void KREditPageViewController::updateAddressItems()
{
    startLoading();
    const auto& entries = pageList().pageDataList();
    for (const KRAddressDataInfo& address : KRAddressStoreServices::shared().selectedAddressList()) {
        for (const auto& entry : entries) {
            const auto& shown = entry->pageAddressData();
            if (shown && shown->addressId() == address.addressId()) {
                entry->setPageAddressData(address);
                break;
            }
        }
    }
    showCurrentPage();
    endLoading();
}
