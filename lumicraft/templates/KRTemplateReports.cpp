#include "KRTemplateReports.h"

#include "KRInstalledService.h"

namespace {
// Before the programs install their reporter: the reports are dropped.
class UnsetTemplateReports : public KRTemplateReports
{
public:
    void addError(int) override { }
    void showAlert(const QString&) override { }
    void showAlertWithReason(const QString&, const QString&) override { }
    void showNotice(const QString&) override { }
};
}  // namespace

KRTemplateReports& KRTemplateReports::shared()
{
    return KRInstalledService<KRTemplateReports>::shared<UnsetTemplateReports>("KRTemplateReports");
}

void KRTemplateReports::install(std::shared_ptr<KRTemplateReports> reports)
{
    KRInstalledService<KRTemplateReports>::install(std::move(reports));
}
