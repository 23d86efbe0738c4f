#pragma once

#include <QImage>
#include <QString>

#include <memory>

class KRVivoraInfo;

// What photos ask of the automatic correction: corrected images kept in the image cache under a
// photo's management ID. The correction manager installs itself here; without it no corrected
// image exists and none is made (KRInstalledService logs the omission). Main thread only.
class KRCorrectionServices
{
public:
    virtual ~KRCorrectionServices() = default;

    // The installed services; without one, the safe "no".
    static KRCorrectionServices& shared();
    // Installs the services (null: none).
    static void install(std::shared_ptr<KRCorrectionServices> services);

    // YES when a corrected image of the ID exists.
    virtual bool isGeneratedVivoraWithManagementID(const QString& managementID) = 0;
    // Corrects the file with the settings and keeps the result under the ID; YES on success.
    virtual bool generateVivoraImage(const QString& filePath, const KRVivoraInfo& vivoraInfo, const QString& managementID) = 0;
    // The corrected image of the ID; a null image when there is none.
    virtual QImage getGeneratedImageWithManagementID(const QString& managementID) = 0;
    // Drops the corrected image of the ID and its cache files.
    virtual void removeGeneratedVivoraImageWithManagementID(const QString& managementID) = 0;
    // Duplicates the corrected image of one ID under another, for the copy whose file is filePath.
    virtual void copyGeneratedVivoraImageWithManagementID(const QString& managementID, const QString& copyID,
                                                          const QString& filePath)
        = 0;
};
