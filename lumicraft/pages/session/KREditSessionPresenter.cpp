#include "KREditSessionPresenter.h"

#include "KRInstalledService.h"

namespace {
// Before the programs install their presenter: nothing is shown.
class UnsetEditSessionPresenter : public KREditSessionPresenter
{
public:
    // Returns at once, so a failing load still runs to its end and reports its outcome without a
    // presenter.
    void showAlert(const QString&) override { }
    void showAlertWithReason(const QString&, const QString&) override { }
    void startLoading() override { }
    void endLoading() override { }
};
}  // namespace

KREditSessionPresenter& KREditSessionPresenter::shared()
{
    return KRInstalledService<KREditSessionPresenter>::shared<UnsetEditSessionPresenter>("KREditSessionPresenter");
}

void KREditSessionPresenter::install(std::shared_ptr<KREditSessionPresenter> implementation)
{
    KRInstalledService<KREditSessionPresenter>::install(std::move(implementation));
}
