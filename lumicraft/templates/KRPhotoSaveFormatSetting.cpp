#include "KRPhotoSaveFormatSetting.h"

#include "KRConfig.h"
#include "KRInstalledService.h"
#include "KRSettings.h"

namespace {
// Before the programs install the setting: the photo files are included.
class UnsetPhotoSaveFormat : public KRPhotoSaveFormatSetting
{
public:
    quint64 photoSaveFormat() override { return 0; }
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

quint64 KRStoredPhotoSaveFormat::photoSaveFormat()
{
    const auto settings = KRConfig::settings();
    return settings ? settings->photoSaveFormat() : quint64(0);
}
