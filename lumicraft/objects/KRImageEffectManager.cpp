/*
 * Corrects photos through an engine library loaded at run time and keeps the results as files in
 * the image cache, with one record in memory per management ID. A managed correction finds or
 * makes the record, makes the backlight intermediate if the mode needs it, samples the source,
 * enhances into the cache and only then lists the record. One engine instance is shared by all
 * corrections; it is kept after a managed one, with the ID and mode it sampled, so that new
 * settings for the same photo skip the sampling. An unmanaged correction writes to a given path,
 * uses a fresh instance and leaves no record.
 */
#include "KRImageEffectManager.h"

#include "KRCustom.h"
#include "KREffectImageInfo.h"
#include "KRImageCachePath.h"
#include "KRPath.h"
#include "KRPrinterServices.h"
#include "KRVivoraInfo.h"
#include "WNLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>

namespace {

// The mode that samples the backlight intermediate instead of the source file and needs the
// engine's fHDR functions as well.
constexpr qint64 kBacklightMode = 6;

template<typename... Functions>
bool allBound(Functions... functions)
{
    return ((functions != nullptr) && ...);
}

// The folder holding the file, made when missing.
bool createFolderOf(const QString& filePath)
{
    return !filePath.isEmpty() && KRPath::createDirectoryWithPath(QFileInfo(filePath).absolutePath());
}

}  // namespace

// The first call loads the engine and empties the image cache, so it has to come before anything
// is stored there. The library path is settled by that call, which needs the application object to
// exist already.
std::shared_ptr<KRImageEffectManager> KRImageEffectManager::sharedManager()
{
    static const auto manager = std::make_shared<KRImageEffectManager>(defaultLibraryPath());
    return manager;
}

QString KRImageEffectManager::defaultLibraryPath()
{
    const QString applicationFolder = QCoreApplication::applicationDirPath();
    if (applicationFolder.isEmpty())
        return {};
    // An application in /opt/app/bin looks for /opt/app/lib/libVivoraCore.so.
    return QDir::cleanPath(applicationFolder + QStringLiteral("/../lib/libVivoraCore.so"));
}

KRImageEffectManager::KRImageEffectManager(const QString& libraryPath)
{
    // A failed load is only logged and the manager still serves its records; each correction
    // checks the function pointers it needs before it starts.
    if (LoadVivoraCoreFunction(libraryPath, &mFunctions) != 0)
        WNLog::sharedObject().writeLog(
            QStringLiteral("W:No photo correction: the engine library %1 could not be loaded").arg(libraryPath));
    else
        WNLog::sharedObject().writeLog(QStringLiteral("I:Photo correction by the engine library %1").arg(libraryPath));
    // Records live only in memory, so files left in the cache by an earlier run would have no
    // record to belong to.
    clearAllManegedImage();
}

KRImageEffectManager::~KRImageEffectManager()
{
    deallocVivoraInstance();
}

// ------------------------------------------------------------------------------- Corrections

bool KRImageEffectManager::generateVivoraImage(const QString& filePath, const KRVivoraInfo& vivoraInfo,
                                               const QString& managementID)
{
    // For an ID already listed, the record's own source path is used and filePath is ignored. A
    // new record is not listed yet, so a failed first correction leaves none behind.
    const std::shared_ptr<KREffectImageInfo> record = effectImageInfoWithManagementID(managementID, filePath);
    if (!record || record->vivoraImagePath().isEmpty())
        return false;
    const bool backlight = vivoraInfo.mode() == kBacklightMode;
    // Checked before any work, because the steps below call through the pointers without testing
    // them.
    if (!canCorrectManaged(backlight))
        return false;
    // The intermediate does not depend on the settings, so one made earlier is used again.
    // createHDRImageWithImageInfo() returns nothing; the file on disk tells whether it succeeded.
    if (backlight && !record->isGeneratedHDR()) {
        createHDRImageWithImageInfo(*record);
        if (!record->isGeneratedHDR())
            return false;
    }
    if (!samplingWithImageInfo(*record, vivoraInfo.mode()))
        return false;
    if (!enhanceWithInfo(vivoraInfo, record->vivoraImagePath()))
        return false;
    // A copy, so that later changes to the caller's settings do not alter what the record says the
    // image was made with.
    record->setVivoraInfo(vivoraInfo.clone());
    appendEffectImageInfoList(record);
    return true;
}

