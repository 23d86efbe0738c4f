#pragma once

#include "WNCenSoftwareInfo.h"

#include <QUrl>

#include <memory>

class WNSystemPreferenceManager;

// The software updater's list: one property-list dictionary bundling the descriptions of its
// printer, PostScript, LP and scanner drivers and its manual. An entry that is absent (or not a
// dictionary), or a list that cannot be loaded, gives none.
class WNCenKaboSoftwareInfo
{
public:
    // Reads the list at a file, http or https URL (blocking the caller for a remote one).
    static std::shared_ptr<WNCenKaboSoftwareInfo> initWithContentsOfURL(const QUrl& url);
    static std::shared_ptr<WNCenKaboSoftwareInfo> initWithContentsOfURL(const QUrl& url, const WNSystemPreferenceManager& host);

    using Info = std::shared_ptr<WNCenSoftwareInfo>;

    const Info& printerDriverInfo() const { return mPrinterDriverInfo; }    // "PrinterDriverInfo"
    const Info& psDriverInfo() const { return mPsDriverInfo; }              // "PSDriverInfo"
    const Info& lpDriverInfo() const { return mLpDriverInfo; }              // "LPDriverInfo"
    const Info& psDriverForLPInfo() const { return mPsDriverForLPInfo; }    // "PSDriverForLPInfo"
    const Info& scannerDriverInfo() const { return mScannerDriverInfo; }    // "ScannerDriverInfo"
    const Info& scannerDriver2Info() const { return mScannerDriver2Info; }  // "ScannerDriver2Info"
    const Info& manualInfo() const { return mManualInfo; }                  // "MANUAL1"
    void setPrinterDriverInfo(const Info& info) { mPrinterDriverInfo = info; }
    void setPsDriverInfo(const Info& info) { mPsDriverInfo = info; }
    void setLpDriverInfo(const Info& info) { mLpDriverInfo = info; }
    void setPsDriverForLPInfo(const Info& info) { mPsDriverForLPInfo = info; }
    void setScannerDriverInfo(const Info& info) { mScannerDriverInfo = info; }
    void setScannerDriver2Info(const Info& info) { mScannerDriver2Info = info; }
    void setManualInfo(const Info& info) { mManualInfo = info; }

private:
    WNCenKaboSoftwareInfo() = default;

    Info mPrinterDriverInfo;
    Info mPsDriverInfo;
    Info mLpDriverInfo;
    Info mPsDriverForLPInfo;
    Info mScannerDriverInfo;
    Info mScannerDriver2Info;
    Info mManualInfo;
};
