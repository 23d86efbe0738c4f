#pragma once

#include <QString>

#include <memory>

class KRVivoraInfo;

// One managed corrected image: the photo's management ID (the key), the source file the engine
// samples, the corrected image "vivora.tiff" and the backlight intermediate "backlight.tiff" in the
// ID's folder of the image cache, and the settings the corrected image was made with.
class KREffectImageInfo
{
public:
    KREffectImageInfo() = default;
    KREffectImageInfo(const QString& managementID, const QString& originalPath);

    const QString& managementID() const { return mManagementID; }
    void setManagementID(const QString& managementID) { mManagementID = managementID; }
    const QString& originalPath() const { return mOriginalPath; }
    void setOriginalPath(const QString& originalPath) { mOriginalPath = originalPath; }

    // <cache>/<ID>/vivora.tiff, computed on first use and then kept; empty while the ID is not a
    // canonical management ID (no cache folder is made for it).
    QString vivoraImagePath();
    void setVivoraImagePath(const QString& path) { mVivoraImagePath = path; }
    // <cache>/<ID>/backlight.tiff, by the same rule.
    QString hdrImagePath();
    void setHdrImagePath(const QString& path) { mHdrImagePath = path; }

    // The settings of the stored corrected image; null until a correction succeeded.
    const std::shared_ptr<KRVivoraInfo>& vivoraInfo() const { return mVivoraInfo; }
    void setVivoraInfo(std::shared_ptr<KRVivoraInfo> vivoraInfo) { mVivoraInfo = std::move(vivoraInfo); }

    // YES when a file exists at hdrImagePath().
    bool isGeneratedHDR();
    // YES when the settings are set and a file exists at vivoraImagePath().
    bool isGeneratedVivora();

    // A new record with the ID, the source and a copy of the settings; the copy computes its own
    // image paths from its ID.
    std::shared_ptr<KREffectImageInfo> copy() const;

private:
    QString mManagementID;
    QString mOriginalPath;
    QString mVivoraImagePath;
    QString mHdrImagePath;
    std::shared_ptr<KRVivoraInfo> mVivoraInfo;
};
