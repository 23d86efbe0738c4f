/*
 * Keeps one photo's correction record: the image paths are worked out from the management ID when
 * first asked for, and the generated checks ask the disk rather than a stored flag.
 */
#include "KREffectImageInfo.h"

#include "KRImageCachePath.h"
#include "KRVivoraInfo.h"

#include <QFileInfo>

namespace {

// The file of that name in the ID's cache folder; empty when the folder is refused.
QString cacheFilePath(const QString& managementID, const QString& name)
{
    const QString folder = KRImageCachePath::managementDirectory(managementID);
    return folder.isEmpty() ? QString() : folder + u'/' + name;
}

}  // namespace

KREffectImageInfo::KREffectImageInfo(const QString& managementID, const QString& originalPath)
    : mManagementID(managementID)
    , mOriginalPath(originalPath)
{
}

QString KREffectImageInfo::vivoraImagePath()
{
    // A refused folder leaves the member empty, so the next call tries again; a path once computed
    // stays, even when setManagementID() changes the ID later.
    if (mVivoraImagePath.isEmpty())
        mVivoraImagePath = cacheFilePath(mManagementID, QStringLiteral("vivora.tiff"));
    return mVivoraImagePath;
}

QString KREffectImageInfo::hdrImagePath()
{
    if (mHdrImagePath.isEmpty())
        mHdrImagePath = cacheFilePath(mManagementID, QStringLiteral("backlight.tiff"));
    return mHdrImagePath;
}

bool KREffectImageInfo::isGeneratedHDR()
{
    const QString path = hdrImagePath();
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool KREffectImageInfo::isGeneratedVivora()
{
    const QString path = vivoraImagePath();
    return mVivoraInfo && !path.isEmpty() && QFileInfo(path).isFile();
}

std::shared_ptr<KREffectImageInfo> KREffectImageInfo::copy() const
{
    auto record = std::make_shared<KREffectImageInfo>(mManagementID, mOriginalPath);
    if (mVivoraInfo)
        record->mVivoraInfo = mVivoraInfo->clone();
    // The paths are not carried over, so an ID set before their first use decides the folder.
    return record;
}
