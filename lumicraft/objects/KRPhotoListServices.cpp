/*
 * Gives callers one way to reach the photo list: install() hands an implementation to
 * KRInstalledService, and shared() returns it or a fallback that does nothing and answers false.
 * KRPhotoFrameObject::remove() can therefore call it without first checking that a list was
 * installed.
 */
#include "KRPhotoListServices.h"

#include "KRInstalledService.h"

namespace {
// Before the photo list is installed: no image is taken.
class UnsetPhotoListServices : public KRPhotoListServices
{
public:
    void removeAllSelectedImage() override { }
    bool addImages(const QList<Image>&, bool) override { return false; }
    bool deleateAtImageID(const QString&) override { return false; }
    void initMapplingWithPageDataList(const QList<QStringList>&) override { }
    bool addImage(const Image&, bool, qsizetype, qsizetype) override { return false; }
    void replaceToImageID(const QString&, qsizetype) override { }
};
}  // namespace

KRPhotoListServices& KRPhotoListServices::shared()
{
    return KRInstalledService<KRPhotoListServices>::shared<UnsetPhotoListServices>("KRPhotoListServices");
}

void KRPhotoListServices::install(std::shared_ptr<KRPhotoListServices> implementation)
{
    KRInstalledService<KRPhotoListServices>::install(std::move(implementation));
}
