#include "KRPrinterServices.h"

#include "KRInstalledService.h"

namespace {
// Before the printer manager is installed: no printer takes a design, offers a paper size or has
// paper geometry.
class UnsetPrinterServices : public KRPrinterServices
{
public:
    bool setPrinterSettingWithTemplate(const std::shared_ptr<KRTemplateInfo>&) override { return false; }
    bool isSupportPaperSizeSelectedPrinter(const QString&) override { return false; }
    bool isSelectedPrinterDriverless() override { return false; }
    std::optional<qint64> selectedMediaTypeValue() override { return std::nullopt; }
    KRPrinterPaperGeometry selectedPaperGeometry() override { return {}; }
    KRPrinterPaperGeometry cardPaperGeometry(bool) override { return {}; }
};
}  // namespace

KRPrinterServices& KRPrinterServices::shared()
{
    return KRInstalledService<KRPrinterServices>::shared<UnsetPrinterServices>("KRPrinterServices");
}

void KRPrinterServices::install(std::shared_ptr<KRPrinterServices> implementation)
{
    KRInstalledService<KRPrinterServices>::install(std::move(implementation));
}
