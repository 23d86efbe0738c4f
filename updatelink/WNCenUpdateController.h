#pragma once

#include "NetfetchError.h"
#include "WNCenBundleSoftware.h"
#include "WNCenFWUpdateBody.h"
#include "WNCenFWUpdateHeader.h"
#include "WNCenPSDriver.h"
#include "WNCenPrinterDriver.h"
#include "WNCenProductSoftwareInfo.h"
#include "WNCenScannerDriver.h"
#include "WNCenScannerDriver2.h"
#include "WNCenServerURL.h"
#include "WNCenUpdateControllerDelegate.h"
#include "WNCenUsersManual.h"
#include "WNCenVarnelNetSoftware.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class WNDebugObject;

// Asks the download-information service about a set of printer models: drivers, software,
// manuals and firmware, one list per kind of query.
//
// A request answers from the kind's cached list when there is one; otherwise it queries the
// service (one WNCenServerAccess per attempt) and parses the answer into the kind's list. A failed
// attempt (no connection, an error status, or an answer giving no list) adds 1 to the kind's
// counter and is retried at once, asking with `modelNames` (and the library's language); the
// failure that brings the counter to 6 resets it to 0 and ends the request in its failure block
// (with the connection's error, or none when the answer gave no list). Success leaves the counter
// as it is. Exactly one of a request's blocks runs, once.
//
// The start sequences run the ten kinds one after another and store each list; a stored list is
// never cleared, so a second sequence asks only for what is missing.
//
// Threads: a request returns at once; its blocks, and everything the controller does after the
// first query, run on the connection layer's worker threads without locks, so one controller runs
// one sequence (or one request of a kind) at a time. The blocks hold the controller and the
// server access until they have reported, so an owner may let go mid-sequence.
//
//     auto controller = WNCenUpdateController::initWithModelNames({"PX-1"});
//     controller->startAccess([] { /* all ten lists stored */ }, [](const auto& error) { ... });
class WNCenUpdateController : public std::enable_shared_from_this<WNCenUpdateController>
{
public:
    using FailureBlock = std::function<void(const std::optional<NetfetchError>& error)>;
    template<class List>
    using ListBlock = std::function<void(const std::shared_ptr<List>& list)>;
    using Names = std::optional<QStringList>;

    // A controller asking for the production update information, or in the given mode; for the
    // staging update information whatever the mode when the debug settings turn "StagingAccess" on.
    static std::shared_ptr<WNCenUpdateController> initWithModelNames(const QStringList& modelNames);
    static std::shared_ptr<WNCenUpdateController> initWithModelNames(const QStringList& modelNames, WNCenURLMode urlMode);
    static std::shared_ptr<WNCenUpdateController> initWithModelNames(const QStringList& modelNames, WNCenURLMode urlMode,
                                                                     const WNDebugObject& debugObject);

    // Non-owning; must outlive the controller's work.
    WNCenUpdateControllerDelegate* delegate() const { return mDelegate; }
    void setDelegate(WNCenUpdateControllerDelegate* delegate) { mDelegate = delegate; }
    const QStringList& modelNames() const { return mModelNames; }
    void setModelNames(const QStringList& names) { mModelNames = names; }
    WNCenURLMode urlMode() const { return mUrlMode; }
    void setUrlMode(WNCenURLMode mode) { mUrlMode = mode; }

