#pragma once

#include <QString>

#include <memory>
#include <optional>

class KRTemplateInfo;

// What the edit session and the pages ask of the printer manager. The programs install the printer
// manager's answer here at start-up (KRPrinterManagerServices). Main thread only.
class KRPrinterServices
{
public:
    virtual ~KRPrinterServices() = default;

    // The installed services; without one, the safe "no" (KRInstalledService logs the omission).
    static KRPrinterServices& shared();
    // Installs the services (null: none).
    static void install(std::shared_ptr<KRPrinterServices> services);

    // Chooses the selected printer's disc mode or paper size, margin, media type and orientation
    // for the design; NO when the selected printer cannot print it.
    virtual bool setPrinterSettingWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo) = 0;
    // YES when the selected printer offers the paper size (short name).
    virtual bool isSupportPaperSizeSelectedPrinter(const QString& paperSizeId) = 0;
    // YES when the selected printer is a driverless one (no correction for its photos).
    virtual bool isSelectedPrinterDriverless() = 0;
    // The printer information's value of the selected printer's selected media type; none without
    // a selected printer or media type.
    virtual std::optional<qint64> selectedMediaTypeValue() = 0;
};
