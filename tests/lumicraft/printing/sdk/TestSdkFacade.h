#pragma once

#include "sdk/QorManager.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <memory>

// A simulated native photo printer "KM70_native" ("KM-70 Series") that prints through cupsQueue:
// main tray (1) and photo tray (2) with and without borders, A4 (1) and Letter (4), plain (0) and
// photo paper (65), standard (1) and high (2) quality, two-sided (2) or not (1); a disc tray (25)
// printing discs (132).
inline QByteArray simulatedPhotoPrinter(const QString& cupsQueue)
{
    QByteArray description = R"json({
  "queueId": "KM70_native", "displayName": "KM-70 Series", "modelName": "KM-70 Series",
  "deviceId": "VARNEL KM-70 Series", "cupsQueue": "@QUEUE@",
  "printerType": {"vivora": 9, "doubleSided": 2, "extensionFunction": 8},
  "captions": {"1": {"1": "Main tray", "2": "Photo tray", "25": "Disc tray"},
               "2": {"1": "A4", "4": "Letter"},
               "3": {"0": "Plain paper", "65": "Photo paper", "132": "Printable disc"},
               "4": {"1": "Standard", "2": "High"}},
  "combinations": [
    {"source": 1, "margin": [1, 2], "size": [1, 4], "media": [0, 65], "quality": [1, 2], "feed": 1},
    {"source": 2, "margin": [1, 2], "size": [1, 4], "media": 65, "quality": [1, 2], "feed": 1},
    {"source": 25, "margin": 1, "size": 1, "media": 132, "quality": 2, "feed": 1}],
  "geometry": [{"size": 1, "margin": 1, "paper": [4209, 2976], "printable": [4109, 2896], "margins": [40, 50]},
               {"size": 1, "margin": 2, "paper": [4209, 2976], "printable": [4209, 2976], "margins": [0, 0]},
               {"size": 4, "margin": 1, "paper": [3960, 3060], "printable": [3860, 2980], "margins": [40, 50]},
               {"size": 4, "margin": 2, "paper": [3960, 3060], "printable": [3960, 3060], "margins": [0, 0]}],
  "disc": {"source": 25, "message": "Set the disc tray."},
  "autoDuplex": [1, 2],
  "cups": {"size": {"1/1": "PageSize=A4", "1/2": "PageSize=A4.Borderless",
                    "4/1": "PageSize=Letter", "4/2": "PageSize=Letter.Borderless"},
           "source": {"1": "InputSlot=Main", "2": "InputSlot=Photo", "25": "InputSlot=Disc"},
           "media": {"0": "MediaType=Stationery", "65": "MediaType=PhotographicGlossy", "132": "MediaType=Disc"},
           "quality": {"1": "cupsPrintQuality=Normal", "2": "cupsPrintQuality=High"},
           "autoDuplex": {"1": "sides=one-sided", "2": "sides=two-sided-long-edge"}}
})json";
    return description.replace("@QUEUE@", cupsQueue.toUtf8());
}

// The SDK facade over the two SDK libraries of this build: the native-SDK stand-in, reading the
// printer descriptions written into a folder of the test's own, and Capsbridge for the driverless
// queues of the CUPS fixture. Start the fixture before making one.
//
// Needs QOR_COMMON_LIBRARY and CAPSBRIDGE_LIBRARY (paths of the built libraries).
class TestSdkFacade
{
public:
    // descriptions: file name -> JSON description of a simulated native printer.
    explicit TestSdkFacade(const QMap<QString, QByteArray>& descriptions)
    {
        for (auto it = descriptions.cbegin(); it != descriptions.cend(); ++it) {
            QFile file(mFolder.filePath(it.key()));
            if (file.open(QIODevice::WriteOnly))
                file.write(it.value());
        }
        // The binding opens the same file, so it gets this very copy of the library.
        mStandIn = dlopen(QFileInfo(QOR_COMMON_LIBRARY).canonicalFilePath().toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (mStandIn) {
            const auto setFolder = reinterpret_cast<void (*)(const char*)>(dlsym(mStandIn, "QorCommonSim_SetDataFolder"));
            setFolder(mFolder.path().toUtf8().constData());
        }
        mManager = std::make_unique<QorManager>(std::make_unique<CQorPresetFunc>(QOR_COMMON_LIBRARY),
                                                std::make_unique<CQorFuncAirPrint>(CAPSBRIDGE_LIBRARY));
    }
    ~TestSdkFacade()
    {
        mManager.reset();
        if (mStandIn)
            dlclose(mStandIn);
    }
    TestSdkFacade(const TestSdkFacade&) = delete;
    TestSdkFacade& operator=(const TestSdkFacade&) = delete;

    bool isLoaded() const { return mStandIn != nullptr; }
    QorManager& manager() { return *mManager; }

    // Makes a printer current as the printer manager does: SDK, queue, range and settings.
    void select(bool airPrint, const QString& printerListName)
    {
        mManager->selectQORSDK(airPrint);
        mManager->qorPrinterSpecifiesWithQueueName(printerListName);
        refresh();
    }
    // Reads the range and settings again after a change.
    void refresh()
    {
        mManager->qorGetRangeForCurrentPrinter();
        mManager->qorGetDataWForCurrentPrinter();
    }

private:
    QTemporaryDir mFolder;
    void* mStandIn = nullptr;
    std::unique_ptr<QorManager> mManager;
};
