#pragma once

#include "KRCorrectionServices.h"
#include "LoadVivoraCoreFunction.h"

#include <QList>
#include <QString>

#include <memory>

class KREffectImageInfo;
class KRVivoraInfo;

// The automatic photo correction: owns the engine's function table and its one instance, corrects
// photo files and keeps the corrected images in the program's image cache under the photos'
// management IDs, one KREffectImageInfo each. Sampling, the engine's expensive step, is remembered
// for one (ID, mode) pair, so changing only the user's steps of the same photo enhances again
// without sampling.
//
// A missing engine library, or one lacking a function an operation calls, makes that operation
// answer NO before anything is called: the photos then stay uncorrected. Takes no locks: the main
// application calls it from the main thread, the tool one correction at a time.
class KRImageEffectManager : public KRCorrectionServices
{
public:
    // The one manager of the program, bound to the engine at defaultLibraryPath(); made on first call.
    static std::shared_ptr<KRImageEffectManager> sharedManager();
    // <application folder>/../lib/libVivoraCore.so (build and installed tree alike); empty before
    // the application exists.
    static QString defaultLibraryPath();

    // Binds the engine library at that absolute path (it must pass the trusted-library check) and
    // empties the program's image cache.
    explicit KRImageEffectManager(const QString& libraryPath);
    ~KRImageEffectManager() override;
    KRImageEffectManager(const KRImageEffectManager&) = delete;
    KRImageEffectManager& operator=(const KRImageEffectManager&) = delete;

    // ---- Corrected images (KRCorrectionServices)
    // The managed correction: corrects the file (in mode 6 through the backlight intermediate) into
    // the ID's "vivora.tiff" and keeps the record; NO when any step fails or the ID is not a
    // canonical management ID.
    bool generateVivoraImage(const QString& filePath, const KRVivoraInfo& vivoraInfo, const QString& managementID) override;
    bool isGeneratedVivoraWithManagementID(const QString& managementID) override;
    QImage getGeneratedImageWithManagementID(const QString& managementID) override;
    void removeGeneratedVivoraImageWithManagementID(const QString& managementID) override;
    // Stores a copy of the ID's record under copyID with filePath as its source, and duplicates the
    // ID's cache folder under copyID.
    void copyGeneratedVivoraImageWithManagementID(const QString& managementID, const QString& copyID,
                                                  const QString& filePath) override;

    // The unmanaged correction of the quick-print tool: corrects filePath straight into destPath
    // with a fresh engine instance, keeping no record and nothing in the image cache.
    bool generateVivoraImageToDestPath(const QString& filePath, const KRVivoraInfo& vivoraInfo, const QString& destPath);

    // ---- Records and the image cache
    // Forgets every record and empties the image cache folder (the photos' private copies too).
    void clearAllManegedImage();
    // Deletes the image cache folder with everything in it and makes it again, empty.
    void resetCacheDirectory();
    // The records, at most one per ID, the most recently stored last.
    const QList<std::shared_ptr<KREffectImageInfo>>& effectImageInfoList() const { return mEffectImageInfoList; }
    // The record of the ID, or null.
    std::shared_ptr<KREffectImageInfo> effectImageInfoWithManagementID(const QString& managementID) const;
    // The stored record of the ID (its source kept whatever path is given); else, with a path, a new
    // unstored record for (ID, path); null for an empty ID or without record and path.
    std::shared_ptr<KREffectImageInfo> effectImageInfoWithManagementID(const QString& managementID,
                                                                       const QString& originalPath) const;
    // Stores the record at the end, replacing the one of its ID.
    void appendEffectImageInfoList(const std::shared_ptr<KREffectImageInfo>& record);
    // Deletes the ID's cache folder (links are removed, never followed) and forgets a sampling of it.
    void removeCacheDataWithManagementID(const QString& managementID);
    // Copies the ID's cache folder, when it exists, to copyID's folder (replacing what is there).
    void copyCacheImageWithManagementID(const QString& managementID, const QString& copyID);

    // ---- The engine's values of the settings
    static int32_t convertSceneFrom(qint64 scene);            // 1, 2, 3 kept, 4 -> 5, else 0
    static int32_t convertColorFrom(qint64 color);            // 1..5 kept, else 0
    static int32_t convertColorSpaceFrom(qint64 colorSpace);  // 1 -> 1, else 0

private:
    bool canCorrectManaged(bool backlight) const;
    bool canCorrectUnmanaged() const;
    bool initVivoraInstance();
    void deallocVivoraInstance();
    bool samplingWithImageInfo(KREffectImageInfo& record, qint64 mode);
    bool enhanceWithInfo(const KRVivoraInfo& vivoraInfo, const QString& destPath);
    void createHDRImageWithImageInfo(KREffectImageInfo& record);
    void setVivoraCoreParamWithVivoraInfo(const KRVivoraInfo& vivoraInfo);
    void forgetSampling();

    VivoraCoreFunctionTable mFunctions;
    VivoraCoreRef mInstance = nullptr;
    QString mSamplingedImageID;
    qint64 mSamplingedMode = -1;
    QList<std::shared_ptr<KREffectImageInfo>> mEffectImageInfoList;
};
