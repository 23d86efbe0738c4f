/*
 * Hands out one shared navigation object through KRInstalledService, naming a do-nothing class as
 * the fallback type. That class overrides just the pure virtual methods; its other answers come
 * from the defaults in the interface.
 */
#include "KRNavigationServices.h"

#include "KRInstalledService.h"

namespace {
// Before navigation is installed: nothing is chosen and nothing changes.
class UnsetNavigationServices : public KRNavigationServices
{
public:
    std::optional<QString> selectedContentsObjectPath() override { return std::nullopt; }
    std::optional<QString> selectedPaperSizeID() override { return std::nullopt; }
    // Discards the value, so selectedPaperSizeID() still answers none afterwards.
    void setSelectedPaperSizeID(const std::optional<QString>&) override { }
    KROrientation selectedOrientation() override { return KROrientation::portrait; }
    void setSelectedOrientation(KROrientation) override { }
    // False keeps KRPageDataManager::setSelectedPaperSelect() from turning a record to the
    // placeholder portrait above.
    bool isSelectableOrientationCategory() override { return false; }
    void selectRootCategoryOfTemplateID(const QString&) override { }
    void refreshSelectionAndCache() override { }
};
}  // namespace

KRNavigationServices& KRNavigationServices::shared()
{
    return KRInstalledService<KRNavigationServices>::shared<UnsetNavigationServices>("KRNavigationServices");
}

void KRNavigationServices::install(std::shared_ptr<KRNavigationServices> implementation)
{
    KRInstalledService<KRNavigationServices>::install(std::move(implementation));
}
