/*
 * Keeps no presenter itself: both functions delegate to KRInstalledService, with
 * KRAlertDialogPresenter named as the fallback type.
 */
#include "KRAlertPresenter.h"

#include "KRAlertDialogPresenter.h"
#include "KRInstalledService.h"

KRAlertPresenter& KRAlertPresenter::shared()
{
    return KRInstalledService<KRAlertPresenter>::shared<KRAlertDialogPresenter>("KRAlertPresenter");
}

void KRAlertPresenter::install(std::shared_ptr<KRAlertPresenter> presenter)
{
    KRInstalledService<KRAlertPresenter>::install(std::move(presenter));
}