bool KRImageEffectManager::generateVivoraImageToDestPath(const QString& filePath, const KRVivoraInfo& vivoraInfo,
                                                         const QString& destPath)
{
    if (!canCorrectUnmanaged() || !QFileInfo(filePath).isAbsolute() || !QFileInfo(destPath).isAbsolute())
        return false;
    // The instance in use goes first; the new one is torn down whatever the outcome.
    deallocVivoraInstance();
    if (!initVivoraInstance())
        return false;
    const VivoraCoreFunctionTable& f = mFunctions;
    // Kept in a variable so the bytes stay valid through the sampling as well, not just for the
    // call that passes them.
    const QByteArray source = filePath.toUtf8();
    f.fSetSourceImageURLFunc(mInstance, source.constData());
    bool corrected = f.fSamplingFunc(mInstance) == 0;
    if (corrected) {
        setVivoraCoreParamWithVivoraInfo(vivoraInfo);
        corrected = f.fEnhanceFunc(mInstance, destPath.toUtf8().constData()) == 0;
    }
    // This also clears the remembered sampling, so the next managed correction samples again even
    // for the photo it had sampled before.
    deallocVivoraInstance();
    return corrected;
}

bool KRImageEffectManager::isGeneratedVivoraWithManagementID(const QString& managementID)
{
    const auto record = effectImageInfoWithManagementID(managementID);
    return record && record->isGeneratedVivora();
}

QImage KRImageEffectManager::getGeneratedImageWithManagementID(const QString& managementID)
{
    const auto record = effectImageInfoWithManagementID(managementID);
    if (!record || !record->isGeneratedVivora())
        return QImage();
    return KRCustom::initWithFirstContentsOfFile(record->vivoraImagePath());
}

void KRImageEffectManager::removeGeneratedVivoraImageWithManagementID(const QString& managementID)
{
    const auto record = effectImageInfoWithManagementID(managementID);
    // Without a record nothing is deleted, not even a cache folder of that ID.
    if (!record)
        return;
    mEffectImageInfoList.removeOne(record);
    removeCacheDataWithManagementID(managementID);
}

void KRImageEffectManager::copyGeneratedVivoraImageWithManagementID(const QString& managementID, const QString& copyID,
                                                                    const QString& filePath)
{
    if (managementID.isEmpty() || copyID.isEmpty())
        return;
    const auto record = effectImageInfoWithManagementID(managementID);
    if (!record)
        return;
    const auto copy = record->copy();
    copy->setOriginalPath(filePath);
    // The new ID is set before either image path is asked for; a path computed earlier would be
    // kept and point into the wrong folder.
    copy->setManagementID(copyID);
    appendEffectImageInfoList(copy);
    // Only the files make the copy count as generated, since isGeneratedVivora() looks for the
    // corrected image in the copy's own folder.
    copyCacheImageWithManagementID(managementID, copyID);
}

// ------------------------------------------------------------------------- Records and cache

void KRImageEffectManager::clearAllManegedImage()
{
    mEffectImageInfoList.clear();
    resetCacheDirectory();
}

void KRImageEffectManager::resetCacheDirectory()
{
    const QString cache = KRPath::imageCacheDirectory();
    // With no cache folder known there is nothing to remove, and the remembered sampling stays.
    if (cache.isEmpty())
        return;
    KRPath::removeDirectoryWithPath(cache);
    KRPath::createDirectoryWithPath(cache);
    // The sampled image of a remembered sampling may have gone with the folder.
    forgetSampling();
}

std::shared_ptr<KREffectImageInfo> KRImageEffectManager::effectImageInfoWithManagementID(const QString& managementID) const
{
    for (const auto& record : mEffectImageInfoList)
        if (record->managementID() == managementID)
            return record;
    return nullptr;
}

std::shared_ptr<KREffectImageInfo> KRImageEffectManager::effectImageInfoWithManagementID(const QString& managementID,
                                                                                         const QString& originalPath) const
{
    if (managementID.isEmpty())
        return nullptr;
    if (auto record = effectImageInfoWithManagementID(managementID))
        return record;
    if (originalPath.isEmpty())
        return nullptr;
    // The new record is handed out unlisted; the caller adds it with appendEffectImageInfoList()
    // once it is worth keeping.
    return std::make_shared<KREffectImageInfo>(managementID, originalPath);
}

void KRImageEffectManager::appendEffectImageInfoList(const std::shared_ptr<KREffectImageInfo>& record)
{
    if (!record)
        return;
    // Keeps one record per ID: a stored one gives way to the new one, and a record that is already
    // listed moves to the end instead of appearing twice.
    if (const auto stored = effectImageInfoWithManagementID(record->managementID()))
        mEffectImageInfoList.removeOne(stored);
    mEffectImageInfoList.append(record);
}

void KRImageEffectManager::removeCacheDataWithManagementID(const QString& managementID)
{
    const QString folder = KRImageCachePath::managementDirectory(managementID);
    if (!folder.isEmpty())
        KRPath::removeDirectoryWithPath(folder);
    // The sampled file may have been the intermediate in the removed folder. The instance itself
    // stays until the next sampling replaces it.
    if (mSamplingedImageID == managementID)
        forgetSampling();
}

