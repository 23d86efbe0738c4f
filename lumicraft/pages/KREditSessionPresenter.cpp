/*
 * Both static calls go to the KRInstalledService slot kept for this interface; shared() names
 * KREditSessionPresenterStandIn as the type used when nothing is installed.
 */
#include "KREditSessionPresenter.h"

#include "KRInstalledService.h"
#include "KREditSessionPresenterStandIn.h"

KREditSessionPresenter& KREditSessionPresenter::shared()
{
    return KRInstalledService<KREditSessionPresenter>::shared<KREditSessionPresenterStandIn>();
}

void KREditSessionPresenter::install(std::shared_ptr<KREditSessionPresenter> implementation)
{
    KRInstalledService<KREditSessionPresenter>::install(std::move(implementation));
}
