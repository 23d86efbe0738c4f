#pragma once

#include "KRCorrectionServices.h"

// The correction until the real manager is installed: it has no corrected image and makes none.
class KRCorrectionServicesStandIn : public KRCorrectionServices
{
public:
    bool isGeneratedVivoraWithManagementID(const QString&) override { return false; }
    bool generateVivoraImage(const QString&, const KRVivoraInfo&, const QString&) override { return false; }
    QImage getGeneratedImageWithManagementID(const QString&) override { return QImage(); }
    void removeGeneratedVivoraImageWithManagementID(const QString&) override { }
    void copyGeneratedVivoraImageWithManagementID(const QString&, const QString&, const QString&) override { }
};
