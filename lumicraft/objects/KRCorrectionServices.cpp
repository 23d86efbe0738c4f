/*
 * Gives callers one access point for corrected images, whether or not a real implementation is
 * installed. Both shared and install go through the same KRInstalledService holder, and the local
 * fallback class answers every query consistently: nothing exists, generation fails and the image
 * is null.
 */
#include "KRCorrectionServices.h"

#include "KRInstalledService.h"

namespace {
// Before the correction manager is installed: no corrected image exists and none is made.
class UnsetCorrectionServices : public KRCorrectionServices
{
public:
    bool isGeneratedVivoraWithManagementID(const QString&) override { return false; }
    bool generateVivoraImage(const QString&, const KRVivoraInfo&, const QString&) override { return false; }
    QImage getGeneratedImageWithManagementID(const QString&) override { return QImage(); }
    void removeGeneratedVivoraImageWithManagementID(const QString&) override { }
    void copyGeneratedVivoraImageWithManagementID(const QString&, const QString&, const QString&) override { }
};
}  // namespace

KRCorrectionServices& KRCorrectionServices::shared()
{
    return KRInstalledService<KRCorrectionServices>::shared<UnsetCorrectionServices>("KRCorrectionServices");
}

void KRCorrectionServices::install(std::shared_ptr<KRCorrectionServices> services)
{
    // The shared pointer is moved, so the caller's reference passes to the holder.
    KRInstalledService<KRCorrectionServices>::install(std::move(services));
}