    // ----- Cached lists, null until stored
    const std::shared_ptr<WNCenProductSoftwareInfo>& productSoftwareInfo() const { return mProductSoftwareInfo; }
    const std::shared_ptr<WNCenBundleSoftware>& bundleSoftware() const { return mBundleSoftware; }
    const std::shared_ptr<WNCenPrinterDriver>& printerDriver() const { return mPrinterDriver; }
    const std::shared_ptr<WNCenPSDriver>& psDriver() const { return mPsDriver; }
    const std::shared_ptr<WNCenScannerDriver2>& scannerDriver2() const { return mScannerDriver2; }
    const std::shared_ptr<WNCenScannerDriver>& scannerDriver() const { return mScannerDriver; }
    const std::shared_ptr<WNCenUsersManual>& usersManual() const { return mUsersManual; }
    const std::shared_ptr<WNCenVarnelNetSoftware>& varnelNetSoftware() const { return mVarnelNetSoftware; }
    const std::shared_ptr<WNCenFWUpdateHeader>& fwUpdateHeader() const { return mFwUpdateHeader; }
    const std::shared_ptr<WNCenFWUpdateBody>& fwUpdateBody() const { return mFwUpdateBody; }
    void setProductSoftwareInfo(const std::shared_ptr<WNCenProductSoftwareInfo>& list) { mProductSoftwareInfo = list; }
    void setBundleSoftware(const std::shared_ptr<WNCenBundleSoftware>& list) { mBundleSoftware = list; }
    void setPrinterDriver(const std::shared_ptr<WNCenPrinterDriver>& list) { mPrinterDriver = list; }
    void setPsDriver(const std::shared_ptr<WNCenPSDriver>& list) { mPsDriver = list; }
    void setScannerDriver2(const std::shared_ptr<WNCenScannerDriver2>& list) { mScannerDriver2 = list; }
    void setScannerDriver(const std::shared_ptr<WNCenScannerDriver>& list) { mScannerDriver = list; }
    void setUsersManual(const std::shared_ptr<WNCenUsersManual>& list) { mUsersManual = list; }
    void setVarnelNetSoftware(const std::shared_ptr<WNCenVarnelNetSoftware>& list) { mVarnelNetSoftware = list; }
    void setFwUpdateHeader(const std::shared_ptr<WNCenFWUpdateHeader>& list) { mFwUpdateHeader = list; }
    void setFwUpdateBody(const std::shared_ptr<WNCenFWUpdateBody>& list) { mFwUpdateBody = list; }

    // ----- Failed attempts of each kind since its counter was last reset
    quint64 productSoftwareInfoServerAccessCount() const { return mProductSoftwareInfoServerAccessCount; }
    quint64 bundleSoftwareServerAccessCount() const { return mBundleSoftwareServerAccessCount; }
    quint64 printerDriverServerAccessCount() const { return mPrinterDriverServerAccessCount; }
    quint64 psDriverServerAccessCount() const { return mPsDriverServerAccessCount; }
    quint64 scannerDriver2ServerAccessCount() const { return mScannerDriver2ServerAccessCount; }
    quint64 scannerDriverServerAccessCount() const { return mScannerDriverServerAccessCount; }
    quint64 usersManualServerAccessCount() const { return mUsersManualServerAccessCount; }
    quint64 varnelNetSoftwareServerAccessCount() const { return mVarnelNetSoftwareServerAccessCount; }
    quint64 fwUpdateHeaderServerAccessCount() const { return mFwUpdateHeaderServerAccessCount; }
    quint64 fwUpdateBodyServerAccessCount() const { return mFwUpdateBodyServerAccessCount; }

    // ----- Requests: CTI, step number
    void requestProductSoftwareInfo(const Names& names, ListBlock<WNCenProductSoftwareInfo> success,
                                    FailureBlock failure);                                                       // 60, 1
    void requestBundleSoftware(ListBlock<WNCenBundleSoftware> success, FailureBlock failure);                    // 61, 2
    void requestPrinterDriver(const Names& names, ListBlock<WNCenPrinterDriver> success, FailureBlock failure);  // 4, 3
    // The same in the given language (a retry asks in the library's language).
    void requestPrinterDriver(const Names& names, const QString& languageCode, ListBlock<WNCenPrinterDriver> success,
                              FailureBlock failure);
    void requestPSDriver(const Names& names, ListBlock<WNCenPSDriver> success, FailureBlock failure);              // 45, 4
    void requestScannerDriver2(const Names& names, ListBlock<WNCenScannerDriver2> success, FailureBlock failure);  // 98, 5
    void requestScannerDriver(const Names& names, ListBlock<WNCenScannerDriver> success, FailureBlock failure);    // 15, 6
    void requestUsersManual(const Names& names, ListBlock<WNCenUsersManual> success, FailureBlock failure);        // 81, 7
    void requestVarnelNetSoftware(ListBlock<WNCenVarnelNetSoftware> success, FailureBlock failure);                // 58, 8
    // Each name is asked also as "<name>_NWFW", its network firmware.
    void requestFWUpdateHeader(const Names& names, ListBlock<WNCenFWUpdateHeader> success, FailureBlock failure);  // 64, 9
    void requestFWUpdateBody(ListBlock<WNCenFWUpdateBody> success, FailureBlock failure);                          // 63, 10

