/*
 * Hands out the photo selection window installed for the program, held by KRInstalledService under
 * this type. Until one is installed, a fallback answers each request at once through the
 * completion, with false and no option bits.
 */
#include "KRPhotoSelectionServices.h"

#include "KRInstalledService.h"

namespace {
// Before a window is installed: nothing is chosen.
class UnsetPhotoSelectionServices : public KRPhotoSelectionServices
{
public:
    void showPhotoSelection(const Completion& completion) override
    {
        if (completion)
            completion(false, 0);
    }
};
}  // namespace

KRPhotoSelectionServices& KRPhotoSelectionServices::shared()
{
    return KRInstalledService<KRPhotoSelectionServices>::shared<UnsetPhotoSelectionServices>("KRPhotoSelectionServices");
}

void KRPhotoSelectionServices::install(std::shared_ptr<KRPhotoSelectionServices> services)
{
    KRInstalledService<KRPhotoSelectionServices>::install(std::move(services));
}