void KRImageEffectManager::copyCacheImageWithManagementID(const QString& managementID, const QString& copyID)
{
    const QString folder = KRImageCachePath::managementDirectory(managementID);
    const QString copyFolder = KRImageCachePath::managementDirectory(copyID);
    // Both IDs must yield a folder and the source must be a real directory; a symbolic link in its
    // place is not followed.
    if (folder.isEmpty() || copyFolder.isEmpty() || !QFileInfo(folder).isDir() || QFileInfo(folder).isSymLink())
        return;
    KRPath::copyDirectoryWithPath(folder, copyFolder);
}

// ------------------------------------------------------------------------------ The mappings

int32_t KRImageEffectManager::convertSceneFrom(qint64 scene)
{
    // Scenes 1 to 3 keep their number, 4 becomes 5, and everything else, negative numbers
    // included, becomes 0.
    switch (scene) {
    case 1:
    case 2:
    case 3: return int32_t(scene);
    case 4: return 5;
    default: return 0;
    }
}

int32_t KRImageEffectManager::convertColorFrom(qint64 color)
{
    // The range is tested on the 64-bit value before the cast, so a large number cannot be
    // narrowed into a valid one: 5 stays 5, 6 gives 0.
    return color >= 1 && color <= 5 ? int32_t(color) : 0;
}

int32_t KRImageEffectManager::convertColorSpaceFrom(qint64 colorSpace)
{
    return colorSpace == 1 ? 1 : 0;
}

// ------------------------------------------------------------------------------- The engine

bool KRImageEffectManager::canCorrectManaged(bool backlight) const
{
    const VivoraCoreFunctionTable& f = mFunctions;
    // Differs from canCorrectUnmanaged() in the last function: this path enhances from a kept
    // sampling with fSampledEnhanceFunc, the other with fEnhanceFunc.
    const bool engine = allBound(f.fCreateInstanceFunc, f.fInitializeFunc, f.fTerminateFunc, f.fDeleteInstanceFunc,
                                 f.fSetSourceImageURLFunc, f.fSamplingFunc, f.fSetSceneFunc, f.fSetColorFunc,
                                 f.fSetSharpnessFunc, f.fSetSaturationFunc, f.fSetContrastFunc, f.fSetBrightnessFunc,
                                 f.fSetLevelFunc, f.fSetOutputColorSpaceFunc, f.fSampledEnhanceFunc);
    // The backlight functions are asked for only in that mode, so an engine without them still
    // corrects in the others.
    return engine
        && (!backlight || allBound(f.fHDRInitFunc, f.fHDRSampFunc, f.fHDRCalcParamFunc, f.fHDRCorrectFunc, f.fHDRClearFunc));
}

bool KRImageEffectManager::canCorrectUnmanaged() const
{
    const VivoraCoreFunctionTable& f = mFunctions;
    return allBound(f.fCreateInstanceFunc, f.fInitializeFunc, f.fTerminateFunc, f.fDeleteInstanceFunc, f.fSetSourceImageURLFunc,
                    f.fSamplingFunc, f.fSetSceneFunc, f.fSetColorFunc, f.fSetSharpnessFunc, f.fSetSaturationFunc,
                    f.fSetContrastFunc, f.fSetBrightnessFunc, f.fSetLevelFunc, f.fSetOutputColorSpaceFunc, f.fEnhanceFunc);
}

// The previous instance has to be released first, because its pointer is overwritten here.
// Creating and initializing go unchecked, so a canCorrect test must have passed.
bool KRImageEffectManager::initVivoraInstance()
{
    mInstance = mFunctions.fCreateInstanceFunc();
    if (!mInstance)
        return false;
    mFunctions.fInitializeFunc(mInstance);
    return true;
}

// Terminates before deleting, since the instance must still exist for the first call. Clearing the
// pointer makes a repeated call harmless, as when the destructor runs after an unmanaged
// correction.
void KRImageEffectManager::deallocVivoraInstance()
{
    forgetSampling();
    if (!mInstance)
        return;
    if (mFunctions.fTerminateFunc)
        mFunctions.fTerminateFunc(mInstance);
    if (mFunctions.fDeleteInstanceFunc)
        mFunctions.fDeleteInstanceFunc(mInstance);
    mInstance = nullptr;
}

void KRImageEffectManager::forgetSampling()
{
    mSamplingedImageID.clear();
    mSamplingedMode = -1;
}

