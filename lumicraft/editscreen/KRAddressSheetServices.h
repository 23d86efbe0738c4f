#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

// The address book as the edit page of a postcard address side asks it: whether addresses are
// registered and printed, and its sheets over the main window (the address list, the management
// window, and the two confirmations of an empty book or old print logs). The program installs the
// address book here. Main thread only.
class KRAddressSheetServices
{
public:
    // Answers of the confirmations.
    enum class ConfirmAnswer : int {
        ConfirmNewAddress = 0,
        ConfirmImport = 1,
    };
    using enum ConfirmAnswer;

    virtual ~KRAddressSheetServices() = default;

    // The installed services; without them the book is empty and no sheet opens (KRInstalledService
    // logs the omission).
    static KRAddressSheetServices& shared();
    // Installs the services (null: none).
    static void install(std::shared_ptr<KRAddressSheetServices> services);

    virtual qsizetype registeredAddressCount() = 0;
    // True when a registered address has a print log (printed or mourning).
    virtual bool hasAddressWithPrintLog() = 0;
    // The address list; the completion runs only when it ends with OK, true when the pages must be
    // built again from the new print selection.
    virtual void showAddressList(const std::function<void(bool isPageRefresh)>& completion) = 0;
    // The import and export window; the completion runs when it closes.
    virtual void showAddressShareWindow(const std::function<void()>& completion) = 0;
    virtual void showNoAddressConfirmWindow(const std::function<void(ConfirmAnswer answer)>& completion) = 0;
    virtual void showPrintLogResetConfirmWindow(const std::function<void(ConfirmAnswer answer)>& completion) = 0;
};
