/*
 * Answers whether a project save includes the photo files, going through whichever setting is
 * installed and falling back to including them wherever no answer is available.
 */
#include "KRPhotoSaveFormatSetting.h"

#include "KRConfig.h"
#include "KRInstalledService.h"
#include "KRSettings.h"

namespace {
// Before the programs install the setting: the photo files are included.
class UnsetPhotoSaveFormat : public KRPhotoSaveFormatSetting
{
public:
    KRPhotoSaveFormat photoSaveFormat() override { return KRPhotoSaveFormat::includePhotos; }
};
}  // namespace

KRPhotoSaveFormatSetting& KRPhotoSaveFormatSetting::shared()
{
    return KRInstalledService<KRPhotoSaveFormatSetting>::shared<UnsetPhotoSaveFormat>("KRPhotoSaveFormatSetting");
}

void KRPhotoSaveFormatSetting::install(std::shared_ptr<KRPhotoSaveFormatSetting> setting)
{
    KRInstalledService<KRPhotoSaveFormatSetting>::install(std::move(setting));
}

KRPhotoSaveFormat KRStoredPhotoSaveFormat::photoSaveFormat()
{
    // The settings are fetched on each call, and null settings give includePhotos instead of being
    // dereferenced.
    const auto settings = KRConfig::settings();
    return settings ? settings->photoSaveFormat() : KRPhotoSaveFormat::includePhotos;
}
