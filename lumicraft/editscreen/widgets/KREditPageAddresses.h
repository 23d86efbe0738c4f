#pragma once

#include "KRAddressSheetServices.h"
#include "KREditPageManagers.h"

#include <QDateTime>

#include <functional>

class KREditPageViewController;

// The address windows of a postcard address side, the addresses chosen there put back on their
// pages, and the check whether the print logs are old enough to offer a reset. Main thread only.
class KREditPageAddresses
{
public:
    KREditPageAddresses(KREditPageViewController& page, const KREditPageManagers& managers);

    // True when the address list was last shown more than the reset days ago and an address has a
    // print log.
    bool needPrintLogResetConfirm() const;
    // The clock of the print-log check (tests set a fixed one); null restores the system clock.
    void setClock(std::function<QDateTime()> clock) { mClock = std::move(clock); }

    // True when every page holds an address: a page without one would print a blank card.
    bool isEveryPageAddressed() const;
    // Where the user chooses the addresses to print: the no-address question over an empty book,
    // else the address list.
    void showAddressChoice();

    void showAddressListWindow();
    void showAddressConfirmWindow();
    void showPrintLogResetConfirmWindow();
    void closedConfirmWindow(KRAddressSheetServices::ConfirmAnswer answer);
    void updateAddressItems();

private:
    KREditPageViewController& mPage;
    KREditPageManagers mManagers;
    std::function<QDateTime()> mClock;
};