bool KRImageEffectManager::samplingWithImageInfo(KREffectImageInfo& record, qint64 mode)
{
    // Moving only the brightness of a photo returns here. Another mode samples again, as mode 6
    // reads a different file from the rest.
    if (mInstance && !mSamplingedImageID.isEmpty() && mSamplingedImageID == record.managementID() && mSamplingedMode == mode)
        return true;
    deallocVivoraInstance();
    if (!initVivoraInstance())
        return false;
    const QString source = mode == kBacklightMode ? record.hdrImagePath() : record.originalPath();
    // A failure from here on leaves an instance without a remembered sampling, so the next attempt
    // starts with a new one.
    if (!QFileInfo(source).isAbsolute())
        return false;
    mFunctions.fSetSourceImageURLFunc(mInstance, source.toUtf8().constData());
    if (mFunctions.fSamplingFunc(mInstance) != 0)
        return false;
    // Remembered only after the engine reported success; set earlier, a failed sampling would be
    // reused by the next call.
    mSamplingedImageID = record.managementID();
    mSamplingedMode = mode;
    return true;
}

// Needs an instance that samplingWithImageInfo() has just sampled or confirmed. Success takes both
// the engine's zero result and a file at destPath.
bool KRImageEffectManager::enhanceWithInfo(const KRVivoraInfo& vivoraInfo, const QString& destPath)
{
    setVivoraCoreParamWithVivoraInfo(vivoraInfo);
    if (!createFolderOf(destPath))
        return false;
    if (mFunctions.fSampledEnhanceFunc(mInstance, destPath.toUtf8().constData()) != 0)
        return false;
    return QFileInfo(destPath).isFile();
}

void KRImageEffectManager::setVivoraCoreParamWithVivoraInfo(const KRVivoraInfo& vivoraInfo)
{
    const VivoraCoreFunctionTable& f = mFunctions;
    f.fSetSceneFunc(mInstance, convertSceneFrom(vivoraInfo.scene()));
    f.fSetColorFunc(mInstance, convertColorFrom(vivoraInfo.color()));
    f.fSetSharpnessFunc(mInstance, vivoraInfo.sharpness());
    f.fSetSaturationFunc(mInstance, vivoraInfo.saturation());
    f.fSetContrastFunc(mInstance, vivoraInfo.contrast());
    f.fSetBrightnessFunc(mInstance, vivoraInfo.brightness());
    f.fSetLevelFunc(mInstance, vivoraInfo.level());
    // Colour management of the maker's own printers; driverless printers take plain output.
    const bool driverless = KRPrinterServices::shared().isSelectedPrinterDriverless();
    // A driverless printer passes 0, another printer 1. The selection is read for each
    // enhancement, so a change of printer takes effect without sampling again.
    f.fSetOutputColorSpaceFunc(mInstance, convertColorSpaceFrom(driverless ? 0 : 1));
}

// The backlight intermediate: the source in one layout (8-bit RGBA premultiplied, rows of 4 x
// width), the description filled from that very buffer, shadows lifted by the engine into a buffer
// of the same geometry, written as "backlight.tiff". A file that could not be written completely
// is removed, so only whole intermediates count as made.
void KRImageEffectManager::createHDRImageWithImageInfo(KREffectImageInfo& record)
{
    const QString destPath = record.hdrImagePath();
    // Reading a missing or unreadable source gives a null image, which stays null through the
    // conversion and is caught below.
    const QImage source
        = KRCustom::initWithFirstContentsOfFile(record.originalPath()).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (source.isNull() || destPath.isEmpty())
        return;
    VivoraImageDesc description{};
    description.width = source.width();
    description.height = source.height();
    // Taken from the buffer itself: a width of 100 pixels at 4 bytes each gives 400.
    description.bytesPerRow = source.bytesPerLine();
    description.bitsPerPixel = 32;
    description.pixelFormat = VIVORA_PIXEL_FORMAT_RGBA_PREMULTIPLIED;
    // Input and output have the same geometry, so the second description is a plain copy.
    VivoraImageDesc descriptionCopy = description;

    const VivoraCoreFunctionTable& f = mFunctions;
    // The engine keeps its state in this zeroed buffer for the length of the function; the
    // strictest standard alignment lets it hold any ordinary type.
    alignas(std::max_align_t) unsigned char work[VIVORA_HDR_WORK_BYTES] = {};
    if (f.fHDRInitFunc(work, &description, &descriptionCopy) != 0)
        return;
    QImage output(source.size(), QImage::Format_RGBA8888_Premultiplied);
    // The chain stops at the first failure and fixes the order: sample, calculate the parameters,
    // correct. Equal row lengths are required because one description serves both buffers.
    const bool corrected = !output.isNull() && output.bytesPerLine() == source.bytesPerLine()
        && f.fHDRSampFunc(work, 0, 0, &description, source.constBits(), 1) == 0 && f.fHDRCalcParamFunc(work) == 0
        && f.fHDRCorrectFunc(work, 0, 0, &description, source.constBits(), output.bits()) == 0;
    // Runs whether or not the correction succeeded, to match the successful initialization above.
    f.fHDRClearFunc(work);
    if (!corrected || !createFolderOf(destPath))
        return;
    if (!KRPath::writeContext(output, destPath))
        QFile::remove(destPath);
}
