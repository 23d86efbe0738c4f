#include "KRAlertPresenter.h"

#include "KRAlertDialogPresenter.h"
#include "KRInstalledService.h"

KRAlertPresenter& KRAlertPresenter::shared()
{
    if (KRAlertPresenter* installed = KRInstalledService<KRAlertPresenter>::installed().get())
        return *installed;
    static KRAlertDialogPresenter dialogs;
    return dialogs;
}

void KRAlertPresenter::install(std::shared_ptr<KRAlertPresenter> presenter)
{
    KRInstalledService<KRAlertPresenter>::install(std::move(presenter));
}
