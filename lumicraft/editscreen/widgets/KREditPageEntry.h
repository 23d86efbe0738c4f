#pragma once

#include "KREditPageManagers.h"

#include <functional>

class KREditPageViewController;

// Entering and leaving the edit page: the page list of the loaded design built again (a project's
// pages on a pool thread behind the loading sheet), the entry set-up the edit mode asks for once
// the pages are built, and the save check before going back. Main thread only.
class KREditPageEntry
{
public:
    KREditPageEntry(KREditPageViewController& page, const KREditPageManagers& managers);

    // Builds the page list of the loaded design again, shows the first page, then runs the
    // completion (at once when nothing is loaded).
    void refreshPageDatas(const std::function<void()>& completion);
    // The first window of the edit mode: photos, a design or the addresses.
    void entrySetUp();
    // The save check; the page may go back when the completion receives true.
    void returnPagePreviousProcess(const std::function<void(bool)>& completion);

private:
    void initPageData();

    KREditPageViewController& mPage;
    KREditPageManagers mManagers;
};
