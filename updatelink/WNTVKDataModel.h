#pragma once

#include "WNTVKParser.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// A usable firmware header and the version rules it carries.
//
// Section "A" says which devices and versions the firmware is for: "1" the header version ("2" or
// "3"), "2" the file type (which sets the comparison kind), "12"/"16" device patterns matched
// against the last 11 characters / the whole device version, "14" versions that may be updated,
// "15" versions that may not (read only without "14"). Printer headers give the firmware version
// in "D" "3" and its format in "D" "7"; scanner headers give one section "Z_..." per component
// with its name "1", version "3" and format "10". Comparisons that cannot be made answer 0.
class WNTVKDataModel
{
public:
    // Comparison kinds, from "A" "2": "8" -> 0, "11" -> 1, "13" -> 2, "16" -> 3, "15" -> 4, else 5.
    enum Kind : int {
        kPrinterByLength = 0,  // printer, format chosen by the device version's length
        kPrinterFormat = 1,    // printer, format "D" "7"
        kScanner = 2,
        kScannerOther = 3,
        kPrinterFormatOther = 4,  // printer, format "D" "7"
        kUnusable = 5,
    };

    // A model of the header in the file's bytes; null when the header does not parse, its version
    // is not "2" or "3", or its file type is unknown.
    static std::shared_ptr<WNTVKDataModel> initWithTVKData(const QByteArray& data);
    // A model over a serialised form, taken as it is (a missing kind reads as 0).
    static std::shared_ptr<WNTVKDataModel> initWithDictionary(const QVariantMap& dictionary);
    // {"int_VersionCheckKind": kind, "dictionary_TVKDataInformation": sections}.
    QVariantMap dictionaryRepresentation() const;
    std::shared_ptr<WNTVKDataModel> clone() const;

    const std::optional<WNTVKInformation>& information() const { return mInformation; }
    int versionCheckKind() const { return mKind; }

    // 1 when the firmware of this header is newer than the device's version (an update applies),
    // 0 or -1 otherwise; 0 also when the device is not one the header is for.
    int compareVersion(const QString& deviceVersion) const;
    // -1 when the device's version is older than the target version, 0 or 1 otherwise.
    int compareVersion(const QString& deviceVersion, const QString& targetVersion) const;
    // This header's firmware against the other header's version.
    int compareVersionWithTVKDataModel(const WNTVKDataModel& other) const;

    // A scanner's version text read as 8-character records (4-character component name, then its
    // 4-character version, blanks removed): name -> version. None for an empty text or a length
    // that is not a multiple of 8.
    static std::optional<QMap<QString, QString>> parseScannerVersion(const QString& text);

private:
    WNTVKDataModel(int kind, const std::optional<WNTVKInformation>& information);

    QString value(const QString& section, const QString& key) const;
    bool isPrinter() const;
    bool isScanner() const;
    bool admitsDevice(const QString& deviceVersion) const;
    QString printerFormat(const QString& deviceVersion) const;
    int comparePrinter(const QString& deviceVersion, const std::optional<QString>& targetVersion) const;
    int compareScanner(const QString& deviceVersion, const std::optional<QString>& targetVersion) const;

    int mKind = kUnusable;
    std::optional<WNTVKInformation> mInformation;
};
