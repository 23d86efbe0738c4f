#pragma once

#include "KRPhotoSaveFormat.h"

#include <QtGlobal>

#include <memory>

// The user's photo-save setting as a project save reads it. The programs install the stored
// setting at start-up (KRStoredPhotoSaveFormat); until one is installed the files are included
// and KRInstalledService logs the omission. Safe from any thread.
class KRPhotoSaveFormatSetting
{
public:
    virtual ~KRPhotoSaveFormatSetting() = default;

    virtual KRPhotoSaveFormat photoSaveFormat() = 0;

    static KRPhotoSaveFormatSetting& shared();
    // Installs the setting (null: none).
    static void install(std::shared_ptr<KRPhotoSaveFormatSetting> setting);
};

// The setting stored in the shared settings (KRConfig); the photos included when none are stored.
class KRStoredPhotoSaveFormat : public KRPhotoSaveFormatSetting
{
public:
    KRPhotoSaveFormat photoSaveFormat() override;
};