    // ----- Start sequences
    // Steps 1..10 in order, each storing its list: product software, bundled software, printer
    // drivers and PostScript drivers of modelNames; both scanner kinds of the printer drivers'
    // scanner names followed by modelNames; manuals of modelNames; network software; firmware
    // headers of modelNames; firmware bodies. A failing step ends the sequence in `failure` with
    // its error; the lists stored before it stay.
    void startAccess(std::function<void()> success, FailureBlock failure);
    // The regions whose printer drivers are listed in a language of their own; any other region
    // asks for "WW".
    enum class Region : quint64 {
        E2 = 2,
        JA = 3,
    };
    // The same, asking for the printer drivers in the region's language.
    void startAccessWithRegion(Region region, std::function<void()> success, FailureBlock failure);

    // ----- Lookups in the stored lists
    // The target software names of the product software list; none when it is not stored.
    std::optional<QStringList> targetSoftwareNames() const;
    // "<name>" is looked up in the bundled software; "<name>:58" (the network software's CTI after
    // the last ":") in the network software; any other suffix answers null.
    WNCenUpdateModels::Model softwareModelForName(const QString& name) const;
    std::shared_ptr<WNCenSoftwareInfo> softwareInfoForName(const QString& name) const;

private:
    WNCenUpdateController(const QStringList& modelNames, WNCenURLMode urlMode);

    template<class List>
    struct RequestKind;
    struct RequestKinds;
    enum class StepNames { None, ModelNames, ScannerNames };
    using Step = std::function<void(std::function<void()> next)>;

    template<class List>
    void request(const RequestKind<List>& kind, const Names& names, const std::optional<QString>& languageCode,
                 ListBlock<List> success, FailureBlock failure);
    template<class List>
    Step step(const RequestKind<List>& kind, StepNames names, const std::optional<QString>& languageCode,
              const FailureBlock& failure);
    void runSequence(const std::optional<QString>& printerDriverLanguage, std::function<void()> success, FailureBlock failure);
    Names namesFor(StepNames names) const;

    WNCenUpdateControllerDelegate* mDelegate = nullptr;
    QStringList mModelNames;
    WNCenURLMode mUrlMode = WNCenURLMode::updateInfo;

    std::shared_ptr<WNCenProductSoftwareInfo> mProductSoftwareInfo;
    std::shared_ptr<WNCenBundleSoftware> mBundleSoftware;
    std::shared_ptr<WNCenPrinterDriver> mPrinterDriver;
    std::shared_ptr<WNCenPSDriver> mPsDriver;
    std::shared_ptr<WNCenScannerDriver2> mScannerDriver2;
    std::shared_ptr<WNCenScannerDriver> mScannerDriver;
    std::shared_ptr<WNCenUsersManual> mUsersManual;
    std::shared_ptr<WNCenVarnelNetSoftware> mVarnelNetSoftware;
    std::shared_ptr<WNCenFWUpdateHeader> mFwUpdateHeader;
    std::shared_ptr<WNCenFWUpdateBody> mFwUpdateBody;

    quint64 mProductSoftwareInfoServerAccessCount = 0;
    quint64 mBundleSoftwareServerAccessCount = 0;
    quint64 mPrinterDriverServerAccessCount = 0;
    quint64 mPsDriverServerAccessCount = 0;
    quint64 mScannerDriver2ServerAccessCount = 0;
    quint64 mScannerDriverServerAccessCount = 0;
    quint64 mUsersManualServerAccessCount = 0;
    quint64 mVarnelNetSoftwareServerAccessCount = 0;
    quint64 mFwUpdateHeaderServerAccessCount = 0;
    quint64 mFwUpdateBodyServerAccessCount = 0;
};
