#include "KRDesignSelectionServices.h"

#include "KRInstalledService.h"

namespace {
// Before the selection screens are installed: nothing is chosen.
class UnsetDesignSelectionServices : public KRDesignSelectionServices
{
public:
    // Answers before returning, so the caller's completion runs inside its own call. An empty
    // completion is skipped, as calling one would throw.
    void showDesignSelection(const Completion& completion) override
    {
        if (completion)
            completion(false, nullptr);
    }
};
}  // namespace

KRDesignSelectionServices& KRDesignSelectionServices::shared()
{
    return KRInstalledService<KRDesignSelectionServices>::shared<UnsetDesignSelectionServices>("KRDesignSelectionServices");
}

void KRDesignSelectionServices::install(std::shared_ptr<KRDesignSelectionServices> services)
{
    KRInstalledService<KRDesignSelectionServices>::install(std::move(services));
}
