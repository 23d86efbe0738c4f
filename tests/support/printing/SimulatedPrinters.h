#pragma once

#include "KRPrinterManager.h"
#include "KRPrinterManagerFactory.h"
#include "sdk/QorManager.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <memory>

// Simulated native printers from JSON descriptions, and an SDK facade over them (no driverless
// library). The descriptions are read when the facade's SDK instance is made.
class SimulatedPrinters
{
public:
    SimulatedPrinters()
        : mLibrary(dlopen(QFileInfo(QOR_COMMON_LIBRARY).canonicalFilePath().toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL))
    {
        if (!mLibrary)
            return;
        const auto setFolder = reinterpret_cast<void (*)(const char*)>(dlsym(mLibrary, "QorCommonSim_SetDataFolder"));
        setFolder(mFolder.path().toUtf8().constData());
    }
    ~SimulatedPrinters()
    {
        if (mLibrary)
            dlclose(mLibrary);
    }
    SimulatedPrinters(const SimulatedPrinters&) = delete;
    SimulatedPrinters& operator=(const SimulatedPrinters&) = delete;

    bool isLoaded() const { return mLibrary != nullptr; }

    // Descriptions are listed in the order of their file names.
    void describe(const QString& fileName, const QByteArray& description)
    {
        QFile file(mFolder.filePath(fileName));
        if (file.open(QIODevice::WriteOnly))
            file.write(description);
    }

    // A facade with a new SDK instance, as a new run of the application has.
    static std::unique_ptr<QorManager> facade(const QString& driverlessLibrary = QString())
    {
        return std::make_unique<QorManager>(std::make_unique<CQorPresetFunc>(QOR_COMMON_LIBRARY),
                                            std::make_unique<CQorFuncAirPrint>(driverlessLibrary));
    }

private:
    QTemporaryDir mFolder;
    void* mLibrary;
};

// Makes the shared printer manager over a facade, which must outlive it; counts what it made.
class FacadePrinterManagerFactory : public KRPrinterManagerFactory
{
public:
    explicit FacadePrinterManagerFactory(QorManager& facade)
        : mFacade(facade)
    {
    }
    std::unique_ptr<KRPrinterManager> makeManager() override
    {
        ++made;
        return std::make_unique<KRPrinterManager>(mFacade);
    }

    int made = 0;

private:
    QorManager& mFacade;
};

// A photo printer: the rear tray (1) prints with margins or borderless, the cassette (2) only with
// margins, the rear tray's borderless slot (3) only borderless, the disc tray (25) discs and ID cards.
inline const char kPhotoPrinter[] = R"json({
  "queueId": "KM50_native", "displayName": "KM-50 Series (simulated)", "modelName": "KM-50 Series",
  "deviceId": "VARNEL KM-50 Series", "cupsQueue": "Varnel_KM50",
  "printerType": {"vivora": 9, "doubleSided": 2, "extensionFunction": 8},
  "captions": {"1": {"1": "Rear tray", "2": "Cassette", "3": "Rear tray (borderless)", "25": "Disc tray"},
               "2": {"1": "A4", "4": "Letter", "74": "KG", "120": "A5 book"},
               "3": {"0": "Plain paper", "65": "Photo paper", "125": "Postcard", "132": "Printable disc",
                     "198": "ID card", "199": "ID card (borderless)"},
               "4": {"1": "Draft", "2": "Standard", "3": "High"},
               "7": {"1": "Automatic", "2": "Manual"}},
  "combinations": [
    {"source": 1, "margin": 1, "size": [1, 4, 74, 120], "media": [0, 65], "quality": [1, 2, 3], "feed": [1, 2]},
    {"source": 1, "margin": 2, "size": [1, 74], "media": [65], "quality": [2, 3], "feed": 1},
    {"source": 2, "margin": 1, "size": [1, 4], "media": [0, 125], "quality": [1, 2], "feed": 1},
    {"source": 3, "margin": 2, "size": 74, "media": 65, "quality": 2, "feed": 1},
    {"source": 25, "margin": 1, "size": 1, "media": [132, 198, 199], "quality": [1, 2, 3], "feed": 1}],
  "geometry": [{"size": 1, "margin": 1, "paper": [4209, 2976], "printable": [4109, 2896], "margins": [40, 50]},
               {"size": 1, "margin": 2, "paper": [4209, 2976], "margins": [0, 0]}],
  "disc": {"source": 25, "message": "Set the disc tray."},
  "autoDuplex": [1, 2],
  "cups": {"size": {"1/1": "PageSize=A4", "1/2": "PageSize=A4.Borderless", "4/1": "PageSize=Letter"},
           "source": {"1": "InputSlot=Main", "2": "InputSlot=Main", "3": "InputSlot=Photo"},
           "media": {"0": "MediaType=Stationery", "65": "MediaType=PhotographicGlossy"},
           "quality": {"1": "cupsPrintQuality=Draft", "2": "cupsPrintQuality=Normal", "3": "cupsPrintQuality=High"},
           "autoDuplex": {"2": "sides=two-sided-long-edge"}}
})json";

// A plain printer: one tray, margins only, no disc tray.
inline const char kPlainPrinter[] = R"json({
  "queueId": "KM30_native", "displayName": "KM-30 Series (simulated)", "modelName": "KM-30 Series",
  "deviceId": "VARNEL KM-30 Series", "cupsQueue": "Varnel_KM30",
  "printerType": {"vivora": 9, "doubleSided": 0, "extensionFunction": 0},
  "captions": {"1": {"1": "Tray"}, "2": {"1": "A4", "4": "Letter"}, "3": {"0": "Plain paper"}},
  "combinations": [{"source": 1, "margin": 1, "size": [1, 4], "media": 0, "quality": 1, "feed": 1}],
  "geometry": [{"size": 1, "margin": 1, "paper": [4209, 2976], "printable": [4109, 2896], "margins": [40, 50]}],
  "cups": {"size": {"1/1": "PageSize=A4", "4/1": "PageSize=Letter"}}
})json";
