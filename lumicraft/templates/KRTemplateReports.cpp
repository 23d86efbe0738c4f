#include "KRTemplateReports.h"

#include <atomic>

namespace {
std::shared_ptr<KRTemplateReports>& installedReports()
{
    static std::shared_ptr<KRTemplateReports> reports = std::make_shared<KRTemplateReports>();
    return reports;
}
}  // namespace

void KRTemplateReports::addError(int) { }

void KRTemplateReports::showAlert(const QString&) { }

KRTemplateReports& KRTemplateReports::shared()
{
    return *std::atomic_load(&installedReports());
}

void KRTemplateReports::setShared(std::shared_ptr<KRTemplateReports> reports)
{
    std::atomic_store(&installedReports(), reports ? std::move(reports) : std::make_shared<KRTemplateReports>());
}
