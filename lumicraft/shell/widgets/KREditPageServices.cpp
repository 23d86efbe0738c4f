#include "KREditPageServices.h"

#include "KRAddressConfirmWindowController.h"
#include "KRAddressDataManager.h"
#include "KRAddressListWindowController.h"
#include "KRAddressSheetServices.h"
#include "KREditPageViewController.h"
#include "KRNavigationManager.h"

#include <algorithm>

namespace {

// The address book's sheets; each controller lives while its sheet is up and until the step its
// sheet runs once it has closed (on the next turn of the main loop) is done, even when the next
// sheet of its kind opens first.
class AddressBookSheets : public KRAddressSheetServices
{
public:
    qsizetype registeredAddressCount() override { return book().registeredAddressList().size(); }
    bool hasAddressWithPrintLog() override
    {
        const auto& list = book().registeredAddressList();
        return std::any_of(list.begin(), list.end(),
                           [](const KRAddressDataInfo& info) { return info.printLog() != KRPrintLog::notPrinted; });
    }
    void showAddressList(const std::function<void(bool)>& completion) override
    {
        replace(mList, std::make_unique<KRAddressListWindowController>(book()));
        mList->showAddressList([completion](bool isPageRefresh) { completion(isPageRefresh); });
    }
    void showAddressShareWindow(const std::function<void()>& completion) override
    {
        replace(mShare, std::make_unique<KRAddressListWindowController>(book()));
        mShare->showAddressShareWindow([completion](bool) { completion(); });
    }
    void showNoAddressConfirmWindow(const std::function<void(ConfirmAnswer)>& completion) override
    {
        // A book that cannot take addresses (damaged, or where it cannot be written) is not offered
        // any: the list opens at once and tells why first.
        if (book().isDamaged() || book().isOnReadOnlyLocation()) {
            completion(ConfirmNewAddress);
            return;
        }
        replace(mConfirm, std::make_unique<KRAddressConfirmWindowController>());
        mConfirm->showNoAddressConfirmWindow([completion](KRModalResponse response) { completion(answerOf(response)); });
    }
    void showPrintLogResetConfirmWindow(const std::function<void(ConfirmAnswer)>& completion) override
    {
        replace(mConfirm, std::make_unique<KRAddressConfirmWindowController>());
        mConfirm->showPrintLogRestConfirmWindow([completion](KRModalResponse response) { completion(answerOf(response)); });
    }

private:
    static KRAddressDataManager& book() { return KRAddressDataManager::sharedManager(); }
    // The controller shown before goes once the main loop has run what its sheet left for it.
    template<class Controller>
    static void replace(std::unique_ptr<Controller>& shown, std::unique_ptr<Controller> next)
    {
        if (shown)
            shown.release()->deleteLater();
        shown = std::move(next);
    }
    // The confirmation's second button, import or go on, ends it with OK.
    static ConfirmAnswer answerOf(KRModalResponse response)
    {
        return response == KRModalResponse::ok ? ConfirmImport : ConfirmNewAddress;
    }

    std::unique_ptr<KRAddressListWindowController> mList;
    std::unique_ptr<KRAddressListWindowController> mShare;
    std::unique_ptr<KRAddressConfirmWindowController> mConfirm;
};

}  // namespace

void KREditPageServices::install()
{
    KRAddressSheetServices::install(std::make_shared<AddressBookSheets>());
    KRNavigationManager::sharedManager().registerPageFactory(KRNavigationManager::PageEdit,
                                                             [] { return std::make_unique<KREditPageViewController>(); });
}
